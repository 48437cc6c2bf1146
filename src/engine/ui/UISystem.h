#pragma once
// The UI of the running engine: draws every live canvas and routes pointers, the mouse wheel and
// keyboard/gamepad focus to widgets.
//
// One instance per Engine: UISystem::I() starts afresh whenever another Engine becomes current
// (picking up the live canvases of that engine's scenes).
// The frame's render pipeline calls Draw after the world; the input step calls ProcessInput once
// per frame after the input pump. Tests call both directly.
//
// Pointers (see PointerEvents.h for the events): each Touch of the Input (the mouse is pointer 0
// while its button is held) goes to the topmost raycast target under it — canvases from the highest
// sortOrder down, widgets in reverse draw order. CanvasGroup.blocksRaycasts = false lets pointers
// through; clipped-away parts of scroll lists cannot be hit.
//
// Focus: arrows, WASD, d-pad and left stick move focus to the nearest interactable button in that
// direction (within 45 degrees of it when there is one), among the buttons a pointer could reach at
// their centre on canvases with navigation on (a button scrolled out of its ScrollRect counts, and
// the list scrolls it into view). Enter, J or the pad's A submits the focused button; Escape, the
// phone's back or the pad's B presses the top canvas's backButton (NavigationKeys.h).
// Once a move key (or Enter on a button a screen focused) drove the UI, focus is kept on the top
// canvas with focusable buttons and shown: the button the screen chose, else the one last focused
// there, else its top-left one. A pointer press hides the focus look until the next move.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIPass.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class GameObject;
class RenderDevice;
class Selectable;
class WidgetSource;

class UISystem {
 public:
  static UISystem& I();

  // ---- Per frame ----
  // Lays out and draws every live canvas into `device`, whose drawable area is `viewport` pixels
  // (the whole output with the first form).
  void Draw(RenderDevice& device);
  void Draw(RenderDevice& device, IntSize viewport);
  // Routes this frame's pointers, wheel and focus keys. `output` is the size the pointer
  // coordinates refer to (the window in pixels).
  void ProcessInput(const Input& input, IntSize output);
  // Runs layout groups and button looks for `output` without drawing (tests, tools).
  void UpdateLayout(IntSize output);

  // ---- Queries ----
  // The object of the topmost raycast target under `screen` (output pixels), or null.
  GameObject* Raycast(Vector2 screen, IntSize output);
  // Live top-level canvases in draw order.
  std::vector<Canvas*> canvases() const;
  // The pointer is held and went down on a widget (the game ignores such touches).
  bool IsPointerOverUI(int pointerId) const;

  // ---- Focus ----
  Selectable* focused() const;
  bool focusVisible() const;
  void SetFocus(Selectable* selectable, bool visible = true);
  void ClearFocus() { SetFocus(nullptr, false); }

  // Lifts every held pointer without clicks (a dialog opened, the game paused). Deferred to the end
  // of the current dispatch when called from a handler.
  void CancelAllPointers();

  // ---- Settings (back to these defaults with each new Engine) ----
  float dragThreshold = 10.0f;  // canvas units a pointer must move before a drag starts
  bool navigationEnabled = true;
  Color focusFrameColor{1.0f, 0.84f, 0.25f, 1.0f};
  float focusFrameWidth = 4.0f;  // canvas units

  // Where VirtualStick/TouchButton write when they have no source of their own. Not owned; the
  // control kit owns it — clear it before removing the source from the kit.
  WidgetSource* widgetSource() const { return widgetSource_; }
  void SetWidgetSource(WidgetSource* source) { widgetSource_ = source; }
  // Device used by Text::preferredSize (not owned; null = the built-in estimate).
  void SetMeasureDevice(RenderDevice* device) { measureDevice_ = device; }
  Vector2 MeasureText(const FontRequest& font, std::string_view utf8, float wrapWidth) const;

  // ---- Bookkeeping (Canvas calls these) ----
  void RegisterCanvas(Canvas* canvas);
  void UnregisterCanvas(Canvas* canvas);
  // Forgets canvases, pointers, focus and settings.
  void Reset();

  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

 private:
  struct PointerState {
    int id = -1;
    Ref<GameObject> press;  // gets up (and moves) — the down handler, else the click handler
    Ref<GameObject> click;
    Ref<GameObject> drag;
    Ref<Canvas> canvas;
    Vector2 pressPosition{0.0f, 0.0f};
    Vector2 lastPosition{0.0f, 0.0f};
    bool dragging = false;
    bool overUI = false;
    bool seen = false;
    bool done = false;
  };
  struct Hit {
    GameObject* object = nullptr;
    const CanvasPass* pass = nullptr;
  };

  UISystem() = default;
  void CollectCanvases(std::vector<Canvas*>& out) const;
  void BuildPasses(IntSize output);
  Hit RaycastHit(Vector2 screen);
  void EnsurePasses();

  // Pointers (UISystemPointers.cpp).
  PointerState* FindPointer(int id);
  void BeginPointer(int id, Vector2 position);
  void MovePointer(PointerState& s, Vector2 position);
  void EndPointer(PointerState& s, Vector2 position, bool allowClick);
  void Wheel(const Input& input);
  PointerEventData MakeEvent(const PointerState& s, Vector2 position, Vector2 delta, GameObject* hit) const;
  template <typename Handler, typename Fn>
  void Send(GameObject* target, Fn&& call);
  void FinishCancel();

  // Focus (UISystemFocus.cpp).
  void Navigate(const Input& input);
  Vector2 ReadDirection(const Input& input);
  void MoveFocus(Vector2 direction);
  bool Reachable(const UINavEntry& entry, const CanvasPass& pass);
  void ValidateFocus();
  // Index of the topmost pass with a reachable button, or -1.
  int TopNavigablePass();
  // The pass listing `selectable`, or -1.
  int PassOf(const Selectable* selectable) const;
  // Moves focus onto the top pass when it is elsewhere; true when it had to pick a button.
  bool KeepFocusOnTop();
  void PressBackButton();
  void ScrollIntoView(Selectable& selectable);
  void Remember(Selectable* selectable);

  std::uint64_t engineSerial_ = 0;  // of the engine this state belongs to; 0 = none
  std::vector<Ref<Canvas>> canvases_;
  std::vector<CanvasPass> passes_;
  std::size_t passCount_ = 0;
  bool passesValid_ = false;
  IntSize output_{1280, 720};
  std::vector<PointerState> pointers_;
  int dispatching_ = 0;
  bool cancelRequested_ = false;
  Ref<Selectable> focus_;
  bool focusVisible_ = false;
  bool stickLatched_ = false;
  bool navigating_ = false;                   // a move key drove the UI since the last pointer press
  bool focusChosen_ = false;                  // set by a screen or a key, not left behind by a pointer press
  std::vector<Ref<Selectable>> recentFocus_;  // newest last
  WidgetSource* widgetSource_ = nullptr;
  RenderDevice* measureDevice_ = nullptr;
  std::vector<Vertex> vertexScratch_;
  std::vector<int> indexScratch_;
  std::vector<Canvas*> sortScratch_;
  std::vector<Touch> touchScratch_;
  std::vector<Ref<Component>> receiverScratch_;
};

}  // namespace engine
