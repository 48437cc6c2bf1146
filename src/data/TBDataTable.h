#pragma once
// A read-only table of records of type R, loaded once as a resource and searched by an integer
// key: the record field named by `primaryKeyName` (every table of the game keys on "id").
//
// Stored as {"primaryKeyName": "id", "records": [ {...}, ... ]}. R provides
//   static std::span<const RecordField<R>> Fields();       // its fields, by JSON name
//   void ReadRecord(engine::FieldReader& in, R& record);   // reads one row (found by ADL)
// Unknown fields and a key name that is not an integer field of R are content errors.
// Main thread only: the key accessor is cached on the first search.

#include <fmt/format.h>

#include <compare>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/RecordFields.h"
#include "data/TypeName.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Json.h"

template <typename R>
class TBDataTable {
 public:
  using Record = R;

  // The rows in authored order, which is also the order in which screens list them. Owned by
  // the table; callers read them in place and never change them.
  std::vector<R> records;
  // JSON name of the key field.
  std::string primaryKeyName;

  // The first record, in list order, whose key equals `value`; null when none matches.
  // A linear scan: fine when screens are set up or a fight is built, not per frame.
  const R* GetRecord(std::int32_t value) const {
    const std::int32_t hit = NormalSearch(0, Count(), value);
    return hit < 0 ? nullptr : &records[static_cast<std::size_t>(hit)];
  }

  // Every record whose key equals `value`, or nullopt (never an empty list) when none matches.
  // Needs `records` in ascending key order. The binary search lands on one of the equal keys;
  // the result holds the equal records before that hit nearest first, then the hit and the
  // equal records after it in list order.
  std::optional<std::vector<const R*>> GetRecords(std::int32_t value) const {
    const std::int32_t hit = BinarySearch(0, Count(), value);
    if (hit < 0) return std::nullopt;
    const RecordField<R>& key = PrimaryKey();
    std::vector<const R*> found;
    for (std::int32_t i = hit - 1; i >= 0 && key.get(At(i)) == value; --i)
      found.push_back(&At(i));
    found.push_back(&At(hit));
    for (std::int32_t i = hit + 1; i < Count() && key.get(At(i)) == value; ++i)
      found.push_back(&At(i));
    return found;
  }

 protected:
  // Position of a record with key `value` among records [index, index + length), or the bitwise
  // complement of the position where it would be inserted (a negative number).
  std::int32_t BinarySearch(std::int32_t index, std::int32_t length, std::int32_t value) const {
    return BinarySearch(&records, index, length, value);
  }
  // The same over `array`, which must not be null.
  std::int32_t BinarySearch(const std::vector<R>* array, std::int32_t index, std::int32_t length,
                            std::int32_t value) const {
    CheckArguments(array, index, length);
    const RecordField<R>& key = PrimaryKey();
    std::int32_t lo = index;
    std::int32_t hi = index + length - 1;
    while (lo <= hi) {
      const std::int32_t mid = lo + (hi - lo) / 2;
      std::strong_ordering order = std::strong_ordering::equal;
      try {
        order = key.get((*array)[static_cast<std::size_t>(mid)]) <=> value;
      } catch (...) {
        std::throw_with_nested(std::runtime_error("Comparing threw an exception."));
      }
      if (order == 0) return mid;
      if (order > 0) {
        hi = mid - 1;
      } else {
        lo = mid + 1;
      }
    }
    return ~lo;
  }

  // First position from `index` (and below `length`) whose key equals `value`, or -1.
  std::int32_t NormalSearch(std::int32_t index, std::int32_t length, std::int32_t value) const {
    return NormalSearch(&records, index, length, value);
  }
  std::int32_t NormalSearch(const std::vector<R>* array, std::int32_t index, std::int32_t length,
                            std::int32_t value) const {
    CheckArguments(array, index, length);
    const RecordField<R>& key = PrimaryKey();
    for (std::int32_t i = index; i < length; ++i) {
      if (key.get((*array)[static_cast<std::size_t>(i)]) == value) return i;
    }
    return -1;
  }

  // Builds a concrete table from its resource JSON; `file` names it in errors. Each concrete
  // table's FromResource forwards here.
  template <typename Table>
  static std::unique_ptr<Table> ReadTable(const engine::Json& json, const std::string& file) {
    engine::LoadContext context;
    context.file = file;
    engine::FieldReader top(json, "", context);
    auto table = std::make_unique<Table>();
    ReadField(top, "primaryKeyName", table->primaryKeyName);
    if (FindKeyField(R::Fields(), table->primaryKeyName) == nullptr) {
      throw top.Error("primaryKeyName", fmt::format("'{}' is not an integer field of {}",
                                                    table->primaryKeyName, TypeName<R>()));
    }
    top.Ignore("records");
    auto list = json.find("records");
    if (list == json.end()) throw top.Error("records", "missing required field");
    if (!list->is_array()) throw top.Error("records", "expected an array of records");
    table->records.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
      engine::FieldReader in((*list)[i], "/records/" + std::to_string(i), context);
      R record{};
      ReadRecord(in, record);
      in.Finish();
      table->records.push_back(std::move(record));
    }
    top.Finish();
    return table;
  }

 private:
  std::int32_t Count() const { return static_cast<std::int32_t>(records.size()); }
  const R& At(std::int32_t i) const { return records[static_cast<std::size_t>(i)]; }

  static void CheckArguments(const std::vector<R>* array, std::int32_t index, std::int32_t length) {
    if (array == nullptr) throw std::invalid_argument("Value cannot be null: array");
    if (index < 0) throw std::out_of_range("index is less than the lower bound of array.");
    if (length < 0) throw std::out_of_range("Value has to be >= 0.");
    if (static_cast<std::int64_t>(index) + length > static_cast<std::int64_t>(array->size())) {
      throw std::out_of_range("index and length do not specify a valid range in array.");
    }
  }

  // The key accessor, resolved from primaryKeyName on first use. A name that is not an integer
  // field of R cannot be compared as a key.
  const RecordField<R>& PrimaryKey() const {
    if (primaryKeyInfo == nullptr) {
      primaryKeyInfo = FindKeyField(R::Fields(), primaryKeyName);
      if (primaryKeyInfo == nullptr) {
        throw std::invalid_argument(
            fmt::format("primaryKeyName '{}' is not an integer field of {}", primaryKeyName, TypeName<R>()));
      }
    }
    return *primaryKeyInfo;
  }

  mutable const RecordField<R>* primaryKeyInfo = nullptr;
};
