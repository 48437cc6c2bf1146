#pragma once
// Typed reads of one key of a stored JSON object, for the save and tournament records: an absent
// (or null, for numbers) key keeps the value already there, a key of another type is an error.

#include <cstdint>
#include <string>

#include "engine/resources/Json.h"

namespace save_json {

// `value` as an int32 into `out`; false when it is not a whole number in the int32 range.
bool AsInt32(const engine::Json& value, std::int32_t& out);

// `object[key]` as an int32 into `out`. False, with `error` naming the key, for a value that is
// not a whole number in the int32 range.
bool ReadInt32(const engine::Json& object, const char* key, std::int32_t& out, std::string& error);
bool ReadBool(const engine::Json& object, const char* key, bool& out, std::string& error);
bool ReadText(const engine::Json& object, const char* key, std::string& out, std::string& error);

// `text` parsed into `out`. False, with `error`, when it is not JSON or not an object.
bool ParseObject(const std::string& text, engine::Json& out, std::string& error);

}  // namespace save_json
