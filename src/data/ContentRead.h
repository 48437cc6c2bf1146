#pragma once
// Strict readers for the fields of a form's data asset. Each throws a ContentError naming the
// file and the JSON path (e.g. ".../ember.json: /hitDataList/2/hitType: ...") when a field is
// missing, of the wrong kind or out of range. Nested records and lists get readers of their own
// whose Finish() rejects unknown fields.

#include <fmt/format.h>

#include <string>
#include <vector>

#include "data/EnumEntries.h"
#include "engine/core/Math.h"
#include "engine/resources/FieldReader.h"

namespace content_read {

// The member `key`, marked as used; throws when it is absent.
const engine::Json& Require(engine::FieldReader& in, const char* key);

// [x, y] or [x, y, z] (z = 0 when left out).
void ReadVector3(engine::FieldReader& in, const char* key, engine::Vector3& out);
// "#rrggbb", "#rrggbbaa" or [r, g, b] / [r, g, b, a] with channels 0..1.
void ReadColor(engine::FieldReader& in, const char* key, engine::Color& out);

// An enumeration by number (7) or by name ("STRONG_ATK_WEAK_1").
template <typename E>
void ReadEnum(engine::FieldReader& in, const char* key, E& out) {
  const engine::Json& value = Require(in, key);
  if (value.is_string()) {
    if (auto named = EnumFromName<E>(value.get<std::string>())) {
      out = *named;
      return;
    }
    throw in.Error(key, fmt::format("unknown name '{}'", value.get<std::string>()));
  }
  if (value.is_number_integer()) {
    if (auto numbered = EnumFromNumber<E>(value.get<long long>())) {
      out = *numbered;
      return;
    }
    throw in.Error(key, fmt::format("{} is not one of the allowed values", value.get<long long>()));
  }
  throw in.Error(key, "expected a name or an integer");
}

// A nested record, read by ReadRecord(FieldReader&, R&) (found by ADL).
template <typename R>
void ReadObject(engine::FieldReader& in, const char* key, R& out) {
  const engine::Json& value = Require(in, key);
  engine::FieldReader sub(value, in.path() + "/" + key, in.context());
  ReadRecord(sub, out);
  sub.Finish();
}

// An array of nested records.
template <typename R>
void ReadList(engine::FieldReader& in, const char* key, std::vector<R>& out) {
  const engine::Json& value = Require(in, key);
  if (!value.is_array()) throw in.Error(key, "expected an array");
  out.clear();
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    engine::FieldReader sub(value[i], in.path() + "/" + key + "/" + std::to_string(i), in.context());
    R record{};
    ReadRecord(sub, record);
    sub.Finish();
    out.push_back(std::move(record));
  }
}

}  // namespace content_read
