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
    // Looked up by view: a cached path is loaded again and again in a fight, and a path too long
    // for the string's inline buffer would cost a heap copy each time.
    const KeyView view{std::type_index(typeid(T)), path};
    if (auto it = typed_.find(view); it != typed_.end()) return static_cast<const T*>(it->second.get());
    if (failed_.find(view) != failed_.end()) return nullptr;
    const CacheKey ck{view.first, std::string(path)};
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
  using KeyView = std::pair<std::type_index, std::string_view>;
  // Orders keys and views alike (type, then path), so either can look up the other.
  struct KeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      if (a.first != b.first) return a.first < b.first;
      return std::string_view(a.second) < std::string_view(b.second);
    }
  };
  using Holder = std::unique_ptr<const void, void (*)(const void*)>;
  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<Json>> json_;
  std::set<std::string> missingJson_;
  std::map<CacheKey, Holder, KeyLess> typed_;
  std::set<CacheKey, KeyLess> failed_;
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
