// The shipped fighter content: every form's data, the animation controllers and their clips, and
// the two fighter templates, checked against each other in a headless engine.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "ShippedContentTest.h"
#include "battle/BattleComponents.h"
#include "bot/BOTControl.h"
#include "data/ConfigWarrior.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/render/Palette.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/AnimationIndex.h"
#include "fighters/CharacterInfo.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/AudioHandle.h"
#include "fighters/kit/CharacterOutline.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/kit/FighterLook.h"
#include "fighters/kit/GhostEffect.h"

namespace {

// Resource paths are written without the file extension, in the same form that Load and LoadJson
// take throughout these tests.
constexpr const char* kPuppetSheet = "Art/Fighters/puppet_body";
constexpr const char* kSheetManifest = "Art/Sheets";
// Functions that the attack clips' events call.
// AttackClipsSelectAKnownHitJustBeforeAnAttackBoxSwitchesOn expects the second one only in
// Atk_Strong, the one state in its table that picks several hits, and the first in the other
// listed states.
constexpr const char* kSelectHit = "SetHitDataIndex";
constexpr const char* kSelectHitAndRefresh = "SetHitDataAndRefresh";

// Shared base of the plain content tests and of the template suite further down. googletest builds
// a new fixture for each test, so each test gets its own engine and loads the warrior table again
// before its body runs.
class FighterContentTest : public ShippedContentTest {
 protected:
  // The base set-up has to come first, since the table is loaded after it. A failed assertion here
  // makes googletest skip the test body, which is why the tests use warriors without checking it
  // again.
  void SetUp() override {
    ShippedContentTest::SetUp();
    warriors = LoadWarriors();
    ASSERT_NE(warriors, nullptr);
  }

  // Collects the part names into a set, so a lookup with count gives 1 for a known part and 0 for
  // an unknown one.
  static std::set<std::string> PuppetParts() {
    std::set<std::string> names;
    for (const engine::Json& part : engine::Resources::LoadJson(kPuppetSheet)->at("parts")) {
      names.insert(part.at("name").get<std::string>());
    }
    return names;
  }

  // Sheet names as the manifest spells them. They are compared with a form's look.sheet, so both
  // have to use the same "Fighters/" prefix.
  static std::set<std::string> ManifestSheets() {
    std::set<std::string> names;
    for (const engine::Json& sheet : engine::Resources::LoadJson(kSheetManifest)->at("sheets")) {
      names.insert(sheet.at("name").get<std::string>());
    }
    return names;
  }

  // Reads the folder instead of a fixed list, so a newly added controller is tested without
  // touching this file. The scan doesn't enter subfolders, and its order is unspecified, so no
  // test may depend on it. The stem drops ".json", which leaves the name that callers append to
  // "Animator/".
  static std::vector<std::string> ControllerNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Resources::Root() / "Animator")) {
      if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    return names;
  }

  // Loads a prefab and puts one instance into the test's engine. Callers assert that the result
  // isn't null before they use it.
  static engine::GameObject* Spawn(const std::string& prefab) {
    return engine::Instantiate(engine::Resources::Load<engine::Prefab>(prefab));
  }

  engine::Engine engine;
  // Filled in by SetUp and not freed by this fixture.
  const ConfigWarrior* warriors = nullptr;
};

TEST_F(FighterContentTest, EveryWarriorsFormLoadsWithAllItsHitsSoundsAndColours) {
  const std::set<std::string> sheets = ManifestSheets();
  for (const ConfigWarriorRecord& warrior : warriors->records) {
    // Adds the form's name to any failure in this pass of the loop. Without it a failed check
    // wouldn't tell which warrior it belongs to.
    SCOPED_TRACE(warrior.config_asset);
    const CharacterInfo* info =
        engine::Resources::Load<CharacterInfo>("CharacterInfo/" + warrior.config_asset);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->fighterName, warrior.name);
    EXPECT_NE(engine::Resources::Load<engine::AnimatorController>("Animator/" + info->animatorController),
              nullptr);
    // Indexes run from 1 up to and including SPECIAL_SKILL_END, and 0 is not looked up. Each
    // number in between needs hit data in every form, so raising the end value means adding data
    // to all of them.
    for (int index = 1; index <= static_cast<int>(HitDataIndexName::SPECIAL_SKILL_END); ++index) {
      EXPECT_NE(info->FindHitData(static_cast<HitDataIndexName>(index)), nullptr) << "hit " << index;
    }
    for (const SoundData& sound : info->soundData) {
      EXPECT_NE(engine::Resources::LoadJson(sound.clip), nullptr) << sound.clip;
    }
    // A positive transformLevel is the id of another warrior, not a step count. A value of 7, for
    // example, needs a warrior with id 7 whose own CharacterInfo loads. Zero or less means there
    // is no next form to check.
    if (info->transformLevel > 0) {
      const ConfigWarriorRecord* next = warriors->GetWarriorById(info->transformLevel);
      ASSERT_NE(next, nullptr);
      EXPECT_NE(engine::Resources::Load<CharacterInfo>("CharacterInfo/" + next->config_asset), nullptr);
    }
    // The form's colours are its palette's ki colours; its sprites come from its own baked sheet.
    const engine::Json* palette = engine::Resources::LoadJson("Art/Palettes/" + warrior.config_asset);
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(info->kiColor, engine::ParseHexColor(palette->at("ki").get<std::string>()));
    EXPECT_EQ(info->ghostColor, engine::ParseHexColor(palette->at("ghost").get<std::string>()));
    EXPECT_EQ(info->look.sheet, "Fighters/" + warrior.config_asset);
    EXPECT_EQ(sheets.count(info->look.sheet), 1u);
  }
  // Catches problems that were only logged as errors while the expectations above still held.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// One spawned fighter wears each look in turn. Apply therefore has to give the right result on top
// of the previous warrior's look, not just on a newly made puppet.
TEST_F(FighterContentTest, EveryLookDressesThePuppetWithPartsOfTheSheet) {
  const std::set<std::string> parts = PuppetParts();
  engine::GameObject* fighter = Spawn("Characters/PLAYER");
  ASSERT_NE(fighter, nullptr);
  FighterLook* look = fighter->GetComponent<FighterLook>();
  ASSERT_NE(look, nullptr);
  for (const ConfigWarriorRecord& warrior : warriors->records) {
    SCOPED_TRACE(warrior.config_asset);
    const CharacterInfo* info =
        engine::Resources::Load<CharacterInfo>("CharacterInfo/" + warrior.config_asset);
    ASSERT_NE(info, nullptr);
    // The look maps bone to part. The part names are checked against the puppet's sheet before
    // Apply, so a misspelled part is reported by name next to its bone.
    for (const auto& [bone, part] : info->look.parts) {
      EXPECT_EQ(parts.count(part), 1u) << bone << ": " << part;
    }
    look->Apply(*info);
    std::size_t shown = 0;
    for (const auto& [bone, part] : info->look.parts) {
      engine::SpriteRenderer* renderer = look->FindBone(bone);
      ASSERT_NE(renderer, nullptr) << bone;
      EXPECT_TRUE(renderer->enabled());
      // A renderer may hold a loaded sprite or only the name of one still to be loaded, so the
      // name is taken from whichever is there. The expected form is sheet, slash, part: sheet
      // "Fighters/x" with part "head" gives "Fighters/x/head".
      const std::string sprite =
          renderer->sprite != nullptr ? renderer->sprite->name : renderer->pendingSpriteName;
      EXPECT_EQ(sprite, info->look.sheet + "/" + part);
      ++shown;
    }
    // Every warrior shows at least the ~16 bones of a whole body plus the shadow.
    EXPECT_GE(shown, 17u);
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

TEST_F(FighterContentTest, EveryControllerHasAllFighterStatesAndItsClipsPoseTheTemplate) {
  engine::GameObject* fighter = Spawn("Characters/PLAYER");
  ASSERT_NE(fighter, nullptr);
  const std::vector<std::string> controllers = ControllerNames();
  // With an empty list the loop below would pass without having checked anything.
  ASSERT_FALSE(controllers.empty());
  for (const std::string& name : controllers) {
    SCOPED_TRACE(name);
    const auto* controller = engine::Resources::Load<engine::AnimatorController>("Animator/" + name);
    ASSERT_NE(controller, nullptr);
    // States are looked up by the hash of their name, and the list comes from AnimationIndex. A
    // state added there has to be added to every controller as well.
    for (std::string_view state : AnimationIndex::StateNames()) {
      EXPECT_NE(controller->FindState(engine::Animator::StringToHash(state)), nullptr) << state;
    }
    for (const engine::AnimatorState& state : controller->states()) {
      // Clip paths are resolved from the fighter's root. Renaming or moving a bone in the template
      // fails here for each clip that still uses the old path.
      for (const std::string& path : state.clip->paths()) {
        EXPECT_NE(fighter->transform()->Find(path), nullptr) << state.name << " animates " << path;
      }
    }
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// The earliest time at or after `from` when the clip switches an object on.
float NextSwitchOn(const engine::AnimationClip& clip, float from) {
  // Stays at this huge value when no switch follows. The caller's upper bound then fails, so an
  // event without a switch-on after it is reported.
  float best = 1e9f;
  for (const engine::AnimationTrack& track : clip.tracks()) {
    if (track.property != engine::AnimatedProperty::Active) continue;
    for (std::size_t k = 0; k < track.times.size(); ++k) {
      // Times and values run in parallel, one pair per key, and a value above 0.5 counts as on.
      // With on keys at 0.10 and 0.24 and from at 0.20, the first is too early and the result is
      // 0.24.
      if (track.values[k].x > 0.5f && track.times[k] >= from - 1e-4f) best = std::min(best, track.times[k]);
    }
  }
  return best;
}

TEST_F(FighterContentTest, AttackClipsSelectAKnownHitJustBeforeAnAttackBoxSwitchesOn) {
  struct Expected {
    const char* state;
    std::vector<int> hits;  // in clip order
    const char* function;
  };
  // One row per state whose clip may carry events. Several states can share a hit, as the four
  // Dash_Atk states do with 10.
  const std::vector<Expected> table = {
      {"Atk_Combo_0", {1}, kSelectHit},
      {"Atk_Combo_1", {2}, kSelectHit},
      {"Atk_Combo_2", {3}, kSelectHit},
      {"Atk_Combo_3", {4}, kSelectHit},
      {"Atk_Strong", {15, 7, 8}, kSelectHitAndRefresh},
      {"Move_Push", {9}, kSelectHit},
      {"Atk_Strong_Dash", {9}, kSelectHit},
      {"Counter", {12}, kSelectHit},
      {"Dash_Atk_Up", {10}, kSelectHit},
      {"Dash_Atk_Down", {10}, kSelectHit},
      {"Dash_Atk_Forward", {10}, kSelectHit},
      {"Dash_Atk_Back", {10}, kSelectHit},
  };
  for (const std::string& name : ControllerNames()) {
    const auto* controller = engine::Resources::Load<engine::AnimatorController>("Animator/" + name);
    ASSERT_NE(controller, nullptr);
    for (const Expected& e : table) {
      SCOPED_TRACE(name + " " + e.state);
      const engine::AnimatorState* state = controller->FindState(engine::Animator::StringToHash(e.state));
      ASSERT_NE(state, nullptr);
      std::vector<int> hits;
      for (const engine::AnimationEvent& event : state->clip->events()) {
        EXPECT_EQ(event.function, e.function);
        hits.push_back(event.argument.intValue);
        // The box must not land before its hit is chosen, nor long after.
        const float on = NextSwitchOn(*state->clip, event.time);
        EXPECT_GE(on, event.time);
        EXPECT_LE(on, event.time + 0.05f);
      }
      // Compares length and order together. For Atk_Strong the events must give exactly 15, 7, 8,
      // so a missing, extra or swapped event fails.
      EXPECT_EQ(hits, e.hits);
    }
    // Nothing else selects hits: the other states' hits come from skills and states.
    for (const engine::AnimatorState& state : controller->states()) {
      // States outside the table may carry no events at all, whatever function they call. A clip
      // that gains an event needs a row above.
      const bool listed =
          std::any_of(table.begin(), table.end(), [&](const Expected& e) { return state.name == e.state; });
      if (!listed) {
        EXPECT_TRUE(state.clip->events().empty()) << name << " " << state.name;
      }
    }
  }
}

TEST_F(FighterContentTest, GroundedPosesKeepTheFeetOnTheRootsOrigin) {
  engine::GameObject* fighter = Spawn("Characters/PLAYER");
  ASSERT_NE(fighter, nullptr);
  auto* animator = fighter->GetComponent<engine::Animator>();
  engine::Transform* footL = fighter->transform()->Find("BODY/PELVIS/THIGH_L/SHIN_L/FOOT_L");
  engine::Transform* footR = fighter->transform()->Find("BODY/PELVIS/THIGH_R/SHIN_R/FOOT_R");
  ASSERT_NE(footL, nullptr);
  ASSERT_NE(footR, nullptr);
  // At rest the ankles stand 9 units above the soles, which touch the root's y.
  EXPECT_NEAR(footL->position().y, 9.0f, 0.01f);
  EXPECT_NEAR(footR->position().y, 9.0f, 0.01f);
  // Stops the clips from advancing by themselves, so each pose belongs to the time given to Play.
  // No tick follows Play, so the feet are read from the pose it sets directly.
  animator->speed = 0;
  for (const std::string& name : ControllerNames()) {
    animator->SetRuntimeAnimatorController(
        engine::Resources::Load<engine::AnimatorController>("Animator/" + name));
    // The states are named by hand. Atk_Combo_2, for one, isn't listed and isn't held to this
    // range.
    for (const char* state :
         {"Idle", "Prepare", "Block", "Charge", "Counter_Prepare", "Atk_Combo_0", "Atk_Combo_1",
          "Atk_Combo_3", "Transform", "Ultimate_Skill_Charge", "Ultimate_Skill"}) {
      for (float at : {0.0f, 0.3f, 0.6f, 0.9f}) {
        SCOPED_TRACE(name + " " + state + " at " + std::to_string(at));
        animator->Play(engine::Animator::StringToHash(state), at);
        // Only the lower foot counts, so the other may be lifted: ankles at 9.5 and 30 give 9.5
        // and pass. Around the resting height of 9 this allows 2 units down and 4 up, and it fails
        // when both feet leave the ground.
        const float lowest = std::min(footL->position().y, footR->position().y);
        EXPECT_GE(lowest, 7.0f);
        EXPECT_LE(lowest, 13.0f);
      }
    }
  }
}

struct TemplateCase {
  const char* prefab;
  const char* ownLayer;
  const char* opponentLayer;
  bool isBot;
};
// googletest finds this by argument-dependent lookup and prints the prefab path in its messages.
// Without it the struct would be shown as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) {
  *os << c.prefab;
}

class FighterTemplateTest : public FighterContentTest, public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(FighterTemplateTest, TheTemplateCarriesTheFighterParts) {
  const TemplateCase& c = GetParam();
  engine::GameObject* root = Spawn(c.prefab);
  ASSERT_NE(root, nullptr);
  // The own layer is an index, to compare with layer(), while the opponent is a bit mask, to
  // compare with the fighter's masks. The two kinds of number must not be mixed.
  const int ownLayer = engine::LayerMask::NameToLayer(c.ownLayer);
  const engine::LayerMaskBits opponent = engine::LayerMask::GetMask({c.opponentLayer});

  BaseCharacter* fighter = root->GetComponent<BaseCharacter>();
  ASSERT_NE(fighter, nullptr);
  // Each template must have one control class and not the other, and only the bot carries
  // BOTControl.
  EXPECT_EQ(dynamic_cast<NpcControl*>(fighter) != nullptr, c.isBot);
  EXPECT_EQ(dynamic_cast<PlayerControl*>(fighter) != nullptr, !c.isBot);
  EXPECT_EQ(root->GetComponent<BOTControl>() != nullptr, c.isBot);
  EXPECT_EQ(fighter->opMask, opponent);
  auto* move = root->GetComponent<FighterMoveController2D>();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->EnemyMask, opponent);
  EXPECT_NE(root->GetComponent<engine::Animator>(), nullptr);
  EXPECT_NE(root->GetComponent<FighterEffectSpam>(), nullptr);
  EXPECT_NE(root->GetComponent<AudioHandle>(), nullptr);
  EXPECT_NE(root->GetComponentInChildren<GhostEffect>(true), nullptr);
  EXPECT_NE(root->GetComponentInChildren<CharacterOutline>(true), nullptr);

  // The body box stands on the root's origin, on the team's body layer.
  EXPECT_EQ(root->layer(), ownLayer);
  auto* bodyBox = root->GetComponent<engine::BoxCollider2D>();
  ASSERT_NE(bodyBox, nullptr);
  // The box spans its offset plus and minus half its height. An offset of 45 with a height of 90
  // reaches from 0 to 90 and passes both checks.
  EXPECT_LE(bodyBox->offset().y - bodyBox->size().y / 2, 0.0f);
  EXPECT_GE(bodyBox->offset().y + bodyBox->size().y / 2, 85.0f);

  // BODY comes first: the movement and the effects take the first child as the body.
  ASSERT_GE(root->transform()->childCount(), 2);
  engine::Transform* body = root->transform()->GetChild(0);
  EXPECT_EQ(body->gameObject()->name(), "BODY");
  EXPECT_EQ(body->localScale(), engine::Vector3(1, 1, 1));
  engine::Transform* shadow = root->transform()->Find("SHADOW");
  ASSERT_NE(shadow, nullptr);
  auto* shadowRenderer = shadow->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(shadowRenderer, nullptr);
  EXPECT_EQ(shadowRenderer->sortingLayerName(), "Shadow");

  std::vector<engine::SpriteRenderer*> bones;
  body->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(bones, true);
  EXPECT_GE(bones.size(), 16u);
  // A set drops repeated values, so its size equals the number of bones only if no two share an
  // order. Sixteen bones with one shared order would leave fifteen entries.
  std::set<int> orders;
  for (engine::SpriteRenderer* bone : bones) {
    EXPECT_EQ(bone->sortingLayerName(), "Fighter") << bone->gameObject()->name();
    orders.insert(bone->sortingOrder);
  }
  EXPECT_EQ(orders.size(), bones.size()) << "each bone has its own place in the draw order";
  // Mostly limb ends: a path is found only if each bone along it exists under the right parent, so
  // these few cover the whole chains.
  for (const char* bone : {"PELVIS", "PELVIS/TORSO/CHEST/HEAD", "PELVIS/TORSO/CHEST/ARM_R/FOREARM_R/HAND_R",
                           "PELVIS/TORSO/CHEST/ARM_L/FOREARM_L/HAND_L", "PELVIS/THIGH_R/SHIN_R/FOOT_R",
                           "PELVIS/THIGH_L/SHIN_L/FOOT_L"}) {
    EXPECT_NE(body->Find(bone), nullptr) << bone;
  }

  // Attack boxes: asleep until a clip wakes them, on a layer no hit query looks at.
  int boxes = 0;
  for (const auto& child : body->gameObject()->children()) {
    // rfind with position 0 tests for the prefix. The other children of BODY are not attack boxes
    // and are skipped.
    if (child->name().rfind("ATK_", 0) != 0) continue;
    ++boxes;
    SCOPED_TRACE(child->name());
    EXPECT_FALSE(child->activeSelf());
    ASSERT_NE(child->GetComponent<engine::BoxCollider2D>(), nullptr);
    EXPECT_FALSE(
        engine::LayerMask::Contains(opponent | engine::LayerMask::GetMask({c.ownLayer}), child->layer()));
  }
  // A lower limit, so more boxes may be added, and finding none can't pass unnoticed.
  EXPECT_GE(boxes, 4);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

  // Runs one frame at 60 per second. Errors were counted just before it, so a failure in the
  // second count alone points to the tick and not to spawning.
  engine.Tick(1.0f / 60.0f);  // an unbuilt fighter idles harmlessly
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Templates, FighterTemplateTest,
                         ::testing::Values(TemplateCase{"Characters/PLAYER", "PlayerBody", "EnemyBody",
                                                        false},
                                           TemplateCase{"Characters/AI", "EnemyBody", "PlayerBody", true}),
                         [](const ::testing::TestParamInfo<TemplateCase>& info) {
                           // Test names may hold only letters, digits and underscores, so the
                           // prefab path with its slash can't serve as the suffix.
                           return std::string(info.param.isBot ? "Bot" : "Player");
                         });

}  // namespace
