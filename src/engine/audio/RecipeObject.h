#pragma once
// Reading helper for the audio recipes: wraps one JSON object together with its path inside the recipe,
// so every error says where it is ("layers[1].envelope.attack: must be between 0 and 30 (got -1)").
// Errors are std::runtime_error with the text "path: problem"; the loader prefixes the file name.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// "layers" + 2 -> "layers[2]".
std::string IndexPath(std::string_view path, std::size_t index);
// "layers[0]" + "wave" -> "layers[0].wave"; an empty path gives just the key.
std::string KeyPath(std::string_view path, std::string_view key);
// Throws std::runtime_error("path: problem"); "problem" alone when the path is empty.
[[noreturn]] void FailAt(std::string_view path, std::string_view problem);

class RecipeObject {
 public:
  // Keeps a reference to `value`, which must outlive this reader. Throws when it is not a JSON object.
  RecipeObject(const nlohmann::json& value, std::string path);

  const std::string& Path() const { return path; }
  std::string PathOf(std::string_view key) const { return KeyPath(path, key); }

  // The value under `key`, or nullptr when absent. Marks the key as understood.
  const nlohmann::json* Find(std::string_view key);

  // A number within [min, max]; `fallback` when the key is absent.
  double Number(std::string_view key, double fallback, double min, double max);
  // A number within [min, max] that must be present.
  double RequiredNumber(std::string_view key, double min, double max);
  // A whole number within [min, max]; `fallback` when absent.
  std::int64_t Integer(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key, std::string fallback);

  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
  // Throws naming the first key that no Find/Number/... call asked for, to catch typos in content.
  void RejectUnknownKeys() const;

 private:
  const nlohmann::json& value;
  std::string path;
  std::set<std::string, std::less<>> known;
};

// Checks that a number read by hand lies within [min, max]; throws naming `path` otherwise.
double CheckRange(const nlohmann::json& value, std::string_view path, double min, double max);

}  // namespace engine
