#pragma once
// Shared set-up of the fighter tests: the tables a fight reads, a fake battle host with two HUD
// panels, a stage box, and two fighters built like the fighter templates (a root with a "BODY"
// child and the components; the bot's with a brain), paired as opponents and handed the fake
// battle. Content comes from tests/fighters/content.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeBattle.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/GameVocabulary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/pool/PoolManager.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BattleTrace.h"
#include "fighters/CharacterInfo.h"
#include "fighters/CheckAtkCollider.h"
#include "fighters/EnumNames.h"
#include "fighters/FighterComponents.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/InputGUIHandle.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"
#include "fighters/kit/AudioHandle.h"
#include "fighters/kit/CharacterOutline.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/kit/FighterKitComponents.h"
#include "fighters/kit/GhostEffect.h"

namespace fighter_test {

inline std::filesystem::path ContentRoot() {
  return std::filesystem::path(VALDROME_TEST_CONTENT_DIR).parent_path() / "fighters" / "content";
}

inline ConfigWarriorPowerRecord PowerRow(int id, int hp, float ki, float sx, float sy, float damage) {
  ConfigWarriorPowerRecord r;
  r.id = id;
  r.max_hp = hp;
  r.max_ki = ki;
  r.speed_x = sx;
  r.speed_y = sy;
  r.damage = damage;
  return r;
}

// A state that writes what happens to it into a shared log and can run a scripted reaction.
class ProbeState : public BasicState {
 public:
  ProbeState(StateID id, std::vector<std::string>* log) : BasicState(id), log_(log) {}

  std::function<void()> onExcuse;
  std::function<void()> onCheck;
  std::function<void()> onEnter;
  StateParamPtr lastEnterParam;
  int refreshCount = 0;
  StateParamPtr lastRefreshParam;
  int loadCount = 0;
  bool canEnter = true;

  void LoadConfigData() override { ++loadCount; }
  void CheckNextState() override {
    Write("check");
    if (onCheck) onCheck();
  }
  void RefreshState(const StateParamPtr& reloadData) override {
    ++refreshCount;
    lastRefreshParam = reloadData;
  }
  void ExcuseState() override {
    Write("excuse");
    if (onExcuse) onExcuse();
  }
  void EnterState(const StateParamPtr& runData) override {
    lastEnterParam = runData;
    Write("enter");
    if (onEnter) onEnter();
  }
  void ExitState() override { Write("exit"); }
  bool CanEnterState() override { return canEnter; }

 private:
  void Write(const char* what) {
    if (log_ != nullptr) log_->push_back(std::string(what) + " " + std::to_string(static_cast<int>(ID())));
  }
  std::vector<std::string>* log_;
};

// Height of a fighter standing on the stage floor once placed with FighterTest::Place.
inline constexpr float kFloorY = 40.0f;

// The control names as the boot registers them, from the shipped settings.
inline const engine::ControlNames& GameControls() {
  static const engine::ControlNames names = LoadGameVocabulary(VALDROME_CONTENT_DIR).controls;
  return names;
}

// A scripted control kit with the game's names, published as the current one while it lives. Set
// the stick and the buttons on `source`, then call Update() once before each frame.
struct ScriptedInput {
  ScriptedInput() : source(&controls.AddSource<engine::ProgrammableSource>()) {
    controls.RegisterNames(GameControls());
    engine::TouchControls::SetCurrent(&controls);
  }
  ~ScriptedInput() { engine::TouchControls::SetCurrent(nullptr); }
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;
  void Update() { controls.Update(); }

  engine::TouchControls controls;
  engine::ProgrammableSource* source;
};

// A fighter that writes down every animation and sound it is asked to play (then plays them).
template <typename Fighter>
class Recording : public Fighter {
 public:
  std::vector<int> animations;
  std::vector<SoundIndex> sounds;
  void PlayAnimation(int animHash) override {
    animations.push_back(animHash);
    Fighter::PlayAnimation(animHash);
  }
  void PlaySound(SoundIndex sound) override {
    sounds.push_back(sound);
    Fighter::PlaySound(sound);
  }
};

class FighterTest : public ::testing::Test {
 protected:
  static constexpr int kEmberWarrior = 1;
  static constexpr int kAscendedWarrior = 101;

  void SetUp() override {
    engine::Log::Clear();
    engine::Resources::SetRoot(ContentRoot());
    dataDir_ =
        std::filesystem::temp_directory_path() /
        ("valdrome_fighters_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dataDir_);
    engine::DataFolder::SetPath(dataDir_);
    engine::PlayerPrefs::Reload();
    RegisterFighterComponents();
    RegisterFighterKitComponents();

    power_.primaryKeyName = "id";
    power_.records = {PowerRow(10, 1000, 100, 150, 120, 1.0f), PowerRow(11, 1500, 160, 180, 140, 1.25f),
                      PowerRow(20, 1200, 90, 200, 160, 1.5f), PowerRow(21, 1800, 150, 230, 190, 1.75f)};
    warriors_.primaryKeyName = "id";
    warriors_.records.resize(2);
    warriors_.records[0].id = kEmberWarrior;
    warriors_.records[0].avatar = "avatar_ember";
    warriors_.records[0].config_asset = "TestEmber";
    warriors_.records[1].id = kAscendedWarrior;
    warriors_.records[1].avatar = "avatar_ember_ascended";
    warriors_.records[1].config_asset = "TestEmberAscended";
    bosses_.primaryKeyName = "id";
    bosses_.records.resize(2);
    bosses_.records[0].id = 0;
    bosses_.records[0].hp = 3000;
    bosses_.records[1].id = 1;
    bosses_.records[1].hp = 5000;
    ConfigDataManager::configWarriorPower = &power_;
    ConfigDataManager::configWarrior = &warriors_;
    ConfigDataManager::configBoss = &bosses_;

    engine::GameObject* hud = engine::GameObject::Create("HUD");
    battle.playerPanel = engine::GameObject::Create("P1", hud->transform())->AddComponent<FakePanel>();
    battle.botPanel = engine::GameObject::Create("P2", hud->transform())->AddComponent<FakePanel>();

    engine::GameObject* input = engine::GameObject::Create("InputGUI");
    buttons = input->AddComponent<InputGUIHandle>();
    specialButton = engine::GameObject::Create("SPECIAL", input->transform());
    transformButton = engine::GameObject::Create("TRANSFORM_POWER", input->transform());
    buttons->specialBtn = specialButton;
    buttons->transformBtn = transformButton;

    pool = engine::PoolManager::Pools().Create(GameConfig::EFFECT_POOL_NAME);

    // The stage box the movement controllers read (x -700..700, y 20..650).
    engine::GameObject* stage = engine::GameObject::Create("Stage");
    stage->SetTag("MAP");
    map = stage->AddComponent<FakeStage>();
  }

  void TearDown() override {
    BattleTrace::SetSink({});
    ConfigDataManager::ClearTables();
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(dataDir_);
  }

  static const CharacterInfo* Form(const std::string& name) {
    return engine::Resources::Load<CharacterInfo>("CharacterInfo/" + name);
  }

  // The fighter template: root (fighter, animator, movement, effects, sounds; the bot's brain),
  // "BODY" child (outline, after-images). Brain: the bot's BotHooks component.
  template <typename Fighter, typename Brain = FakeBrain>
  static Fighter* MakeFighterObject(const engine::Vector3& position) {
    engine::GameObject* root = engine::GameObject::Create("Fighter");
    root->transform()->SetPosition(position);
    engine::GameObject* body = engine::GameObject::Create("BODY", root->transform());
    body->AddComponent<CharacterOutline>();
    body->AddComponent<GhostEffect>();
    root->AddComponent<engine::Animator>();
    root->AddComponent<FighterMoveController2D>();
    root->AddComponent<FighterEffectSpam>()->ghostPrefab = "FX/TestGhost";
    root->AddComponent<AudioHandle>();
    if constexpr (std::is_base_of_v<NpcControl, Fighter>) root->AddComponent<Brain>();
    return root->AddComponent<Fighter>();
  }

  // Builds both fighters (player on the left, bot on the right), pairs them and hands them the
  // fake battle. Before InitFighter the caller may change the match record. PlayerT / BotT: a
  // test's own fighter classes (derived from PlayerControl / NpcControl, e.g.
  // Recording<PlayerControl>); Brain: the bot's brain component.
  template <typename PlayerT = PlayerControl, typename BotT = NpcControl, typename Brain = FakeBrain>
  void BuildFighters(const std::string& playerForm = "TestEmber", const std::string& botForm = "TestEmber") {
    player = MakeFighterObject<PlayerT>({-100, 50, 0});
    bot = MakeFighterObject<BotT, Brain>({100, 50, 0});
    player->opponent = bot;
    bot->opponent = player;
    player->SetBattleHost(&battle);
    bot->SetBattleHost(&battle);
    player->InitFighter(Form(playerForm));
    bot->InitFighter(Form(botForm));
  }

  // Replaces the state of `id` with a probe that logs into `log`.
  template <typename Fighter>
  ProbeState* Probe(Fighter* fighter, StateID id) {
    auto probe = std::make_unique<ProbeState>(id, &log);
    ProbeState* raw = probe.get();
    const bool wasCurrent = fighter->currentState == fighter->GetState(id);
    fighter->allState[static_cast<std::size_t>(id)] = std::move(probe);
    if (wasCurrent) fighter->currentState = raw;
    return raw;
  }

  static void Ground(BaseCharacter* fighter, bool grounded) {
    fighter->moveHandler->collisionState.below = grounded;
  }

  // Puts `fighter` at `position` with a body size for the stage contacts (standing at kFloorY
  // touches the floor) and reads its contacts at once.
  static void Place(BaseCharacter* fighter, const engine::Vector2& position) {
    fighter->transform()->SetPosition({position.x, position.y, 0});
    FighterMoveController2D* mover = fighter->moveHandler.Get();
    mover->colliderSize = {30, 40};
    mover->collisionState.reset();
    mover->CheckMapCollider();
  }

  // The bot's body box on the opponent layer and an ATK_COMBO_1 attack box of the player's, 200
  // units in front of the player's body, reaching into the bot's body when the two stand at their
  // built places (player at x -100, bot at x 100).
  CheckAtkCollider* GiveThePlayerABoxIntoTheBot() {
    bot->gameObject()->SetLayer(engine::LayerMask::NameToLayer("EnemyBody"));
    auto* body = bot->gameObject()->AddComponent<engine::BoxCollider2D>();
    body->SetSize({40, 92});
    body->SetOffset({0, 44});
    player->opMask = engine::LayerMask::GetMask({"EnemyBody"});
    player->SetHitDataIndex(HitDataIndexName::ATK_COMBO_1);
    engine::GameObject* object = engine::GameObject::Create("ATK_FRONT", player->bodyTrans.Get());
    object->SetLayer(engine::LayerMask::NameToLayer("IgnoreRaycast"));
    object->transform()->SetLocalPosition({200, 40, 0});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({38, 28});
    return object->AddComponent<CheckAtkCollider>();
  }

  // Gives `fighter` a controller with every fighter animation state (all showing the idle clip),
  // so a test can see which state the fighter asked for.
  void GiveEveryAnimation(BaseCharacter* fighter) {
    if (everyAnimation_ == nullptr) {
      everyAnimation_ = std::make_unique<engine::AnimatorController>();
      const auto* clip = engine::Resources::Load<engine::AnimationClip>("Anim/TestIdle");
      for (std::string_view name : AnimationIndex::StateNames())
        everyAnimation_->AddState(std::string(name), clip);
    }
    fighter->animator->SetRuntimeAnimatorController(everyAnimation_.get());
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(1.0f / 60.0f);
  }

  // Frames of 1/64 s: their sums are exact, so a test can land on a time boundary. Polls `input`
  // before each frame when given.
  static constexpr float kExactFrame = 1.0f / 64.0f;
  void TickExact(int frames = 1, ScriptedInput* input = nullptr) {
    for (int i = 0; i < frames; ++i) {
      if (input != nullptr) input->Update();
      engine.Tick(kExactFrame);
    }
  }

  FakeBattle battle;                                            // outlives the fighters handed it
  std::unique_ptr<engine::AnimatorController> everyAnimation_;  // outlives the animators using it
  engine::Engine engine;
  ConfigWarriorPower power_;
  ConfigWarrior warriors_;
  ConfigBoss bosses_;
  std::filesystem::path dataDir_;
  InputGUIHandle* buttons = nullptr;
  engine::GameObject* specialButton = nullptr;
  engine::GameObject* transformButton = nullptr;
  engine::SpawnPool* pool = nullptr;
  FakeStage* map = nullptr;
  PlayerControl* player = nullptr;
  NpcControl* bot = nullptr;
  std::vector<std::string> log;

  // The bot's fake brain (null when the bot was built with another).
  FakeBrain* Brain() const { return bot != nullptr ? bot->GetComponent<FakeBrain>() : nullptr; }
};

}  // namespace fighter_test
