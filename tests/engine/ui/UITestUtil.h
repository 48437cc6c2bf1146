#pragma once
// Shared set-up for the UI suites: an engine, a recording device, an input to script, and builders
// for canvases and widgets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::uitest {

// A widget placed by its centre and size (canvas units, y up), anchored at the canvas's bottom-left.
inline RectTransform* Place(RectTransform* rt, Vector2 center, Vector2 size) {
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(center);
  return rt;
}

// Clears the UI system's widget source at the end of a scope, before a test's local source dies.
struct SourceGuard {
  UISystem& ui;
  ~SourceGuard() { ui.SetWidgetSource(nullptr); }
};

class UITest : public ::testing::Test {
 protected:
  UISystem& ui() { return UISystem::I(); }

  Canvas* MakeCanvas(const std::string& name, int sortOrder = 0) { return Canvas::Create(name, sortOrder); }
  static Transform* T(Canvas* c) { return c->transform(); }

  // An Image widget at `center` (canvas units, relative to the parent's bottom-left corner).
  Image* MakeImage(Transform* parent, const std::string& name, Vector2 center, Vector2 size) {
    RectTransform* rt = Place(CreateUIObject(name, parent), center, size);
    return rt->gameObject()->AddComponent<Image>();
  }
  // A Button with an Image that counts its clicks into clicks[name].
  Button* MakeButton(Transform* parent, const std::string& name, Vector2 center, Vector2 size = {160, 88}) {
    Image* img = MakeImage(parent, name, center, size);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->AddListener([this, name] { clicks.push_back(name); });
    return b;
  }

  // Output pixels of a canvas-space point on `canvas` for the current output size.
  Vector2 Screen(Canvas* canvas, Vector2 canvasPoint) const {
    return canvas->CanvasToScreen(canvasPoint, output);
  }

  // Scripted pointer events for the next Step().
  void Down(int id, Vector2 screen) { input.OnPointer(id, TouchPhase::Began, screen.x, screen.y); }
  void Move(int id, Vector2 screen) { input.OnPointer(id, TouchPhase::Moved, screen.x, screen.y); }
  void Up(int id, Vector2 screen) { input.OnPointer(id, TouchPhase::Ended, screen.x, screen.y); }
  void Key(KeyCode key) {
    input.OnKey(key, true);
    input.OnKey(key, false);
  }
  // Routes what was scripted since the last step, then opens the next input frame.
  void Step() {
    ui().ProcessInput(input, output);
    input.BeginFrame();
  }
  void Tap(int id, Vector2 screen) {
    Down(id, screen);
    Up(id, screen);
    Step();
  }

  void DrawFrame() {
    device.BeginFrame(Color::Black());
    ui().Draw(device);
    device.EndFrame();
  }
  // Tags of the triangle draws of the last frame, in order.
  std::vector<std::string> DrawnTags() const {
    std::vector<std::string> tags;
    for (const DrawRecord& d : device.Draws()) {
      if (d.kind != DrawKind::Clear) tags.push_back(d.tag);
    }
    return tags;
  }
  const DrawRecord* FindDraw(const std::string& tag) const {
    for (const DrawRecord& d : device.Draws()) {
      if (d.kind != DrawKind::Clear && d.tag == tag) return &d;
    }
    return nullptr;
  }

  Engine engine;
  Input input;
  IntSize output{1280, 720};
  NullRenderDevice device{{1280, 720}};
  std::vector<std::string> clicks;
};

}  // namespace engine::uitest
