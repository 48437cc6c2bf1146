// The shipped portraits: every warrior's avatar is a portrait of its form, written from the form's
// look (so the two cannot drift apart), showing the form's head pieces, and no two alike.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/ConfigWarrior.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ComposedPicture.h"
#include "engine/render/RecipeHash.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheets.h"
#include "engine/resources/Resources.h"
#include "fighters/CharacterInfo.h"
#include "fighters/PortraitRecipe.h"

namespace {

// Checks the portrait data in the content directory against the code that derives it from the
// forms' looks. SetUp loads the warrior records and the sheet manifest; a test goes from a record
// to its CharacterInfo form, and from the sheet name in the form's look to the manifest entry that
// holds the avatar. That entry is compared with a fresh derivation, built as a sprite, or composed
// and hashed to find duplicates. The sprite library and sheet registry are global, so they are
// reset before and after a test.
class PortraitContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Emptied first, so the error count checked after building an avatar covers this test alone,
    // including its loads.
    engine::Log::Clear();
    // The root has to be set before the loads below, which name their resources relative to it.
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    engine::SpriteLibrary::I().Clear();
    engine::SpriteSheets::Reset();
    warriors = engine::Resources::Load<ConfigWarrior>(ConfigWarrior::kResource);
    manifest = engine::Resources::LoadJson("Art/Sheets");
    ASSERT_NE(warriors, nullptr);
    ASSERT_NE(manifest, nullptr);
    ASSERT_FALSE(warriors->records.empty());
  }
  void TearDown() override {
    engine::SpriteLibrary::I().Clear();
    engine::SpriteSheets::Reset();
  }

  static const CharacterInfo* Form(const ConfigWarriorRecord& record) {
    return engine::Resources::Load<CharacterInfo>("CharacterInfo/" + record.config_asset);
  }
  // The manifest entry of the sheet the form's look wears, or null.
  const engine::Json* SheetOf(const CharacterInfo& form) const {
    for (const engine::Json& entry : manifest->at("sheets")) {
      if (entry.value("name", std::string()) == form.look.sheet) return &entry;
    }
    return nullptr;
  }
  static const engine::Json& Load(const std::string& path) { return *engine::Resources::LoadJson(path); }

  engine::Engine engine;
  // Both pointers are borrowed from Resources and not freed here. SheetOf returns pointers into
  // the manifest, so they are valid only as long as it is.
  const ConfigWarrior* warriors = nullptr;
  const engine::Json* manifest = nullptr;
};

TEST_F(PortraitContentTest, TheManifestsAvatarsAreWhatTheLooksGive) {
  // Derives the avatars again from the looks and expects the manifest unchanged. A look edited
  // without rewriting the manifest shows up as a difference in its sheet's entry.
  const engine::Json written = portrait::WithPortraits(*manifest, *warriors);
  const engine::Json& sheets = manifest->at("sheets");
  // Stops the test on a size mismatch, since the loop uses one index for both lists.
  ASSERT_EQ(written.at("sheets").size(), sheets.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ(written["sheets"][i], sheets[i])
        << sheets[i].value("name", std::string()) << ": run tools/portraits to write Art/Sheets.json again";
  }
}

TEST_F(PortraitContentTest, EveryWarriorsAvatarIsAPortraitOfItsFormInItsFrame) {
  for (const ConfigWarriorRecord& record : warriors->records) {
    SCOPED_TRACE(record.config_asset);
    const CharacterInfo* form = Form(record);
    ASSERT_NE(form, nullptr);
    const engine::Json* sheet = SheetOf(*form);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->contains("avatar"));
    EXPECT_EQ(sheet->at("avatar").at("name"), record.avatar);

    const std::string sprite = engine::SpriteSheets::AvatarSprite(record.avatar);
    // Ensure has to come before Find: SetUp emptied the library, so the sprite must be built
    // first.
    EXPECT_TRUE(engine::SpriteSheets::Ensure(sprite));
    const engine::Sprite* avatar = engine::SpriteLibrary::I().Find(sprite);
    ASSERT_NE(avatar, nullptr);
    const engine::SpriteRecipe frame = engine::ReadSpriteRecipe(Load(portrait::kFrame));
    // The avatar must have the pixel size of the shared frame's canvas, whichever form it shows.
    EXPECT_EQ(avatar->pixelSize, engine::Vector2(frame.canvas.width, frame.canvas.height));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
  }
}

TEST_F(PortraitContentTest, EveryPortraitShowsItsFormsHeadPiecesAndNoTwoAreAlike) {
  // What makes a warrior recognisable from the shoulders up, wherever the look wears it.
  const char* const kShown[] = {"HEAD", "HAIR", "HAIR_BACK", "EYES", "FACE", "CHEST", "SCARF", "CAPE"};
  std::set<std::string> layerLists;  // "part x y; ..." of each portrait
  // Hashes of the composed picture together with the sheet's palette, so portraits with equal
  // shapes but different colours count as different.
  std::set<std::uint64_t> pictures;
  for (const ConfigWarriorRecord& record : warriors->records) {
    SCOPED_TRACE(record.config_asset);
    const CharacterInfo* form = Form(record);
    ASSERT_NE(form, nullptr);
    const engine::Json* sheet = SheetOf(*form);
    ASSERT_NE(sheet, nullptr);
    const engine::Json& avatar = sheet->at("avatar");
    const std::vector<engine::PictureLayer> layers = engine::ReadPictureLayers(avatar.at("layers"));
    std::set<std::string> parts;
    std::string list;
    for (const engine::PictureLayer& layer : layers) {
      parts.insert(layer.part);
      // Position and order go into the text, so the same parts placed elsewhere make a different
      // list.
      list += fmt::format("{} {} {}; ", layer.part, layer.at.x, layer.at.y);
    }
    for (const char* bone : kShown) {
      const auto worn = form->look.parts.find(bone);
      // A bone the look does not wear is skipped; a worn one must have its part among the
      // portrait's layers.
      if (worn != form->look.parts.end()) {
        EXPECT_TRUE(parts.count(worn->second)) << bone << " " << worn->second;
      }
    }
    layerLists.insert(list);

    const engine::SpriteRecipe picture = engine::ComposePicture(
        engine::ReadSpriteRecipe(Load(avatar.at("frame").get<std::string>())),
        engine::ReadSpriteSheetRecipe(Load(sheet->at("recipe").get<std::string>())), layers);
    pictures.insert(
        engine::Hash(picture, Load(sheet->at("palette").get<std::string>()).get<engine::Palette>()));
  }
  // A set drops repeats, so two equal portraits among ten records would leave nine entries.
  EXPECT_EQ(layerLists.size(), warriors->records.size()) << "two forms' portraits are made of the same parts";
  EXPECT_EQ(pictures.size(), warriors->records.size()) << "two forms' portraits draw the same";
}

}  // namespace
