/*
 * Plays clips as voices on SDL_mixer channels. Play takes samples from the clip or from a cache of
 * converted sounds, claims a channel and starts a chunk on it; Update later removes voices that
 * have finished. Each voice also has its own clock, which gives the clip position and survives
 * pitch, loop and pause changes. A voice holds its channel until EndVoice, even while it has no
 * chunk. Chunks point straight into the samples, so a channel is halted before its samples are
 * released.
 */
#include "platform/sdl/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "platform/sdl/audio/PcmConvert.h"

namespace sdlbackend {
namespace {

// What Open asks for; conversion uses the rate and channel count read back from the mixer. A
// buffer of 1024 frames lasts about 23 ms at 44100 Hz.
constexpr int kRequestedRate = 44100;
constexpr int kRequestedChannels = 2;
constexpr int kBufferFrames = 1024;
// Pitches are rounded to this many steps per unit so random pitch variations share cached sounds.
constexpr float kPitchSteps = 200.0f;

// One flag for the whole process, since SDL_mixer has a single global mixer. Open sets it and the
// destructor clears it.
bool& DeviceOpen() {
  static bool open = false;
  return open;
}

// A clamped pitch of 1.234 is 246.8 steps, rounds to 247 and gives 1.235. The minimum of one step
// keeps the result above zero, as the divisions by pitch need.
float QuantizePitch(float pitch) {
  const float clamped = engine::AudioDevice::ClampPitch(pitch);
  return std::max(std::round(clamped * kPitchSteps), 1.0f) / kPitchSteps;
}

int PitchKey(float pitch) {
  return static_cast<int>(std::lround(pitch * kPitchSteps));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(const AudioOptions& options, std::string& error) {
  auto fail = [&error](std::string why) {
    error = std::move(why);
    engine::Log::Error("Audio: {}; the game runs without sound", error);
    return std::unique_ptr<SdlAudioDevice>();
  };
  if (DeviceOpen()) return fail("an SDL audio device is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return fail(std::string("cannot start SDL audio: ") + SDL_GetError());
  if (Mix_OpenAudio(kRequestedRate, AUDIO_S16SYS, kRequestedChannels, kBufferFrames) != 0) {
    std::string why =
        std::string("cannot open the audio device (44100 Hz, 16-bit stereo): ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(std::move(why));
  }
  int rate = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  // ConvertPcm writes 16-bit samples only, so a mixer in another format is closed again.
  if (format != AUDIO_S16SYS || rate <= 0 || channels <= 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("the audio device did not accept 16-bit samples");
  }

  // The mixer stores the pause time in SDL ticks and reads 0 as "not paused": a pause within the
  // first millisecond after SDL started would be lost.
  while (SDL_GetTicks() == 0)
    SDL_Delay(1);

  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(options));
  device->rate_ = rate;
  device->frameChannels_ = channels;
  const int allocated = Mix_AllocateChannels(std::max(1, options.initialChannels));
  // The owner table has one entry per mixer channel, indexed by channel number.
  device->channelOwners_.assign(static_cast<std::size_t>(allocated), kNoVoice);
  DeviceOpen() = true;
  const char* driver = SDL_GetCurrentAudioDriver();
  engine::Log::Info("Audio: mixer open on {} at {} Hz, {} channels per frame, {} mixer channels",
                    driver != nullptr ? driver : "unknown", rate, channels, allocated);
  return device;
}

SdlAudioDevice::SdlAudioDevice(AudioOptions options) : options_(std::move(options)) {}

SdlAudioDevice::~SdlAudioDevice() {
  if (&engine::AudioSystem::Device() == this) engine::AudioSystem::SetDevice(nullptr);
  // Voices end while the mixer is still open, because halting channels needs it, and before the
  // cache is cleared, because their chunks point into it.
  StopAll();
  cache_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  DeviceOpen() = false;
}

// Time source of the voice clocks, in milliseconds by default. Channel expiries do not follow a
// clock supplied in the options.
std::uint64_t SdlAudioDevice::Now() const {
  return options_.clock ? options_.clock() : SDL_GetTicks64();
}

engine::AudioDevice::VoiceId SdlAudioDevice::Play(const engine::AudioClip* clip, float volume, float pitch,
                                                  bool loop) {
  if (clip == nullptr) return kNoVoice;
  const VoiceId id = nextId_;
  // Skips kNoVoice, which marks a free entry in the owner table.
  nextId_ = nextId_ + 1 == kNoVoice ? 1 : nextId_ + 1;
  Voice& voice = voices_[id];
  voice.clip = clip;
  voice.volume = ClampVolume(volume);
  voice.pitch = QuantizePitch(pitch);
  voice.loop = loop;
  voice.clock.Start(Now(), voice.pitch);
  AcquirePcm(voice);
  // An empty sound needs no channel; it ends on the next Update like any finished one.
  if (voice.pcmFrames > 0) {
    // Without a free channel the voice still gets its id, but having no chunk it ends on the next
    // Update.
    voice.channel = AcquireChannel(id);
    if (voice.channel >= 0) StartChannel(voice, 0);
  }
  return id;
}

void SdlAudioDevice::Stop(VoiceId id) {
  const auto it = voices_.find(id);
  if (it == voices_.end()) return;
  EndVoice(id, it->second);
  voices_.erase(it);
}

void SdlAudioDevice::StopAll() {
  for (auto& [id, voice] : voices_)
    EndVoice(id, voice);
  voices_.clear();
}

void SdlAudioDevice::Pause(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr || voice->paused) return;
  voice->paused = true;
  voice->clock.Pause(Now());
  // Nothing is sounding, so stopping the clock is enough.
  if (voice->chunk == nullptr) return;
  Mix_Pause(voice->channel);
  // An expiry runs on the wall clock; it is scheduled again on Resume.
  if (!voice->loop && voice->chunkLoops) Mix_ExpireChannel(voice->channel, -1);
}

void SdlAudioDevice::Resume(VoiceId id) {
  Voice* voice = Find(id);
  if (voice == nullptr || !voice->paused) return;
  const std::uint64_t now = Now();
  voice->paused = false;
  voice->clock.Resume(now);
  if (voice->channel < 0) return;
  if (voice->chunk == nullptr) {
    // The pitch changed while paused: the new sound starts here.
    if (voice->resumeFrame < voice->pcmFrames) StartChannel(*voice, voice->resumeFrame);
    return;
  }
  Mix_Resume(voice->channel);
  if (!voice->loop && voice->chunkLoops) {
    // Clip seconds divided by pitch are real seconds: 3 s left at pitch 1.5 take 2000 ms. The
    // minimum of 1 ms matters because a time of zero would remove the expiry and leave the chunk
    // repeating.
    const double remaining = (voice->clip->Length() - ClipTime(*voice, now)) / voice->pitch;
    Mix_ExpireChannel(voice->channel, std::max(1, static_cast<int>(std::ceil(remaining * 1000.0))));
  }
}

void SdlAudioDevice::SetVolume(VoiceId id, float volume) {
  Voice* voice = Find(id);
  if (voice == nullptr) return;
  voice->volume = ClampVolume(volume);
  ApplyVolume(*voice);
}

// Pitch is built into the samples, so a change swaps in another sound on the same channel and
// carries on from the same clip time.
void SdlAudioDevice::SetPitch(VoiceId id, float pitch) {
  Voice* voice = Find(id);
  if (voice == nullptr) return;
  const float quantized = QuantizePitch(pitch);
  if (quantized == voice->pitch) return;
  const std::uint64_t now = Now();
  const double clipTime = ClipTime(*voice, now);
  voice->clock.Rebase(now, clipTime, quantized);
  const bool hadChannel = voice->channel >= 0;
  // The halt comes first: ReleasePcm may trim the cache and free the samples the mixer is reading.
  HaltChannel(*voice);
  ReleasePcm(*voice);
  voice->pitch = quantized;
  AcquirePcm(*voice);
  if (!hadChannel) return;
  // Frame i of the sound at pitch p is clip time i * p / rate.
  auto frame = static_cast<std::size_t>(clipTime * rate_ / quantized);
  if (frame >= voice->pcmFrames) frame = voice->loop ? 0 : voice->pcmFrames;
  // Kept for Resume, which starts the new sound if the voice is paused now.
  voice->resumeFrame = frame;
  if (!voice->paused && frame < voice->pcmFrames) StartChannel(*voice, frame);
}

void SdlAudioDevice::SetLoop(VoiceId id, bool loop) {
  Voice* voice = Find(id);
  if (voice == nullptr || voice->loop == loop) return;
  const std::uint64_t now = Now();
  // Count from the current pass through the clip, so a voice that stops looping ends at its end.
  voice->clock.Rebase(now, ClipTime(*voice, now), voice->pitch);
  voice->loop = loop;
  if (voice->chunk == nullptr || !voice->chunkLoops) return;  // a one-pass chunk is extended in Update
  if (loop) {
    // Cancels the expiry set when looping was turned off, so the chunk goes on repeating.
    Mix_ExpireChannel(voice->channel, -1);
  } else if (!voice->paused) {
    const double remaining = (voice->clip->Length() - ClipTime(*voice, now)) / voice->pitch;
    Mix_ExpireChannel(voice->channel, std::max(1, static_cast<int>(std::ceil(remaining * 1000.0))));
  }
}

// Stays true for a finished sound until Update removes its voice.
bool SdlAudioDevice::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && !voice->paused;
}

bool SdlAudioDevice::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr && voice->paused;
}

float SdlAudioDevice::Time(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr ? static_cast<float>(ClipTime(*voice, Now())) : 0.0f;
}

// Needs regular calls: voices that run out are removed here, and a looping voice started mid-clip
// gets its next pass here.
void SdlAudioDevice::Update(float /*dt*/) {
  const std::uint64_t now = Now();
  for (auto it = voices_.begin(); it != voices_.end();) {
    const VoiceId id = it->first;
    Voice& voice = it->second;
    if (voice.paused) {
      ++it;
      continue;
    }
    const double length = voice.clip->Length();
    // Mix_Playing also counts paused channels, but this voice is not paused.
    const bool channelStopped = voice.chunk == nullptr || Mix_Playing(voice.channel) == 0;
    bool ended = false;
    if (!voice.loop) {
      // The clock also ends a voice whose chunk still repeats after looping was turned off.
      ended = channelStopped || voice.clock.Elapsed(now) >= length;
    } else if (length <= 0 || voice.pcmFrames == 0) {
      ended = true;  // an empty clip cannot loop
    } else if (channelStopped) {
      // A pass that was not set to repeat (started mid-clip, or looping turned on late) goes on
      // repeating from the start; a repeating chunk that stopped was cut off by the mixer.
      bool restarted = false;
      if (voice.chunk != nullptr && !voice.chunkLoops) {
        StartChannel(voice, 0);
        // StartChannel clears this flag through HaltChannel and sets it again only once the
        // channel plays, so it tells whether the restart worked.
        restarted = voice.chunkLoops;
      }
      ended = !restarted;
    }
    if (ended) {
      EndVoice(id, voice);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlAudioDevice::SetMasterVolume(float volume) {
  masterVolume_ = ClampVolume(volume);
  for (const auto& [id, voice] : voices_)
    ApplyVolume(voice);
}

int SdlAudioDevice::BusyChannelCount() const {
  return static_cast<int>(std::count_if(channelOwners_.begin(), channelOwners_.end(),
                                        [](VoiceId owner) { return owner != kNoVoice; }));
}

int SdlAudioDevice::ChannelOf(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice != nullptr ? voice->channel : -1;
}

SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId id) {
  const auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

const SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId id) const {
  const auto it = voices_.find(id);
  return it == voices_.end() ? nullptr : &it->second;
}

int SdlAudioDevice::AcquireChannel(VoiceId owner) {
  for (std::size_t ch = 0; ch < channelOwners_.size(); ++ch) {
    // Both tests count: a voice paused across a pitch change has a silent channel that it still
    // owns.
    if (channelOwners_[ch] == kNoVoice && Mix_Playing(static_cast<int>(ch)) == 0) {
      channelOwners_[ch] = owner;
      return static_cast<int>(ch);
    }
  }
  const int count = static_cast<int>(channelOwners_.size());
  if (count >= options_.maxChannels) {
    if (!reportedFullMixer_) {
      engine::Log::Warning("Audio: all {} mixer channels are busy; extra sounds are dropped", count);
      reportedFullMixer_ = true;
    }
    return -1;
  }
  // Grows by half, by at least 8, up to maxChannels: 16 channels become 24, 40 become 60. The
  // first new channel has the old count as its index.
  const int grown = Mix_AllocateChannels(std::min(options_.maxChannels, count + std::max(8, count / 2)));
  channelOwners_.resize(static_cast<std::size_t>(std::max(grown, count)), kNoVoice);
  if (grown <= count) return -1;
  channelOwners_[static_cast<std::size_t>(count)] = owner;
  return count;
}

// Points the voice at the clip's own samples when they already match the mixer, which requires the
// clip to outlive the voice; otherwise it shares a converted sound.
void SdlAudioDevice::AcquirePcm(Voice& voice) {
  const engine::AudioClip& clip = *voice.clip;
  if (clip.channels == frameChannels_ && clip.sampleRate == rate_ &&
      PitchKey(voice.pitch) == PitchKey(1.0f)) {
    voice.pcm = clip.data.data();
    voice.pcmFrames = clip.Samples();
    return;
  }
  // The buffer address and size are part of the key, so a clip given other data does not pick up
  // the old conversion.
  const SoundKey key{&clip, clip.data.data(), clip.data.size(), PitchKey(voice.pitch)};
  std::unique_ptr<Sound>& slot = cache_[key];
  if (!slot) {
    slot = std::make_unique<Sound>();
    slot->samples = ConvertPcm(clip, frameChannels_, rate_, voice.pitch);
  }
  // A sound with users is not evicted by TrimCache, which keeps the voice's raw pointers valid.
  ++slot->users;
  slot->lastUse = ++useCounter_;
  voice.sound = slot.get();
  voice.pcm = slot->samples.data();
  voice.pcmFrames = slot->samples.size() / static_cast<std::size_t>(frameChannels_);
}

void SdlAudioDevice::ReleasePcm(Voice& voice) {
  if (voice.sound != nullptr) {
    --voice.sound->users;
    voice.sound->lastUse = ++useCounter_;
    voice.sound = nullptr;
    TrimCache();
  }
  voice.pcm = nullptr;
  voice.pcmFrames = 0;
}

// Drops the least recently used idle sounds until the idle ones fit in cacheBytes. Sounds in use
// are neither counted nor dropped.
void SdlAudioDevice::TrimCache() {
  for (;;) {
    std::size_t idleBytes = 0;
    auto oldest = cache_.end();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
      if (it->second->users > 0) continue;
      idleBytes += it->second->samples.size() * sizeof(std::int16_t);
      if (oldest == cache_.end() || it->second->lastUse < oldest->second->lastUse) oldest = it;
    }
    if (idleBytes <= options_.cacheBytes || oldest == cache_.end()) return;
    cache_.erase(oldest);
  }
}

// Expects an acquired channel and a frame below pcmFrames, as the unsigned subtraction would wrap
// otherwise.
void SdlAudioDevice::StartChannel(Voice& voice, std::size_t frame) {
  HaltChannel(voice);
  const std::size_t stride = static_cast<std::size_t>(frameChannels_);
  // From frame 200 of 1000 in stereo: 800 * 2 * 2 = 3200 bytes.
  const std::size_t bytes = (voice.pcmFrames - frame) * stride * sizeof(std::int16_t);
  // The mixer only reads the samples; the clip or the cached sound outlives the chunk.
  auto* start = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(voice.pcm + frame * stride));
  voice.chunk = Mix_QuickLoad_RAW(start, static_cast<Uint32>(bytes));
  if (voice.chunk == nullptr) {
    engine::Log::Warning("Audio: cannot make a chunk for {}: {}", voice.clip->name, Mix_GetError());
    return;
  }
  // Repeating a chunk that starts mid-clip would loop only its tail, so it plays once and Update
  // restarts from frame 0.
  const int loops = voice.loop && frame == 0 ? -1 : 0;
  ApplyVolume(voice);
  if (Mix_PlayChannel(voice.channel, voice.chunk, loops) < 0) {
    engine::Log::Warning("Audio: cannot play {}: {}", voice.clip->name, Mix_GetError());
    Mix_FreeChunk(voice.chunk);
    voice.chunk = nullptr;
    return;
  }
  voice.chunkLoops = loops == -1;
}

// Leaves the channel with its owner, so that StartChannel can use it again.
void SdlAudioDevice::HaltChannel(Voice& voice) {
  if (voice.chunk == nullptr) return;
  Mix_HaltChannel(voice.channel);
  Mix_FreeChunk(voice.chunk);
  voice.chunk = nullptr;
  voice.chunkLoops = false;
}

// Leaves the map entry to the caller, since StopAll and Update call this while iterating over
// voices_.
void SdlAudioDevice::EndVoice(VoiceId id, Voice& voice) {
  HaltChannel(voice);
  ReleasePcm(voice);
  if (voice.channel >= 0 && channelOwners_[static_cast<std::size_t>(voice.channel)] == id) {
    channelOwners_[static_cast<std::size_t>(voice.channel)] = kNoVoice;
  }
  voice.channel = -1;
}

void SdlAudioDevice::ApplyVolume(const Voice& voice) const {
  if (voice.channel < 0) return;
  const float level = std::clamp(voice.volume * masterVolume_, 0.0f, 1.0f);
  // Volume 0.5 under master 0.8 is 0.4 * 128 = 51.2, so 51.
  Mix_Volume(voice.channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

double SdlAudioDevice::ClipTime(const Voice& voice, std::uint64_t now) const {
  const double length = voice.clip->Length();
  // Guards fmod, which gives NaN for a zero length.
  if (length <= 0) return 0.0;
  const double elapsed = voice.clock.Elapsed(now);
  return voice.loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

}  // namespace sdlbackend
