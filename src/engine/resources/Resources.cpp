/*
 * Holds the parsed content JSON of an engine and the free functions that reach it through the
 * current engine. Successes and failures are both remembered by path, so a broken file is read and
 * logged once until the cache is cleared.
 */
#include "engine/resources/Resources.h"

namespace engine {

namespace {
std::filesystem::path& DefaultRoot() {
#ifdef VALDROME_DEFAULT_CONTENT_DIR
  static std::filesystem::path root = VALDROME_DEFAULT_CONTENT_DIR;
#else
  static std::filesystem::path root = "content";
#endif
  return root;
}
}  // namespace

ResourceCache::ResourceCache() : root_(DefaultRoot()) {}
ResourceCache::~ResourceCache() = default;

void ResourceCache::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Entries are keyed by relative path, so those from the old root would otherwise answer for the
  // new one.
  Clear();
}

const Json* ResourceCache::LoadJson(std::string_view path) {
  const std::string key(path);
  if (auto it = json_.find(key); it != json_.end()) return it->second.get();
  if (missingJson_.count(key) != 0) return nullptr;
  try {
    auto doc = std::make_unique<Json>(LoadContentJson(root_, path));
    const Json* raw = doc.get();
    json_.emplace(key, std::move(doc));
    return raw;
  } catch (const ContentError& e) {
    Log::Error("resource '{}' not loaded: {}", key, e.what());
  }
  missingJson_.insert(key);
  return nullptr;
}

// Destroys the cached values, so pointers handed out earlier become invalid.
void ResourceCache::Clear() {
  typed_.clear();
  failed_.clear();
  json_.clear();
  missingJson_.clear();
}

namespace Resources {
void SetRoot(std::filesystem::path root) {
  // Stored even without an engine, so a ResourceCache created later starts from this root.
  DefaultRoot() = root;
  if (Engine* e = Engine::Current()) e->resources().SetRoot(std::move(root));
}
std::filesystem::path Root() {
  Engine* e = Engine::Current();
  return e != nullptr ? e->resources().root() : DefaultRoot();
}
const Json* LoadJson(std::string_view path) { return Engine::Current()->resources().LoadJson(path); }
std::filesystem::path FullPath(std::string_view path) { return ResolveContentPath(Root(), path, ""); }
void ClearCache() {
  if (Engine* e = Engine::Current()) e->resources().Clear();
}
}  // namespace Resources

}  // namespace engine
