/*
 * Loads content JSON by resource path and resolves "$extends" inheritance. LoadWithBases parses a
 * document, loads its base recursively and lays the document over it with DeepMerge, while a
 * shared chain of paths catches cycles. Failures to find, parse or link a file are raised as
 * ContentError.
 */
#include "engine/resources/Json.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/resources/ContentError.h"

namespace engine {

// Objects merge key by key; anything else, arrays included, is replaced whole. {"a": {"x": 1, "y":
// 2}} overlaid with {"a": {"y": 3}} gives {"a": {"x": 1, "y": 3}}.
void DeepMerge(Json& base, const Json& over) {
  if (!base.is_object() || !over.is_object()) {
    base = over;
    return;
  }
  for (auto it = over.begin(); it != over.end(); ++it) {
    auto found = base.find(it.key());
    if (found != base.end() && found->is_object() && it->is_object()) {
      DeepMerge(*found, *it);
    } else {
      base[it.key()] = *it;
    }
  }
}

std::filesystem::path ResolveContentPath(const std::filesystem::path& root, std::string_view resourcePath,
                                         std::string_view extension) {
  std::filesystem::path rel{std::string(resourcePath)};
  if (resourcePath.empty() || rel.is_absolute()) {
    throw ContentError(std::string(resourcePath), "", "not a content path");
  }
  for (const auto& part : rel) {
    if (part == "..") throw ContentError(std::string(resourcePath), "", "content paths may not contain '..'");
  }
  std::filesystem::path full = root / rel;
  // Appends rather than replaces, so with ".json" the name "a.b" becomes "a.b.json".
  if (!extension.empty() && full.extension() != extension) full += std::string(extension);
  return full;
}

namespace {

Json ParseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file.string(), "", "file not found");
  std::stringstream buffer;
  buffer << in.rdbuf();
  try {
    return Json::parse(buffer.str());
  } catch (const Json::parse_error& e) {
    throw ContentError(file.string(), "", std::string("invalid JSON: ") + e.what());
  }
}

Json LoadWithBases(const std::filesystem::path& root, std::string_view resourcePath,
                   std::vector<std::string>& chain) {
  for (const std::string& seen : chain) {
    if (seen == resourcePath) {
      std::string loop;
      for (const std::string& s : chain) loop += s + " -> ";
      throw ContentError(ResolveContentPath(root, chain.front()).string(), "/$extends",
                         "\"$extends\" cycle: " + loop + std::string(resourcePath));
    }
  }
  chain.emplace_back(resourcePath);
  const std::filesystem::path file = ResolveContentPath(root, resourcePath);
  Json doc = ParseFile(file);
  if (doc.is_object()) {
    auto ext = doc.find("$extends");
    if (ext != doc.end()) {
      if (!ext->is_string()) throw ContentError(file.string(), "/$extends", "must be a resource path string");
      const std::string basePath = ext->get<std::string>();
      // Removed so that the link does not end up in the merged result.
      doc.erase("$extends");
      Json merged;
      try {
        merged = LoadWithBases(root, basePath, chain);
      } catch (const ContentError& e) {
        // A fault already tied to a link passes unchanged, so the error names the file whose link
        // failed and is wrapped only once.
        if (e.jsonPath() == "/$extends") throw;
        throw ContentError(file.string(), "/$extends", std::string("base failed to load: ") + e.what());
      }
      // The document goes over its base, so its own values win.
      DeepMerge(merged, doc);
      doc = std::move(merged);
    }
  }
  // The chain holds only the documents still being loaded.
  chain.pop_back();
  return doc;
}

}  // namespace

Json LoadContentJson(const std::filesystem::path& root, std::string_view resourcePath) {
  std::vector<std::string> chain;
  return LoadWithBases(root, resourcePath, chain);
}

}  // namespace engine
