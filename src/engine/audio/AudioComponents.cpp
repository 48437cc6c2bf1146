/*
 * Teaches the component registry to fill an AudioSource from prefab fields, refusing a named clip
 * that does not load.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"

namespace engine {

void RegisterAudioComponents() {
  ComponentRegistry::I().Register<AudioSource>("AudioSource", [](AudioSource& a, FieldReader& f) {
    std::string clip;
    if (f.Read("clip", clip)) {
      a.clip = Resources::Load<AudioClip>(clip);
      if (a.clip == nullptr) throw f.Error("clip", "audio clip '" + clip + "' not loaded");
    }
    // Shared scratch values: each setter runs only when its own Read succeeds, so one field's
    // value never reaches another's setter.
    float v = 1;
    bool b = false;
    if (f.Read("volume", v)) a.SetVolume(v);
    if (f.Read("pitch", v)) a.SetPitch(v);
    if (f.Read("loop", b)) a.SetLoop(b);
    if (f.Read("mute", b)) a.SetMute(b);
    f.Read("playOnAwake", a.playOnAwake);
  });
}

}  // namespace engine
