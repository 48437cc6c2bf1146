// The ki-blast templates: every field a template may set, and unknown fields refused.

#include <functional>
#include <memory>

#include "BlastTestKit.h"
#include "engine/resources/Prefab.h"
#include "skills/BigKiblast.h"
#include "skills/KiBlast.h"
#include "skills/KiBlastSpecial.h"
#include "skills/KiBlastVorlax.h"

namespace skill_test {
namespace {

using BlastComponentsTest = BlastTest;

// Wraps one component's JSON in a minimal template and returns an instance of it. The box collider
// takes index 0, so the component under test is always /components/1, the path the refusal test
// looks for. The inactive child BOOM is there for COLLISION_OBJ to name. The caller's `keep` owns
// the template, so it outlives this call along with the object made from it.
engine::GameObject* Build(const std::string& component, std::unique_ptr<engine::Prefab>& keep) {
  keep = engine::Prefab::FromJson(
      engine::Json::parse(R"({"name": "Blast", "tag": "KI_MOVE", "layer": 13, "components": [)"
                          R"({"type": "BoxCollider2D", "size": [10, 10]}, )" +
                          component + R"(], "children": [{"name": "BOOM", "active": false}]})"),
      "inline");
  return engine::Instantiate(keep.get());
}

// Each case pairs a component's JSON with a check of the instance built from it; the "defaults"
// cases name only the type, so the values they expect come from the component itself.
TEST_F(BlastComponentsTest, ATemplateSetsEveryTuningFieldAndLeavesTheRestAtTheirDefaults) {
  struct Case {
    const char* name;
    const char* component;
    // Must return void: a failing ASSERT inside a check then leaves only that lambda, and the loop
    // below still destroys the object.
    std::function<void(engine::GameObject*)> check;
  };
  const Case cases[] = {
      {"blast defaults", R"({"type": "KiBlast"})",
       [](engine::GameObject* o) {
         const KiBlast* b = o->GetComponent<KiBlast>();
         ASSERT_NE(b, nullptr);
         EXPECT_EQ(b->skillType, KI_MOVE_TYPE::KI_BLAST);
         EXPECT_FLOAT_EQ(b->moveSpeed, 500);
         EXPECT_FLOAT_EQ(b->acc, 10);
         EXPECT_FLOAT_EQ(b->lifeTime, 5);
         // Not a template field: before any launch the current speed already equals the default
         // moveSpeed.
         EXPECT_FLOAT_EQ(b->currentSpd, 500);
       }},
      {"blast", R"({"type": "KiBlast", "skillType": "KI_BALL", "moveSpeed": 320, "acc": 4, "lifeTime": 2})",
       [](engine::GameObject* o) {
         const KiBlast* b = o->GetComponent<KiBlast>();
         ASSERT_NE(b, nullptr);
         EXPECT_EQ(b->skillType, KI_MOVE_TYPE::KI_BALL);
         EXPECT_FLOAT_EQ(b->moveSpeed, 320);
         EXPECT_FLOAT_EQ(b->acc, 4);
         EXPECT_FLOAT_EQ(b->lifeTime, 2);
       }},
      {"spread blast", R"({"type": "KiBlastVorlax", "moveSpeed": 250, "acc": 30, "lifeTime": 1.5})",
       [](engine::GameObject* o) {
         const KiBlastVorlax* b = o->GetComponent<KiBlastVorlax>();
         ASSERT_NE(b, nullptr);
         EXPECT_FLOAT_EQ(b->moveSpeed, 250);
         EXPECT_FLOAT_EQ(b->acc, 30);
         EXPECT_FLOAT_EQ(b->lifeTime, 1.5f);
       }},
      {"special defaults", R"({"type": "KiBlastSpecial"})",
       [](engine::GameObject* o) {
         const KiBlastSpecial* b = o->GetComponent<KiBlastSpecial>();
         ASSERT_NE(b, nullptr);
         EXPECT_FLOAT_EQ(b->moveSpeed, 500);
         EXPECT_FLOAT_EQ(b->lifeTime, 5);
         EXPECT_FLOAT_EQ(b->startScale, 0.1f);
         EXPECT_FLOAT_EQ(b->endScale, 1);
         EXPECT_FLOAT_EQ(b->scaleTime, 1);
       }},
      {"special",
       R"({"type": "KiBlastSpecial", "moveSpeed": 90, "lifeTime": 3, "startScale": 0.5, "endScale": 4, "scaleTime": 2})",
       [](engine::GameObject* o) {
         const KiBlastSpecial* b = o->GetComponent<KiBlastSpecial>();
         ASSERT_NE(b, nullptr);
         EXPECT_FLOAT_EQ(b->moveSpeed, 90);
         EXPECT_FLOAT_EQ(b->lifeTime, 3);
         EXPECT_FLOAT_EQ(b->startScale, 0.5f);
         EXPECT_FLOAT_EQ(b->endScale, 4);
         EXPECT_FLOAT_EQ(b->scaleTime, 2);
       }},
      {"big blast", R"({"type": "BigKiblast", "moveSpeed": 200, "lifeTime": 4, "COLLISION_OBJ": "BOOM"})",
       [](engine::GameObject* o) {
         const BigKiblast* b = o->GetComponent<BigKiblast>();
         ASSERT_NE(b, nullptr);
         EXPECT_FLOAT_EQ(b->moveSpeed, 200);
         EXPECT_FLOAT_EQ(b->lifeTime, 4);
         // The template gives only a name; the instance must hold the object itself, found
         // although BOOM is inactive. The ASSERT guards the dereference that follows.
         ASSERT_NE(b->COLLISION_OBJ.Get(), nullptr);
         EXPECT_EQ(b->COLLISION_OBJ->name(), "BOOM");
         // Nothing in the template sets this reference, yet it has to point at the collider on the
         // same object.
         EXPECT_EQ(b->boxCollider2D.Get(), o->GetComponent<engine::BoxCollider2D>());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<engine::Prefab> prefab;
    engine::GameObject* object = Build(c.component, prefab);
    ASSERT_NE(object, nullptr);
    c.check(object);
    // Destroyed at once, while its template is still alive: `prefab` goes out of scope at the end
    // of this pass.
    engine::Object::DestroyImmediate(object);
  }
}

// The first three cases use a field that another blast kind does accept, so a field is checked
// against its own component and not against a list shared by all kinds. The last uses a name close
// to moveSpeed.
TEST_F(BlastComponentsTest, FieldsOfAnotherKindAreRefused) {
  struct Case {
    const char* component;
    const char* field;
  };
  const Case cases[] = {
      {R"({"type": "KiBlastSpecial", "acc": 5})", "acc"},
      {R"({"type": "BigKiblast", "scaleTime": 1})", "scaleTime"},
      {R"({"type": "KiBlast", "COLLISION_OBJ": "BOOM"})", "COLLISION_OBJ"},
      {R"({"type": "KiBlastVorlax", "speed": 5})", "speed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    // Emptied for each case, so only an error logged by this build can satisfy the check below.
    engine::Log::Clear();
    std::unique_ptr<engine::Prefab> prefab;
    // One unknown field refuses the whole object; it is not built with the field left out.
    EXPECT_EQ(Build(c.component, prefab), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      std::string("/components/1/") + c.field + ": unknown field"));
  }
}

}  // namespace
}  // namespace skill_test
