/*
 * Finds a component's factory by type name, runs it on the object, then rejects leftover fields.
 */
#include "engine/resources/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::I() {
  static ComponentRegistry registry;
  return registry;
}

Component* ComponentRegistry::Create(const std::string& typeName, GameObject& go, FieldReader& fields) const {
  auto it = factories_.find(typeName);
  if (it == factories_.end()) throw fields.Error("type", "unknown component type '" + typeName + "'");
  // The loader does not read this key, so Finish would otherwise reject it.
  fields.Ignore("type");
  Component* c = it->second(go, fields);
  fields.Finish();
  return c;
}

}  // namespace engine
