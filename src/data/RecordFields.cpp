/*
 * Strict readers for single record fields, one overload per C++ type. Each fetches its value
 * through Require, checks the JSON kind and only then writes `out`, so a rejected field leaves the
 * record's member unchanged.
 */
#include "data/RecordFields.h"

#include <limits>

namespace {

const engine::Json& Require(engine::FieldReader& in, const char* key) {
  in.Ignore(key);
  auto it = in.raw().find(key);
  if (it == in.raw().end()) throw in.Error(key, "missing required field");
  return *it;
}

}  // namespace

void ReadField(engine::FieldReader& in, const char* key, std::int32_t& out) {
  const engine::Json& value = Require(in, key);
  if (!value.is_number_integer()) throw in.Error(key, "expected an integer");
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned values are compared as 64-bit unsigned; read as signed, 18446744073709551615 would
  // turn into -1 and pass the range check.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)) {
      throw in.Error(key, "integer is outside the 32-bit range");
    }
  } else {
    const auto wide = value.get<std::int64_t>();
    if (wide < kMin || wide > kMax) throw in.Error(key, "integer is outside the 32-bit range");
  }
  out = value.get<std::int32_t>();
}

void ReadField(engine::FieldReader& in, const char* key, float& out) {
  const engine::Json& value = Require(in, key);
  // Whole numbers are accepted too, so 3 reads as 3.0; the value then narrows from double to
  // float.
  if (!value.is_number()) throw in.Error(key, "expected a number");
  out = static_cast<float>(value.get<double>());
}

void ReadField(engine::FieldReader& in, const char* key, bool& out) {
  const engine::Json& value = Require(in, key);
  // Only a real boolean passes; 0, 1 and "true" are rejected.
  if (!value.is_boolean()) throw in.Error(key, "expected true or false");
  out = value.get<bool>();
}

void ReadField(engine::FieldReader& in, const char* key, std::string& out) {
  const engine::Json& value = Require(in, key);
  if (!value.is_string()) throw in.Error(key, "expected a string");
  out = value.get<std::string>();
}
