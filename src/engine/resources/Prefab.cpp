/*
 * Checks JSON object trees and turns them into live GameObjects, for single prefabs and for whole
 * scene files. FromJson validates a tree before storing it, so Build can walk it parent first
 * without repeating the structural checks. A LoadContext goes along with each walk and carries the
 * file name for errors, the first object made and the deferred callbacks, which run once the tree
 * is complete. Errors climb as exceptions to InstantiateImpl or the scene builder, which log them.
 */
#include "engine/resources/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FieldReader.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Validate rejects a key that is not in this set, so a new field read by Build must be added here
// too. "$extends" is absent because LoadContentJson removes it while merging.
const std::set<std::string>& ObjectKeys() {
  static const std::set<std::string> keys{"name", "tag", "layer", "active", "transform", "components", "children",
                                          "prefab"};
  return keys;
}

// Recurses through the children and builds a JSON path as it goes, such as
// "/children/0/components/2/type", so an error points at the exact spot. The value types of tag,
// layer, active and transform are not checked here; a wrong one throws during the build.
void Validate(const Json& node, const std::string& path, const std::string& file) {
  if (!node.is_object()) throw ContentError(file, path, "expected an object");
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (ObjectKeys().count(it.key()) == 0) throw ContentError(file, path + "/" + it.key(), "unknown field");
  }
  if (auto c = node.find("components"); c != node.end()) {
    if (!c->is_array()) throw ContentError(file, path + "/components", "expected an array");
    for (std::size_t i = 0; i < c->size(); ++i) {
      const Json& comp = (*c)[i];
      const std::string cpath = path + "/components/" + std::to_string(i);
      // The order matters: contains() must pass before the const operator[] may be used, since
      // that operator must not be given a missing key.
      if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string()) {
        throw ContentError(file, cpath + "/type", "every component needs a \"type\" string");
      }
      const std::string type = comp["type"].get<std::string>();
      // "Transform" passes without a registry lookup because Build skips such entries.
      if (type != "Transform" && !ComponentRegistry::I().Has(type)) {
        throw ContentError(file, cpath + "/type", "unknown component type '" + type + "'");
      }
    }
  }
  if (auto ch = node.find("children"); ch != node.end()) {
    if (!ch->is_array()) throw ContentError(file, path + "/children", "expected an array");
    for (std::size_t i = 0; i < ch->size(); ++i) Validate((*ch)[i], path + "/children/" + std::to_string(i), file);
  }
}

// `fill` is the z used when only two numbers are given: scale [2, 3] with fill 1 gives (2, 3, 1),
// position [4, 5] with fill 0 gives (4, 5, 0). Of the callers only scale lets a bare number
// through, so 2 becomes (2, 2, 2).
Vector3 ReadVector(const Json& v, const std::string& file, const std::string& path, float fill) {
  // An element that is not a number makes get<float>() throw. The empty catch lets control drop to
  // the final throw, which adds the file and path.
  try {
    if (v.is_number()) return Vector3(v.get<float>(), v.get<float>(), fill == 0 ? 0 : v.get<float>());
    if (v.is_array() && (v.size() == 2 || v.size() == 3)) {
      return Vector3(v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fill);
    }
  } catch (const std::exception&) {
  }
  throw ContentError(file, path, "expected a number or an array of 2 or 3 numbers");
}

// Sets only the fields that are present, so a nested prefab keeps its own values for those the
// referencing node leaves out.
void ApplyTransform(Transform& t, const Json& node, const std::string& file, const std::string& path) {
  auto it = node.find("transform");
  if (it == node.end()) return;
  if (!it->is_object()) throw ContentError(file, path + "/transform", "expected an object");
  for (auto f = it->begin(); f != it->end(); ++f) {
    const std::string fpath = path + "/transform/" + f.key();
    if (f.key() == "position") {
      // ReadVector would spread a bare number over x and y, which makes sense for a scale but not
      // for a position.
      if (f->is_number()) throw ContentError(file, fpath, "expected an array of 2 or 3 numbers");
      t.SetLocalPosition(ReadVector(*f, file, fpath, 0));
    } else if (f.key() == "rotation") {
      if (f->is_number()) {
        // A bare number turns about z only: 90 becomes (0, 0, 90).
        t.SetLocalEulerAngles(Vector3(0, 0, f->get<float>()));
      } else {
        t.SetLocalEulerAngles(ReadVector(*f, file, fpath, 0));
      }
    } else if (f.key() == "scale") {
      t.SetLocalScale(ReadVector(*f, file, fpath, 1));
    } else {
      throw ContentError(file, fpath, "unknown field");
    }
  }
}

// Declared ahead because Build and BuildNested call each other.
GameObject* Build(const Json& node, const std::string& path, Transform* parent, LoadContext& ctx);

// Builds the referenced prefab from its own JSON, then applies name, active and transform from the
// referencing node on top.
GameObject* BuildNested(const Json& node, const std::string& path, Transform* parent, LoadContext& ctx) {
  const std::string prefabPath = node["prefab"].get<std::string>();
  const Prefab* nested = Resources::Load<Prefab>(prefabPath);
  if (nested == nullptr) throw ContentError(ctx.file, path + "/prefab", "prefab '" + prefabPath + "' not loaded");
  // A separate context makes errors inside the nested tree name the nested file, with paths
  // starting again at its root.
  LoadContext inner{nested->file(), nullptr, {}};
  GameObject* go = Build(nested->json(), "", parent, inner);
  // Runs before the overrides, when the nested tree is complete but the outer one may not be.
  for (auto& resolve : inner.deferred) resolve();
  // Overrides from the referencing file.
  if (auto n = node.find("name"); n != node.end()) go->SetName(n->get<std::string>());
  if (auto a = node.find("active"); a != node.end()) go->SetActive(a->get<bool>());
  ApplyTransform(*go->transform(), node, ctx.file, path);
  return go;
}

// Creates the object, then applies its fields, its components in array order and its children
// depth first. On bad content it throws and leaves the objects made so far in place;
// InstantiateImpl removes them through ctx.root.
GameObject* Build(const Json& node, const std::string& path, Transform* parent, LoadContext& ctx) {
  if (node.contains("prefab")) return BuildNested(node, path, parent, ctx);
  GameObject* go = GameObject::Create(node.value("name", std::string("GameObject")), parent);
  if (go == nullptr) throw ContentError(ctx.file, path, "no scene to build into");
  // The parent is made before its children, so the first object to get here is the top of the
  // tree.
  if (ctx.root == nullptr) ctx.root = go;
  // The library's exceptions know neither the file nor the node, so they are rethrown with both.
  try {
    if (auto t = node.find("tag"); t != node.end()) go->SetTag(t->get<std::string>());
    if (auto l = node.find("layer"); l != node.end()) go->SetLayer(l->get<int>());
    if (auto a = node.find("active"); a != node.end() && !a->get<bool>()) go->SetActive(false);
  } catch (const Json::exception& e) {
    throw ContentError(ctx.file, path, e.what());
  }
  ApplyTransform(*go->transform(), node, ctx.file, path);
  if (auto comps = node.find("components"); comps != node.end()) {
    for (std::size_t i = 0; i < comps->size(); ++i) {
      const Json& c = (*comps)[i];
      const std::string cpath = path + "/components/" + std::to_string(i);
      const std::string type = c.at("type").get<std::string>();
      if (type == "Transform") continue;  // every object has one; values come from "transform"
      FieldReader fields(c, cpath, ctx);
      ComponentRegistry::I().Create(type, *go, fields);
    }
  }
  if (auto kids = node.find("children"); kids != node.end()) {
    for (std::size_t i = 0; i < kids->size(); ++i) {
      // Children share ctx, so their deferred callbacks join the same list and wait for the whole
      // tree.
      Build((*kids)[i], path + "/children/" + std::to_string(i), go->transform(), ctx);
    }
  }
  return go;
}

}  // namespace

// Validate throws before anything is stored, so no Prefab holds a malformed tree. The name is read
// before json is moved away.
std::unique_ptr<Prefab> Prefab::FromJson(Json json, std::string file) {
  Validate(json, "", file);
  auto p = std::make_unique<Prefab>();
  p->name_ = json.value("name", std::string("GameObject"));
  p->file_ = std::move(file);
  p->json_ = std::move(json);
  return p;
}

// The hook that Resources::Load looks for. The JSON is copied, so the prefab does not depend on
// the cached document.
std::unique_ptr<Prefab> Prefab::FromResource(const Json& json, const std::string& file) {
  return FromJson(json, file);
}

namespace {
GameObject* InstantiateImpl(const Prefab* prefab, Transform* parent, bool active) {
  if (prefab == nullptr) {
    Log::Error("Instantiate: no prefab");
    return nullptr;
  }
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    Log::Error("Instantiate '{}' without a running engine", prefab->name());
    return nullptr;
  }
  LoadContext ctx{prefab->file(), nullptr, {}};
  Ref<GameObject> built;
  engine->OpenBatch();  // the whole tree wakes up together, once it is complete
  try {
    built = Build(prefab->json(), "", parent, ctx);
    for (auto& resolve : ctx.deferred) resolve();
    // Must come before CloseBatch, or the root would be enabled first.
    if (!active) built->SetActive(false);
  } catch (const std::exception& e) {
    Log::Error("Instantiate '{}' failed: {}", prefab->name(), e.what());
    // `built` is still empty when Build throws, so ctx.root is the only handle on the partial
    // tree.
    if (ctx.root != nullptr) Object::DestroyImmediate(ctx.root);  // before anything wakes up
    engine->CloseBatch();
    return nullptr;
  }
  engine->CloseBatch();
  // Code run on wake-up may destroy the new object; the Ref then yields null instead of a dangling
  // pointer.
  return built.Get();
}
}  // namespace

GameObject* Instantiate(const Prefab* prefab, Transform* parent) { return InstantiateImpl(prefab, parent, true); }

GameObject* InstantiateInactive(const Prefab* prefab, Transform* parent) {
  return InstantiateImpl(prefab, parent, false);
}

// The pose is set after the batch has closed, so code run at that point still sees the prefab's
// own transform.
GameObject* Instantiate(const Prefab* prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  GameObject* go = Instantiate(prefab, parent);
  if (go != nullptr) {
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(rotation);
  }
  return go;
}

namespace SceneFile {
// The resource is read when the returned function runs, not when it is created. Each entry has its
// own try block, so a bad object is logged and the following ones are still built.
std::function<void(Scene&)> Builder(std::string resourcePath) {
  return [resourcePath](Scene&) {
    const Json* doc = Resources::LoadJson(resourcePath);
    if (doc == nullptr) return;
    const std::string file = ResolveContentPath(Resources::Root(), resourcePath).string();
    auto objects = doc->find("objects");
    if (objects == doc->end() || !objects->is_array()) {
      Log::Error("{}: /objects: a scene file needs an \"objects\" array", file);
      return;
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
      const std::string path = "/objects/" + std::to_string(i);
      try {
        auto prefab = Prefab::FromJson((*objects)[i], file);
        // With one context per entry, the callbacks of object 0 run before object 1 exists.
        LoadContext ctx{file, nullptr, {}};
        Build(prefab->json(), path, nullptr, ctx);
        for (auto& resolve : ctx.deferred) resolve();
      } catch (const std::exception& e) {
        Log::Error("scene '{}' object {}: {}", resourcePath, i, e.what());
      }
    }
  };
}
}  // namespace SceneFile

}  // namespace engine
