/*
 * Turns a pad button or trigger, together with the way the pad marks its buttons, into a PadGlyph
 * of sprite names, letters, tint and plain name. GlyphFor sends the four face buttons through
 * FaceSlot to the tables in Face and builds the others itself; TriggerGlyph does the same for the
 * triggers by side. CurrentHintDevice supplies the style from the input device used last. The
 * string views point at literals, so a glyph can be copied and kept freely.
 */
#include "battle/controls/PadGlyphs.h"

#include "engine/input/Input.h"

namespace {

using engine::GamepadButton;
using engine::GamepadStyle;

constexpr engine::Color kGrey{0.80f, 0.83f, 0.90f, 1.0f};
constexpr engine::Color kDark{0.30f, 0.33f, 0.40f, 1.0f};
constexpr engine::Color kGreen{0.35f, 0.80f, 0.35f, 1.0f};
constexpr engine::Color kRed{0.90f, 0.30f, 0.28f, 1.0f};
constexpr engine::Color kBlue{0.30f, 0.55f, 0.95f, 1.0f};
constexpr engine::Color kYellow{0.95f, 0.80f, 0.25f, 1.0f};

constexpr std::string_view kFace = "Pads/pad_face";
constexpr std::string_view kShoulder = "Pads/pad_shoulder";
constexpr std::string_view kTrigger = "Pads/pad_trigger";
constexpr std::string_view kPill = "Pads/pad_pill";
constexpr std::string_view kStick = "Pads/pad_stick";
constexpr std::string_view kDpad = "Pads/pad_dpad";

// Face buttons by position: bottom, right, left, top.
int FaceSlot(GamepadButton b) {
  switch (b) {
    case GamepadButton::A:
      return 0;
    case GamepadButton::B:
      return 1;
    case GamepadButton::X:
      return 2;
    case GamepadButton::Y:
      return 3;
    default:
      // Tells GlyphFor that this is no face button; it must not reach Face as an index.
      return -1;
  }
}

// `slot` must be 0 to 3, as the tables are indexed unchecked and list their rows in FaceSlot's
// order. GamepadButton::B is slot 1, which gives "B" for Letters, "Circle" for Shapes, "A" for
// MirroredLetters and "Right button" for Generic.
PadGlyph Face(GamepadStyle style, int slot) {
  switch (style) {
    case GamepadStyle::Letters: {
      static constexpr PadGlyph kLetters[] = {{kFace, "", "A", kGreen, "A"},
                                              {kFace, "", "B", kRed, "B"},
                                              {kFace, "", "X", kBlue, "X"},
                                              {kFace, "", "Y", kYellow, "Y"}};
      return kLetters[slot];
    }
    case GamepadStyle::Shapes: {
      // The symbol sprite leaves `text` empty, so the last field has to spell the symbol out for
      // plain-text hints.
      static constexpr PadGlyph kShapes[] = {{kFace, "Pads/pad_cross", "", kDark, "Cross"},
                                             {kFace, "Pads/pad_circle", "", kDark, "Circle"},
                                             {kFace, "Pads/pad_square", "", kDark, "Square"},
                                             {kFace, "Pads/pad_triangle", "", kDark, "Triangle"}};
      return kShapes[slot];
    }
    case GamepadStyle::MirroredLetters: {
      // The bottom button is B and the right one A; X and Y trade places likewise.
      static constexpr PadGlyph kMirrored[] = {{kFace, "", "B", kGrey, "B"},
                                               {kFace, "", "A", kGrey, "A"},
                                               {kFace, "", "Y", kGrey, "Y"},
                                               {kFace, "", "X", kGrey, "X"}};
      return kMirrored[slot];
    }
    case GamepadStyle::Generic:
      // Leaves the switch for the table below, which also serves a style value that has no case.
      break;
  }
  // Unknown pads: the button's place among the four, lit on a diamond of dots.
  static constexpr PadGlyph kGeneric[] = {{kFace, "Pads/pad_place_bottom", "", kGrey, "Bottom button"},
                                          {kFace, "Pads/pad_place_right", "", kGrey, "Right button"},
                                          {kFace, "Pads/pad_place_left", "", kGrey, "Left button"},
                                          {kFace, "Pads/pad_place_top", "", kGrey, "Top button"}};
  return kGeneric[slot];
}

std::string_view ShoulderName(GamepadStyle style, bool right) {
  switch (style) {
    case GamepadStyle::Letters:
      return right ? "RB" : "LB";
    case GamepadStyle::MirroredLetters:
      return right ? "R" : "L";
    case GamepadStyle::Shapes:
    case GamepadStyle::Generic:
      // Both styles share the numbered names after the switch, "L1" and "R1".
      break;
  }
  return right ? "R1" : "L1";
}

}  // namespace

PadGlyph GlyphFor(GamepadStyle style, GamepadButton button) {
  // Face buttons leave here, which is why the switch below has no case for them.
  if (const int slot = FaceSlot(button); slot >= 0) return Face(style, slot);
  switch (button) {
    case GamepadButton::LeftShoulder:
    case GamepadButton::RightShoulder: {
      const std::string_view name = ShoulderName(style, button == GamepadButton::RightShoulder);
      // One `name` fills both the drawn letters and the plain name, so picture and text hint
      // agree.
      return {kShoulder, "", name, kGrey, name};
    }
    case GamepadButton::Back: {
      const std::string_view name = style == GamepadStyle::MirroredLetters ? "-" : "SELECT";
      return {kPill, "", name, kGrey, name};
    }
    case GamepadButton::Start: {
      const std::string_view name = style == GamepadStyle::MirroredLetters ? "+" : "START";
      return {kPill, "", name, kGrey, name};
    }
    case GamepadButton::LeftStick:
      // Only Shapes reads "L3"; Generic goes with the letter styles here, whereas ShoulderName
      // groups it with Shapes.
      return {kStick, "", style == GamepadStyle::Shapes ? "L3" : "LS", kGrey,
              style == GamepadStyle::Shapes ? "L3" : "LS"};
    case GamepadButton::RightStick:
      return {kStick, "", style == GamepadStyle::Shapes ? "R3" : "RS", kGrey,
              style == GamepadStyle::Shapes ? "R3" : "RS"};
    case GamepadButton::DPadUp:
      // The D-pad ignores the style: its arrows look the same on every pad.
      return {kDpad, "Pads/pad_dpad_up", "", kGrey, "Up"};
    case GamepadButton::DPadDown:
      return {kDpad, "Pads/pad_dpad_down", "", kGrey, "Down"};
    case GamepadButton::DPadLeft:
      return {kDpad, "Pads/pad_dpad_left", "", kGrey, "Left"};
    case GamepadButton::DPadRight:
      return {kDpad, "Pads/pad_dpad_right", "", kGrey, "Right"};
    default:
      // A button without a case still gives something to draw, so callers need no check for an
      // empty glyph.
      return {kFace, "", "?", kGrey, "?"};
  }
}

PadGlyph TriggerGlyph(GamepadStyle style, bool right) {
  std::string_view name;
  switch (style) {
    case GamepadStyle::Letters:
      name = right ? "RT" : "LT";
      break;
    case GamepadStyle::MirroredLetters:
      name = right ? "ZR" : "ZL";
      break;
    case GamepadStyle::Shapes:
    case GamepadStyle::Generic:
      name = right ? "R2" : "L2";
      break;
  }
  return {kTrigger, "", name, kGrey, name};
}

HintDevice CurrentHintDevice(const engine::Input& input) {
  // The default result has `pad` false, and its Generic style then describes no real pad, so read
  // `pad` before `style`.
  if (input.lastDevice() != engine::InputDevice::Gamepad) return {};
  return {true, input.GetGamepadStyle(input.lastGamepad())};
}
