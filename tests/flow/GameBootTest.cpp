// The boot path a test, the benchmark, the simulator and the window share: a good match ends in the
// battle scene with the match in the game manager; a bad one is refused with what is wrong.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheets.h"
#include "flow/GameBoot.h"

namespace {

// Takes match options through the boot functions of game_boot and checks both ends: what a good
// match leaves in the game manager, the active scene and the sprite sheets, and the exact message
// a bad one is refused with. The order is content first, then the data tables checked against the
// match, then the battle scene; BootBattle does this in one call, while other tests call the steps
// themselves. The sheet tests replace the baker and releaser with recorders, so what is made and
// freed can be compared by name without drawing anything. What the boot keeps game-wide is
// forgotten after each test, so no match leaks into the next.
class GameBootTest : public ::testing::Test {
 protected:
  void SetUp() override { game_boot::PrepareContent(VALDROME_CONTENT_DIR); }
  void TearDown() override { game_boot::ForgetGameWide(); }
  engine::Engine engine;
};

TEST_F(GameBootTest, AGoodMatchEntersTheBattleWithTheMatchWritten) {
  MatchOptions match;
  match.p1 = 5;
  match.p2 = 3;
  match.map = 2;
  match.mode = "TRANING";
  match.ai = 4;
  std::string error;
  ASSERT_TRUE(game_boot::BootBattle(engine, match, game_boot::Sheets::OnDemand, error)) << error;
  engine.Tick(game_boot::kFixedDt);
  ASSERT_NE(engine.scenes().GetActiveScene(), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene()->buildIndex(), game_boot::kBattleScene);
  const GameManager* gm = GameManager::I();
  EXPECT_EQ(gm->player_id, 5);
  EXPECT_EQ(gm->npc_id, 3);
  EXPECT_EQ(gm->map_id, 2);
  EXPECT_EQ(gm->gameMode, GameMode::TRANING);
  EXPECT_EQ(gm->enemyAILv, 4);
}

TEST_F(GameBootTest, TheBattleBakesItsFormsTransformFormsStageEffectsAndHud) {
  std::string error;
  ASSERT_TRUE(game_boot::LoadGameData(engine, {}, error)) << error;
  const MatchOptions match{.p1 = 5, .p2 = 3, .map = 2};
  // Twelve sheets: each warrior brings a portrait and a puppet, both in a plain and an ascended
  // form, which makes eight; the map brings its stage; and Camera, FX and UI are shared by the
  // battles in these tests. The comparison is of vectors, so the alphabetical order counts too.
  EXPECT_EQ(game_boot::BattleSheets(match),
            (std::vector<std::string>{"Avatars/avatar_frost", "Avatars/avatar_frost_ascended",
                                      "Avatars/avatar_wren", "Avatars/avatar_wren_ascended", "Camera", "FX",
                                      "Fighters/frost", "Fighters/frost_ascended", "Fighters/wren",
                                      "Fighters/wren_ascended", "Stages/amber_cliffs", "UI"}));
}

// A stand-in baker: sized sprites, with every bake and release written down.
class SceneSheetsTest : public GameBootTest {
 protected:
  void SetUp() override {
    GameBootTest::SetUp();
    engine::SpriteSheets::SetBaker(
        [this](const engine::SpriteSheetRecipe& sheet, const engine::Palette&, const std::string& name) {
          // Like the real baker: a sheet it still holds is handed back, not baked.
          if (held.insert(name).second) baked.push_back(name);
          engine::SpriteSheets::RegisterSized(sheet, name);
          return true;
        });
    engine::SpriteSheets::SetReleaser([this](const std::string& name) {
      released.insert(name);
      held.erase(name);
    });
  }
  void TearDown() override {
    // Done while the fixture is still alive, since the callbacks write into its members.
    engine::SpriteSheets::Reset();
    GameBootTest::TearDown();
  }
  void Fight(const MatchOptions& match) {
    // Only the two logs start afresh. `held` is kept from fight to fight, so `baked` lists just
    // what the new battle had to add.
    baked.clear();
    released.clear();
    game_boot::EnterBattle(engine, match);
    for (int i = 0; i < 30; ++i)
      engine.Tick(game_boot::kFixedDt);
  }
  // In the library now; a lookup with on-demand on would make the sheet.
  static bool Held(const char* sprite) {
    engine::SpriteSheets::SetOnDemand(false);
    const bool held = engine::SpriteLibrary::I().Find(sprite) != nullptr;
    // Switched back on for the sheets that may still be needed on demand; Drawn relies on it.
    engine::SpriteSheets::SetOnDemand(true);
    return held;
  }
  // Unlike Held, this lookup may bake: it tells whether the sprite can be had at all, not whether
  // it was there already.
  static bool Drawn(const char* sprite) { return engine::SpriteLibrary::I().Find(sprite) != nullptr; }

  // A vector, so the order of bakes and a sheet baked twice both show in a comparison; for
  // releases only the names matter.
  std::vector<std::string> baked;
  std::set<std::string> released;
  std::set<std::string> held;
};

TEST_F(SceneSheetsTest, ABattleLeftFreesWhatTheNextDoesNotShowAndCanBeEnteredAgain) {
  // Warrior 2 is in both matches while the other warrior and the map change, so each switch has
  // sheets to keep, to free and to make.
  const MatchOptions first{.p1 = 1, .p2 = 2, .map = 1};
  const MatchOptions second{.p1 = 5, .p2 = 2, .map = 2};
  std::string error;
  game_boot::PrepareEngine(engine, game_boot::Sheets::OnDemand);
  ASSERT_TRUE(game_boot::LoadGameData(engine, first, error)) << error;

  Fight(first);
  const std::vector<std::string> firstSheets = game_boot::BattleSheets(first);
  EXPECT_EQ(baked, firstSheets);  // all up front, nothing left for mid-fight
  using Names = std::set<std::string, std::less<>>;
  // The set's type must have the same comparator as the one Made() returns, because sets of
  // different types do not compare.
  EXPECT_EQ(engine::SpriteSheets::Made(), Names(firstSheets.begin(), firstSheets.end()));
  EXPECT_TRUE(Held("Fighters/ember/head"));
  EXPECT_TRUE(Held("Avatars/avatar_ember"));

  Fight(second);
  // Five new sheets: four for warrior 5 and one for map 2. Those of warrior 2 and the shared
  // Camera, FX and UI are still held and must not be baked again.
  EXPECT_EQ(baked,
            (std::vector<std::string>{"Avatars/avatar_frost", "Avatars/avatar_frost_ascended",
                                      "Fighters/frost", "Fighters/frost_ascended", "Stages/amber_cliffs"}));
  // The mirror image: exactly the four sheets of warrior 1 and the stage of map 1 are let go.
  EXPECT_EQ(released,
            (std::set<std::string>{"Avatars/avatar_ember", "Avatars/avatar_ember_ascended", "Fighters/ember",
                                   "Fighters/ember_ascended", "Stages/sunreach"}));
  EXPECT_FALSE(Held("Fighters/ember/head"));
  EXPECT_FALSE(Held("Avatars/avatar_ember"));
  EXPECT_FALSE(Held("Stages/sunreach/cloud"));
  EXPECT_TRUE(Held("Fighters/frost/head"));
  EXPECT_TRUE(Held("Fighters/vale/head"));

  // Going back bakes the first match's five sheets again, because they were really released and
  // not just hidden.
  Fight(first);
  EXPECT_EQ(baked,
            (std::vector<std::string>{"Avatars/avatar_ember", "Avatars/avatar_ember_ascended",
                                      "Fighters/ember", "Fighters/ember_ascended", "Stages/sunreach"}));
  EXPECT_TRUE(Held("Fighters/ember/head"));
  EXPECT_FALSE(Held("Fighters/frost/head"));
  ASSERT_NE(engine.scenes().GetActiveScene(), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene()->buildIndex(), game_boot::kBattleScene);
}

TEST_F(SceneSheetsTest, ASheetTheBattleDidNotListIsMadeWhenFirstLookedUp) {
  game_boot::PrepareEngine(engine, game_boot::Sheets::OnDemand);
  EXPECT_FALSE(engine::SpriteSheets::Made().count("Fighters/gale"));
  // The sheet is found from the sprite's name: "Fighters/gale/head" brings in the sheet
  // "Fighters/gale", while a portrait such as "Avatars/avatar_basalt" is a sheet of its own.
  EXPECT_TRUE(Drawn("Fighters/gale/head"));
  EXPECT_TRUE(Drawn("Avatars/avatar_basalt"));
  // A portrait alone: its puppet sheet is not baked for it.
  EXPECT_EQ(baked, (std::vector<std::string>{"Fighters/gale", "Avatars/avatar_basalt"}));
  EXPECT_FALSE(engine::SpriteSheets::Made().count("Fighters/basalt"));
  // A name that belongs to no sheet gives null even with on-demand baking on.
  EXPECT_FALSE(Drawn("Nope/none"));
}

// Each case sets a single field wrong and leaves the others at their defaults, so the message can
// only be about that field. The text is compared whole, id list included, so a change to the
// warrior or map table changes the expected strings as well.
struct BadMatch {
  const char* name;
  MatchOptions match;
  const char* error;
};

TEST_F(GameBootTest, ABadMatchIsRefusedWithTheIdAndTheTable) {
  const BadMatch cases[] = {
      {"player",
       {.p1 = 999},
       "--p1 999: no warrior with that id in DataTable/ConfigWarrior (ids 1-10, 101-110, 207, 209, "
       "21000000-21000001, 32000000-32000001; "
       "see `valdrome list warriors`)"},
      {"bot",
       {.p2 = -1},
       "--p2 -1: no warrior with that id in DataTable/ConfigWarrior (ids 1-10, 101-110, 207, 209, "
       "21000000-21000001, 32000000-32000001; "
       "see `valdrome list warriors`)"},
      {"map",
       {.map = 999},
       "--map 999: no map with that id in DataTable/ConfigBattleMap (ids 1-6; see `valdrome list maps`)"},
      {"mode",
       {.mode = "ARCADE"},
       "--mode ARCADE: expected VERSUS, TRAINING (or TRANING), BOSS, CHALLENGES or TOURNAMENT, in any case"},
      {"level", {.ai = 5}, "--ai 5: the bot levels are 0 to 4"},
  };
  for (const BadMatch& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    // The refusal comes from loading the data, before any battle is entered, so one engine can
    // serve all the cases.
    EXPECT_FALSE(game_boot::LoadGameData(engine, c.match, error));
    EXPECT_EQ(error, c.error);
  }
}

struct ModeName {
  const char* text;
  std::optional<GameMode> mode;  // nullopt: refused
};

TEST(GameBootModeNameTest, ModeNamesAreReadInAnyCaseAndTrainingAsWellAsItsCodeName) {
  // Case is ignored but nothing else is: "TRAIN" shows that a beginning is not enough, "VERSUS "
  // that a trailing space is not trimmed, and the empty name is refused rather than given a
  // default.
  const ModeName cases[] = {
      {"VERSUS", GameMode::VERSUS},
      {"versus", GameMode::VERSUS},
      {"Boss", GameMode::BOSS},
      {"tournament", GameMode::TOURNAMENT},
      {"cHaLlEnGeS", GameMode::CHALLENGES},
      {"TRANING", GameMode::TRANING},
      {"TRAINING", GameMode::TRANING},
      {"training", GameMode::TRANING},
      {"Traning", GameMode::TRANING},
      {"", std::nullopt},
      {"TRAIN", std::nullopt},
      {"VERSUS ", std::nullopt},
      {"ARCADE", std::nullopt},
  };
  for (const ModeName& c : cases) {
    SCOPED_TRACE(c.text);
    // Set to a known mode before each call: for "Boss" it has to move from TOURNAMENT to BOSS, so
    // a name that was accepted without being written would show.
    GameMode mode = GameMode::TOURNAMENT;
    EXPECT_EQ(ParseGameMode(c.text, mode), c.mode.has_value());
    // After a refusal only the return value is checked; what `mode` then holds is left open.
    if (c.mode) {
      EXPECT_EQ(mode, *c.mode);
    }
  }
}

}  // namespace
