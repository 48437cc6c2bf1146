#pragma once
// Resources::Load<T>("Characters/PLAYER") reads content/Characters/PLAYER.json once, builds a T
// from it and caches it for the life of the engine. A missing or broken resource returns null
// and logs the error once (the message names the file and the JSON path).
//
// T is built by `static std::unique_ptr<T> T::FromResource(const Json&, const std::string& file)`
// when T has one, otherwise by nlohmann's from_json for T.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Json.h"

namespace engine {

class ResourceCache {
 public:
  ResourceCache();
  ~ResourceCache();

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& root() const { return root_; }

  // The merged JSON of a resource, or null (logged once) when it cannot be read.
  const Json* LoadJson(std::string_view path);

  template <typename T>
  const T* Load(std::string_view path) {
    const std::string key = std::string(path);
    const CacheKey ck{std::type_index(typeid(T)), key};
    if (auto it = typed_.find(ck); it != typed_.end()) return static_cast<const T*>(it->second.get());
    if (failed_.count(ck) != 0) return nullptr;
    const Json* json = LoadJson(path);
    if (json == nullptr) {
      failed_.insert(ck);
      return nullptr;
    }
    const std::string file = ResolveContentPath(root_, path).string();
    try {
      std::unique_ptr<T> value;
      if constexpr (requires { T::FromResource(*json, file); }) {
        value = T::FromResource(*json, file);
      } else {
        value = std::make_unique<T>(json->get<T>());
      }
      const T* raw = value.get();
      typed_.emplace(ck, Holder(value.release(), [](const void* p) { delete static_cast<const T*>(p); }));
      return raw;
    } catch (const ContentError& e) {
      Log::Error("{}", e.what());
    } catch (const std::exception& e) {
      Log::Error("{}: {}", file, e.what());
    }
    failed_.insert(ck);
    return nullptr;
  }

  void Clear();

 private:
  using CacheKey = std::pair<std::type_index, std::string>;
  using Holder = std::unique_ptr<const void, void (*)(const void*)>;
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<Json>> json_;
  std::set<std::string> missingJson_;
  std::map<CacheKey, Holder> typed_;
  std::set<CacheKey> failed_;
};

namespace Resources {
// The content folder (default: VALDROME_CONTENT_DIR, the "content" folder of the source tree).
void SetRoot(std::filesystem::path root);
std::filesystem::path Root();
const Json* LoadJson(std::string_view path);
// Full path of a non-JSON content file ("Fonts/DejaVuSans-Bold.ttf").
std::filesystem::path FullPath(std::string_view path);
template <typename T>
const T* Load(std::string_view path) {
  return Engine::Current()->resources().Load<T>(path);
}
void ClearCache();
}  // namespace Resources

}  // namespace engine
