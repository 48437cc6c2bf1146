/*
 * Tracks voices and their play positions without producing any sound. Play adds a voice and
 * returns its id, and the other calls look the voice up by that id. Update moves the voices that
 * are not paused and removes those that have ended; from then on their ids match nothing, so
 * setters do nothing and queries give false, 0 or null.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioDevice::VoiceId NullAudioDevice::Play(const AudioClip* clip, float volume, float pitch, bool loop) {
  if (!clip) return kNoVoice;
  const VoiceId id = nextId;
  // Skip the null id if the counter ever wraps.
  nextId = nextId + 1 == kNoVoice ? 1 : nextId + 1;
  // The voice keeps the clip pointer and Update reads through it, so the clip must outlive the
  // voice.
  voices.push_back(Voice{id, clip, ClampVolume(volume), ClampPitch(pitch), loop, false, 0.0});
  ++playCount;
  return id;
}

void NullAudioDevice::Stop(VoiceId id) {
  std::erase_if(voices, [id](const Voice& voice) { return voice.id == id; });
}

void NullAudioDevice::StopAll() {
  voices.clear();
}

void NullAudioDevice::Pause(VoiceId id) {
  if (Voice* voice = Find(id)) voice->paused = true;
}

void NullAudioDevice::Resume(VoiceId id) {
  if (Voice* voice = Find(id)) voice->paused = false;
}

void NullAudioDevice::SetVolume(VoiceId id, float volume) {
  if (Voice* voice = Find(id)) voice->volume = ClampVolume(volume);
}

void NullAudioDevice::SetPitch(VoiceId id, float pitch) {
  if (Voice* voice = Find(id)) voice->pitch = ClampPitch(pitch);
}

void NullAudioDevice::SetLoop(VoiceId id, bool loop) {
  if (Voice* voice = Find(id)) voice->loop = loop;
}

// A voice that has ended is neither playing nor paused, so a false here does not mean that it is
// paused.
bool NullAudioDevice::IsPlaying(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && !voice->paused;
}

bool NullAudioDevice::IsPaused(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && voice->paused;
}

float NullAudioDevice::Time(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? static_cast<float>(voice->time) : 0.0f;
}

void NullAudioDevice::Update(float dt) {
  // Refuses NaN and infinity too, as either would spoil the stored positions.
  if (!std::isfinite(dt) || dt <= 0) return;
  for (auto it = voices.begin(); it != voices.end();) {
    Voice& voice = *it;
    if (!voice.paused) {
      const double length = voice.clip->Length();
      // Position is in clip seconds: 0.5 s at pitch 2 moves it by 1.0.
      voice.time += static_cast<double>(dt) * voice.pitch;
      if (voice.time >= length) {
        // An empty clip cannot loop; it ends like a one-shot.
        if (!voice.loop || length <= 0) {
          // erase returns the voice after the removed one, so the loop goes on without the
          // increment below, which would skip it.
          it = voices.erase(it);
          continue;
        }
        // Keeps the overshoot, so loops do not drift: in a 2 s clip, 2.5 becomes 0.5. It also
        // covers a step longer than the clip: 5.0 becomes 1.0.
        voice.time = std::fmod(voice.time, length);
      }
    }
    ++it;
  }
}

const AudioClip* NullAudioDevice::Clip(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? voice->clip : nullptr;
}

float NullAudioDevice::Volume(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? voice->volume : 0.0f;
}

float NullAudioDevice::Pitch(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? voice->pitch : 0.0f;
}

bool NullAudioDevice::IsLooping(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice && voice->loop;
}

// The result points into `voices`, so use it before a voice is added or removed.
NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) {
  const auto it =
      std::find_if(voices.begin(), voices.end(), [id](const Voice& voice) { return voice.id == id; });
  return it == voices.end() ? nullptr : &*it;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId id) const {
  const auto it =
      std::find_if(voices.begin(), voices.end(), [id](const Voice& voice) { return voice.id == id; });
  return it == voices.end() ? nullptr : &*it;
}

}  // namespace engine
