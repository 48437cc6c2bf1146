/*
 * Checks how a table finds its rows by an integer key whose field is chosen by name. The binary
 * search feeds the lookup of all rows with equal keys and expects sorted keys, while the
 * single-row lookup takes rows in list order. A probe subclass opens both searches and numbers its
 * rows, so results can be compared as positions. The remaining tests cover key selection, argument
 * checks and a key that throws while being compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <exception>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/TBDataTable.h"

namespace {

// A row whose `pos` is its list position, so results can be checked as positions.
struct KeyedRow {
  std::int32_t id = 0;
  std::int32_t pos = 0;

  // Stands in for a key that cannot be computed, so that a comparison fails in the middle of a
  // search.
  static std::int32_t Fragile(const KeyedRow&) { throw std::runtime_error("key unavailable"); }
  // The rows are never read from JSON, so the computed key needs no reader.
  static std::span<const RecordField<KeyedRow>> Fields() {
    // The array is static because the returned span only points at it.
    static constexpr std::array<RecordField<KeyedRow>, 3> kFields{{
        FieldOf<&KeyedRow::id>("id"),
        FieldOf<&KeyedRow::pos>("pos"),
        {"fragile", nullptr, &KeyedRow::Fragile},
    }};
    return kFields;
  }
};

// Opens the searches to the tests.
class ProbeTable : public TBDataTable<KeyedRow> {
 public:
  using TBDataTable::BinarySearch;
  using TBDataTable::NormalSearch;

  // The key name has to be in place before the first search, which fixes the accessor for good.
  ProbeTable(const std::vector<std::int32_t>& keys, std::string keyName = "id") {
    primaryKeyName = std::move(keyName);
    for (std::size_t i = 0; i < keys.size(); ++i)
      records.push_back({keys[i], static_cast<std::int32_t>(i)});
  }
};

std::vector<std::int32_t> Positions(const std::vector<const KeyedRow*>& rows) {
  std::vector<std::int32_t> out;
  for (const KeyedRow* row : rows)
    out.push_back(row->pos);
  return out;
}

// `hit` is the index the binary search lands on; `positions` lists the rows in the order
// GetRecords returns them, which need not be list order.
struct EqualKeysCase {
  const char* name;
  std::vector<std::int32_t> keys;
  std::int32_t value;
  std::int32_t hit;
  std::vector<std::int32_t> positions;
};

// Makes a failing case print its name instead of its raw bytes.
void PrintTo(const EqualKeysCase& c, std::ostream* os) {
  *os << c.name;
}

class GetRecordsTest : public ::testing::TestWithParam<EqualKeysCase> {};

TEST_P(GetRecordsTest, CollectsEqualKeysAroundTheBinaryHit) {
  const EqualKeysCase& c = GetParam();
  ProbeTable table(c.keys);
  EXPECT_EQ(table.BinarySearch(0, static_cast<std::int32_t>(c.keys.size()), c.value), c.hit);
  auto found = table.GetRecords(c.value);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(Positions(*found), c.positions);
}

// Rows below the hit come first, nearest one first, then the hit and those above it. In LongRun
// the search over 7 keys lands on index 3, walks down over 2 and 1, then goes up over 3, 4 and 5,
// giving 2, 1, 3, 4, 5.
INSTANTIATE_TEST_SUITE_P(Keys, GetRecordsTest,
                         ::testing::Values(EqualKeysCase{"RunAroundMiddle", {1, 2, 2, 2, 3}, 2, 2, {1, 2, 3}},
                                           EqualKeysCase{"AllEqual", {2, 2, 2, 2}, 2, 1, {0, 1, 2, 3}},
                                           EqualKeysCase{
                                               "LongRun", {1, 2, 2, 2, 2, 2, 3}, 2, 3, {2, 1, 3, 4, 5}},
                                           EqualKeysCase{"SingleRecord", {5}, 5, 0, {0}},
                                           EqualKeysCase{"LastOfDistinct", {1, 3, 5, 7, 9}, 9, 4, {4}}),
                         [](const ::testing::TestParamInfo<EqualKeysCase>& info) { return info.param.name; });

struct AbsentCase {
  std::vector<std::int32_t> keys;
  std::int32_t value;
  std::int32_t insertAt;  // BinarySearch returns its complement
};

TEST(TBDataTableTest, AbsentKeyIsNoneAndBinarySearchGivesTheInsertionPoint) {
  // For 4 among 1, 3, 5 the insertion point is 2 and the result is ~2 = -3. The complement is
  // negative even for insertion point 0 (~0 = -1), so the sign alone tells a miss from a hit.
  const std::vector<AbsentCase> cases = {
      {{1, 3, 5}, 4, 2}, {{1, 3, 5}, 0, 0}, {{1, 3, 5}, 9, 3}, {{}, 1, 0}, {{2, 2, 2}, 1, 0},
  };
  for (const AbsentCase& c : cases) {
    ProbeTable table(c.keys);
    SCOPED_TRACE(::testing::Message() << "value " << c.value << " among " << c.keys.size() << " keys");
    EXPECT_EQ(table.BinarySearch(0, static_cast<std::int32_t>(c.keys.size()), c.value), ~c.insertAt);
    EXPECT_FALSE(table.GetRecords(c.value).has_value());
    EXPECT_EQ(table.GetRecord(c.value), nullptr);
  }
}

TEST(TBDataTableTest, GetRecordReturnsTheEarliestOfEqualKeysInListOrder) {
  // The keys are unsorted on purpose: GetRecord scans from the front and needs no order, unlike
  // the binary search.
  ProbeTable table({4, 9, 4, 9, 1});
  ASSERT_NE(table.GetRecord(9), nullptr);
  EXPECT_EQ(table.GetRecord(9)->pos, 1);
  EXPECT_EQ(table.GetRecord(4)->pos, 0);
  // The result points at the row inside the table, not at a copy.
  EXPECT_EQ(table.GetRecord(1), &table.records[4]);
}

TEST(TBDataTableTest, NormalSearchStopsBelowLengthNotIndexPlusLength) {
  ProbeTable table({1, 2, 3, 4});
  // The third value passed is the key, and the second is an end index, not a count. From index 1
  // with end 3 only indexes 1 and 2 are visited, so key 4 at index 3 is missed.
  EXPECT_EQ(table.NormalSearch(1, 3, 4), -1);
  EXPECT_EQ(table.NormalSearch(1, 3, 3), 2);
}

TEST(TBDataTableTest, KeyIsTheFieldNamedByPrimaryKeyNameAndIsKeptAfterTheFirstSearch) {
  ProbeTable table({30, 10, 20}, "pos");
  // With `pos` as the key, 2 means the third row, whose id is 20.
  EXPECT_EQ(table.GetRecord(2)->id, 20);
  table.primaryKeyName = "id";  // the accessor was resolved by the first search
  EXPECT_EQ(table.GetRecord(2)->id, 20);
  // 30 is an id but not a position, so finding nothing confirms that the renamed key is ignored.
  EXPECT_EQ(table.GetRecord(30), nullptr);
}

TEST(TBDataTableTest, KeyNameThatIsNoIntegerFieldFailsOnTheFirstSearch) {
  // Construction accepts the wrong name; the error appears only when a search has to resolve the
  // field.
  ProbeTable table({1, 2}, "label");
  try {
    table.GetRecord(1);
    FAIL() << "expected an error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "primaryKeyName 'label' is not an integer field of KeyedRow");
  }
}

struct ArgumentCase {
  const char* name;
  bool nullArray;
  std::int32_t index;
  std::int32_t length;
  bool outOfRange;  // else invalid_argument
  const char* message;
};

TEST(TBDataTableTest, SearchesRejectBadArgumentsWithTheirMessages) {
  // The table has three rows, so index 2 with length 2 runs past the end. In the last case index +
  // length would overflow 32 bits, so a wrapped sum must not pass as a valid range.
  const std::vector<ArgumentCase> cases = {
      {"missing list", true, 0, 0, false, "Value cannot be null: array"},
      {"negative index", false, -1, 2, true, "index is less than the lower bound of array."},
      {"negative length", false, 0, -1, true, "Value has to be >= 0."},
      {"past the end", false, 2, 2, true, "index and length do not specify a valid range in array."},
      {"huge length", false, 1, 2147483647, true, "index and length do not specify a valid range in array."},
  };
  ProbeTable table({1, 2, 3});
  using Search = std::function<void(const ArgumentCase&)>;
  // Both searches go through the same cases, since they must reject bad arguments with identical
  // types and messages.
  const std::vector<std::pair<const char*, Search>> searches = {
      {"binary",
       [&](const ArgumentCase& c) {
         table.BinarySearch(c.nullArray ? nullptr : &table.records, c.index, c.length, 1);
       }},
      {"normal",
       [&](const ArgumentCase& c) {
         table.NormalSearch(c.nullArray ? nullptr : &table.records, c.index, c.length, 1);
       }},
  };
  for (const auto& [searchName, search] : searches) {
    for (const ArgumentCase& c : cases) {
      SCOPED_TRACE(std::string(searchName) + ": " + c.name);
      try {
        search(c);
        // Unlike FAIL, this does not leave the test, so the remaining cases still run.
        ADD_FAILURE() << "expected an error";
      } catch (const std::out_of_range& e) {
        // The two exception types are siblings, so the handler entered shows which one was thrown,
        // and the flag has to agree.
        EXPECT_TRUE(c.outOfRange);
        EXPECT_STREQ(e.what(), c.message);
      } catch (const std::invalid_argument& e) {
        EXPECT_FALSE(c.outOfRange);
        EXPECT_STREQ(e.what(), c.message);
      }
    }
  }
  EXPECT_EQ(table.BinarySearch(&table.records, 3, 0, 1), ~3);  // an empty range at the end is valid
}

TEST(TBDataTableTest, FailingKeyComparisonIsReportedWithTheUnderlyingFailure) {
  ProbeTable table({1, 2, 3}, "fragile");
  try {
    table.GetRecords(2);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Comparing threw an exception.");
    try {
      // Throws the inner exception if there is one. If none is attached it simply returns, and the
      // next line reports the failure.
      std::rethrow_if_nested(e);
      ADD_FAILURE() << "the underlying failure is missing";
    } catch (const std::runtime_error& inner) {
      EXPECT_STREQ(inner.what(), "key unavailable");
    }
  }
}

}  // namespace
