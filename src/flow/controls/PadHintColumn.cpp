/*
 * Swaps the help's key caps for pad pictures whenever the device in hand changes. AttachTo
 * collects the rows once and keeps each written hint; Update compares the current device with
 * shown_ and calls Show only on a difference. Show then clears the old pictures of each row, and
 * BuildGlyphs makes new ones from the hint when a pad is in use.
 */
#include "flow/controls/PadHintColumn.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::GamepadButton;
using engine::GamepadStyle;

std::string Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return std::string(s);
}

// The names written on the help are matched first, and what is left goes to the engine's own
// button parser. The D-pad and stick look the same in every style. An unknown word gives nothing.
std::optional<PadGlyph> TokenGlyph(const std::string& token, GamepadStyle style) {
  if (token == "LB") return GlyphFor(style, GamepadButton::LeftShoulder);
  if (token == "RB") return GlyphFor(style, GamepadButton::RightShoulder);
  if (token == "LT") return TriggerGlyph(style, false);
  if (token == "RT") return TriggerGlyph(style, true);
  if (token == "START") return GlyphFor(style, GamepadButton::Start);
  if (token == "BACK") return GlyphFor(style, GamepadButton::Back);
  if (token == "D-PAD") return PadGlyph{"Pads/pad_dpad", "", "", {0.80f, 0.83f, 0.90f, 1.0f}, "D-pad"};
  if (token == "STICK") return PadGlyph{"Pads/pad_stick", "", "", {0.80f, 0.83f, 0.90f, 1.0f}, "Stick"};
  if (auto button = engine::ParseGamepadButton(token)) return GlyphFor(style, *button);
  return std::nullopt;
}

// Widget size of each base picture, canvas units.
engine::Vector2 SizeOf(std::string_view base) {
  if (base == "Pads/pad_shoulder") return {62, 34};
  if (base == "Pads/pad_trigger") return {62, 41};
  if (base == "Pads/pad_pill") return {70, 30};
  return {48, 48};
}

void Hide(engine::GameObject* object, bool hidden) {
  // Acts only when the object's state is the opposite of the one wanted, so an unchanged object is
  // not switched again.
  if (object != nullptr && object->activeSelf() == hidden) object->SetActive(!hidden);
}

}  // namespace

std::vector<PadGlyph> PadHintColumn::GlyphsFor(std::string_view hint, GamepadStyle style) {
  std::vector<PadGlyph> out;
  std::size_t start = 0;
  while (start <= hint.size()) {
    const std::size_t comma = hint.find(',', start);
    const std::string token =
        Trim(hint.substr(start, comma == std::string_view::npos ? hint.size() - start : comma - start));
    // Unknown parts are dropped, so they leave no gap in the row of pictures.
    if (auto glyph = TokenGlyph(token, style)) out.push_back(*glyph);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

PadHintColumn* PadHintColumn::AttachTo(engine::GameObject& view) {
  auto* column = view.AddComponent<PadHintColumn>();
  std::vector<engine::Text*> texts;
  view.GetComponentsInChildren<engine::Text>(texts, true);
  for (engine::Text* text : texts) {
    const std::string& name = text->gameObject()->name();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (name.rfind("PAD_", 0) != 0) continue;
    engine::Transform* parent = text->transform()->parent();
    if (parent == nullptr) continue;
    Row row;
    row.pad = text;
    row.hint = text->text;
    // The cap is the sibling with the same ending: PAD_JUMP pairs with KEY_JUMP. A row without one
    // is kept, but it gets no pictures, as they are placed from the cap.
    if (engine::Transform* key = parent->Find("KEY_" + name.substr(4))) row.key = key->gameObject();
    column->rows_.push_back(std::move(row));
  }
  return column;
}

void PadHintColumn::Update() {
  const HintDevice device = CurrentHintDevice(engine::Input::Current());
  // shown_ is empty before the first frame, so the first update always draws.
  if (shown_ && shown_->pad == device.pad && shown_->style == device.style) return;
  Show(device);
}

void PadHintColumn::Show(const HintDevice& device) {
  shown_ = device;
  for (Row& row : rows_) {
    // The previous pictures go first; otherwise a change from one pad style to another would stack
    // both sets.
    for (auto& glyph : row.glyphs) {
      if (engine::GameObject* g = glyph.Get()) engine::Object::Destroy(g);
    }
    row.glyphs.clear();
    Hide(row.key.Get(), device.pad);
    // The written hint is hidden for either device, since it serves only as the source for the
    // pictures.
    if (engine::Text* pad = row.pad.Get()) Hide(pad->gameObject(), true);
    if (device.pad) BuildGlyphs(row, device.style);
  }
}

void PadHintColumn::BuildGlyphs(Row& row, GamepadStyle style) {
  engine::GameObject* key = row.key.Get();
  // The cap is hidden by now, but its rectangle still gives the anchors and the centre for the
  // pictures.
  auto* keyRect = key != nullptr ? dynamic_cast<engine::RectTransform*>(key->transform()) : nullptr;
  if (keyRect == nullptr) return;
  const auto* prefab = engine::Resources::Load<engine::Prefab>("UI/Controls/PadGlyph");
  if (prefab == nullptr) return;
  const std::vector<PadGlyph> glyphs = GlyphsFor(row.hint, style);
  // Centres the group on the cap. Two pictures give -56 * 0.5 * 1 = -28, so they sit at -28 and
  // +28; three sit at -56, 0 and +56.
  const float first = -kGlyphSpacing * 0.5f * static_cast<float>(glyphs.size() - 1);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const PadGlyph& g = glyphs[i];
    engine::GameObject* made = engine::Instantiate(prefab, keyRect->parent());
    if (made == nullptr) continue;
    auto* rect = dynamic_cast<engine::RectTransform*>(made->transform());
    rect->SetAnchors(keyRect->anchorMin(), keyRect->anchorMax());
    rect->SetAnchoredPosition(keyRect->anchoredPosition() +
                              engine::Vector2{first + kGlyphSpacing * static_cast<float>(i), 0});
    rect->SetSizeDelta(SizeOf(g.base));
    if (auto* base = made->GetComponent<engine::Image>()) {
      base->SetSpriteByName(g.base);
      base->color = g.tint;
    }
    if (engine::Transform* symbol = made->transform()->Find("SYMBOL")) {
      // A picture without a symbol turns the child off, so the prefab's own image does not show
      // through.
      if (g.symbol.empty()) {
        symbol->gameObject()->SetActive(false);
      } else if (auto* image = symbol->gameObject()->GetComponent<engine::Image>()) {
        image->SetSpriteByName(g.symbol);
      }
    }
    if (engine::Transform* label = made->transform()->Find("LABEL")) {
      if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->text = std::string(g.text);
    }
    // Remembered so that the next Show can destroy it.
    row.glyphs.emplace_back(made);
  }
}
