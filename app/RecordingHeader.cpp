/*
 * Turns the header line into a RecordingHeader and back. Reading is strict: Parse settles the
 * format tag, then the version, then the fields, and its helpers throw HeaderError at the first
 * thing out of place, which ParseRecordingHeader turns into text. The helpers take a `where`
 * prefix so that the message names the full key. Writing uses the current layout with "entry",
 * even for a header that was read from version 1.
 */
#include "RecordingHeader.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

constexpr const char* kFormat = "valdrome-input";
// The same bounds as --fixed-dt.
constexpr double kMinDt = 0.001;
constexpr double kMaxDt = 0.25;

// Carries a finished message out of the nested helpers. ParseRecordingHeader catches this type
// alone, so other exceptions pass through it.
struct HeaderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Returns a reference into `object`, valid only while the parsed document lives. With the key "p1"
// and the prefix "entry.match." a failure reads "entry.match.p1: missing".
const nlohmann::json& Field(const nlohmann::json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw HeaderError(fmt::format("{}{}: missing", where, key));
  return *it;
}

// A whole number that fits an int: a bigger one must not wrap into another warrior or level.
int IntField(const nlohmann::json& object, const char* key, const std::string& where) {
  const nlohmann::json& v = Field(object, key, where);
  if (!v.is_number_integer()) throw HeaderError(fmt::format("{}{}: expected a whole number", where, key));
  constexpr auto kMax = std::numeric_limits<int>::max();
  constexpr auto kMin = std::numeric_limits<int>::min();
  // Parsing stores non-negative whole numbers as unsigned and negative ones as signed, so the
  // limit is compared in the value's own type. 4294967297 is compared in 64 bits with 2147483647
  // and refused; narrowed first, it would have become 1.
  if (v.is_number_unsigned() ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(kMax)
                             : v.get<std::int64_t>() > kMax) {
    throw HeaderError(fmt::format("{}{}: {} is too large (at most {})", where, key, v.dump(), kMax));
  }
  // Only a signed value can lie below the minimum: -2147483648 passes, -2147483649 is refused.
  if (!v.is_number_unsigned() && v.get<std::int64_t>() < kMin) {
    throw HeaderError(fmt::format("{}{}: {} is too small (at least {})", where, key, v.dump(), kMin));
  }
  return static_cast<int>(v.get<std::int64_t>());
}

std::string StringField(const nlohmann::json& object, const char* key, const std::string& where,
                        const char* expected) {
  const nlohmann::json& v = Field(object, key, where);
  if (!v.is_string()) throw HeaderError(fmt::format("{}{}: expected {}", where, key, expected));
  return v.get<std::string>();
}

// Makes a misspelt key an error instead of silently ignoring it. A new header field must be added
// to the caller's list, or recordings that have it are refused.
void KnownKeys(const nlohmann::json& object, const std::set<std::string>& known, const std::string& where) {
  for (const auto& [key, value] : object.items()) {
    if (known.count(key) == 0) throw HeaderError(fmt::format("{}{}: unknown key", where, key));
  }
}

// Keeps the order of the list, because the frames are indexed by it. An empty or non-string entry
// is refused by position, as in "axes[1]: expected a name".
std::vector<std::string> NameList(const nlohmann::json& header, const char* key) {
  const nlohmann::json& list = Field(header, key, "");
  if (!list.is_array()) throw HeaderError(fmt::format("{}: expected an array of names", key));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].is_string() || list[i].get<std::string>().empty()) {
      throw HeaderError(fmt::format("{}[{}]: expected a name", key, i));
    }
    names.push_back(list[i].get<std::string>());
  }
  return names;
}

// Shared by both versions: `where` is empty when the match is at the top level and "entry." when
// it is nested. Checks the keys and types only, not whether such a warrior, map or mode exists.
MatchOptions ParseMatch(const nlohmann::json& json, const std::string& where) {
  const nlohmann::json& match = Field(json, "match", where);
  const std::string at = where + "match.";
  if (!match.is_object()) throw HeaderError(fmt::format("{}match: expected an object", where));
  KnownKeys(match, {"p1", "p2", "map", "mode", "ai"}, at);
  MatchOptions out;
  out.p1 = IntField(match, "p1", at);
  out.p2 = IntField(match, "p2", at);
  out.map = IntField(match, "map", at);
  out.ai = IntField(match, "ai", at);
  out.mode = StringField(match, "mode", at, "a mode name such as \"VERSUS\"");
  return out;
}

RecordingHeader Parse(const nlohmann::json& json) {
  if (!json.is_object()) throw HeaderError("expected the recording header object");
  // The contains test must come first: operator[] on a const object may not be given a key that is
  // absent.
  if (!json.contains("recording") || json["recording"] != kFormat) {
    throw HeaderError(
        "not a valdrome input recording (the first line lacks \"recording\": \"valdrome-input\")");
  }
  const nlohmann::json& version = Field(json, "version", "");
  // Settled before the key check, because the version decides which keys are allowed. A negative
  // or fractional version fails the unsigned test.
  if (!version.is_number_unsigned() ||
      (version.get<std::uint64_t>() != 1 && version.get<std::uint64_t>() != 2)) {
    throw HeaderError(fmt::format("version {} is not supported (this build reads versions 1 and {})",
                                  version.dump(), kRecordingVersion));
  }
  RecordingHeader header;
  header.version = static_cast<int>(version.get<std::uint64_t>());
  // The two layouts do not mix: "match" at the top level is an unknown key in version 2, and so is
  // "entry" in version 1.
  if (header.version == 1) {
    KnownKeys(json, {"recording", "version", "seed", "dt", "match", "axes", "buttons"}, "");
  } else {
    KnownKeys(json, {"recording", "version", "seed", "dt", "entry", "axes", "buttons"}, "");
  }
  const nlohmann::json& seed = Field(json, "seed", "");
  // Negative, fractional and over-long numbers are not stored as unsigned, so this one test covers
  // the whole range.
  if (!seed.is_number_unsigned()) throw HeaderError("seed: expected a whole number from 0 to 2^64 - 1");
  header.seed = seed.get<std::uint64_t>();
  const nlohmann::json& dt = Field(json, "dt", "");
  // Both ends are allowed: 0.25 passes and 0.3 is refused.
  if (!dt.is_number() || !(dt.get<double>() >= kMinDt && dt.get<double>() <= kMaxDt)) {
    throw HeaderError(fmt::format("dt: expected a frame step from {} to {} seconds", kMinDt, kMaxDt));
  }
  header.dt = static_cast<float>(dt.get<double>());

  if (header.version == 1) {
    // Version 1 recorded only `valdrome battle`.
    header.match = ParseMatch(json, "");
  } else {
    const nlohmann::json& entry = Field(json, "entry", "");
    if (!entry.is_object()) throw HeaderError("entry: expected an object");
    KnownKeys(entry, {"command", "scene", "match"}, "entry.");
    header.command = StringField(entry, "command", "entry.", "\"battle\" or \"run\"");
    if (header.command != "battle" && header.command != "run") {
      throw HeaderError(fmt::format("entry.command: '{}' is not \"battle\" or \"run\"", header.command));
    }
    header.scene = StringField(entry, "scene", "entry.", "a scene name");
    header.match = ParseMatch(entry, "entry.");
  }
  for (const std::string& axis : NameList(json, "axes"))
    header.names.AddAxis(axis);
  for (const std::string& button : NameList(json, "buttons"))
    header.names.AddButton(button);
  return header;
}

}  // namespace

std::optional<RecordingHeader> ParseRecordingHeader(const nlohmann::json& json, std::string& error) {
  try {
    return Parse(json);
  } catch (const HeaderError& e) {
    error = e.what();
    return std::nullopt;
  }
}

std::string RecordingHeaderLine(const RecordingHeader& header) {
  // The ordered type keeps the keys as inserted; the plain one would sort them by name and
  // "recording" would no longer lead the line.
  nlohmann::ordered_json json;
  json["recording"] = kFormat;
  json["version"] = kRecordingVersion;
  json["seed"] = header.seed;
  // Widened to a double, which holds each float exactly, so narrowing it on reading gives back the
  // same step.
  json["dt"] = header.dt;
  nlohmann::ordered_json match = {{"p1", header.match.p1},
                                  {"p2", header.match.p2},
                                  {"map", header.match.map},
                                  {"mode", header.match.mode},
                                  {"ai", header.match.ai}};
  json["entry"] = {{"command", header.command}, {"scene", header.scene}, {"match", std::move(match)}};
  json["axes"] = header.names.axes();
  json["buttons"] = header.names.buttons();
  return json.dump();
}
