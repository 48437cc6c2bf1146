#pragma once
// engine::AudioDevice on SDL2_mixer: each voice plays on its own mixer channel. Channels are reused once
// their voice ends and more are allocated when all are busy. The mixer plays clip data in place when
// the clip already has the device's format and pitch 1; other pitches and formats are resampled once
// into a cache keyed by (clip, pitch in steps of 1/200) and shared by the voices that use them.
//
// Voice state (playing, paused, time) comes from a millisecond clock per voice, not from the audio
// thread; finished voices are noticed in Update. Only one device may be open at a time (the mixer is
// process-wide). Main thread only.

#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "platform/sdl/audio/VoiceClock.h"

namespace sdlbackend {

struct AudioOptions {
  int initialChannels = 16;
  int maxChannels = 256;  // beyond this a new voice gets no channel and ends on the next Update
  // Bytes of resampled sound kept for voices that have ended, least recently used dropped first.
  std::size_t cacheBytes = 32u << 20;
  // Milliseconds from any fixed point; SDL_GetTicks64 when empty. Tests drive the voices with their own.
  std::function<std::uint64_t()> clock;
};

class SdlAudioDevice final : public engine::AudioDevice {
 public:
  // Opens SDL audio and the mixer at 44100 Hz, 16-bit, stereo, 1024-frame buffers. On failure logs an
  // Error, sets `error` and returns null: the caller keeps the null device (the game runs silent).
  static std::unique_ptr<SdlAudioDevice> Open(const AudioOptions& options, std::string& error);
  // Stops every voice, closes the mixer and uninstalls itself from AudioSystem if installed there.
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  VoiceId Play(const engine::AudioClip* clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId id) override;
  void StopAll() override;
  void Pause(VoiceId id) override;
  void Resume(VoiceId id) override;
  void SetVolume(VoiceId id, float volume) override;
  // Restarts the voice's channel at the same clip time with the sound for the new pitch.
  void SetPitch(VoiceId id, float pitch) override;
  void SetLoop(VoiceId id, bool loop) override;
  bool IsPlaying(VoiceId id) const override;
  bool IsPaused(VoiceId id) const override;
  float Time(VoiceId id) const override;
  // Ends voices that finished (by their clock, or because the mixer stopped their channel) and frees
  // their channels. `dt` is not used: time comes from the clock.
  void Update(float dt) override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return masterVolume_; }

  // The mixer's format after opening.
  int sampleRate() const { return rate_; }
  int channelsPerFrame() const { return frameChannels_; }
  // For tests and diagnostics: mixer channels allocated, voices known, channels held by voices,
  // resampled sounds cached, and the channel of a voice (-1 when it has none or is unknown).
  int MixerChannelCount() const { return static_cast<int>(channelOwners_.size()); }
  std::size_t VoiceCount() const { return voices_.size(); }
  int BusyChannelCount() const;
  std::size_t CachedSoundCount() const { return cache_.size(); }
  int ChannelOf(VoiceId id) const;

 private:
  struct Sound {
    std::vector<std::int16_t> samples;
    int users = 0;
    std::uint64_t lastUse = 0;
  };
  // Clip address plus its data's address and size, so a new clip at a freed clip's address misses.
  using SoundKey = std::tuple<const engine::AudioClip*, const std::int16_t*, std::size_t, int>;
  struct Voice {
    const engine::AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;  // quantised to the cache's steps
    bool loop = false;
    bool paused = false;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;   // this voice's chunk header over `pcm`, from some frame to the end
    bool chunkLoops = false;      // the channel repeats `chunk` by itself
    std::size_t resumeFrame = 0;  // where to start the chunk when Resume finds none
    Sound* sound = nullptr;       // the shared resampled sound, or null when playing clip data
    const std::int16_t* pcm = nullptr;
    std::size_t pcmFrames = 0;
    VoiceClock clock;
  };

  explicit SdlAudioDevice(AudioOptions options);
  std::uint64_t Now() const;
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  int AcquireChannel(VoiceId owner);
  void AcquirePcm(Voice& voice);
  void ReleasePcm(Voice& voice);
  void StartChannel(Voice& voice, std::size_t frame);
  void HaltChannel(Voice& voice);
  void EndVoice(VoiceId id, Voice& voice);
  void ApplyVolume(const Voice& voice) const;
  double ClipTime(const Voice& voice, std::uint64_t now) const;
  void TrimCache();

  AudioOptions options_;
  int rate_ = 44100;
  int frameChannels_ = 2;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwners_;  // per mixer channel; kNoVoice when free
  std::map<SoundKey, std::unique_ptr<Sound>> cache_;
  std::uint64_t useCounter_ = 0;
  VoiceId nextId_ = 1;
  float masterVolume_ = 1;
  bool reportedFullMixer_ = false;
};

}  // namespace sdlbackend
