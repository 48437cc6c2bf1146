// The form's look on the puppet: set when the fighter is built, swapped when it transforms.

#include <gtest/gtest.h>

#include "FighterTestKit.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/kit/FighterLook.h"

namespace fighter_test {
namespace {

class FighterLookTest : public FighterTest {
 protected:
  void SetUp() override {
    FighterTest::SetUp();
    engine::SpriteLibrary::I().Clear();
    // The ascended sheet is left unbaked: its sprites must resolve once they exist.
    for (const char* part : {"head", "hair_spiky", "chest", "fist"}) {
      engine::Sprite sprite;
      sprite.name = part;
      engine::SpriteLibrary::I().Add("Fighters/test_ember", sprite);
    }
  }
  void TearDown() override {
    engine::SpriteLibrary::I().Clear();
    FighterTest::TearDown();
  }

  // A player fighter with a puppet: BODY/CHEST/HEAD/{HAIR, EYES}, BODY/CHEST/HAND_R, BODY/SHADOW.
  PlayerControl* BuildDressedPlayer() {
    player = MakeFighterObject<PlayerControl>({-100, 50, 0});
    bot = MakeFighterObject<NpcControl>({100, 50, 0});
    engine::Transform* body = player->transform()->Find("BODY");
    auto bone = [](const char* name, engine::Transform* parent, engine::Vector3 at) {
      engine::GameObject* go = engine::GameObject::Create(name, parent);
      go->transform()->SetLocalPosition(at);
      go->AddComponent<engine::SpriteRenderer>();
      return go->transform();
    };
    engine::Transform* chest = bone("CHEST", body, {0, 64, 0});
    engine::Transform* head = bone("HEAD", chest, {1, 19, 0});
    bone("HAIR", head, {0, 0, 0});
    bone("EYES", head, {0, 0, 0});
    bone("HAND_R", chest, {11, -13, 0});
    bone("SHADOW", body, {0, 0, 0});
    look = player->gameObject()->AddComponent<FighterLook>();
    player->opponent = bot;
    bot->opponent = player;
    player->SetBattleHost(&battle);
    bot->SetBattleHost(&battle);
    player->InitFighter(Form("TestEmber"));
    bot->InitFighter(Form("TestEmber"));
    return player;
  }

  engine::SpriteRenderer* Bone(const char* name) const { return look->FindBone(name); }

  FighterLook* look = nullptr;
};

struct BoneLook {
  const char* bone;
  bool shown;
  const char* sprite;  // the name the renderer shows or waits for
};

void ExpectLook(FighterLook& look, std::initializer_list<BoneLook> expected) {
  for (const BoneLook& e : expected) {
    SCOPED_TRACE(e.bone);
    engine::SpriteRenderer* renderer = look.FindBone(e.bone);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->enabled(), e.shown);
    if (!e.shown) continue;
    const std::string shown =
        renderer->sprite != nullptr ? renderer->sprite->name : renderer->pendingSpriteName;
    EXPECT_EQ(shown, e.sprite);
  }
}

TEST_F(FighterLookTest, TheBuiltFighterWearsItsFormAndHidesTheBonesItLeavesOut) {
  BuildDressedPlayer();
  EXPECT_EQ(look->boneCount(), 6u);
  ExpectLook(*look, {{"HEAD", true, "Fighters/test_ember/head"},
                     {"HAIR", true, "Fighters/test_ember/hair_spiky"},
                     {"CHEST", true, "Fighters/test_ember/chest"},
                     {"HAND_R", true, "Fighters/test_ember/fist"},
                     {"EYES", false, ""},
                     {"SHADOW", false, ""}});
  EXPECT_NE(Bone("HEAD")->sprite, nullptr);
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "look"));
}

TEST_F(FighterLookTest, ATransformationSwapsThePartsAndMovesTheJointsOfTheNewBuild) {
  BuildDressedPlayer();
  player->TransformPower();
  ASSERT_EQ(player->levelPowerInfo, Form("TestEmberAscended"));
  ExpectLook(*look, {{"HEAD", true, "Fighters/test_ascended/head"},
                     {"HAIR", true, "Fighters/test_ascended/hair_ascended"},
                     {"EYES", true, "Fighters/test_ascended/eyes_glow"},
                     {"HAND_R", true, "Fighters/test_ascended/hand"},
                     {"SHADOW", false, ""}});
  EXPECT_EQ(Bone("HEAD")->transform()->localPosition(), engine::Vector3(1, 22, 0));

  // The unbaked sheet arrives later: the waiting bones find their sprites when they are drawn.
  engine::Sprite eyes;
  eyes.name = "eyes_glow";
  const engine::Sprite* baked = engine::SpriteLibrary::I().Add("Fighters/test_ascended", eyes);
  EXPECT_EQ(engine::SpriteLibrary::I().Find(Bone("EYES")->pendingSpriteName), baked);

  // Back to the first form: the template's joint returns and the extra bone hides again.
  look->Apply(*Form("TestEmber"));
  EXPECT_EQ(Bone("HEAD")->transform()->localPosition(), engine::Vector3(1, 19, 0));
  ExpectLook(*look, {{"HAIR", true, "Fighters/test_ember/hair_spiky"}, {"EYES", false, ""}});
}

TEST_F(FighterLookTest, APartForABoneTheFighterLacksIsReportedWithTheFormsFile) {
  BuildDressedPlayer();
  engine::Log::Clear();
  CharacterInfo odd = *Form("TestEmber");
  odd.look.parts["TAIL"] = "sash_tail";
  look->Apply(odd);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "/look/parts/TAIL"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "TestEmber.json"));
  EXPECT_TRUE(Bone("HEAD")->enabled());  // the rest of the look still applies
}

TEST_F(FighterLookTest, ABuildScalesThePoseOfTheTopBonesAboutTheFeetOncePerPose) {
  BuildDressedPlayer();
  engine::Transform* chest = Bone("CHEST")->transform();
  engine::Transform* head = Bone("HEAD")->transform();
  CharacterInfo tall = *Form("TestEmber");
  tall.look.scale = 1.25f;
  CharacterInfo plain = *Form("TestEmber");
  // Each step: what the clips write before the frame (nothing when `clips` is false), then the
  // pose shown after it. Values are exact in binary so the products compare exactly.
  const struct Step {
    const char* what;
    const CharacterInfo* form;  // applied before the frame, or none
    bool clips;
    engine::Vector3 clipPosition, clipScale;  // a zero scale: the clips leave the scale alone
    engine::Vector3 position, scale;
  } steps[] = {
      {"the template's pose, scaled", &tall, false, {}, {}, {0, 80, 0}, {1.25f, 1.25f, 1}},
      {"a frame the clips leave it: not scaled again", nullptr, false, {}, {}, {0, 80, 0}, {1.25f, 1.25f, 1}},
      {"a new pose from the clips", nullptr, true, {4, 48, 0}, {1, 0.5f, 1}, {5, 60, 0}, {1.25f, 0.625f, 1}},
      {"written again", nullptr, true, {4, 48, 0}, {1, 0.5f, 1}, {5, 60, 0}, {1.25f, 0.625f, 1}},
      {"moved, not scaled", nullptr, true, {8, 40, 0}, {0, 0, 0}, {10, 50, 0}, {1.25f, 0.625f, 1}},
      {"moved back, not scaled", nullptr, true, {4, 48, 0}, {0, 0, 0}, {5, 60, 0}, {1.25f, 0.625f, 1}},
      {"back to an unscaled form", &plain, false, {}, {}, {4, 48, 0}, {1, 0.5f, 1}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.form != nullptr) look->Apply(*s.form);
    if (s.clips) {
      chest->SetLocalPosition(s.clipPosition);
      if (s.clipScale.x != 0) chest->SetLocalScale(s.clipScale);
    }
    Tick();
    EXPECT_EQ(chest->localPosition(), s.position);
    EXPECT_EQ(chest->localScale(), s.scale);
    // Bones below the top one follow through their parent; their own pose is never touched.
    EXPECT_EQ(head->localPosition(), engine::Vector3(1, 19, 0));
    EXPECT_EQ(look->build(), s.form == &plain ? 1.0f : 1.25f);
  }
}

}  // namespace
}  // namespace fighter_test
