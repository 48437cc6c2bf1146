#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheets.h"
#include "engine/resources/Resources.h"

using namespace engine;

// The shipped manifest: every sheet loads, and headless sprites carry their recipe's sizes.
TEST(SpriteSheetsTest, EveryManifestSheetRegistersSizedSprites) {
  Engine engine;
  Resources::SetRoot(VALDROME_TEST_CONTENT_DIR "/../../content");
  SpriteLibrary::I().Clear();
  SpriteSheets::Reset();
  const Json* manifest = Resources::LoadJson("Art/Sheets");
  ASSERT_NE(manifest, nullptr);
  const int listed = static_cast<int>((*manifest)["sheets"].size());
  EXPECT_EQ(SpriteSheets::EnsureAll(), listed);
  const Sprite* head = SpriteLibrary::I().Find("Fighters/ember/head");
  ASSERT_NE(head, nullptr);
  EXPECT_GT(head->pixelSize.x, 0);
  EXPECT_FLOAT_EQ(head->pixelsPerUnit, 2);
  EXPECT_NE(SpriteLibrary::I().Find("UI/btn_primary"), nullptr);
  const Sprite* avatar = SpriteLibrary::I().Find("Avatars", "avatar_ember");
  ASSERT_NE(avatar, nullptr);
  EXPECT_EQ(avatar->pixelSize, head->pixelSize);
  Log::Clear();
  EXPECT_FALSE(SpriteSheets::Ensure("Nope/none"));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Nope/none"));
  SpriteLibrary::I().Clear();
  SpriteSheets::Reset();
}
