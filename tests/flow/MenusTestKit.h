#pragma once
// The booted game at its main menu with keys to press and menu sounds to count.

#include <gtest/gtest.h>

#include <string>

#include "FlowTestKit.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/input/Input.h"
#include "flow/GlobalGUI.h"
#include "ui/ViewManager.h"

class MenusGameTest : public FlowGameTest {
 protected:
  void SetUp() override {
    FlowGameTest::SetUp();
    engine::AudioSystem::SetDevice(&audio);
    engine::Input::SetCurrent(&input);
  }
  void TearDown() override {
    engine::Input::SetCurrent(nullptr);
    engine::AudioSystem::SetDevice(nullptr);
    FlowGameTest::TearDown();
  }

  // Frames with the keys as they are (held keys stay held, edges clear).
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      input.BeginFrame();
      Tick();
    }
  }
  // One frame in which `key` goes down (and stays held).
  void KeyDown(engine::KeyCode key) {
    input.BeginFrame();
    input.OnKey(key, true);
    Tick();
  }
  void KeyUp(engine::KeyCode key) {
    input.BeginFrame();
    input.OnKey(key, false);
    Tick();
  }
  void PadDown(engine::GamepadButton button, bool down = true) {
    input.BeginFrame();
    input.OnGamepadButton(0, button, down);
    Tick();
  }
  void PhoneBack() {
    input.BeginFrame();
    input.OnBack();
    Tick();
  }

  // The current view as T once it has walked in and the curtain is down.
  template <typename T>
  T* Arrived() {
    T* view = nullptr;
    const bool ok = TickUntil([&view] {
      const ViewManager* views = ViewManager::Existing();
      view = views != nullptr ? dynamic_cast<T*>(views->currentView.Get()) : nullptr;
      const GlobalGUI* gui = GlobalGUI::Existing();
      return view != nullptr && (gui == nullptr || !gui->AnyCurtainUp());
    });
    EXPECT_TRUE(ok) << "the screen never arrived";
    return ok ? view : nullptr;
  }

  // Dialog records of `what` ("show" / "hide") for `dialog`.
  int DialogRecords(const std::string& dialog, const std::string& what) const {
    int n = 0;
    for (const engine::Json& r : records)
      n += r.value("event", "") == "dialog" && r.value("dialog", "") == dialog && r.value("what", "") == what;
    return n;
  }

  engine::Input input;
  engine::NullAudioDevice audio;
};
