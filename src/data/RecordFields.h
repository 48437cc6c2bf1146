#pragma once
// Building blocks of the table records: strict readers for their JSON fields and the per-record
// list of integer fields a table may be keyed on.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/resources/FieldReader.h"

// One integer field of record type R, found by its JSON name.
template <typename R>
struct KeyField {
  std::string_view name;
  std::int32_t (*get)(const R& record);
};

// Getter for KeyField: `{"id", &KeyOf<MyRecord, &MyRecord::id>}`.
template <typename R, std::int32_t R::*Member>
std::int32_t KeyOf(const R& record) {
  return record.*Member;
}

// The field named `name` in `fields`, or null.
template <typename R>
const KeyField<R>* FindKeyField(std::span<const KeyField<R>> fields, std::string_view name) {
  for (const KeyField<R>& field : fields) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Required fields of a record. Each throws a ContentError naming the file and the JSON path when
// the key is absent or holds the wrong kind of value; numbers are not converted between kinds
// (an int field rejects 1.5 and values outside the 32-bit range).
void ReadField(engine::FieldReader& in, const char* key, std::int32_t& out);
void ReadField(engine::FieldReader& in, const char* key, float& out);
void ReadField(engine::FieldReader& in, const char* key, bool& out);
void ReadField(engine::FieldReader& in, const char* key, std::string& out);

// Reads one record on its own through its ReadRecord (found by ADL), rejecting unknown fields;
// the body of every record's from_json. Errors carry the path inside `json`.
template <typename R>
void ReadRecordJson(const engine::Json& json, R& record) {
  engine::LoadContext context;
  engine::FieldReader in(json, "", context);
  ReadRecord(in, record);
  in.Finish();
}
