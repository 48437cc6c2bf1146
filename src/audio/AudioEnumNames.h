#pragma once
// Names of the menu sound and music keys, so content can write "CLICK" or "BATTLE" (or the number).

#include "audio/MenuSoundIndex.h"
#include "audio/MusicIndex.h"
#include "fighters/EnumNames.h"

template <>
std::span<const EnumEntry<MenuSoundIndex>> EnumEntries<MenuSoundIndex>();
template <>
std::span<const EnumEntry<MusicIndex>> EnumEntries<MusicIndex>();
