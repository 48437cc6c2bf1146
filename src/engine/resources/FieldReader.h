#pragma once
// Reads the editor fields of one component (or any JSON object) and remembers which keys were
// used, so that Finish() can reject unknown fields. Every error names the file and JSON path.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Json.h"

namespace engine {

// Shared by all readers of one instantiation: the file, and references resolved once the whole
// object tree exists.
struct LoadContext {
  std::string file;
  GameObject* root = nullptr;
  std::vector<std::function<void()>> deferred;
};

class FieldReader {
 public:
  FieldReader(const Json& object, std::string jsonPath, LoadContext& context);

  bool Has(const char* key) const { return object_.contains(key); }
  // Reads `key` into `out` when present; returns whether it was present.
  template <typename T>
  bool Read(const char* key, T& out) {
    auto it = object_.find(key);
    used_.insert(key);
    if (it == object_.end()) return false;
    try {
      out = it->template get<T>();
    } catch (const std::exception& e) {
      throw Error(key, e.what());
    }
    return true;
  }
  template <typename T>
  void Require(const char* key, T& out) {
    if (!Read(key, out)) throw Error(key, "missing required field");
  }
  // A reference to an object of the same prefab, written as a path from the prefab root
  // ("BODY/ArmR"; "" or "." = the root). Resolved after the whole tree is built.
  template <typename T>
  void ReadRef(const char* key, Ref<T>& out) {
    std::string path;
    if (!Read(key, path)) return;
    LoadContext* ctx = &context_;
    std::string where = path_ + "/" + key;
    ctx->deferred.push_back([ctx, path, where, &out] {
      Transform* t = path.empty() || path == "." ? ctx->root->transform() : ctx->root->transform()->Find(path);
      if (t == nullptr) throw ContentError(ctx->file, where, "no object at path '" + path + "'");
      T* target = nullptr;
      if constexpr (std::is_same_v<T, GameObject>) {
        target = t->gameObject();
      } else {
        target = t->gameObject()->GetComponent<T>();
      }
      if (target == nullptr) throw ContentError(ctx->file, where, "object '" + path + "' lacks the component");
      out = Ref<T>(target);
    });
  }
  // Marks a key as known without reading it.
  void Ignore(const char* key) { used_.insert(key); }
  const Json& raw() const { return object_; }
  const std::string& path() const { return path_; }
  LoadContext& context() { return context_; }
  ContentError Error(const std::string& key, const std::string& message) const;
  // Throws for the first key that no Read/Ignore asked for.
  void Finish() const;

 private:
  const Json& object_;
  std::string path_;
  LoadContext& context_;
  std::set<std::string> used_;
};

}  // namespace engine
