#pragma once
// What the normal and the hard hit reactions share: the hit and its push profile, the clock since
// the latest hit, the knock-back speed, recovery once the stun time has passed, and the draw order.
// The twins differ in the same way for both reactions: the player's fighter returns to draw order
// 2, the bot's to 1, and the bot drops its task when struck and forgets it on recovery.

#include "engine/core/Math.h"
#include "fighters/HitData.h"
#include "fighters/states/FighterState.h"

class PlayerControl;
class NpcControl;

// `direction` turned by `pushDirection` degrees, the bend mirrored (negated) for a fighter facing
// right; unturned when `pushDirection` is 0.
engine::Vector2 BendPushDirection(const engine::Vector2& direction, float pushDirection, bool facingRight);

class HitReactionStateBase : public SharedFighterState {
 public:
  // Idle once the stun is over (a dead fighter stays where its defeat put it).
  void CheckNextState() override;

  PushData movePushData;
  HitData hitData;
  float _runStateTime = 0;  // seconds since the latest hit
  float _hitSpeed = 0;      // current knock-back speed, world units per second

 protected:
  static constexpr std::size_t kEffectNameRoom = 64;  // longer than any effect path we ship
  // The copy of each hit's data reuses the effect name's room: a blow taken makes no heap trip.
  HitReactionStateBase(StateID id, BaseCharacter* fighter) : SharedFighterState(id, fighter) {
    hitData.hitFx.reserve(kEffectNameRoom);
  }

  // Takes the hit and its push profile from a HitSatetParam; false (both kept) without one.
  bool TakeHitData(const StateParamPtr& param);
  // The stun clock and the knock-back start again.
  void RestartPush();
  // Entered: drawn behind the opponent, then the twin's own reaction.
  void Struck();
  // Left: the twin's resting draw order.
  void Rest();

  virtual void OnStruck() {}
  virtual void OnRecover() {}
  virtual int RestingSortingOrder() const = 0;
};

// The bot's side of a hit reaction (defined with the bot's brain in reach).
void StopBotTask(NpcControl& bot);
void ForgetBotTask(NpcControl& bot);

template <typename Base>
class PlayerHitReaction : public FighterState<PlayerControl, Base> {
 protected:
  using FighterState<PlayerControl, Base>::FighterState;
  int RestingSortingOrder() const override { return 2; }
};

template <typename Base>
class NPCHitReaction : public FighterState<NpcControl, Base> {
 protected:
  using FighterState<NpcControl, Base>::FighterState;
  void OnStruck() override { StopBotTask(*this->_parent); }
  void OnRecover() override { ForgetBotTask(*this->_parent); }
  int RestingSortingOrder() const override { return 1; }
};
