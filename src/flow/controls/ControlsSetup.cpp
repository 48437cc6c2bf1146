/*
 * Runs the controls screen on two working copies, layout_ for the on-screen controls and bindings_
 * for the keys, and redraws the labels from them after an edit. Open creates the screen and Build
 * wires it, loading each copy before the part of the screen drawn from it. Layout edits stay in
 * memory until SaveLayout, while a successful rebind is stored and handed to the live input source
 * at once. listening_ names the action waiting for a key; while it is set, Update polls the input
 * and menu navigation is off, so every way out goes through StopListening.
 */
#include "flow/controls/ControlsSetup.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "battle/controls/KeyRemap.h"
#include "battle/controls/PadGlyphs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/BindingSource.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VirtualStick.h"
#include "fighters/InputGUIHandle.h"
#include "flow/controls/LayoutDragHandle.h"

namespace {

engine::Text* TextAt(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root->Find(path);
  return t != nullptr ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Rounds to the nearest whole percent, so a float a hair below 0.7 still reads 70 and not 69.
int Percent(float value) {
  return static_cast<int>(std::lround(value * 100.0f));
}

// Only the action's first key is shown. An action without keys and an unknown action both read
// "-".
std::string KeysText(const engine::InputBindings& bindings, std::string_view action) {
  for (const engine::ButtonBindings& b : bindings.buttons) {
    if (b.name != action) continue;
    return b.keys.empty() ? std::string("-") : std::string(engine::KeyCodeName(b.keys.front()));
  }
  return "-";
}

// Named as the pad in hand marks it; before any pad press, in the letters layout.
std::string PadText(const engine::InputBindings& bindings, std::string_view action) {
  const HintDevice device = CurrentHintDevice(engine::Input::Current());
  const engine::GamepadStyle style = device.pad ? device.style : engine::GamepadStyle::Letters;
  for (const engine::ButtonBindings& b : bindings.buttons) {
    if (b.name != action) continue;
    // A button wins over an axis when the action has both, and only the first of either is named.
    // Triggers are axes too, but they have a name per pad style; other axes use the engine's plain
    // name.
    if (!b.gamepadButtons.empty()) return std::string(GlyphFor(style, b.gamepadButtons.front()).name);
    if (!b.gamepadAxes.empty()) {
      const engine::GamepadAxis axis = b.gamepadAxes.front().axis;
      if (engine::IsTrigger(axis))
        return std::string(TriggerGlyph(style, axis == engine::GamepadAxis::TriggerRight).name);
      return std::string(engine::GamepadAxisName(axis));
    }
  }
  return "-";
}

void Click() {
  if (AudioManager* audio = AudioManager::I()) audio->PlaySound(MenuSoundIndex::CLICK);
}

}  // namespace

// The component is added here and built straight away, so the caller gets a screen that is ready
// to use, or null when the prefab cannot be loaded or instantiated.
ControlsSetup* ControlsSetup::Open() {
  const auto* prefab = engine::Resources::Load<engine::Prefab>("UI/Controls/ControlsSetup");
  if (prefab == nullptr) return nullptr;
  engine::GameObject* root = engine::Instantiate(prefab);
  if (root == nullptr) return nullptr;
  auto* setup = root->AddComponent<ControlsSetup>();
  setup->Build();
  return setup;
}

void ControlsSetup::Build() {
  engine::Transform* root = transform();
  // Wires one button by its path in the prefab, with the click sound before the action. A path
  // that is missing, or has no Button on it, is skipped without a message.
  const auto bind = [&](std::string_view path, std::function<void()> action) {
    engine::Transform* t = root->Find(path);
    auto* button = t != nullptr ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) {
      button->AddListener(
          [action = std::move(action)] {
            Click();
            action();
          },
          this);
    }
  };
  if (engine::Transform* t = root->Find("LAYOUT")) layoutPage_ = t->gameObject();
  if (engine::Transform* t = root->Find("KEYS")) keysPage_ = t->gameObject();
  selectedLabel_ = TextAt(root, "LAYOUT/TOOLS/LBL_SELECTED");
  sizeLabel_ = TextAt(root, "LAYOUT/TOOLS/LBL_SIZE");
  fadeLabel_ = TextAt(root, "LAYOUT/TOOLS/LBL_FADE");
  layoutMessage_ = TextAt(root, "LAYOUT/LBL_MESSAGE");
  keysMessage_ = TextAt(root, "KEYS/LBL_KEYS_MESSAGE");
  bind("BTN_TAB_LAYOUT", [this] { ShowLayout(); });
  bind("BTN_TAB_KEYS", [this] { ShowKeys(); });
  bind("BTN_CLOSE", [this] { Back(); });
  bind("LAYOUT/TOOLS/BTN_SIZE_DOWN", [this] { ChangeScale(-kScaleStep); });
  bind("LAYOUT/TOOLS/BTN_SIZE_UP", [this] { ChangeScale(kScaleStep); });
  bind("LAYOUT/TOOLS/BTN_FADE_DOWN", [this] { ChangeOpacity(-kOpacityStep); });
  bind("LAYOUT/TOOLS/BTN_FADE_UP", [this] { ChangeOpacity(kOpacityStep); });
  bind("LAYOUT/TOOLS/BTN_RESET", [this] { ResetLayout(); });
  bind("LAYOUT/TOOLS/BTN_SAVE", [this] { SaveLayout(); });
  bind("KEYS/BTN_KEYS_RESET", [this] { ResetKeys(); });
  // Keys and a pad walk every button; the back key is DONE.
  if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) {
    canvas->navigation = true;
    if (engine::Transform* t = root->Find("BTN_CLOSE"))
      canvas->backButton = engine::Ref<engine::Selectable>(t->gameObject()->GetComponent<engine::Button>());
  }

  // The layout has to be loaded before the preview is built, because BuildPreview puts one drag
  // handle on each control listed in it.
  layout_ = ControlLayout::Stored();
  BuildPreview();
  const engine::TouchControls& kit = engine::TouchControls::Current();
  // The standard bindings come first, as the stored remap is applied over them, and BuildRows then
  // draws its captions from the result. If the file does not load, defaults_ stays empty.
  if (auto loaded =
          engine::InputBindings::LoadFile(engine::Resources::Root() / "Settings" / "Input.json", kit.names()))
    defaults_ = std::move(*loaded);
  bindings_ = KeyRemap::Stored(defaults_);
  BuildRows();
  ShowLayout();
}

void ControlsSetup::BuildPreview() {
  engine::Transform* holder = transform()->Find("LAYOUT/PREVIEW");
  const auto* prefab = engine::Resources::Load<engine::Prefab>("UI/BattleControls");
  if (holder == nullptr || prefab == nullptr) return;
  // Created inactive so that the fight components can be stripped before the copy goes live. They
  // are destroyed immediately for the same reason: they must be gone by the SetActive(true) below.
  engine::GameObject* preview = engine::InstantiateInactive(prefab, holder);
  if (preview == nullptr) return;
  // A picture of the controls: nothing in it presses a fight control.
  std::vector<engine::TouchButton*> buttons;
  preview->GetComponentsInChildren<engine::TouchButton>(buttons, true);
  for (engine::TouchButton* b : buttons)
    engine::Object::DestroyImmediate(b);
  std::vector<engine::VirtualStick*> sticks;
  preview->GetComponentsInChildren<engine::VirtualStick>(sticks, true);
  for (engine::VirtualStick* s : sticks)
    engine::Object::DestroyImmediate(s);
  if (auto* handle = preview->GetComponent<InputGUIHandle>()) engine::Object::DestroyImmediate(handle);
  if (engine::Transform* tap = preview->transform()->Find("TAP_AREA"))
    engine::Object::DestroyImmediate(tap->gameObject());
  // A control sits either directly under the preview's root or under BUTTONS, so both places are
  // tried. One found in neither gets no handle and cannot be dragged.
  for (const ControlPlacement& p : layout_.controls) {
    engine::Transform* t = preview->transform()->Find(p.name);
    if (t == nullptr) t = preview->transform()->Find("BUTTONS/" + p.name);
    if (t == nullptr) continue;
    auto* handle = t->gameObject()->AddComponent<LayoutDragHandle>();
    handle->editor = this;
    handle->control = p.name;
  }
  preview->SetActive(true);
  layout_.ApplyTo(*preview);
  // Set only once the preview is complete. After an early return it stays empty, and the editing
  // methods check for that: they still change layout_, just without a picture.
  preview_ = preview;
}

void ControlsSetup::BuildRows() {
  engine::Transform* holder = transform()->Find("KEYS/ROWS");
  const auto* prefab = engine::Resources::Load<engine::Prefab>("UI/Controls/RemapRow");
  if (holder == nullptr || prefab == nullptr) return;
  float y = 0;
  for (const RemapAction& action : RemapActions()) {
    engine::GameObject* row = engine::Instantiate(prefab, holder);
    if (row == nullptr) continue;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(row->transform()))
      rect->SetAnchoredPosition({0, y});
    // Rows run downwards 52 units apart, at 0, -52, -104 and so on. A row that could not be
    // created is skipped before this step, so it leaves no gap.
    y -= 52;
    if (engine::Text* label = TextAt(row->transform(), "LABEL")) label->text = action.label;
    Row r;
    r.action = action.button;
    r.key = TextAt(row->transform(), "KEY");
    r.pad = TextAt(row->transform(), "PAD");
    if (auto* button = row->GetComponent<engine::Button>()) {
      button->AddListener(
          [this, name = std::string(action.button)] {
            Click();
            Listen(name);
          },
          this);
    }
    rows_.push_back(std::move(r));
  }
  ShowRows();
}

// The text is kept in message_ even when the label is missing, so message() still reports it.
void ControlsSetup::Say(engine::Text* label, std::string text) {
  message_ = text;
  if (label != nullptr) label->text = std::move(text);
}

// ---- Layout

void ControlsSetup::ShowLayout() {
  // With the rows hidden, a pending rebind would otherwise swallow the next key pressed on the
  // layout page.
  StopListening();
  if (engine::GameObject* page = layoutPage_.Get()) page->SetActive(true);
  if (engine::GameObject* page = keysPage_.Get()) page->SetActive(false);
  ShowLayoutState();
}

void ControlsSetup::Select(std::string_view control) {
  selected_ = std::string(control);
  // The control in hand draws over the others.
  if (engine::GameObject* preview = preview_.Get()) {
    engine::Transform* t = preview->transform()->Find(selected_);
    if (t == nullptr) t = preview->transform()->Find("BUTTONS/" + selected_);
    // Last among its siblings only: a control under BUTTONS rises above the other buttons there,
    // not above what is drawn after BUTTONS itself.
    if (t != nullptr) t->SetAsLastSibling();
  }
  ShowLayoutState();
}

// Each call adds its delta to the stored position, so two moves of 5 units shift the control by
// 10. The move is kept even where the layout has a problem; the player is only told, and an empty
// message clears the warning once the problem is gone.
void ControlsSetup::Drag(std::string_view control, engine::Vector2 delta) {
  ControlPlacement* p = layout_.Find(control);
  if (p == nullptr) return;
  selected_ = std::string(control);
  p->position = p->position + delta;
  if (engine::GameObject* preview = preview_.Get()) layout_.ApplyTo(*preview);
  // Said while it happens, so the player sees where a control may not go.
  const auto problem = layout_.Problem();
  Say(layoutMessage_.Get(),
      problem ? fmt::format("{}: it cannot be saved like this", *problem) : std::string());
  ShowLayoutState();
}

void ControlsSetup::ChangeScale(float step) {
  ControlPlacement* p = layout_.Find(selected_);
  if (p == nullptr) return;
  // Rounding to a tenth after each step stops float error from piling up over many presses: 1.1 +
  // 0.1 becomes 12 tenths, then 1.2. The clamp comes last so the result stays within the allowed
  // range.
  p->scale = ControlLayout::ClampScale(std::round((p->scale + step) * 10.0f) / 10.0f);
  if (engine::GameObject* preview = preview_.Get()) layout_.ApplyTo(*preview);
  ShowLayoutState();
}

void ControlsSetup::ChangeOpacity(float step) {
  ControlPlacement* p = layout_.Find(selected_);
  if (p == nullptr) return;
  // Rounded to tenths and then clamped, as for the scale.
  p->opacity = ControlLayout::ClampOpacity(std::round((p->opacity + step) * 10.0f) / 10.0f);
  if (engine::GameObject* preview = preview_.Get()) layout_.ApplyTo(*preview);
  ShowLayoutState();
}

// Replaces only the working copy, so leaving without SAVE keeps the stored layout. The selection
// stays, and its labels then show the standard size and fade.
void ControlsSetup::ResetLayout() {
  layout_ = ControlLayout::Shipped();
  if (engine::GameObject* preview = preview_.Get()) layout_.ApplyTo(*preview);
  Say(layoutMessage_.Get(), "Back to the standard layout (not saved yet)");
  ShowLayoutState();
}

bool ControlsSetup::SaveLayout() {
  // Store hands back the reason when it refuses and nothing when it succeeds. After a refusal the
  // edits remain in layout_, so the player can correct them and save again.
  if (auto problem = ControlLayout::Store(layout_)) {
    Say(layoutMessage_.Get(), fmt::format("Not saved: {}", *problem));
    return false;
  }
  Say(layoutMessage_.Get(), "Saved: the next fight uses this layout");
  return true;
}

void ControlsSetup::ShowLayoutState() {
  // Find gives null when no control of the layout is picked; the labels then show the prompt and
  // dashes.
  const ControlPlacement* p = layout_.Find(selected_);
  if (engine::Text* t = selectedLabel_.Get()) t->text = p != nullptr ? p->label : "Drag a control to move it";
  if (engine::Text* t = sizeLabel_.Get())
    t->text = p != nullptr ? fmt::format("{} %", Percent(p->scale)) : "-";
  if (engine::Text* t = fadeLabel_.Get())
    t->text = p != nullptr ? fmt::format("{} %", Percent(p->opacity)) : "-";
}

// ---- Keys

void ControlsSetup::ShowKeys() {
  if (engine::GameObject* page = layoutPage_.Get()) page->SetActive(false);
  if (engine::GameObject* page = keysPage_.Get()) page->SetActive(true);
  ShowRows();
}

// Calling this while another action is waiting simply moves the wait to the new one; ShowRows then
// gives the earlier row its caption back.
void ControlsSetup::Listen(std::string_view action) {
  listening_ = std::string(action);
  armed_ = false;
  // The arrows, Enter and the pad's buttons are all candidates for the new binding, so the focus
  // stops reading them until the key comes.
  engine::UISystem::I().navigationEnabled = false;
  Say(keysMessage_.Get(), fmt::format("Press the new key or pad button for {}", RemapLabel(action)));
  ShowRows();
}

void ControlsSetup::StopListening() {
  // Returning early makes repeated calls harmless, and leaves navigation alone when this screen
  // was not the one that turned it off.
  if (listening_.empty()) return;
  listening_.clear();
  engine::UISystem::I().navigationEnabled = true;
}

void ControlsSetup::CancelListening() {
  StopListening();
  Say(keysMessage_.Get(), "Nothing changed");
  ShowRows();
}

void ControlsSetup::Back() {
  if (!listening_.empty()) {
    CancelListening();
    return;
  }
  Close();
}

void ControlsSetup::ResetKeys() {
  // The wait must end before the rows are redrawn, or the waiting row would keep showing dots.
  StopListening();
  KeyRemap::Reset();
  bindings_ = defaults_;
  if (engine::BindingSource* source = engine::BindingSource::Current()) source->SetBindings(bindings_);
  Say(keysMessage_.Get(), "Every action is back on its standard key and button");
  ShowRows();
}

void ControlsSetup::Rebind(const engine::InputBindings& next) {
  bindings_ = next;
  KeyRemap::Store(bindings_, defaults_);
  // The live source gets the new bindings as well, so they apply without waiting for the stored
  // ones to be read again.
  if (engine::BindingSource* source = engine::BindingSource::Current()) source->SetBindings(bindings_);
  ShowRows();
}

void ControlsSetup::ShowRows() {
  for (Row& r : rows_) {
    // The waiting row shows dots in both columns, because either a key or a pad button may answer.
    const bool waiting = r.action == listening_;
    if (engine::Text* t = r.key.Get()) t->text = waiting ? "..." : KeysText(bindings_, r.action);
    if (engine::Text* t = r.pad.Get()) t->text = waiting ? "..." : PadText(bindings_, r.action);
  }
}

void ControlsSetup::CatchInput() {
  const engine::Input& input = engine::Input::Current();
  // Checked before the key loop, so the back key always cancels and can never be bound to an
  // action here.
  if (input.GetBackKeyDown()) {
    CancelListening();
    return;
  }
  const auto finish = [&](engine::InputBindings next, const RemapResult& result) {
    // Copied first, because StopListening clears listening_ and the closing message still needs
    // the name.
    const std::string action = listening_;
    StopListening();
    // A refused binding also ends the wait. The attempt was made on a copy, so bindings_ is
    // unchanged and only the reason is shown.
    if (!result.done) {
      Say(keysMessage_.Get(), result.message);
      ShowRows();
      return;
    }
    Rebind(next);
    Say(keysMessage_.Get(),
        result.message.empty() ? fmt::format("{} changed", RemapLabel(action)) : result.message);
  };
  // The first key found in code order wins and the method returns, so two keys pressed in one
  // frame still make one binding. Pad buttons are looked at only when no key went down.
  for (int k = 0; k < static_cast<int>(engine::KeyCode::Count); ++k) {
    const auto key = static_cast<engine::KeyCode>(k);
    if (key == engine::KeyCode::None || !input.GetKeyDown(key)) continue;
    engine::InputBindings next = bindings_;
    const RemapResult result = KeyRemap::BindKey(next, listening_, key);
    finish(std::move(next), result);
    return;
  }
  for (std::size_t b = 0; b < engine::kGamepadButtonCount; ++b) {
    const auto button = static_cast<engine::GamepadButton>(b);
    if (!input.GetGamepadButtonDown(engine::Input::kAnyGamepad, button)) continue;
    engine::InputBindings next = bindings_;
    const RemapResult result = KeyRemap::BindPad(next, listening_, button);
    finish(std::move(next), result);
    return;
  }
}

void ControlsSetup::Update() {
  if (listening_.empty()) return;
  // The first update after Listen only arms the wait. The Enter or pad press that picked the row
  // may still count as down in that frame and would be bound at once.
  if (!armed_) {
    armed_ = true;
    return;
  }
  CatchInput();
}

void ControlsSetup::Close() {
  StopListening();
  // Hidden at once, so the screen is gone from view whenever the destruction itself takes effect.
  gameObject()->SetActive(false);
  engine::Object::Destroy(gameObject());
}

void ControlsSetup::OnDestroy() {
  // Covers the screen being destroyed without Close, for example along with its parent; navigation
  // would otherwise stay off for the rest of the menus. After Close this does nothing.
  StopListening();
}
