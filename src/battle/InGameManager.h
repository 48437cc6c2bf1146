#pragma once
// The battle scene's manager: builds the fight (effect pool, battle settings, stage, camera
// controller, both fighters), plays the 4.5 s opening, releases the fighters and hands the end of
// the fight over to the HUD. It owns the battle-wide pause event.

#include <string>

#include "audio/BattleMute.h"
#include "battle/BattleExit.h"
#include "data/SingletonMono.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "fighters/BattleHost.h"

class BaseCharacter;
class CameraControl;
class CharacterInfo;
class MapInfo;
struct BlowReport;

class InGameManager : public SingletonMono<InGameManager>, public BattleHost, public BattleMute {
 public:
  // The battle-wide pause event (static: it belongs to the type, not to one manager).
  static engine::Event<bool>& OnPauseGame();

  MapInfo* currentMap = nullptr;
  BaseCharacter* playerP1 = nullptr;
  BaseCharacter* npcP2 = nullptr;
  CameraControl* camControl = nullptr;
  // The sound setting was off when the battle started.
  bool isMute = false;
  engine::Ref<engine::GameObject> DevMode;

  void CreatePlayer();
  void CreateNPC();
  // "CharacterInfo/" + configName, or null when there is no such resource.
  const CharacterInfo* LoadCharacterInfo(const std::string& configName) override;
  // The opening: Prepare, curtain, Intro, ready, fight, release (4.5 s).
  engine::Coroutine StartFight();
  void BattleEnd(bool isWin);
  void ChangeScene();
  // The same match again: the battle scene is loaded anew.
  void Rematch();
  void PauseGame(bool isPause);
  void SetEnemyDead();
  void devEndFigher(bool isPlayerWin);

  // ---- What the fighters ask of the battle (the match record, the battle settings, the HUD)
  GameMode Mode() const override;
  bool UsedBoostItem() const override;
  void RecordResult(bool isWin) override;
  const BOTSetting& GetBotSettingData() const override;
  const PushData& GetMoveData(PushType type) const override;
  // BattleEnd, then the HUD's end of the fight.
  void EndFight(bool isWin) override;
  void DefeatedOneLanded() override;
  // The pause button hides while paused; then PauseGame.
  void RequestPause(bool isPause) override;
  FighterPanel* PlayerPanel() override;
  FighterPanel* BotPanel() override;
  // The camera controller's strong (ShakeNormal) or light (ShakeShort) shake.
  void ShakeCamera(bool strong) override;
  void ShowTarget(engine::Transform* newTarget, float rotation) override;
  void ShowAll() override;
  // The HUD's power bar, or null when the HUD has none.
  BeamPowerBar* PowerBar() override;
  bool IsBattleMuted() const override { return isMute; }
  // Passes every blow to onBlow (the combo and training read-outs).
  void ReportBlow(const BlowReport& blow) override { onBlow.Invoke(blow); }
  engine::Event<const BlowReport&> onBlow;

  // True once both fighters have been released into the fight.
  bool fightStarted() const { return fightStarted_; }
  bool battleEnded() const { return battleEnded_; }
  // What BattleEnd was told: true when the bot died.
  bool playerWon() const { return playerWon_; }
  // Raised by ChangeScene: whoever runs the battle (the scene flow, the direct battle entry) leaves it.
  engine::Event<> onLeaveBattle;
  bool battleLeft() const { return battleLeft_; }
  // Installed by the scene flow (null removes it); not owned.
  static void SetBattleExit(BattleExit* exit);
  static BattleExit* battleExit();

 protected:
  void Start() override;

 private:
  engine::Coroutine BuildSequence();
  BaseCharacter* CreateFighter(bool isPlayer);
  bool fightStarted_ = false;
  bool battleEnded_ = false;
  bool playerWon_ = false;
  bool battleLeft_ = false;
};
