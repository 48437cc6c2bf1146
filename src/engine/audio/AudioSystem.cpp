/*
 * Chooses the device that sources play through and drives its clock from the running engine. Each
 * Device() call first makes sure the current engine is hooked, so the end of its frames reaches
 * Update.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct State {
  NullAudioDevice nullDevice;
  AudioDevice* device = nullptr;
  std::uint64_t hookedEngine = 0;  // serial of the engine whose frames advance the device
};
State& S() {
  static State state;
  return state;
}
void HookEngine() {
  State& s = S();
  Engine* e = Engine::Current();
  // Comparing serials keeps repeated Device() calls from subscribing again, which would advance
  // the device several times per frame.
  if (e == nullptr || e->serial() == s.hookedEngine) return;
  s.hookedEngine = e->serial();
  e->onEndOfFrame.Subscribe([] { AudioSystem::Update(Time::unscaledDeltaTime()); });
}
}  // namespace

AudioDevice& AudioSystem::Device() {
  HookEngine();
  State& s = S();
  return s.device != nullptr ? *s.device : s.nullDevice;
}

void AudioSystem::SetDevice(AudioDevice* device) {
  S().device = device;
}

void AudioSystem::Update(float realDeltaTime) {
  State& s = S();
  (s.device != nullptr ? *s.device : s.nullDevice).Update(realDeltaTime);
}

}  // namespace engine
