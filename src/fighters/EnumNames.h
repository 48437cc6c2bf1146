#pragma once
// Names of the enumerations that content and traces spell out ("ATK_COMBO_1", "IDLE_STATE").
// Content may give an enumeration either by its number or by its name.

#include <optional>
#include <span>
#include <string_view>

#include "audio/SoundIndex.h"
#include "data/SharedTypes.h"
#include "fighters/HitData.h"
#include "fighters/StateID.h"

template <typename E>
struct EnumEntry {
  std::string_view name;
  E value;
};

// Every named value of E, in declaration order. Defined for the types listed below.
template <typename E>
std::span<const EnumEntry<E>> EnumEntries();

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
std::span<const EnumEntry<SoundIndex>> EnumEntries<SoundIndex>();
template <>
std::span<const EnumEntry<Direction>> EnumEntries<Direction>();

// The name of `value`, or "" when it has none.
template <typename E>
std::string_view EnumName(E value) {
  for (const EnumEntry<E>& e : EnumEntries<E>()) {
    if (e.value == value) return e.name;
  }
  return {};
}

// The value called `name`, or none.
template <typename E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const EnumEntry<E>& e : EnumEntries<E>()) {
    if (e.name == name) return e.value;
  }
  return std::nullopt;
}

// The value whose number is `number`, or none when no named value has it.
template <typename E>
std::optional<E> EnumFromNumber(long long number) {
  for (const EnumEntry<E>& e : EnumEntries<E>()) {
    if (static_cast<long long>(e.value) == number) return e.value;
  }
  return std::nullopt;
}
