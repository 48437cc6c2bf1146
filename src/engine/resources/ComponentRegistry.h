#pragma once
// Component types that prefabs may name, each with a loader of its editor fields. Types are
// registered by explicit calls (RegisterEngineComponents, then the game's), not static initialisers.

#include <functional>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::function<Component*(GameObject&, FieldReader&)>;

  static ComponentRegistry& I();

  // Registers T under `typeName`; `load` reads T's fields (may be empty for types without fields).
  template <typename T>
  void Register(const std::string& typeName, std::function<void(T&, FieldReader&)> load = {}) {
    factories_[typeName] = [load](GameObject& go, FieldReader& fields) -> Component* {
      T* c = go.AddComponent<T>();
      if (load) load(*c, fields);
      return c;
    };
  }
  // For components every object already has (Transform) or that need special creation.
  void RegisterFactory(const std::string& typeName, Factory factory) { factories_[typeName] = std::move(factory); }

  bool Has(const std::string& typeName) const { return factories_.count(typeName) != 0; }
  // Creates the component on `go` and reads its fields; throws ContentError on bad content.
  Component* Create(const std::string& typeName, GameObject& go, FieldReader& fields) const;

 private:
  std::map<std::string, Factory> factories_;
};

// Registers the engine's own component types (SpawnPool, …). Safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
