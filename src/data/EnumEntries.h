#pragma once
// Named values of an enumeration, so content and traces can spell them out. Each layer declares
// the specialisations of EnumEntries<E> for its own enumerations.

#include <optional>
#include <span>
#include <string_view>

template <typename E>
struct EnumEntry {
  std::string_view name;
  E value;
};

// Every named value of E, in declaration order. Each layer defines it for its own enumerations.
template <typename E>
std::span<const EnumEntry<E>> EnumEntries();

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

// One entry named after the enumerator, for the tables of the specialisations.
#define VALDROME_ENUM_ENTRY(Type, Name) \
  EnumEntry<Type> {                     \
#Name, Type::Name                   \
  }
