#pragma once
// Strict JSON readers for art content: each one checks the type and range of a value and throws a
// RecipeError naming its key path. Keys starting with '$' are left to the resource loader.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RecipeError.h"

namespace engine::recipe_json {

using Json = nlohmann::json;

// "parent.key" (or "key" at the root) and "parent[index]".
std::string Child(std::string_view path, std::string_view key);
std::string Item(std::string_view path, std::size_t index);

// Short printable form of a value for messages.
std::string Describe(const Json& value);
// " (did you mean 'x'?)" when a candidate is close to `word`, else "".
std::string Suggest(std::string_view word, std::initializer_list<std::string_view> candidates);
std::string SuggestFrom(std::string_view word, const std::vector<std::string_view>& candidates);

void ExpectObject(const Json& value, std::string_view path);
void ExpectArray(const Json& value, std::string_view path);
// Rejects keys not in `allowed` (typos would otherwise be silently ignored).
void CheckKeys(const Json& object, std::string_view path, std::initializer_list<std::string_view> allowed);
void CheckKeys(const Json& object, std::string_view path, const std::vector<std::string_view>& allowed);
// The member `key` of an object, or null when absent.
const Json* Find(const Json& object, std::string_view key);
const Json& Require(const Json& object, std::string_view key, std::string_view path);

float ReadFloat(const Json& value, std::string_view path);
float ReadFloatIn(const Json& value, std::string_view path, float min, float max);
float ReadPositive(const Json& value, std::string_view path);
int ReadPositiveInt(const Json& value, std::string_view path);
std::string ReadString(const Json& value, std::string_view path);
// [x, y]
Vector2 ReadVector2(const Json& value, std::string_view path);

// Reads and parses a JSON file; RecipeError names the file when it is missing or malformed.
Json ReadFile(const std::filesystem::path& file);

// Runs `read(json)` on the file's contents, adding the file name to any RecipeError.
template <typename Read>
auto ReadFileWith(const std::filesystem::path& file, Read&& read) {
  const Json json = ReadFile(file);
  try {
    return std::forward<Read>(read)(json);
  } catch (const RecipeError& error) {
    throw error.InFile(file.string());
  }
}

}  // namespace engine::recipe_json
