#pragma once
// Stand-ins for what the fighters are handed: a battle host that writes down what the fighters ask
// of it, a HUD panel that keeps what it was last told, a brain that writes down the bot's decision
// points and a stage box. The fighter tests build fighters against these, with no battle or bot.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Behaviour.h"
#include "engine/resources/Resources.h"
#include "fighters/BattleHost.h"
#include "fighters/BattlePause.h"
#include "fighters/BeamPowerBar.h"
#include "fighters/BotHooks.h"
#include "fighters/CharacterInfo.h"
#include "fighters/FighterPanel.h"
#include "fighters/NpcControl.h"
#include "fighters/StageBounds.h"

namespace fighter_test {

// A HUD panel (a component: the fighter holds a weak handle to it).
class FakePanel : public engine::Behaviour, public FighterPanel {
 public:
  FakePanel() { SkipFrameCallbacks(); }
  std::string avatar;
  int hp = -1;
  int maxHp = -1;
  float ki = -1;
  void SetAvatar(const std::string& image) override { avatar = image; }
  void SetHp(int currentHp, int maxHp_) override {
    hp = currentHp;
    maxHp = maxHp_;
  }
  void SetKi(float ki_) override { ki = ki_; }
};

class FakeBattle : public BattleHost {
 public:
  // The match record.
  GameMode gameMode = GameMode::VERSUS;
  bool isUsedBoostItem = false;
  std::vector<bool> results;  // RecordResult, in order
  BOTSetting botSetting{};
  // Push profiles, looked up like the battle settings: the first of the type, else the first.
  std::vector<PushData> pushData;
  // The end of the fight and pause.
  std::vector<bool> endings;  // EndFight, in order
  std::function<void(bool)> onEndFight;
  bool startShowDeadOne = false;
  bool pauseShown = true;  // the pause button
  // The camera.
  int strongShakes = 0;
  engine::Transform* closeUp = nullptr;  // the close-up target, null when both are framed
  int showAlls = 0;
  int lightShakes = 0;
  FakePanel* playerPanel = nullptr;
  FakePanel* botPanel = nullptr;
  // The struggle's power bar the beams are handed (none unless a test sets one).
  BeamPowerBar* powerBar = nullptr;

  GameMode Mode() const override { return gameMode; }
  bool UsedBoostItem() const override { return isUsedBoostItem; }
  void RecordResult(bool isWin) override { results.push_back(isWin); }
  const BOTSetting& GetBotSettingData() const override { return botSetting; }
  const PushData& GetMoveData(PushType type) const override {
    static const PushData none{};
    for (const PushData& p : pushData) {
      if (p.pushType == type) return p;
    }
    return pushData.empty() ? none : pushData.front();
  }
  const CharacterInfo* LoadCharacterInfo(const std::string& configName) override {
    return engine::Resources::Load<CharacterInfo>(fmt::format("CharacterInfo/{}", configName));
  }
  void EndFight(bool isWin) override {
    endings.push_back(isWin);
    if (onEndFight) onEndFight(isWin);
  }
  void DefeatedOneLanded() override { startShowDeadOne = true; }
  // Raises the fight's pause event, as the battle does.
  void RequestPause(bool isPause) override {
    pauseShown = !isPause;
    BattlePauseEvent().Invoke(isPause);
  }
  FighterPanel* PlayerPanel() override { return playerPanel; }
  FighterPanel* BotPanel() override { return botPanel; }
  void ShakeCamera(bool strong) override { ++(strong ? strongShakes : lightShakes); }
  void ShowTarget(engine::Transform* newTarget, float /*rotation*/) override { closeUp = newTarget; }
  void ShowAll() override {
    closeUp = nullptr;
    ++showAlls;
  }
  BeamPowerBar* PowerBar() override { return powerBar; }
};

// A bot brain that decides nothing: it writes down each call (alerts apart), answers the direction
// and block length the test gives it, and where a decision ends an action it sends the fighter
// idle, as a fighter without a brain goes.
class FakeBrain : public engine::Behaviour, public BotHooks {
 public:
  FakeBrain() { SkipFrameCallbacks(); }
  struct ComboAsk {
    StateID next;
    bool isHitOp;
    bool isHitBlock;
  };
  std::vector<std::string> calls;
  std::vector<StateID> alerts;  // since the last ResetAlertData
  std::vector<ComboAsk> comboAsks;
  engine::Vector2 moveDirection{0, 0};
  float blockTime = 0;

  int Count(std::string_view call) const {
    int n = 0;
    for (const std::string& c : calls)
      n += c == call ? 1 : 0;
    return n;
  }

  NpcControl* fighter = nullptr;

  void InitData(NpcControl* parent) override {
    fighter = parent;
    calls.emplace_back("InitData");
  }
  void Alert(StateID stateID) override { alerts.push_back(stateID); }
  void ResetAlertData() override { alerts.clear(); }
  void EndCurrentTask() override {
    calls.emplace_back("EndCurrentTask");
    GoIdle();
  }
  void CompleteTask() override { calls.emplace_back("CompleteTask"); }
  void ForceStopTask() override { calls.emplace_back("ForceStopTask"); }
  void IdleStateThinking() override { calls.emplace_back("IdleStateThinking"); }
  void MoveStateThinking() override { calls.emplace_back("MoveStateThinking"); }
  engine::Vector2 MoveDirection() const override { return moveDirection; }
  void ChargeEnergyStateThinking(bool) override { calls.emplace_back("ChargeEnergyStateThinking"); }
  void BlockStateThinking() override { calls.emplace_back("BlockStateThinking"); }
  float BlockTime() const override { return blockTime; }
  void AtkComboThinking(StateID next, const AtkStateData&, bool isHitOp, bool isHitBlock) override {
    calls.emplace_back("AtkComboThinking");
    comboAsks.push_back({next, isHitOp, isHitBlock});
  }
  void EndAtkComboThinking(bool) override { calls.emplace_back("EndAtkComboThinking"); }
  void EndAtkStrongThinging() override {
    calls.emplace_back("EndAtkStrongThinging");
    GoIdle();
  }
  void DashAtkThinging() override { calls.emplace_back("DashAtkThinging"); }
  void NormalMoveThinging() override { calls.emplace_back("NormalMoveThinging"); }
  void EndSpecialSkillThinking() override { calls.emplace_back("EndSpecialSkillThinking"); }
  void EndUltimateSkillThinking() override { calls.emplace_back("EndUltimateSkillThinking"); }
  void EndPowerUpThinging() override { calls.emplace_back("EndPowerUpThinging"); }
  void EndTransformThinging() override { calls.emplace_back("EndTransformThinging"); }

 private:
  void GoIdle() {
    if (fighter != nullptr) fighter->ChangeState(StateID::IDLE_STATE);
  }
};

// The stage box (defaults: x -700..700, y 20..650).
class FakeStage : public engine::Behaviour, public StageBounds {
 public:
  FakeStage() { SkipFrameCallbacks(); }
  float left = -700;
  float right = 700;
  float top = 650;
  float bottom = 20;
  float MoveLeft() const override { return left; }
  float MoveRight() const override { return right; }
  float MoveTop() const override { return top; }
  float MoveBottom() const override { return bottom; }
};

}  // namespace fighter_test
