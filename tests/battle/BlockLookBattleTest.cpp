// The block look in the real battle: the bot's puppet is lifted above the player's, but its guard
// shield keeps its place among the effects, under the block spark of a blow landing on it.

#include <gtest/gtest.h>

#include <vector>

#include "ShippedBattleTest.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/kit/GuardShield.h"

namespace {

class BlockLookBattleTest : public ShippedBattleTest {};

TEST_F(BlockLookBattleTest, EachShieldDrawsUnderTheBlockSpark) {
  std::vector<engine::SpriteRenderer*> spark;
  engine::GameObject* sparkObject =
      engine::InstantiateInactive(engine::Resources::Load<engine::Prefab>("FX/BlockSpark"));
  ASSERT_NE(sparkObject, nullptr);
  sparkObject->GetComponentsInChildren<engine::SpriteRenderer>(spark, true);
  ASSERT_FALSE(spark.empty());
  for (BaseCharacter* fighter : {player(), bot()}) {
    SCOPED_TRACE(fighter->gameObject()->name());
    fighter->ChangeState(StateID::BLOCK_STATE);
    GuardShield* shield = fighter->guardShield.Get();
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->isShown());
    std::vector<engine::SpriteRenderer*> barrier;
    shield->artObject()->GetComponentsInChildren<engine::SpriteRenderer>(barrier, true);
    ASSERT_FALSE(barrier.empty());
    for (const engine::SpriteRenderer* piece : barrier) {
      for (const engine::SpriteRenderer* s : spark) {
        EXPECT_EQ(piece->sortingLayerIndex(), s->sortingLayerIndex());
        EXPECT_LT(piece->sortingOrder, s->sortingOrder);
      }
    }
  }
}

}  // namespace
