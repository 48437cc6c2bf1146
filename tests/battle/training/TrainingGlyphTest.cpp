// Pad button pictures by how the pad marks its buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestNames.h"
#include "battle/controls/PadGlyphs.h"
#include "engine/input/Input.h"
#include "flow/controls/PadHintColumn.h"

namespace {

using engine::GamepadButton;
using engine::GamepadStyle;

struct GlyphCase {
  GamepadStyle style;
  GamepadButton button;
  std::string name;    // as plain hints say it
  std::string symbol;  // the picture over the base, if any
  std::string text;    // the letters on the base, if any
};

// GoogleTest finds this overload through the type's namespace and prints style and button for a
// failed case instead of its raw bytes.
void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << engine::GamepadStyleName(c.style) << " " << engine::GamepadButtonName(c.button);
}

class TrainingGlyphTest : public ::testing::TestWithParam<GlyphCase> {};

// A glyph is a base picture with a symbol or letters over it; each case below fills exactly one of
// the two, and the base must be there either way.
TEST_P(TrainingGlyphTest, EachStyleMarksItsButtonsItsOwnWay) {
  const GlyphCase& c = GetParam();
  const PadGlyph g = GlyphFor(c.style, c.button);
  EXPECT_EQ(g.name, c.name);
  EXPECT_EQ(g.symbol, c.symbol);
  EXPECT_EQ(g.text, c.text);
  EXPECT_FALSE(g.base.empty());
}

// A button is named by its place, with the Letters pad as the measure: GamepadButton::A is the
// bottom one, so the four styles call it A, Cross, B and Bottom button. Face buttons carry letters
// or a symbol depending on the style, while the shoulders and the stick button carry letters in
// the styles tried here.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingGlyphTest,
    ::testing::Values(
        GlyphCase{GamepadStyle::Letters, GamepadButton::A, "A", "", "A"},
        GlyphCase{GamepadStyle::Letters, GamepadButton::Y, "Y", "", "Y"},
        GlyphCase{GamepadStyle::Shapes, GamepadButton::A, "Cross", "Pads/pad_cross", ""},
        GlyphCase{GamepadStyle::Shapes, GamepadButton::B, "Circle", "Pads/pad_circle", ""},
        GlyphCase{GamepadStyle::Shapes, GamepadButton::X, "Square", "Pads/pad_square", ""},
        GlyphCase{GamepadStyle::Shapes, GamepadButton::Y, "Triangle", "Pads/pad_triangle", ""},
        // The bottom button of a mirrored pad reads B, the left one Y.
        GlyphCase{GamepadStyle::MirroredLetters, GamepadButton::A, "B", "", "B"},
        GlyphCase{GamepadStyle::MirroredLetters, GamepadButton::X, "Y", "", "Y"},
        GlyphCase{GamepadStyle::Generic, GamepadButton::A, "Bottom button", "Pads/pad_place_bottom", ""},
        GlyphCase{GamepadStyle::Generic, GamepadButton::Y, "Top button", "Pads/pad_place_top", ""},
        GlyphCase{GamepadStyle::Letters, GamepadButton::LeftShoulder, "LB", "", "LB"},
        GlyphCase{GamepadStyle::Shapes, GamepadButton::LeftShoulder, "L1", "", "L1"},
        GlyphCase{GamepadStyle::MirroredLetters, GamepadButton::RightShoulder, "R", "", "R"},
        GlyphCase{GamepadStyle::Shapes, GamepadButton::RightStick, "R3", "", "R3"},
        GlyphCase{GamepadStyle::MirroredLetters, GamepadButton::Start, "+", "", "+"},
        GlyphCase{GamepadStyle::Letters, GamepadButton::DPadUp, "Up", "Pads/pad_dpad_up", ""}),
    [](const auto& info) {
      // The test's name comes from style and button alone, so listing the same pair twice would
      // give two tests one name, which GoogleTest refuses.
      return testnames::TestName(engine::GamepadStyleName(info.param.style),
                                 engine::GamepadButtonName(info.param.button));
    });

// The flag picks the side: true is the right trigger, false the left.
TEST(TrainingGlyphTriggerTest, TriggersByStyle) {
  EXPECT_EQ(TriggerGlyph(GamepadStyle::Letters, true).name, "RT");
  EXPECT_EQ(TriggerGlyph(GamepadStyle::Shapes, true).name, "R2");
  EXPECT_EQ(TriggerGlyph(GamepadStyle::MirroredLetters, false).name, "ZL");
  EXPECT_EQ(TriggerGlyph(GamepadStyle::Generic, false).name, "L2");
}

// Only the names are compared, in order, so these tests do not depend on the picture paths.
std::vector<std::string> Names(const std::vector<PadGlyph>& glyphs) {
  std::vector<std::string> out;
  for (const PadGlyph& g : glyphs)
    out.emplace_back(g.name);
  return out;
}

// The help text names buttons as a Letters pad does, parted by commas, and each is looked up by
// its place, so A becomes Cross on one pad and B on another. D-PAD gives a single picture, and
// TAP, which names no button, gives none.
TEST(TrainingGlyphHelpTest, TheHelpsWrittenPadHintsBecomeTheStylesPictures) {
  EXPECT_EQ(Names(PadHintColumn::GlyphsFor("A, X", GamepadStyle::Shapes)),
            (std::vector<std::string>{"Cross", "Square"}));
  EXPECT_EQ(Names(PadHintColumn::GlyphsFor("LB, A", GamepadStyle::MirroredLetters)),
            (std::vector<std::string>{"L", "B"}));
  EXPECT_EQ(Names(PadHintColumn::GlyphsFor("RT", GamepadStyle::Shapes)), std::vector<std::string>{"R2"});
  EXPECT_EQ(Names(PadHintColumn::GlyphsFor("D-PAD", GamepadStyle::Letters)),
            std::vector<std::string>{"D-pad"});
  EXPECT_TRUE(PadHintColumn::GlyphsFor("TAP", GamepadStyle::Letters).empty());
}

// Two pads of different styles are connected, so the style shows which one the hints follow. A
// button press or a stick at 0.9 moves the hints to that pad, a stick at 0.3 does not, and a key
// takes them off the pads.
TEST(TrainingGlyphDeviceTest, HintsFollowTheLastDevicePressed) {
  engine::Input input;
  EXPECT_FALSE(CurrentHintDevice(input).pad);
  input.OnGamepadConnected(3, true);
  input.SetGamepadStyle(3, GamepadStyle::Shapes);
  input.OnGamepadConnected(5, true);
  input.SetGamepadStyle(5, GamepadStyle::MirroredLetters);
  input.OnGamepadButton(3, GamepadButton::A, true);
  EXPECT_TRUE(CurrentHintDevice(input).pad);
  EXPECT_EQ(CurrentHintDevice(input).style, GamepadStyle::Shapes);
  input.OnGamepadAxis(5, engine::GamepadAxis::LeftX, 0.9f);
  EXPECT_EQ(CurrentHintDevice(input).style, GamepadStyle::MirroredLetters);
  input.OnGamepadAxis(3, engine::GamepadAxis::LeftX, 0.3f);  // a drifting stick is no press
  EXPECT_EQ(CurrentHintDevice(input).style, GamepadStyle::MirroredLetters);
  input.OnKey(engine::KeyCode::J, true);
  EXPECT_FALSE(CurrentHintDevice(input).pad);
}

}  // namespace
