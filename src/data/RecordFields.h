#pragma once
// Building blocks of the table records: strict readers for their JSON fields and the one field
// table per record that drives both the reading and the choice of key field.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/resources/FieldReader.h"

// Required fields of a record. Each throws a ContentError naming the file and the JSON path when
// the key is absent or holds the wrong kind of value; numbers are not converted between kinds
// (an int field rejects 1.5 and values outside the 32-bit range).
void ReadField(engine::FieldReader& in, const char* key, std::int32_t& out);
void ReadField(engine::FieldReader& in, const char* key, float& out);
void ReadField(engine::FieldReader& in, const char* key, bool& out);
void ReadField(engine::FieldReader& in, const char* key, std::string& out);

// One JSON field of record type R, made with FieldOf.
template <typename R>
struct RecordField {
  const char* name;
  // Fills the field from the JSON key `name`.
  void (*read)(engine::FieldReader& in, const char* key, R& record);
  // The field's value when it is an integer, so a table may be keyed on it; null otherwise.
  std::int32_t (*get)(const R& record);
};

template <auto Member>
struct MemberOf;
template <typename R, typename T, T R::*Member>
struct MemberOf<Member> {
  using Record = R;
  using Type = T;
};

template <auto Member>
void ReadMember(engine::FieldReader& in, const char* key, typename MemberOf<Member>::Record& record) {
  ReadField(in, key, record.*Member);
}

template <auto Member>
std::int32_t KeyOf(const typename MemberOf<Member>::Record& record) {
  return record.*Member;
}

// `FieldOf<&MyRecord::id>("id")`: the member and its JSON name, named once.
template <auto Member>
constexpr RecordField<typename MemberOf<Member>::Record> FieldOf(const char* name) {
  if constexpr (std::is_same_v<typename MemberOf<Member>::Type, std::int32_t>) {
    return {name, &ReadMember<Member>, &KeyOf<Member>};
  } else {
    return {name, &ReadMember<Member>, nullptr};
  }
}

// The integer field named `name` in `fields`, or null.
template <typename R>
const RecordField<R>* FindKeyField(std::span<const RecordField<R>> fields, std::string_view name) {
  for (const RecordField<R>& field : fields) {
    if (field.get != nullptr && field.name == name) return &field;
  }
  return nullptr;
}

// Reads every field of R::Fields() in table order, so a record missing several keys is reported
// for the first of them.
template <typename R>
void ReadFields(engine::FieldReader& in, R& record) {
  for (const RecordField<R>& field : R::Fields())
    field.read(in, field.name, record);
}

// Reads one record on its own through its ReadRecord (found by ADL), rejecting unknown fields;
// the body of every record's from_json. Errors carry the path inside `json`.
template <typename R>
void ReadRecordJson(const engine::Json& json, R& record) {
  engine::LoadContext context;
  engine::FieldReader in(json, "", context);
  ReadRecord(in, record);
  in.Finish();
}
