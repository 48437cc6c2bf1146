/*
 * Builds the battle, runs its opening and serves as the fighters' host while it lasts. Start
 * launches BuildSequence, which creates the settings, stage, camera and fighters in that order,
 * one step per frame or more, and then waits for StartFight to hand over control. During the
 * fight, the host methods pass requests on to the HUD, the camera, the global settings and
 * GameManager. A death arrives through EndFight, which fixes the result and starts the HUD's end
 * sequence; that sequence then waits for DefeatedOneLanded.
 */
#include "battle/InGameManager.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "battle/CameraControl.h"
#include "battle/InGameGUI.h"
#include "battle/IngameGlobalSetting.h"
#include "battle/MapInfo.h"
#include "battle/OrthographicCameraControl.h"
#include "battle/PerspectiveCameraControl.h"
#include "battle/PowerBar.h"
#include "battle/training/BattleTools.h"
#include "data/ConfigDataManager.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITween.h"
#include "fighters/AnimationIndex.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattlePause.h"
#include "fighters/BattleTrace.h"
#include "fighters/CharacterInfo.h"

namespace {
// Added to the sorting order of each bot sprite, so the bot's own layers keep their relative
// order: 3 becomes 103 and 5 becomes 105.
constexpr int kBotSortingOffset = 100;
}  // namespace

// Hands out the shared event of BattlePauseEvent, so code that listens there hears PauseGame as
// well.
engine::Event<bool>& InGameManager::OnPauseGame() {
  return BattlePauseEvent();
}

void InGameManager::Start() {
  StartCoroutine(BuildSequence());
}

// The order matters: the camera type and the spawn points come from the stage, and the opponents
// can be linked only when both fighters exist. A missing stage or fighter is logged and the
// sequence goes on without it.
engine::Coroutine InGameManager::BuildSequence() {
  // 1. Debug panel, sound flag, the battle's effect pool.
  if (engine::GameObject* dev = DevMode.Get()) dev->SetActive(false);  // developer mode comes later
  isMute = !DataManager::I()->IsSoundOn();
  engine::GameObject* poolHolder =
      engine::GameObject::Create(std::string(GameConfig::EFFECT_POOL_NAME) + "Pool");
  poolHolder->AddComponent<engine::SpawnPool>();
  co_await engine::NextFrame();

  // 2. Battle-wide settings.
  if (const auto* prefab = engine::Resources::Load<engine::Prefab>("InGame/IngameGlobalSetting")) {
    // Created before the fighters, because GetBotSettingData and GetMoveData answer from these
    // settings.
    engine::Instantiate(prefab);
  }
  co_await engine::NextFrame();

  // 3. The stage.
  GameManager* gm = GameManager::I();
  if (const ConfigBattleMap* maps = ConfigDataManager::configBattleMap) {
    if (const ConfigBattleMapRecord* record = maps->GetRecord(gm->map_id)) {
      const auto* prefab = engine::Resources::Load<engine::Prefab>(fmt::format("Map/{}", record->prefab));
      if (engine::GameObject* stage = engine::Instantiate(prefab)) {
        stage->transform()->SetPosition({0, 0, 0});
        // Stays null when the stage has no MapInfo; the battle then uses the common music, the
        // perspective camera and the fighters' template positions.
        currentMap = stage->GetComponent<MapInfo>();
      }
    }
  }
  if (currentMap == nullptr) engine::Log::Error("battle: no stage for map id {}", gm->map_id);
  // The stage sets the mood: its own track, the common one without a stage.
  AudioManager::I()->PlayMusic(currentMap != nullptr ? currentMap->music : MusicIndex::BATTLE);
  co_await engine::NextFrame();

  // 4. The camera controller.
  if (engine::GameObject* cam = engine::GameObject::FindWithTag("INGAME_CAM")) {
    if (currentMap != nullptr && currentMap->cameraType == CAMARE_TYPE::ORTHOGRAPHIC) {
      camControl = cam->AddComponent<OrthographicCameraControl>();
    } else {
      camControl = cam->AddComponent<PerspectiveCameraControl>();
    }
  } else {
    engine::Log::Error("battle: no camera tagged INGAME_CAM");
  }
  co_await engine::NextFrame();

  // 5. and 6. The fighters.
  CreatePlayer();
  co_await engine::NextFrame();
  CreateNPC();
  co_await engine::NextFrame();

  // 7. Opponents and camera targets.
  if (playerP1 != nullptr && npcP2 != nullptr) {
    // Both links are set before either fighter turns, since each one faces its opponent. If one
    // fighter could not be created, this whole step is skipped.
    playerP1->opponent = npcP2;
    npcP2->opponent = playerP1;
    // Both enter the opening already turned towards each other.
    playerP1->UpdateFacingEnemy();
    npcP2->UpdateFacingEnemy();
    if (camControl != nullptr) camControl->SetCameraTarget(playerP1->transform(), npcP2->transform());
    battle_tools::Open(*this);
  }
  co_await engine::NextFrame();

  // 8. The opening.
  co_await StartFight();
}

const CharacterInfo* InGameManager::LoadCharacterInfo(const std::string& configName) {
  return engine::Resources::Load<CharacterInfo>(fmt::format("CharacterInfo/{}", configName));
}

// Builds either side from its warrior record: the template prefab gives the object, and the record
// names the avatar and the CharacterInfo asset. Returns null when the record or the fighter
// component is missing, so callers must check playerP1 and npcP2.
BaseCharacter* InGameManager::CreateFighter(bool isPlayer) {
  GameManager* gm = GameManager::I();
  const int warriorId = isPlayer ? gm->player_id : gm->npc_id;
  const ConfigWarriorRecord* record = ConfigDataManager::configWarrior != nullptr
                                          ? ConfigDataManager::configWarrior->GetRecord(warriorId)
                                          : nullptr;
  if (record == nullptr) {
    engine::Log::Error("battle: no warrior with id {} in DataTable/ConfigWarrior", warriorId);
    return nullptr;
  }
  const auto* prefab = engine::Resources::Load<engine::Prefab>(isPlayer ? GameConfig::PLAYER_PREFAB_PATH
                                                                        : GameConfig::NPC_PREFAB_PATH);
  engine::GameObject* go = engine::Instantiate(prefab);
  BaseCharacter* fighter = go != nullptr ? go->GetComponent<BaseCharacter>() : nullptr;
  if (fighter == nullptr) {
    engine::Log::Error("battle: the fighter template has no fighter component");
    return nullptr;
  }
  const CharacterInfo* info = LoadCharacterInfo(record->config_asset);
  if (InGameGUI* gui = InGameGUI::I()) {
    if (Hub* hub = (isPlayer ? gui->p1Hub : gui->p2Hub).Get()) hub->SetAvatar(record->avatar);
  }
  // The host is set first so that it is already in place while InitFighter runs.
  fighter->SetBattleHost(this);
  fighter->InitFighter(info);
  if (!isPlayer) {
    // The bot's puppet draws above the player's so their limbs never interleave.
    std::vector<engine::SpriteRenderer*> renderers;
    go->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
    for (engine::SpriteRenderer* r : renderers)
      r->sortingOrder += kBotSortingOffset;
  }
  if (currentMap != nullptr) {
    engine::Transform* spawn = (isPlayer ? currentMap->p1SpawmPoint : currentMap->p2SpawmPoint).Get();
    // Without a spawn point the fighter stays where it was after InitFighter.
    if (spawn != nullptr) fighter->transform()->SetPosition(spawn->position());
  }
  return fighter;
}

void InGameManager::CreatePlayer() {
  playerP1 = CreateFighter(true);
}
void InGameManager::CreateNPC() {
  npcP2 = CreateFighter(false);
}

// The waits add up to 4.5 s (0.5 + 1.0 + 1.2 + 1.0 + 0.8) before the fighters are released. A
// missing fighter is skipped and the timing stays the same.
engine::Coroutine InGameManager::StartFight() {
  InGameGUI* gui = InGameGUI::I();
  if (playerP1 != nullptr) playerP1->PlayAnimation(AnimationIndex::PREPARE);
  if (npcP2 != nullptr) npcP2->PlayAnimation(AnimationIndex::PREPARE);
  co_await engine::WaitForSeconds(0.5f);

  // The battle-loading curtain fades out, then steps aside (with the one the menus came through).
  if (BattleExit* exit = battleExit()) exit->HideLoadBattle();
  if (engine::GameObject* curtain = engine::GameObject::Find("CURTAIN_BATTLE")) {
    if (auto* group = curtain->GetComponent<engine::CanvasGroup>()) {
      // The fade outlasts this block, so its callback holds a weak handle and does nothing if the
      // curtain is gone by then.
      engine::Ref<engine::GameObject> ref(curtain);
      engine::Tween::DOFade(group, 0.0f, 0.3f).OnComplete([ref] {
        if (engine::GameObject* c = ref.Get()) c->SetActive(false);
      });
    } else {
      curtain->SetActive(false);
    }
  }
  // Covers the 0.3 s fade, so the intro animations start with the curtain already out of the way.
  co_await engine::WaitForSeconds(1.0f);

  if (playerP1 != nullptr) playerP1->PlayAnimation(AnimationIndex::INTRO);
  if (npcP2 != nullptr) npcP2->PlayAnimation(AnimationIndex::INTRO);
  co_await engine::WaitForSeconds(1.2f);

  gui->ExcuteReadyFX();
  co_await engine::WaitForSeconds(1.0f);
  gui->ExcuteFightFX();
  // Shorter than the fight banner's 1.0 s, so the fighters are released about 0.2 s before the
  // banner disappears.
  co_await engine::WaitForSeconds(0.8f);

  gui->ActivePause(true);
  if (playerP1 != nullptr) playerP1->OnStartFight();
  if (npcP2 != nullptr) npcP2->OnStartFight();
  fightStarted_ = true;
}

// Fixes the result and starts the matching banner, which appears 2 s later. The camera work and
// the result screen belong to ActEndFight, which EndFight calls next.
void InGameManager::BattleEnd(bool isWin) {
  // The end of a fight runs once: a winner killed afterwards (a skill still in flight) does not
  // turn the result around.
  if (battleEnded_) return;
  battleEnded_ = true;
  playerWon_ = isWin;
  if (BattleTrace::Enabled()) {
    engine::Json record = BattleTrace::Record("battleEnd", "");
    record["isWin"] = isWin;
    BattleTrace::Emit(record);
  }
  InGameGUI* gui = InGameGUI::I();
  if (isWin) {
    gui->ExcuteWinFX();
  } else {
    gui->ExcuteLoseFX();
  }
}

namespace {
// One slot for the whole program, outside any manager instance, so an installed exit outlives a
// reload of the battle scene until it is replaced or set to null.
BattleExit*& BattleExitSlot() {
  static BattleExit* exit = nullptr;
  return exit;
}
}  // namespace

void InGameManager::SetBattleExit(BattleExit* exit) {
  BattleExitSlot() = exit;
}

BattleExit* InGameManager::battleExit() {
  return BattleExitSlot();
}

// The flag is set before the event, so listeners already see the battle as left, and they run
// before the exit takes over.
void InGameManager::ChangeScene() {
  battleLeft_ = true;
  onLeaveBattle.Invoke();
  if (BattleExit* exit = BattleExitSlot()) exit->LeaveBattle();
}

// An installed exit decides how to start again; without one, the current scene is loaded anew by
// its build index.
void InGameManager::Rematch() {
  if (BattleExit* exit = BattleExitSlot()) {
    exit->RematchBattle();
    return;
  }
  engine::SceneManager& scenes = engine::SceneManager::I();
  if (const engine::Scene* battle = gameObject()->scene()) scenes.LoadScene(battle->buildIndex());
}

// Only announces the change: whatever has to freeze or resume must listen to the event. The pause
// button is handled in RequestPause.
void InGameManager::PauseGame(bool isPause) {
  if (BattleTrace::Enabled()) {
    engine::Json record = BattleTrace::Record("pause", "");
    record["isPause"] = isPause;
    BattleTrace::Emit(record);
  }
  OnPauseGame().Invoke(isPause);
}

GameMode InGameManager::Mode() const {
  return GameManager::I()->gameMode;
}

bool InGameManager::UsedBoostItem() const {
  return GameManager::I()->isUsedBoostItem;
}

// Stored in GameManager, apart from playerWon_, which BattleEnd sets.
void InGameManager::RecordResult(bool isWin) {
  GameManager::I()->isWin = isWin;
}

// The bot's strength is picked by the AI level held in GameManager at the time of the call.
const BOTSetting& InGameManager::GetBotSettingData() const {
  return IngameGlobalSetting::I()->GetBotSettingData(GameManager::I()->enemyAILv);
}

const PushData& InGameManager::GetMoveData(PushType type) const {
  return IngameGlobalSetting::I()->GetMoveData(type);
}

// Both calls ignore repeats through their own flags, so a second death changes neither the result
// nor the running end sequence.
void InGameManager::EndFight(bool isWin) {
  BattleEnd(isWin);
  InGameGUI::I()->ActEndFight(isWin);
}

// Releases the wait loop in InGameGUI::EndFight. It must come after EndFight, because ActEndFight
// clears this flag when it starts.
void InGameManager::DefeatedOneLanded() {
  InGameGUI::I()->startShowDeadOne = true;
}

// The button is hidden while paused, which also makes CanPause false. Resuming asks for it back,
// but ActivePause refuses once the fight is over.
void InGameManager::RequestPause(bool isPause) {
  InGameGUI::I()->ActivePause(!isPause);
  PauseGame(isPause);
}

FighterPanel* InGameManager::PlayerPanel() {
  return InGameGUI::I()->p1Hub.Get();
}

FighterPanel* InGameManager::BotPanel() {
  return InGameGUI::I()->p2Hub.Get();
}

void InGameManager::ShakeCamera(bool strong) {
  if (camControl == nullptr) return;
  if (strong) {
    camControl->ShakeNormal();
  } else {
    camControl->ShakeShort();
  }
}

void InGameManager::ShowTarget(engine::Transform* newTarget, float rotation) {
  if (camControl != nullptr) camControl->ShowTarget(newTarget, rotation);
}

void InGameManager::ShowAll() {
  if (camControl != nullptr) camControl->ShowAll();
}

// Null when there is no HUD or its power bar handle is empty, so callers must check.
BeamPowerBar* InGameManager::PowerBar() {
  InGameGUI* gui = InGameGUI::Existing();
  return gui != nullptr ? gui->powerBar.Get() : nullptr;
}

// Acts through the bot's HP, while devEndFigher calls the loser's OnDead directly.
void InGameManager::SetEnemyDead() {
  if (npcP2 != nullptr) npcP2->SetHP(0);
}

// The argument names the winner, so true ends the bot and false ends the player.
void InGameManager::devEndFigher(bool isPlayerWin) {
  BaseCharacter* loser = isPlayerWin ? npcP2 : playerP1;
  if (loser != nullptr) loser->OnDead();
}
