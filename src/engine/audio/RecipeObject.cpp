/*
 * Reads typed, range-checked values from one JSON object and throws errors that carry the path of
 * the offending key. The typed getters go through Find, which records the key they ask for, and
 * RejectUnknownKeys compares the object's keys with that record. It therefore has to run after the
 * last read, and a key that was not looked up counts as a typo.
 */
#include "engine/audio/RecipeObject.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace engine {

std::string IndexPath(std::string_view path, std::size_t index) {
  return fmt::format("{}[{}]", path, index);
}

std::string KeyPath(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  return fmt::format("{}.{}", path, key);
}

void FailAt(std::string_view path, std::string_view problem) {
  if (path.empty()) throw std::runtime_error(std::string(problem));
  throw std::runtime_error(fmt::format("{}: {}", path, problem));
}

double CheckRange(const nlohmann::json& value, std::string_view path, double min, double max) {
  if (!value.is_number()) FailAt(path, "must be a number");
  const double number = value.get<double>();
  // Both comparisons are false for NaN, so it needs the separate finite check; the limits
  // themselves are accepted.
  if (!std::isfinite(number) || number < min || number > max) {
    FailAt(path, fmt::format("must be between {} and {} (got {})", min, max, number));
  }
  return number;
}

RecipeObject::RecipeObject(const nlohmann::json& value_, std::string path_)
    : value(value_), path(std::move(path_)) {
  if (!value.is_object()) FailAt(path.empty() ? "recipe" : path, "must be a JSON object");
}

const nlohmann::json* RecipeObject::Find(std::string_view key) {
  // Recorded even when the key is absent, and for this object only: a nested object needs its own
  // reader to have its keys checked.
  known.emplace(key);
  const auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

double RecipeObject::Number(std::string_view key, double fallback, double min, double max) {
  const nlohmann::json* found = Find(key);
  return found ? CheckRange(*found, PathOf(key), min, max) : fallback;
}

double RecipeObject::RequiredNumber(std::string_view key, double min, double max) {
  const nlohmann::json* found = Find(key);
  if (!found) Fail(key, "is required");
  return CheckRange(*found, PathOf(key), min, max);
}

std::int64_t RecipeObject::Integer(std::string_view key, std::int64_t fallback, std::int64_t min,
                                   std::int64_t max) {
  const nlohmann::json* found = Find(key);
  if (!found) return fallback;
  // The JSON type decides here, so 2.0 is refused although its value is whole.
  if (!found->is_number_integer()) Fail(key, "must be a whole number");
  // Unsigned values above int64 range do not occur in recipes; treat them as out of range.
  if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    Fail(key, fmt::format("must be between {} and {}", min, max));
  }
  // The unsigned check has to come first, since a value such as 2^63 would turn negative in this
  // conversion and could pass a negative minimum.
  const std::int64_t number = found->get<std::int64_t>();
  if (number < min || number > max) {
    Fail(key, fmt::format("must be between {} and {} (got {})", min, max, number));
  }
  return number;
}

bool RecipeObject::Bool(std::string_view key, bool fallback) {
  const nlohmann::json* found = Find(key);
  if (!found) return fallback;
  // An explicit null counts as present, so it fails here instead of giving the fallback.
  if (!found->is_boolean()) Fail(key, "must be true or false");
  return found->get<bool>();
}

std::string RecipeObject::String(std::string_view key, std::string fallback) {
  const nlohmann::json* found = Find(key);
  if (!found) return fallback;
  if (!found->is_string()) Fail(key, "must be a string");
  return found->get<std::string>();
}

void RecipeObject::Fail(std::string_view key, std::string_view problem) const {
  FailAt(PathOf(key), problem);
}

void RecipeObject::RejectUnknownKeys() const {
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!known.contains(it.key())) Fail(it.key(), "unknown key");
  }
}

}  // namespace engine
