#pragma once
// Names of the fighters' enumerations that content and traces spell out ("ATK_COMBO_1",
// "IDLE_STATE"). Content may give an enumeration either by its number or by its name.

#include "audio/AudioEnumNames.h"
#include "data/EnumEntries.h"
#include "data/SharedTypes.h"
#include "fighters/HitData.h"
#include "fighters/StateID.h"

template <>
std::span<const EnumEntry<StateID>> EnumEntries<StateID>();
template <>
std::span<const EnumEntry<HitType>> EnumEntries<HitType>();
template <>
std::span<const EnumEntry<HitAnimation>> EnumEntries<HitAnimation>();
template <>
std::span<const EnumEntry<HitDamageType>> EnumEntries<HitDamageType>();
template <>
std::span<const EnumEntry<HitDataIndexName>> EnumEntries<HitDataIndexName>();
template <>
std::span<const EnumEntry<PushType>> EnumEntries<PushType>();
template <>
std::span<const EnumEntry<Direction>> EnumEntries<Direction>();
