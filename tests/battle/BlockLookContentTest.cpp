// The shipped block look: both fighter templates carry a guard shield in front of the body whose
// art is drawn from the effect sheet, and every form names a block spark template and a block
// sound that exist.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShippedContentTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Prefab.h"
#include "fighters/CharacterInfo.h"
#include "fighters/EnumNames.h"
#include "fighters/kit/GuardShield.h"

namespace {

class BlockLookContentTest : public ShippedContentTest {
 protected:
  static std::set<std::string> EffectSheetParts() {
    std::set<std::string> names;
    for (const engine::Json& part : engine::Resources::LoadJson("Art/FX")->at("parts"))
      names.insert("FX/" + part.at("name").get<std::string>());
    return names;
  }

  engine::Engine engine;
};

class BlockLookTemplateTest : public BlockLookContentTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(BlockLookTemplateTest, TheTemplateHoldsAGuardShieldInFrontOfTheBody) {
  engine::GameObject* root = engine::Instantiate(engine::Resources::Load<engine::Prefab>(GetParam()));
  ASSERT_NE(root, nullptr);
  engine::Transform* body = root->transform()->Find("BODY");
  ASSERT_NE(body, nullptr);
  auto* shield = root->GetComponentInChildren<GuardShield>(true);
  ASSERT_NE(shield, nullptr);
  // Under the body, so it turns with the fighter; ahead of the chest.
  EXPECT_EQ(shield->transform()->parent(), body);
  EXPECT_GT(shield->transform()->localPosition().x, 10.0f);

  shield->Prepare();
  ASSERT_NE(shield->artObject(), nullptr);
  EXPECT_FALSE(shield->isShown());
  std::vector<engine::SpriteRenderer*> sprites;
  shield->artObject()->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
  ASSERT_FALSE(sprites.empty());
  const std::set<std::string> parts = EffectSheetParts();
  for (const engine::SpriteRenderer* sprite : sprites) {
    SCOPED_TRACE(sprite->gameObject()->name());
    // Named only, until a sheet is baked.
    const std::string name = sprite->sprite != nullptr ? sprite->GetSpriteName() : sprite->pendingSpriteName;
    EXPECT_EQ(parts.count(name), 1u) << name;
    // Translucent: the fighter shows through it.
    EXPECT_LT(sprite->color.a, 0.75f);
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, BlockLookTemplateTest,
                         ::testing::Values("Characters/PLAYER", "Characters/AI"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "Characters/AI" ? "Bot" : "Player";
                         });

TEST_F(BlockLookContentTest, EveryFormHasABlockSparkAndABlockSound) {
  const ConfigWarrior* warriors = LoadWarriors();
  ASSERT_NE(warriors, nullptr);
  for (const ConfigWarriorRecord& warrior : warriors->records) {
    SCOPED_TRACE(warrior.config_asset);
    const CharacterInfo* info =
        engine::Resources::Load<CharacterInfo>("CharacterInfo/" + warrior.config_asset);
    ASSERT_NE(info, nullptr);
    const std::string& spark = info->effectData.blockFxPrefab.prefab;
    EXPECT_FALSE(spark.empty());
    EXPECT_NE(engine::Resources::Load<engine::Prefab>(spark), nullptr) << spark;
    // Not one of the form's hit sparks: a block must not look like a landed blow.
    for (const HitData& hit : info->hitDataList)
      EXPECT_NE(hit.hitFx, spark) << EnumName(hit.index);
    const SoundData* block = nullptr;
    for (const SoundData& sound : info->soundData) {
      if (sound.soundIndex == SoundIndex::HIT_3 && block == nullptr) block = &sound;
    }
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->clip, "Audio/block");
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

}  // namespace
