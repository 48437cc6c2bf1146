// The menu scenery: one backdrop root at a time, warrior pictures by name from the atlas.

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/render/SpriteLibrary.h"
#include "ui/UI2DManager.h"

namespace ui_test {
namespace {

using UI2DSceneryTest = UiTest;

// Both tests build a bare UI2DManager in code and fill its fields by hand. One switches between
// backdrop roots and checks the active state of each root after every call; the other puts a named
// sprite into the shared library and checks which sprite each show method gives to its slot's
// renderer.
TEST_F(UI2DSceneryTest, ShowUIActivatesOnlyTheRootAtItsPosition) {
  auto* scenery = engine::GameObject::Create("Scenery")->AddComponent<UI2DManager>();
  for (auto& root : scenery->UIList)
    root = engine::GameObject::Create("root", scenery->transform());
  // Each call starts from the state the last one left, so the previous root has to go off as the
  // new one comes on.
  for (UI2D ui : {UI2D::VERSUS, UI2D::MENU, UI2D::TUTORIAL}) {
    SCOPED_TRACE(EnumName(ui));
    scenery->ShowUI(ui);
    for (int i = 0; i < kUI2DCount; ++i)
      EXPECT_EQ(scenery->UIList[i]->activeSelf(), i == static_cast<int>(ui)) << "root " << i;
  }
}

TEST_F(UI2DSceneryTest, EachSlotTakesThePictureOfThatNameFromTheAtlas) {
  engine::SpriteLibrary& library = engine::SpriteLibrary::I();
  engine::Sprite picture;
  picture.name = "avatar_test";
  // Keeps the pointer the library returns, because the slots are compared with that sprite and not
  // with the local one.
  const engine::Sprite* added = library.Add("BigPictures", picture);
  auto* scenery = engine::GameObject::Create("Scenery")->AddComponent<UI2DManager>();
  scenery->characterAtlas = "BigPictures";
  engine::Ref<engine::SpriteRenderer>* slots[] = {&scenery->arcadeChoose, &scenery->versusPlayer1,
                                                  &scenery->versusPlayer2, &scenery->unlockWarrior};
  for (auto* slot : slots)
    *slot = engine::GameObject::Create("slot", scenery->transform())->AddComponent<engine::SpriteRenderer>();
  scenery->ShowArcadePlayerChoose("avatar_test");
  scenery->ShowVersusPlayer1Choose("avatar_test");
  scenery->ShowVersusPlayer2Choose("avatar_test");
  scenery->ShowUnlockWarrior("000000");  // not in the atlas: no picture
  EXPECT_EQ(scenery->arcadeChoose->sprite, added);
  EXPECT_EQ(scenery->versusPlayer1->sprite, added);
  EXPECT_EQ(scenery->versusPlayer2->sprite, added);
  EXPECT_EQ(scenery->unlockWarrior->sprite, nullptr);
  // The library outlives this test, so its sheet is taken out again.
  library.RemoveSheet("BigPictures");
}

}  // namespace
}  // namespace ui_test
