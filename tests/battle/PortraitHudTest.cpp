// The battle HUD shows each fighter's current form: its panel's portrait changes when it transforms,
// to a portrait that was made before the fight began.

#include <gtest/gtest.h>

#include <string>

#include "ShippedBattleTest.h"
#include "battle/Hub.h"
#include "battle/InGameGUI.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "engine/render/SpriteSheets.h"
#include "fighters/StateID.h"

namespace {

class PortraitHudTest : public ShippedBattleTest {
 protected:
  static engine::Image* Avatar(bool player) {
    Hub* hub = (player ? InGameGUI::I()->p1Hub : InGameGUI::I()->p2Hub).Get();
    return hub != nullptr ? hub->IMG_AVATAR.Get() : nullptr;
  }
  static std::string AvatarOf(int warriorId) {
    return engine::SpriteSheets::AvatarSprite(ConfigDataManager::configWarrior->GetRecord(warriorId)->avatar);
  }
};

TEST_F(PortraitHudTest, APanelShowsItsFightersFormAndItsNewFormOnceTransformed) {
  const MatchOptions match;  // the fixture's warriors
  // Made up front: the two forms and the two they transform into, and no other portrait.
  int portraits = 0;
  for (const std::string& made : engine::SpriteSheets::Made())
    portraits += made.rfind("Avatars/", 0) == 0 ? 1 : 0;
  EXPECT_EQ(portraits, 4);
  for (const bool isPlayer : {true, false}) {
    SCOPED_TRACE(isPlayer ? "player" : "bot");
    BaseCharacter* fighter = isPlayer ? player() : bot();
    engine::Image* avatar = Avatar(isPlayer);
    ASSERT_NE(avatar, nullptr);
    const int warrior = isPlayer ? match.p1 : match.p2;
    EXPECT_EQ(avatar->spriteName(), AvatarOf(warrior));
    EXPECT_NE(avatar->sprite(), nullptr);

    const int transformed = fighter->levelPowerInfo->transformLevel;
    ASSERT_GT(transformed, 0);
    EXPECT_EQ(engine::SpriteSheets::Made().count(AvatarOf(transformed)), 1u);
    fighter->SetKI(static_cast<float>(fighter->maxKI));
    fighter->ChangeState(StateID::TRANSFORM_STATE);
    Tick(2);
    ASSERT_EQ(fighter->currentStateID(), StateID::TRANSFORM_STATE);
    EXPECT_EQ(avatar->spriteName(), AvatarOf(transformed));
    EXPECT_NE(avatar->sprite(), nullptr);
    Tick(60 * 5);
  }
}

}  // namespace
