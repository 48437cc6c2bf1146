/*
 * Type-checked reads that the save and tournament readers share. ParseObject turns text into an
 * object, then the Read functions look up one key each and report a mismatch through `error` and a
 * false result, without exceptions. A failed read leaves the destination as it was, so a default
 * placed there beforehand survives.
 */
#include "data/SaveJsonFields.h"

#include <fmt/format.h>

#include <limits>

namespace save_json {

bool AsInt32(const engine::Json& value, std::int32_t& out) {
  // Tested first because is_number_integer() is also true for unsigned values, and reading
  // 18446744073709551615 as int64 would give -1, which passes the range check below.
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
    out = static_cast<std::int32_t>(n);
    return true;
  }
  // Floating-point numbers stop here, even whole ones such as 3.0.
  if (!value.is_number_integer()) return false;
  const auto n = value.get<std::int64_t>();
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(n);
  return true;
}

bool ReadInt32(const engine::Json& object, const char* key, std::int32_t& out, std::string& error) {
  const auto it = object.find(key);
  // The order matters: the end test must come before `it` is dereferenced. Absent and null both
  // return true with `out` untouched.
  if (it == object.end() || it->is_null() || AsInt32(*it, out)) return true;
  error = fmt::format("\"{}\" is {}, not a 32-bit whole number", key, it->dump());
  return false;
}

// Numbers are not converted, so 0 and 1 are errors. A null counts as absent here and in ReadText.
bool ReadBool(const engine::Json& object, const char* key, bool& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_boolean()) {
    error = fmt::format("\"{}\" is {}, not true or false", key, it->dump());
    return false;
  }
  out = it->get<bool>();
  return true;
}

bool ReadText(const engine::Json& object, const char* key, std::string& out, std::string& error) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = fmt::format("\"{}\" is {}, not text", key, it->dump());
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ParseObject(const std::string& text, engine::Json& out, std::string& error) {
  // The `false` turns parse exceptions off; bad or empty text gives a discarded value instead.
  engine::Json parsed = engine::Json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = "the text is not JSON";
    return false;
  }
  // Valid JSON such as [1,2] or 5 is refused here, since key lookups on it would find nothing and
  // every optional field would seem absent.
  if (!parsed.is_object()) {
    error = "the text is not a JSON object";
    return false;
  }
  out = std::move(parsed);
  return true;
}

}  // namespace save_json
