#pragma once
// The controls screen over the settings: the on-screen fight controls' layout (drag each button
// and the stick, size and fade the one picked, reset, save: a layout with a control off the
// screen or on another is refused with the reason), and the keys and pad buttons of each action
// (pick one, press the new key or button: one another action held is swapped; reset all).

#include <string>
#include <string_view>
#include <vector>

#include "battle/controls/ControlLayout.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/InputBindings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ControlsSetup : public engine::Behaviour {
 public:
  static constexpr float kScaleStep = 0.1f;
  static constexpr float kOpacityStep = 0.1f;

  // Opens the screen over whatever is showing; it closes itself with its DONE button.
  static ControlsSetup* Open();

  // ---- The layout page
  void ShowLayout();
  void Select(std::string_view control);
  // Moves the control by `delta` canvas units (a drag).
  void Drag(std::string_view control, engine::Vector2 delta);
  void ChangeScale(float step);
  void ChangeOpacity(float step);
  void ResetLayout();
  // Stores the layout, or says why it cannot be used. True when stored.
  bool SaveLayout();
  const ControlLayout& layout() const { return layout_; }
  const std::string& selected() const { return selected_; }

  // ---- The keys page
  void ShowKeys();
  // The next key or pad button pressed goes to `action`.
  void Listen(std::string_view action);
  void ResetKeys();
  // Leaves the listening state without a change.
  void CancelListening();
  bool listening() const { return !listening_.empty(); }
  const engine::InputBindings& bindings() const { return bindings_; }
  const std::string& message() const { return message_; }

  // The back key: leaves the listening state first, else closes the screen.
  void Back();
  void Close();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void BuildPreview();
  void BuildRows();
  void ShowLayoutState();
  void ShowRows();
  void Say(engine::Text* label, std::string text);
  void CatchInput();
  void Rebind(const engine::InputBindings& next);
  void StopListening();

  ControlLayout layout_;
  std::string selected_;
  engine::Ref<engine::GameObject> preview_;
  engine::Ref<engine::GameObject> layoutPage_;
  engine::Ref<engine::GameObject> keysPage_;
  engine::Ref<engine::Text> selectedLabel_;
  engine::Ref<engine::Text> sizeLabel_;
  engine::Ref<engine::Text> fadeLabel_;
  engine::Ref<engine::Text> layoutMessage_;
  engine::Ref<engine::Text> keysMessage_;

  engine::InputBindings defaults_;
  engine::InputBindings bindings_;
  struct Row {
    std::string action;
    engine::Ref<engine::Text> key;
    engine::Ref<engine::Text> pad;
  };
  std::vector<Row> rows_;
  std::string listening_;
  bool armed_ = false;  // the press that picked the action is not its new key
  std::string message_;
};
