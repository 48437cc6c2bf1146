#pragma once
// Shared set-up of the beam tests: the test beam sheet (muzzle 20, body 10, head 30 units wide),
// both fighters held in an ultimate state that keeps the beams' messages, a power bar the test
// taps, and launches of the test beams from either fighter's hands. The fighters stand at x -100
// and 100; the hands are 40 units in front of them at the height of the body boxes' middle.

#include <string>
#include <vector>

#include "SkillTestKit.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BeamPowerBar.h"
#include "skills/EnergyBeam.h"
#include "skills/QelvarGun.h"

namespace skill_test {

// One message from a beam to its owner's ultimate state, and the frame it came in.
struct BeamMessage {
  bool isEndSkill;
  bool isHitSuperSkill;
  bool isLosehitFight;
  std::int64_t frame;
};

// The three messages a beam sends (end, hit super skill, lose).
inline constexpr bool kBegin[3] = {false, true, false};
inline constexpr bool kLost[3] = {true, true, true};
inline constexpr bool kFinished[3] = {true, false, false};

class UltimateProbe : public fighter_test::ProbeState {
 public:
  UltimateProbe() : ProbeState(StateID::ULTIMATE_KI_SKILL_STATE, nullptr) {}
  std::vector<BeamMessage> messages;

  void RefreshState(const StateParamPtr& param) override {
    ProbeState::RefreshState(param);
    if (const auto* beam = dynamic_cast<const UltimateSkillStateParam*>(param.get()))
      messages.push_back(
          {beam->isEndSkill, beam->isHitSuperSkill, beam->isLosehitFight, engine::Time::frameCount()});
  }
  // The messages of one kind (kBegin, kLost, kFinished).
  std::vector<BeamMessage> Of(const bool (&kind)[3]) const {
    std::vector<BeamMessage> out;
    for (const BeamMessage& m : messages) {
      if (m.isEndSkill == kind[0] && m.isHitSuperSkill == kind[1] && m.isLosehitFight == kind[2])
        out.push_back(m);
    }
    return out;
  }
};

// The HUD's power bar, tapped by the test.
class ScriptedPowerBar : public BeamPowerBar {
 public:
  bool shown = false;
  int activations = 0;
  bool done = false;
  int power = 0;
  std::string score;
  std::string result;

  void Tap(int power_) {
    power = power_;
    done = true;
  }
  void ActivePowerBar() override {
    shown = true;
    ++activations;
  }
  bool IsDone() const override { return done; }
  int GetPower() const override { return power; }
  void SetResult(const std::string& score_, const std::string& result_) override {
    score = score_;
    result = result_;
  }
  void DisablePowerBar() override { shown = false; }
};

class BeamTest : public SkillTest {
 protected:
  static constexpr float kMuzzle = 20;
  static constexpr float kBody = 10;
  static constexpr float kHead = 30;
  static constexpr float kHandsY = 94;
  static constexpr float kMoveSpeed = 640;  // both test templates
  static constexpr float kQelvarStart = 40;
  static constexpr float kQelvarPadding = 25;

  void SetUp() override {
    SkillTest::SetUp();
    engine::RegisterEngineComponents();
    engine::SpriteLibrary::I().Clear();
    for (const auto& [name, width] : {std::pair{"start", kMuzzle}, {"mid", kBody}, {"end", kHead}}) {
      engine::Sprite sprite;
      sprite.name = name;
      sprite.pixelSize = {width * 2, 48};
      sprite.pixelsPerUnit = 2;
      engine::SpriteLibrary::I().Add("Skills/test_beam", sprite);
    }
    playerUltimate = HoldInUltimate(player);
    botUltimate = HoldInUltimate(bot);
  }
  void TearDown() override {
    battle.powerBar = nullptr;
    engine::SpriteLibrary::I().Clear();
    SkillTest::TearDown();
  }

  // Between the cases of a table: every skill and effect back in the pool, the fighters at their
  // places and in their ultimate state again, a fresh bar, no messages, an empty trace.
  void Reset() {
    pool->DespawnAll();
    player->transform()->SetPosition({-100, 50, 0});
    bot->transform()->SetPosition({100, 50, 0});
    player->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    bot->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    playerUltimate->messages.clear();
    botUltimate->messages.clear();
    bar = ScriptedPowerBar{};
    trace.clear();
  }

  UltimateProbe* HoldInUltimate(BaseCharacter* fighter) {
    auto probe = std::make_unique<UltimateProbe>();
    UltimateProbe* raw = probe.get();
    fighter->allState[static_cast<std::size_t>(StateID::ULTIMATE_KI_SKILL_STATE)] = std::move(probe);
    fighter->ChangeState(StateID::ULTIMATE_KI_SKILL_STATE);
    return raw;
  }

  static std::string PrefabOf(const EnergyBeam*) { return "Skills/TestEnergyBeam"; }
  static std::string PrefabOf(const QelvarGun*) { return "Skills/TestQelvarGun"; }

  // A beam from the player's hands (x -60) / the bot's (x 60), aimed along `direction`.
  template <typename Beam>
  Beam* PlayerBeam(const engine::Vector3& direction = {1, 0, 0}, float handsY = kHandsY) {
    return Launch<Beam>(PrefabOf(static_cast<Beam*>(nullptr)), player, {-60, handsY, 0}, direction);
  }
  template <typename Beam>
  Beam* BotBeam(const engine::Vector3& direction = {-1, 0, 0}, float handsY = kHandsY) {
    return Launch<Beam>(PrefabOf(static_cast<Beam*>(nullptr)), bot, {60, handsY, 0}, direction);
  }

  // Ticks exact frames until `done` holds (at most `limit` frames); false when it never did.
  template <typename Done>
  bool TickUntil(Done done, int limit = 2000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      TickExact();
    }
    return done();
  }

  ScriptedPowerBar bar;
  UltimateProbe* playerUltimate = nullptr;
  UltimateProbe* botUltimate = nullptr;
};

}  // namespace skill_test
