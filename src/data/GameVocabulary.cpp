/*
 * Loads the three settings files into one GameVocabulary and stops at the first mistake. For each
 * file ReadSettings checks the root object and its keys, then NameList turns one array into a
 * checked list of names. Both report problems as a ContentError carrying the file and the path of
 * the offending key, so no partly filled vocabulary is returned.
 */
#include "data/GameVocabulary.h"

#include <fmt/format.h>

#include <algorithm>
#include <initializer_list>

#include "engine/resources/ContentError.h"
#include "engine/resources/Json.h"

namespace {

using engine::ContentError;
using engine::Json;

// The file's root object, with only `keys` (and '$' notes) in it.
Json ReadSettings(const std::filesystem::path& contentDir, const char* resource, std::string& file,
                  std::initializer_list<const char*> keys) {
  // Set before loading, because the checks below and the caller's later NameList calls quote it in
  // their errors.
  file = engine::ResolveContentPath(contentDir, resource).string();
  Json root = engine::LoadContentJson(contentDir, resource);
  if (!root.is_object()) throw ContentError(file, "", "expected an object");
  for (const auto& [key, value] : root.items()) {
    // Notes are skipped before the lookup, so a key such as "$comment" is accepted in each
    // settings file.
    if (key.starts_with('$')) continue;
    if (std::none_of(keys.begin(), keys.end(), [&key](const char* known) { return key == known; })) {
      throw ContentError(file, "/" + key, "unknown key");
    }
  }
  return root;
}

// `root[key]`: an array of distinct, non-empty names, in order.
std::vector<std::string> NameList(const Json& root, const std::string& file, const char* key,
                                  const char* what) {
  const std::string path = std::string("/") + key;
  auto it = root.find(key);
  if (it == root.end()) throw ContentError(file, path, "missing required key");
  if (!it->is_array()) throw ContentError(file, path, fmt::format("expected an array of {} names", what));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& item = (*it)[i];
    const std::string itemPath = fmt::format("{}/{}", path, i);
    // The type is tested first, so a number or null in the list never reaches get<std::string>().
    if (!item.is_string() || item.get<std::string>().empty()) {
      throw ContentError(file, itemPath, "expected a name (a non-empty string)");
    }
    std::string name = item.get<std::string>();
    // The comparison is exact, so names differing only in case count as two.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      throw ContentError(file, itemPath, fmt::format("'{}' is listed twice", name));
    }
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

GameVocabulary LoadGameVocabulary(const std::filesystem::path& contentDir) {
  GameVocabulary vocabulary;
  std::string file;

  // Each ReadSettings call overwrites `file`, so the lists of one document must be read before the
  // next one is opened.
  const Json controls = ReadSettings(contentDir, "Settings/Controls", file, {"axes", "buttons"});
  for (const std::string& axis : NameList(controls, file, "axes", "axis"))
    vocabulary.controls.AddAxis(axis);
  for (const std::string& button : NameList(controls, file, "buttons", "button"))
    vocabulary.controls.AddButton(button);

  const Json layers = ReadSettings(contentDir, "Settings/SortingLayers", file, {"layers"});
  vocabulary.sortingLayers = NameList(layers, file, "layers", "sorting layer");

  const Json palette = ReadSettings(contentDir, "Settings/FighterPalette", file, {"slots"});
  vocabulary.paletteSlots = NameList(palette, file, "slots", "palette slot");
  return vocabulary;
}
