#pragma once
// Shared set-up of the audio tests: a running engine, a silent device whose voices can be
// inspected, the small test sounds (tests/content/Audio) and a private preference folder so the
// sound and music settings can be switched per test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace audio_test {

// Clips of tests/content/Audio.
inline constexpr const char* kShortClip = "Audio/menu_click";  // 0.04 s
inline constexpr const char* kHitClip = "Audio/punch_hit";     // 0.2 s
inline constexpr const char* kWhooshClip = "Audio/whoosh";     // 0.3 s
inline constexpr const char* kLoopClip = "Audio/ki_charge_loop";

class AudioTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    engine::Log::Clear();
    engine::Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    engine::AudioSystem::SetDevice(&device);
    dataDir_ =
        std::filesystem::temp_directory_path() /
        ("valdrome_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir_);
    engine::DataFolder::SetPath(dataDir_);
    engine::PlayerPrefs::Reload();
  }
  void TearDown() override {
    engine::AudioSystem::SetDevice(nullptr);
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(dataDir_);
  }

  static void SetSoundOn(bool on) { engine::PlayerPrefs::SetInt("SoundOn", on ? 1 : 0); }
  static void SetMusicOn(bool on) { engine::PlayerPrefs::SetInt("MusicOn", on ? 1 : 0); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(kFrame);
  }
  void TickSeconds(float seconds) { Tick(static_cast<int>(seconds / kFrame + 0.5f)); }

  engine::Engine engine;
  engine::NullAudioDevice device;

 private:
  std::filesystem::path dataDir_;
};

}  // namespace audio_test
