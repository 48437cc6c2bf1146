#pragma once
// Shared set-up of the screen and dialog tests: a running engine stepped in eighths of a second
// (exact in binary, so a wait of 0.5 s lands on a known frame), the screen components registered,
// a silent audio device and a private preference folder. RecordingView is a view that writes
// every hook call into one log, with the frame it happened in.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "ui/UiComponents.h"
#include "ui/UiEnumNames.h"
#include "ui/View.h"

namespace ui_test {

inline constexpr float kFrame = 0.125f;

class RecordingView : public View {
 public:
  // "MenuView.WalkedIn@9": the view's template id, the hook, the frame since the test's Mark().
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  static std::int64_t& Base() {
    static std::int64_t base = 0;
    return base;
  }
  // Walk-in and walk-out lengths in seconds, by template id (0 when not listed).
  static std::map<ViewIndex, float>& WalkInSeconds() {
    static std::map<ViewIndex, float> seconds;
    return seconds;
  }
  static std::map<ViewIndex, float>& WalkOutSeconds() {
    static std::map<ViewIndex, float> seconds;
    return seconds;
  }

  void Setup(const ViewParams* /*params*/) override { Note("Setup"); }
  bool PreWalkIn() override {
    Note("PreWalkIn");
    return true;
  }
  bool PreWalkOut() override {
    Note("PreWalkOut");
    return true;
  }
  void WalkedIn() override { Note("WalkedIn"); }
  void WalkedOut() override { Note("WalkedOut"); }
  float WalkIn() override {
    Note("WalkIn");
    return WalkInSeconds()[templateID_];
  }
  float WalkOut() override {
    Note("WalkOut");
    return WalkOutSeconds()[templateID_];
  }
  void SetActiveView(bool isActive) override {
    // Init hides every view once; only later changes are of interest.
    if (awake_) Note(isActive ? "Shown" : "Hidden");
    awake_ = true;
    View::SetActiveView(isActive);
  }

 protected:
  void Awake() override {
    templateID_ = viewID;
    Note("Awake");
  }

 private:
  void Note(const char* hook) const {
    Calls().push_back(std::string(EnumName(templateID_)) + "." + hook + "@" +
                      std::to_string(engine::Time::frameCount() - Base()));
  }
  ViewIndex templateID_ = ViewIndex::NONE;
  bool awake_ = false;
};

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::Clear();
    engine::AudioSystem::SetDevice(&device);
    dataDir_ =
        std::filesystem::temp_directory_path() /
        ("valdrome_ui_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir_);
    engine::DataFolder::SetPath(dataDir_);
    engine::PlayerPrefs::Reload();
    engine::RegisterEngineComponents();
    RegisterUiComponents();
    engine::ComponentRegistry::I().Register<RecordingView>(
        "RecordingView", [](RecordingView& v, engine::FieldReader& f) { ReadViewFields(v, f); });
    Mark();
    RecordingView::WalkInSeconds().clear();
    RecordingView::WalkOutSeconds().clear();
  }
  void TearDown() override {
    engine::AudioSystem::SetDevice(nullptr);
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(dataDir_);
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(kFrame);
  }
  // Frames in the call log count from here; the log starts empty.
  void Mark() {
    RecordingView::Base() = engine::Time::frameCount();
    RecordingView::Calls().clear();
  }
  static const std::vector<std::string>& Calls() { return RecordingView::Calls(); }

  engine::Engine engine;
  engine::NullAudioDevice device;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace ui_test
