/*
 * Tells the component registry how to fill Parallax, ParallaxSpr and StageObjectMove from content
 * fields. Plain values are set and checked at once, while the paths of a sprite list are queued in
 * the load context and looked up later from the stage's root. RegisterStageComponents has to run
 * before content that names these components is loaded.
 */
#include "battle/stage/StageComponents.h"

#include <string>
#include <vector>

#include "battle/stage/Parallax.h"
#include "battle/stage/ParallaxSpr.h"
#include "battle/stage/StageObjectMove.h"
#include "engine/render/FieldReaders.h"
#include "engine/resources/ComponentRegistry.h"

namespace {

void ReadDirection(engine::FieldReader& f, const char* key, Direction& out) {
  std::string name;
  // Without a value to read, the component keeps its own default; only an unknown name is an
  // error.
  if (!f.Read(key, name)) return;
  static const struct {
    const char* name;
    Direction value;
  } kNames[] = {{"NONE", Direction::NONE},
                {"LEFT", Direction::LEFT},
                {"RIGHT", Direction::RIGHT},
                {"UP", Direction::UP},
                {"DOWN", Direction::DOWN},
                {"LEFT_UP", Direction::LEFT_UP},
                {"LEFT_DOWN", Direction::LEFT_DOWN},
                {"RIGHT_UP", Direction::RIGHT_UP},
                {"RIGHT_DOWN", Direction::RIGHT_DOWN}};
  for (const auto& n : kNames) {
    if (name == n.name) {
      out = n.value;
      return;
    }
  }
  throw f.Error(key, "unknown direction '" + name + "' (LEFT, RIGHT, NONE, ...)");
}

// Paths from the stage's root, resolved once the whole stage exists.
void ReadTransformList(engine::FieldReader& f, const char* key,
                       std::vector<engine::Ref<engine::Transform>>& out) {
  std::vector<std::string> paths;
  if (!f.Read(key, paths)) return;
  // Sized now with empty refs, so the check on `startIndex` sees the real count and the deferred
  // step can fill by index.
  out.assign(paths.size(), nullptr);
  engine::LoadContext* ctx = &f.context();
  const std::string where = f.path() + "/" + key;
  // `out` is captured by reference, so the component must still be at the same address when this
  // runs; `paths` and `where` are locals and are copied.
  ctx->deferred.push_back([ctx, paths, where, &out] {
    for (std::size_t i = 0; i < paths.size(); ++i) {
      engine::Transform* t = ctx->root->transform()->Find(paths[i]);
      if (t == nullptr) throw engine::ContentError(ctx->file, where, "no object at path '" + paths[i] + "'");
      out[i] = t;
    }
  });
}

}  // namespace

void RegisterStageComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<Parallax>("Parallax", [](Parallax& c, engine::FieldReader& f) {
    f.Read("speed", c.speed);
    engine::ReadVector2(f, "offset", c.offset);
    f.ReadRef("renderer", c.renderer);
  });
  r.Register<ParallaxSpr>("ParallaxSpr", [](ParallaxSpr& c, engine::FieldReader& f) {
    ReadDirection(f, "direction", c.direction);
    f.Read("startIndex", c.startIndex);
    f.Read("endPoint", c.endPoint);
    f.Read("speed", c.speed);
    f.Require("sprWidth", c.sprWidth);
    ReadTransformList(f, "sprList", c.sprList);
    // Zero would stack the sprites on one spot, and a negative width would line them up on the
    // wrong side of the head.
    if (c.sprWidth <= 0) throw f.Error("sprWidth", "must be positive");
    // With 3 sprites 0 to 2 pass; an empty list accepts any index from 0 up.
    if (c.startIndex < 0 || (!c.sprList.empty() && c.startIndex >= static_cast<int>(c.sprList.size()))) {
      throw f.Error("startIndex", "must name an entry of sprList");
    }
  });
  r.Register<StageObjectMove>("StageObjectMove", [](StageObjectMove& c, engine::FieldReader& f) {
    ReadDirection(f, "moveDirection", c.moveDirection);
    f.Read("moveSpeed", c.moveSpeed);
    f.Require("startPosition", c.startPosition);
    f.Require("endPosition", c.endPosition);
  });
}
