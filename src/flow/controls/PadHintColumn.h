#pragma once
// The controls help follows the device in hand: after a key press it shows the key caps; after a
// pad press the key caps give way to that pad's own button pictures, as it marks them (the
// written pad column of the help names the buttons in the letters layout and is read for which
// buttons each row means).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/controls/PadGlyphs.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PadHintColumn : public engine::Behaviour {
 public:
  static constexpr float kGlyphSpacing = 56.0f;

  // Finds the help's rows (KEY_… caps beside PAD_… texts) under `view` and follows the device.
  static PadHintColumn* AttachTo(engine::GameObject& view);

  // The pictures of a written pad hint ("A, X", "LB", "RT", "START", "D-PAD", "STICK") for a pad
  // of `style`; empty for a hint naming no button.
  static std::vector<PadGlyph> GlyphsFor(std::string_view hint, engine::GamepadStyle style);

  // What the column shows now (null before the first frame).
  const std::optional<HintDevice>& shown() const { return shown_; }

 protected:
  void Update() override;

 private:
  struct Row {
    engine::Ref<engine::GameObject> key;  // the key cap
    engine::Ref<engine::Text> pad;        // the written pad hint
    std::string hint;
    std::vector<engine::Ref<engine::GameObject>> glyphs;
  };
  void Show(const HintDevice& device);
  void BuildGlyphs(Row& row, engine::GamepadStyle style);

  std::vector<Row> rows_;
  std::optional<HintDevice> shown_;
};
