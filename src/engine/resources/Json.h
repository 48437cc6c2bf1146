#pragma once
// Reading content JSON: files resolved under the content root, "$extends" deep merge.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

// Deep merge: objects merge key by key (recursively); anything else in `over` replaces `base`.
void DeepMerge(Json& base, const Json& over);

// Reads `<root>/<resourcePath>.json`, following "$extends": "<other resource path>" chains
// (the base is merged first, then this file over it; the key itself is removed).
// Throws ContentError naming the file for a missing file, bad JSON, a bad "$extends" or a cycle.
Json LoadContentJson(const std::filesystem::path& root, std::string_view resourcePath);

// "Characters/PLAYER" → "<root>/Characters/PLAYER.json". Rejects absolute paths and "..".
std::filesystem::path ResolveContentPath(const std::filesystem::path& root, std::string_view resourcePath,
                                         std::string_view extension = ".json");

}  // namespace engine
