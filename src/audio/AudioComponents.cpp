/*
 * Connects prefab records to the audio components. The component registry maps a type name to a
 * loader here, and the manager's loader fills its two lists through the ReadRecord overloads.
 * Clips stay path strings at this stage, because sources are made later by the manager.
 */
#include "audio/AudioComponents.h"

#include "audio/AudioEnumNames.h"
#include "audio/AudioManager.h"
#include "audio/AutoPlayAudio.h"
#include "data/ContentRead.h"
#include "data/RecordFields.h"
#include "engine/resources/ComponentRegistry.h"

using content_read::ReadEnum;
using content_read::ReadList;

void ReadRecord(engine::FieldReader& in, MenuSound& r) {
  ReadEnum(in, "soundIndex", r.soundIndex);
  ReadField(in, "clip", r.clip);
  // Without the key the record keeps its own default, 0.7 for a menu sound.
  if (in.Has("volume")) ReadField(in, "volume", r.volume);
  if (in.Has("pitch")) ReadField(in, "pitch", r.pitch);
}

void ReadRecord(engine::FieldReader& in, Music& r) {
  ReadEnum(in, "musicIndex", r.musicIndex);
  ReadField(in, "clip", r.clip);
  // Same rule as for menu sounds, but the default a track falls back to is 1.
  if (in.Has("volume")) ReadField(in, "volume", r.volume);
  if (in.Has("pitch")) ReadField(in, "pitch", r.pitch);
}

namespace {

void LoadAudioManager(AudioManager& m, engine::FieldReader& f) {
  if (f.Has("sounds")) ReadList(f, "sounds", m.sounds);
  if (f.Has("musics")) ReadList(f, "musics", m.musics);
}

void LoadAutoPlayAudio(AutoPlayAudio& a, engine::FieldReader& f) {
  f.ReadRef("source", a.source);
  if (f.Has("lifeTime")) ReadField(f, "lifeTime", a.lifeTime);
}

}  // namespace

void RegisterAudioComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<AudioManager>("AudioManager", LoadAudioManager);
  r.Register<AutoPlayAudio>("AutoPlayAudio", LoadAutoPlayAudio);
}
