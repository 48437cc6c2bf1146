// The shipped fighter templates carry the hit parts: attack boxes that strike the other team's
// body, and a marked body box.

#include <gtest/gtest.h>

#include <string>

#include "ShippedContentTest.h"
#include "battle/BattleComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/BaseCharacter.h"
#include "fighters/CheckAtkCollider.h"
#include "fighters/HitboxArea.h"

namespace {

// Base of both the parameterised suite and the single test at the end. It keeps no state besides
// the engine, which is new for each test.
class HitResolutionTemplateTest : public ShippedContentTest {
 protected:
  static engine::GameObject* Spawn(const std::string& prefab) {
    return engine::Instantiate(engine::Resources::Load<engine::Prefab>(prefab));
  }

  engine::Engine engine;
};

struct TemplateCase {
  const char* prefab;
  const char* opponentLayer;
};
void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.prefab;
}

class HitPartsTemplateTest : public HitResolutionTemplateTest,
                             public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(HitPartsTemplateTest, AttackBoxesStrikeTheOtherTeamsBodyAndTheBodyIsMarked) {
  const TemplateCase& c = GetParam();
  engine::GameObject* root = Spawn(c.prefab);
  ASSERT_NE(root, nullptr);
  auto* fighter = root->GetComponent<BaseCharacter>();
  ASSERT_NE(fighter, nullptr);

  auto* marker = root->GetComponent<HitboxArea>();
  ASSERT_NE(marker, nullptr);
  // Compares addresses, so the marker must refer to the fighter on this very instance and not to
  // one on another object.
  EXPECT_EQ(marker->parent.Get(), fighter);
  EXPECT_NE(root->GetComponent<engine::BoxCollider2D>(), nullptr);

  int boxes = 0;
  engine::Transform* body = root->transform()->Find("BODY");
  ASSERT_NE(body, nullptr);
  // Every name is required in both templates, so renaming a box in a prefab means changing this
  // list too.
  for (const char* name : {"ATK_FRONT", "ATK_KICK", "ATK_HIGH", "ATK_LOW", "ATK_WIDE"}) {
    SCOPED_TRACE(name);
    engine::Transform* box = body->Find(name);
    ASSERT_NE(box, nullptr);
    auto* check = box->gameObject()->GetComponent<CheckAtkCollider>();
    ASSERT_NE(check, nullptr);
    // The mask must equal the opponent's layer exactly. One extra layer in it fails, even if the
    // opponent is still included.
    EXPECT_EQ(check->opMask, engine::LayerMask::GetMask({c.opponentLayer}));
    EXPECT_EQ(check->parent.Get(), fighter);
    EXPECT_NE(check->boxCollider.Get(), nullptr);
    ++boxes;
  }
  EXPECT_EQ(boxes, 5);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, HitPartsTemplateTest,
                         ::testing::Values(TemplateCase{"Characters/PLAYER", "EnemyBody"},
                                           TemplateCase{"Characters/AI", "PlayerBody"}),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                           // The suffix is worked out from the target: the template that strikes
                           // EnemyBody is the player's, the other the bot's.
                           return std::string(info.param.opponentLayer) == "EnemyBody" ? "Player" : "Bot";
                         });

// Looks at the masks from the other side: instead of naming the expected target, it rules out the
// fighter's own layer and the boxes' layer, for both templates in one engine.
TEST_F(HitResolutionTemplateTest, NoAttackBoxSeesItsOwnTeamOrAnotherBox) {
  engine::GameObject* player = Spawn("Characters/PLAYER");
  engine::GameObject* bot = Spawn("Characters/AI");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(bot, nullptr);
  for (engine::GameObject* root : {player, bot}) {
    // Taken from the spawned root's own layer, not from a layer name, so the check follows the
    // prefab if its layer changes.
    const engine::LayerMaskBits own = engine::LayerMask::FromLayer(root->layer());
    engine::Transform* body = root->transform()->Find("BODY");
    for (const auto& child : body->gameObject()->children()) {
      auto* check = child->GetComponent<CheckAtkCollider>();
      // Children of BODY without this component are not attack boxes and have no mask to check.
      if (check == nullptr) continue;
      SCOPED_TRACE(root->name() + "/" + child->name());
      // Zero means that the two masks share no bit, so the box can't pick out a body on its own
      // team's layer.
      EXPECT_EQ(check->opMask & own, 0u);
      // Attack boxes stand on a layer no mask of the fighters includes.
      EXPECT_FALSE(engine::LayerMask::Contains(check->opMask, child->layer()));
    }
  }
}

}  // namespace
