#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/render/SpriteSheets.h"
#include "engine/resources/Resources.h"

using namespace engine;

// The shipped manifest: every sheet and portrait loads, and headless sprites carry their recipe's
// sizes.
TEST(SpriteSheetsTest, EveryManifestSheetRegistersSizedSprites) {
  Engine engine;
  Resources::SetRoot(VALDROME_TEST_CONTENT_DIR "/../../content");
  SpriteLibrary::I().Clear();
  SpriteSheets::Reset();
  const Json* manifest = Resources::LoadJson("Art/Sheets");
  ASSERT_NE(manifest, nullptr);
  int listed = 0;
  const Json* emberAvatar = nullptr;
  for (const Json& entry : (*manifest)["sheets"]) {
    listed += entry.contains("avatar") ? 2 : 1;
    if (entry["name"] == "Fighters/ember") emberAvatar = &entry["avatar"];
  }
  ASSERT_NE(emberAvatar, nullptr);
  EXPECT_EQ(SpriteSheets::EnsureAll(), listed);
  const Sprite* head = SpriteLibrary::I().Find("Fighters/ember/head");
  ASSERT_NE(head, nullptr);
  EXPECT_GT(head->pixelSize.x, 0);
  EXPECT_FLOAT_EQ(head->pixelsPerUnit, 2);
  EXPECT_NE(SpriteLibrary::I().Find("UI/btn_primary"), nullptr);
  const Sprite* avatar = SpriteLibrary::I().Find("Avatars", "avatar_ember");
  ASSERT_NE(avatar, nullptr);
  // A portrait is its frame's size, whatever parts it is made of.
  const SpriteRecipe frame =
      ReadSpriteRecipe(*Resources::LoadJson((*emberAvatar)["frame"].get<std::string>()));
  EXPECT_EQ(avatar->pixelSize, Vector2(frame.canvas.width, frame.canvas.height));
  EXPECT_EQ(avatar->pivot, frame.pivot);
  Log::Clear();
  EXPECT_FALSE(SpriteSheets::Ensure("Nope/none"));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Nope/none"));
  SpriteLibrary::I().Clear();
  SpriteSheets::Reset();
}

// A portrait is a bake of its own: asking for it bakes neither its puppet sheet nor the other
// portraits, and it leaves with the scene that used it.
TEST(SpriteSheetsTest, APortraitIsBakedAloneWhenFirstAskedForAndLeavesWithItsScene) {
  Engine engine;
  Resources::SetRoot(VALDROME_TEST_CONTENT_DIR "/../../content");
  SpriteLibrary::I().Clear();
  SpriteSheets::Reset();
  std::vector<std::string> baked;
  std::vector<std::string> released;
  SpriteSheets::SetBaker(
      [&](const SpriteSheetRecipe& sheet, const Palette& palette, const std::string& name) {
        baked.push_back(name);
        EXPECT_EQ(sheet.parts.size(), 1u) << name;
        EXPECT_TRUE(palette.Has("ki")) << name;  // the form's palette
        SpriteSheets::RegisterSized(sheet, name);
        return true;
      });
  SpriteSheets::SetReleaser([&](const std::string& name) { released.push_back(name); });
  SpriteSheets::SetOnDemand(true);

  EXPECT_TRUE(SpriteSheets::Listed("Avatars/avatar_vale"));
  EXPECT_FALSE(SpriteSheets::Listed("Avatars/avatar_nobody"));
  EXPECT_NE(SpriteLibrary::I().Find("Avatars/avatar_vale"), nullptr);
  EXPECT_NE(SpriteLibrary::I().Find("Avatars", "avatar_vale"), nullptr);
  EXPECT_EQ(baked, std::vector<std::string>{"Avatars/avatar_vale"});
  EXPECT_FALSE(SpriteLibrary::I().HasSheet("Fighters/vale"));
  EXPECT_FALSE(SpriteLibrary::I().HasSheet("Avatars/avatar_vale"));  // only the portrait's own name

  SpriteSheets::SceneUnloaded();
  SpriteSheets::SetOnDemand(false);
  EXPECT_EQ(SpriteLibrary::I().Find("Avatars/avatar_vale"), nullptr);
  SpriteSheets::SceneLoaded();
  EXPECT_EQ(released, std::vector<std::string>{"Avatars/avatar_vale"});
  SpriteLibrary::I().Clear();
  SpriteSheets::Reset();
}
