#pragma once
// Names of the sound, menu sound and music keys, so content can write "HIT_1", "CLICK" or "BATTLE"
// (or the number).

#include "audio/MenuSoundIndex.h"
#include "audio/MusicIndex.h"
#include "audio/SoundIndex.h"
#include "data/EnumEntries.h"

template <>
std::span<const EnumEntry<MenuSoundIndex>> EnumEntries<MenuSoundIndex>();
template <>
std::span<const EnumEntry<MusicIndex>> EnumEntries<MusicIndex>();
template <>
std::span<const EnumEntry<SoundIndex>> EnumEntries<SoundIndex>();
