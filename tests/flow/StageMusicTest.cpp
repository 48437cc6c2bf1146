// Each stage's fights play the track its template names, and only that one.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowTestKit.h"
#include "audio/AudioEnumNames.h"
#include "audio/AudioManager.h"
#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/resources/Resources.h"

namespace {

// Plays a versus fight on every map in the battle map table and compares the music with the track
// named in the stage's own template. NamedTrack reads that template directly, so the expectation
// does not depend on the battle code under test. Each round goes from the menu into the fight and
// back, because the next one starts from there.
class StageMusicFlowTest : public FlowGameTest {};

// The track a stage's template names, read from its file rather than through the battle.
MusicIndex NamedTrack(const std::string& prefab) {
  const engine::Json* stage = engine::Resources::LoadJson("Map/" + prefab);
  if (stage == nullptr) return MusicIndex::None;
  for (const engine::Json& component : stage->at("components")) {
    if (component.value("type", "") != "MapInfo") continue;
    // A name that matches no track counts as None, the same as a missing one.
    return EnumFromName<MusicIndex>(component.value("music", "")).value_or(MusicIndex::None);
  }
  return MusicIndex::None;
}

TEST_F(StageMusicFlowTest, EveryStageFightPlaysTheTrackItsTemplateNames) {
  BootToMenu();
  const engine::Json* maps = engine::Resources::LoadJson("DataTable/ConfigBattleMap");
  ASSERT_NE(maps, nullptr);
  for (const engine::Json& record : maps->at("records")) {
    const std::string prefab = record.at("prefab").get<std::string>();
    SCOPED_TRACE(prefab);
    const MusicIndex expected = NamedTrack(prefab);
    // A stage without a usable track fails here, before silence could match an expected None.
    ASSERT_NE(expected, MusicIndex::None);
    GameManager* gm = GameManager::I();
    gm->gameMode = GameMode::VERSUS;  // keeps the map it is given
    gm->player_id = 1;
    gm->npc_id = 2;
    gm->map_id = record.at("id").get<int>();
    // Reads the mode, fighters and map set above, so it has to come after them.
    gm->OnPlay();
    ASSERT_TRUE(TickUntil([] {
      const InGameManager* m = InGameManager::Existing();
      return m != nullptr && m->fightStarted();
    }));
    const AudioManager* audio = AudioManager::I();
    EXPECT_EQ(audio->currentMusic, expected);
    // Every track is checked, so one left playing from the previous stage also fails.
    for (const Music& music : audio->musics)
      EXPECT_EQ(music.IsPlaying(), music.musicIndex == expected) << EnumName(music.musicIndex);
    InGameManager::Existing()->ChangeScene();
    ASSERT_TRUE(TickUntil(MenuTakesInput));
  }
}

}  // namespace
