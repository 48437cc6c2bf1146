#pragma once
// What a fighter asks of the battle it fights in. The battle hands itself to each fighter it builds
// (BaseCharacter::SetBattleHost) before setting it up; the battle outlives its fighters. A fighter
// that was handed none fights in NoBattle: nothing is shown, recorded or ended.

#include <string>

#include "data/SharedTypes.h"
#include "fighters/BOTSetting.h"
#include "fighters/HitData.h"

class CharacterInfo;
namespace engine {
class Transform;
}
class FighterPanel;
class BeamPowerBar;
struct BlowReport;

class BattleHost {
 public:
  virtual ~BattleHost() = default;

  // ---- The match record
  virtual GameMode Mode() const = 0;
  // The player took the pre-fight power-up.
  virtual bool UsedBoostItem() const = 0;
  // The winner has struck its pose: true when the player won.
  virtual void RecordResult(bool isWin) = 0;
  // The bot's tuning for this match's AI level.
  virtual const BOTSetting& GetBotSettingData() const = 0;

  // ---- Move data
  // The push profile of `type`.
  virtual const PushData& GetMoveData(PushType type) const = 0;
  // A form's data asset by its config name, or null.
  virtual const CharacterInfo* LoadCharacterInfo(const std::string& configName) = 0;

  // ---- The end of the fight and pause
  // A fighter died; isWin is true when it was the bot. Called once per death.
  virtual void EndFight(bool isWin) = 0;
  // The defeated fighter has landed, so the end of the fight can go on.
  virtual void DefeatedOneLanded() = 0;
  // Pauses or resumes the fight (and hides or shows the pause button).
  virtual void RequestPause(bool isPause) = 0;

  // ---- The HUD and the camera
  virtual FighterPanel* PlayerPanel() = 0;
  virtual FighterPanel* BotPanel() = 0;
  virtual void ShakeCamera(bool strong) = 0;
  // Close-up on one fighter's root (`rotation`: its body's tilt) / both fighters framed again.
  virtual void ShowTarget(engine::Transform* newTarget, float rotation) = 0;
  virtual void ShowAll() = 0;
  // The beam struggle's power bar. Null while the battle has none to hand out; beams then never
  // lock into a struggle.
  virtual BeamPowerBar* PowerBar() { return nullptr; }
  // A blow reached a fighter (the read-outs around the fight listen; the fight does not).
  virtual void ReportBlow(const BlowReport& /*blow*/) {}
};

// The host of a fighter that belongs to no battle.
class NoBattle final : public BattleHost {
 public:
  static NoBattle& I();

  GameMode Mode() const override { return GameMode::TOURNAMENT; }
  bool UsedBoostItem() const override { return false; }
  void RecordResult(bool) override {}
  const BOTSetting& GetBotSettingData() const override { return botSetting_; }
  const PushData& GetMoveData(PushType) const override { return pushData_; }
  const CharacterInfo* LoadCharacterInfo(const std::string&) override { return nullptr; }
  void EndFight(bool) override {}
  void DefeatedOneLanded() override {}
  void RequestPause(bool) override {}
  FighterPanel* PlayerPanel() override { return nullptr; }
  FighterPanel* BotPanel() override { return nullptr; }
  void ShakeCamera(bool) override {}
  void ShowTarget(engine::Transform*, float) override {}
  void ShowAll() override {}

 private:
  BOTSetting botSetting_{};
  PushData pushData_{};
};
