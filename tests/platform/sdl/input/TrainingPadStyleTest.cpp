// How each controller type SDL knows marks its buttons, and the style travelling with a plugged pad.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFeed.h"

#include <nlohmann/json.hpp>
#include "platform/sdl/input/SdlPadStyle.h"

namespace {

using engine::GamepadStyle;

// One row of the table. The name becomes the suffix of the generated test, so it has to be unique
// and hold only letters and digits, as GoogleTest requires.
struct StyleCase {
  const char* name;
  SDL_GameControllerType type;
  GamepadStyle style;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StyleCase; without it a failure would print the struct as raw bytes.
void PrintTo(const StyleCase& c, std::ostream* os) {
  *os << c.name;
}

class TrainingPadStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(TrainingPadStyleTest, ControllerTypeGivesTheStyle) {
  EXPECT_EQ(sdlbackend::PadStyleOf(GetParam().type), GetParam().style);
}

// Several SDL types share one style, and both the virtual and the unknown type are expected to
// give Generic.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingPadStyleTest,
    ::testing::Values(StyleCase{"LettersFirst", SDL_CONTROLLER_TYPE_XBOX360, GamepadStyle::Letters},
                      StyleCase{"LettersSecond", SDL_CONTROLLER_TYPE_XBOXONE, GamepadStyle::Letters},
                      StyleCase{"ShapesFirst", SDL_CONTROLLER_TYPE_PS3, GamepadStyle::Shapes},
                      StyleCase{"ShapesSecond", SDL_CONTROLLER_TYPE_PS4, GamepadStyle::Shapes},
                      StyleCase{"ShapesThird", SDL_CONTROLLER_TYPE_PS5, GamepadStyle::Shapes},
                      StyleCase{"MirroredFirst", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO,
                                GamepadStyle::MirroredLetters},
                      StyleCase{"MirroredSecond", SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR,
                                GamepadStyle::MirroredLetters},
                      StyleCase{"Virtual", SDL_CONTROLLER_TYPE_VIRTUAL, GamepadStyle::Generic},
                      StyleCase{"Unknown", SDL_CONTROLLER_TYPE_UNKNOWN, GamepadStyle::Generic}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrainingPadStyleEventTest, APluggedPadsStyleIsRecordedAndPlaysBack) {
  const engine::InputEvent plugged = engine::InputEvent::PadConnected(4, true, GamepadStyle::Shapes);
  // The array holds the event kind, the pad number, 1 for plugged in, and the style name. When no
  // style is passed the fourth element is left out altogether.
  EXPECT_EQ(plugged.ToJson().dump(), R"(["plug",4,1,"Shapes"])");
  EXPECT_EQ(engine::InputEvent::PadConnected(4, true).ToJson().dump(), R"(["plug",4,1])");
  const auto back = engine::InputEvent::FromJson(plugged.ToJson());
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, plugged);
  // An unknown style name makes the whole event unreadable; it does not fall back to Generic.
  EXPECT_FALSE(engine::InputEvent::FromJson(nlohmann::json::parse(R"(["plug",4,1,"Round"])")).has_value());

  // The parsed event is fed, not the original, so the style read from pad 4 has been through JSON.
  engine::Input input;
  engine::InputFeed feed(input);
  feed.Feed(*back);
  EXPECT_EQ(input.GetGamepadStyle(4), GamepadStyle::Shapes);
}

}  // namespace
