/*
 * Reads typed values out of parsed JSON and turns each mismatch into a RecipeError carrying the
 * key path that the caller passes down. Child and Item extend that path, Expected words the type
 * errors, and Describe quotes the offending value. The number readers build on ReadFloat and add
 * their own limits. CheckKeys compares an object's keys with a list and uses an edit distance to
 * propose the likely spelling.
 */
#include "engine/render/RecipeJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace engine::recipe_json {
namespace {

// Longest description in bytes, with the three dots counted: longer text keeps its first 45.
constexpr std::size_t kDescribeLimit = 48;

// Edits (insert, delete, substitute, swap neighbours) turning a into b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Cell (i, j) holds the distance between the first i characters of a and the first j of b,
  // stored row by row. The first row and column are pure insertions and deletions.
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> d((a.size() + 1) * width);
  const auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * width + j]; };
  for (std::size_t i = 0; i <= a.size(); ++i)
    at(i, 0) = i;
  for (std::size_t j = 0; j <= b.size(); ++j)
    at(0, j) = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
      // Counts swapped neighbours as one edit: "wdith" is 1 away from "width", where substitutions
      // alone would make it 2. The tests on i and j keep the look-back inside both strings.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
      }
    }
  }
  return at(a.size(), b.size());
}

// The names carry their article because Expected puts them straight after "got".
const char* KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    default:
      return "an unsupported value";
  }
}

[[noreturn]] void Expected(const Json& value, std::string_view path, std::string_view what) {
  throw RecipeError(std::string(path),
                    fmt::format("expected {}, got {} {}", what, KindName(value), Describe(value)));
}

}  // namespace

std::string Child(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  return fmt::format("{}.{}", path, key);
}

std::string Item(std::string_view path, std::size_t index) {
  return fmt::format("{}[{}]", path, index);
}

std::string Describe(const Json& value) {
  std::string text = value.dump();
  if (text.size() > kDescribeLimit) text = text.substr(0, kDescribeLimit - 3) + "...";
  return text;
}

std::string SuggestFrom(std::string_view word, const std::vector<std::string_view>& candidates) {
  std::string_view best;
  // Starts as the largest distance accepted, 1 for words of up to three letters and 2 for longer
  // ones, then shrinks to the best match so far.
  std::size_t bestDistance = word.size() <= 3 ? 1 : 2;
  for (std::string_view candidate : candidates) {
    const std::size_t distance = EditDistance(word, candidate);
    // On a tie the later candidate wins. A distance as large as the candidate itself is refused,
    // since nothing of it need match: "ab" does not suggest "a".
    if (distance <= bestDistance && distance < candidate.size()) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best.empty() ? std::string() : fmt::format(" (did you mean '{}'?)", best);
}

std::string Suggest(std::string_view word, std::initializer_list<std::string_view> candidates) {
  return SuggestFrom(word, std::vector<std::string_view>(candidates));
}

void ExpectObject(const Json& value, std::string_view path) {
  if (!value.is_object()) Expected(value, path, "an object");
}

void ExpectArray(const Json& value, std::string_view path) {
  if (!value.is_array()) Expected(value, path, "an array");
}

void CheckKeys(const Json& object, std::string_view path, const std::vector<std::string_view>& allowed) {
  // Comes first so that a wrong type is reported as such before the keys are walked.
  ExpectObject(object, path);
  for (const auto& [key, value] : object.items()) {
    if (key.starts_with('$')) continue;
    if (std::find(allowed.begin(), allowed.end(), key) != allowed.end()) continue;
    // The path given is that of the enclosing object; the unknown key appears in the message.
    throw RecipeError(std::string(path), fmt::format("unknown key '{}'{}", key, SuggestFrom(key, allowed)));
  }
}

void CheckKeys(const Json& object, std::string_view path, std::initializer_list<std::string_view> allowed) {
  CheckKeys(object, path, std::vector<std::string_view>(allowed));
}

// The pointer refers into `object` and is valid only while that value lives unchanged.
const Json* Find(const Json& object, std::string_view key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const Json& Require(const Json& object, std::string_view key, std::string_view path) {
  ExpectObject(object, path);
  const Json* value = Find(object, key);
  // The error names the absent member's own path, for example "canvas.width: missing".
  if (value == nullptr) throw RecipeError(Child(path, key), "missing");
  return *value;
}

float ReadFloat(const Json& value, std::string_view path) {
  if (!value.is_number()) Expected(value, path, "a number");
  const double number = value.get<double>();
  // Checked as a double before narrowing; 1e30 lies well below the largest float, so the cast
  // cannot overflow.
  if (!std::isfinite(number) || std::fabs(number) > 1e30) {
    throw RecipeError(std::string(path), fmt::format("number {} is out of range", Describe(value)));
  }
  return static_cast<float>(number);
}

float ReadFloatIn(const Json& value, std::string_view path, float min, float max) {
  const float number = ReadFloat(value, path);
  // Both limits are allowed. The comparison uses the narrowed float, so 0.1 in the file meets a
  // minimum of 0.1f, which it would miss as a double.
  if (number < min || number > max) {
    throw RecipeError(std::string(path), fmt::format("{} is outside {}..{}", Describe(value), min, max));
  }
  return number;
}

float ReadPositive(const Json& value, std::string_view path) {
  const float number = ReadFloat(value, path);
  if (number <= 0)
    throw RecipeError(std::string(path), fmt::format("must be positive, got {}", Describe(value)));
  return number;
}

int ReadPositiveInt(const Json& value, std::string_view path) {
  const float number = ReadFloat(value, path);
  // Accepts 16.0 as well as 16 but not 16.5. Whole numbers up to 65536 are exact in a float, so
  // the cast loses nothing.
  if (number <= 0 || number != std::floor(number) || number > 65536) {
    throw RecipeError(std::string(path),
                      fmt::format("expected a whole number of pixels 1..65536, got {}", Describe(value)));
  }
  return static_cast<int>(number);
}

std::string ReadString(const Json& value, std::string_view path) {
  if (!value.is_string()) Expected(value, path, "a string");
  return value.get<std::string>();
}

Vector2 ReadVector2(const Json& value, std::string_view path) {
  // A wrong length gets the same message as a wrong type; a bad element is reported under its own
  // index, such as "pivot[1]".
  if (!value.is_array() || value.size() != 2) Expected(value, path, "[x, y]");
  return {ReadFloat(value[0], Item(path, 0)), ReadFloat(value[1], Item(path, 1))};
}

Json ReadFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw RecipeError("", "cannot open the file", file.string());
  try {
    // Comments in the file are skipped, though standard JSON has none.
    return Json::parse(stream, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& error) {
    std::string message = error.what();
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    if (auto end = message.find("] "); message.starts_with("[json.exception") && end != std::string::npos) {
      // The 2 covers the "] " that was searched for.
      message.erase(0, end + 2);
    }
    throw RecipeError("", "invalid JSON: " + message, file.string());
  }
}

}  // namespace engine::recipe_json
