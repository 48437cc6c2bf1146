#pragma once
// Base of both fighters (PlayerControl, NpcControl): the fighter's numbers, its parts, its
// opponent and its state machine. Everything the two fighters share lives here once; the twins
// add only what differs (team, panel, name prefix, state classes, input versus bot, stat rules,
// death order, bot alerts).
//
// State machine: a table of MAX (30) state objects indexed by StateID, owned by the fighter for
// its whole life, a current state and a one-deep queue of a follow-up state. A dead fighter
// refuses every transition. Each unpaused frame the fighter runs its current state's ExcuseState,
// then the (possibly new) current state's CheckNextState.
//
// Parts are found on the fighter's own object tree when it is built and kept as weak handles;
// `levelPowerInfo` belongs to the resource cache.

#include <array>
#include <memory>
#include <string_view>

#include "audio/SoundIndex.h"
#include "data/SharedTypes.h"
#include "data/XorValue.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/LayerMask.h"
#include "fighters/BaseObject.h"
#include "fighters/BasicState.h"
#include "fighters/BattleHost.h"
#include "fighters/CharacterInfo.h"
#include "fighters/FighterPanel.h"
#include "fighters/HitData.h"
#include "fighters/HitOutcome.h"
#include "fighters/StateID.h"
#include "fighters/StateParam.h"

namespace engine {
class Animator;
}
class AudioHandle;
class CharacterOutline;
class FighterEffectSpam;
class FighterMoveController2D;
class GhostEffect;
class GuardShield;
struct ConfigWarriorPowerRecord;

class BaseCharacter : public BaseObject {
 public:
  BaseCharacter();
  ~BaseCharacter() override;

  TEAM team = TEAM::BLUE;
  engine::Ref<BaseCharacter> opponent;
  // Layers of the opponent's hit areas (set in the fighter template).
  engine::LayerMaskBits opMask = 0;
  engine::Ref<engine::Animator> animator;
  engine::Ref<AudioHandle> audioHandle;
  engine::Ref<FighterEffectSpam> effectSpam;
  engine::Ref<GhostEffect> ghostEffect;
  engine::Ref<CharacterOutline> outlineEffect;
  // The barrier shown while blocking; null when the template has none.
  engine::Ref<GuardShield> guardShield;
  engine::Ref<FighterMoveController2D> moveHandler;
  // The warrior's current form; replaced on transformation.
  const CharacterInfo* levelPowerInfo = nullptr;
  bool canPowerUp = false;
  bool canTransform = false;
  bool hasSpecialSkill = true;
  // Empty child of the body: turns body-relative offsets into world positions.
  engine::Ref<engine::Transform> tmpTrans;
  // The child "BODY": mirrored to face left or right, tilted towards the opponent in the air.
  engine::Ref<engine::Transform> bodyTrans;
  engine::Ref<engine::Transform> cacheTrans;  // the fighter's root
  bool isFacingRight = true;
  bool canBeDashAtk = false;
  bool canCounterAtk = false;
  bool _isDead = false;
  BasicState* currentState = nullptr;
  std::array<std::unique_ptr<BasicState>, kStateTableSize> allState;
  StateID queueState = StateID::NULL_STATE;
  StateParamPtr queueParam;
  bool _trainingMode = false;
  // The fighter's panel of the battle HUD (from the battle host at set-up).
  engine::InterfaceRef<FighterPanel> hub;
  XorInt maxHP;
  XorInt _hp;
  XorFloat maxKI;
  XorFloat _ki;
  engine::Vector2 _moveSpeed{0, 0};  // world units per second (horizontal, vertical)
  XorFloat damage_base;
  HitDataIndexName currentHitDataIndex = HitDataIndexName::NONE;

  // ---- Properties
  bool IsDead() const { return _isDead; }
  StateID currentStateID() const {
    return currentState != nullptr ? currentState->ID() : StateID::NULL_STATE;
  }
  bool IsTraining() const { return _trainingMode; }
  int HP() const { return _hp; }
  // Stores the value, raised to 0 when below; above 0 the panel shows "{HP}/{maxHP}" and the bar
  // HP / maxHP, at 0 the death handler runs (once: not again on a fallen fighter) and the panel is
  // left to it. During hit resolution the death handler is queued (HitFollowUps) and runs once
  // the blow has been applied.
  void SetHP(int value);
  float KI() const { return _ki; }
  // Stores the value, capped at maxKI (no lower cap); the panel shows "{KI as int}%".
  void SetKI(float value);
  bool IsMaxKi() const { return KI() >= static_cast<float>(maxKI); }
  engine::Vector2 MoveSpeed() const { return _moveSpeed; }

  // ---- The battle this fighter fights in
  // Handed by the battle before InitFighter; the battle outlives the fighter.
  void SetBattleHost(BattleHost* host) { battleHost_ = host; }
  // The handed battle, or NoBattle.
  BattleHost& Battle() const { return battleHost_ != nullptr ? *battleHost_ : NoBattle::I(); }

  // ---- Overridable operations
  virtual void InitFighter(const CharacterInfo* /*_lvPowerInfo*/) {}
  virtual void OnStartFight() {}
  // Plays the animation state `animHash` (an AnimationIndex value); a state already playing goes on.
  virtual void PlayAnimation(int animHash);
  virtual void PlaySound(SoundIndex sound);
  // A hit on this fighter (a counter's strike back, a skill): decides the victim's side once
  // (DecideHit), traces it, applies it, then runs what it queued (a strike back, a death).
  void OnGetHit(const HitData* hitData, const engine::Vector3& hitPosition,
                const engine::Vector3& atkDirection);
  // An attack box of this fighter touched the opponent at `position`: decides the blow once
  // (DecideBlow), applies the attacker's side, traces it, applies the victim's side, then runs
  // what it queued.
  void HitOpponent(const engine::Vector3& position);
  // Base: marks the fighter dead and empties its HP display ("0/{maxHP}", empty bar).
  virtual void OnDead();
  virtual void OnWin() {}
  // The opponent has just entered `stateID`.
  virtual void AlertBOT(StateID /*stateID*/) {}
  // A pause broadcast: freezes or releases the animation and every sound, then the base flag.
  void OnPauseGame(bool isPause) override;

  // ---- Hit data (called from attack animations)
  void SetHitDataIndex(HitDataIndexName index) { currentHitDataIndex = index; }
  // Then tells the current state (RefreshState with no parameter).
  void SetHitDataAndRefresh(HitDataIndexName index);
  // The same for animation events, which carry the key's number.
  void SetHitDataIndex(int index) { SetHitDataIndex(static_cast<HitDataIndexName>(index)); }
  void SetHitDataAndRefresh(int index) { SetHitDataAndRefresh(static_cast<HitDataIndexName>(index)); }
  // The first hit of the form with `index`, or null.
  const HitData* GetHitData(HitDataIndexName index) const;

  // Freezes (true) or releases the rest of the battle around this fighter: while frozen, pause
  // broadcasts do not reach it and the pause button is hidden.
  void PauseGame(bool isPause);

  // ---- State machine
  // The table entry, or null (empty slot or an id outside the table).
  BasicState* GetState(StateID stateId) const;
  bool CanEnterState(StateID stateId) const;
  // Exits the current state and enters `changeState` with `param`, then tells the opponent.
  // Ignored when the fighter is dead or the slot is empty. Re-entering the current state exits
  // and enters it again. Does not ask CanEnterState.
  void ChangeState(StateID changeState, StateParamPtr param = nullptr);
  // Enters the queued state with the queued parameter and empties the queue (nothing, and the
  // queue stays, when dead or when the queued slot is empty).
  void ChangeQueueState();
  void ClearQueueState();

  // ---- Stats
  // The form's start stats (the twins apply their own rules).
  virtual void LoadLevelPower() {}
  // The power-up: the next power row, half KI, damage taken so far carried over, the outline on.
  void PowerUpLevel();
  // The transformation into the form's transformLevel warrior: new form, its power row, KI kept.
  void TransformPower();

  // ---- Facing (bodyTrans carries the mirror and the tilt)
  // Faces the opponent; tilts towards it only in the air.
  void UpdateFacingEnemy();
  // Faces and tilts towards the opponent, on the ground too.
  void ForceFacingEnemy();
  // Removes the tilt; the mirror stays.
  void StopFacingEnemy();
  // Aims the active attack box: faces the opponent and tilts the body so that moving along the
  // returned unit direction carries the box's centre through the centre of the opponent's body.
  // The box sits well off the line between the two positions (a fist is chest-high), so aiming
  // the positions at each other would carry it past the body. Closer than the box's reach it
  // points the box at the body and returns the way back until the box sits on it. With no active
  // box it faces as UpdateFacingEnemy does and returns GetAtkDirection.
  engine::Vector3 AimAttackBox();

  // ---- Queries (world positions of the two roots)
  // World position of a body-relative offset (follows the mirror and the tilt).
  engine::Vector3 CalculatorSpawnPosition(const engine::Vector3& offset);
  // On the ground the root's right axis (negated when facing left); in the air GetOpDirection.
  engine::Vector3 GetAtkDirection() const;
  // Unit vector from this fighter to the opponent ((0, 0, 0) when they stand on the same spot).
  engine::Vector3 GetOpDirection() const;
  // The opponent's y minus this fighter's y (negative when the opponent is below).
  float GetOpHight() const;

  // KI for a landed attack: KI + the form's kiHitRecover, through SetKI.
  void RecoveryKI();

  // ---- Look and feel shared by the states (each does nothing when the part is missing)
  // The after-image trail in the form's ghostColor / off.
  void RunGhostTrail();
  void StopGhostTrail();
  // Draw order of the whole puppet (0 behind the opponent while struck).
  void SetSortingOrder(int order);
  // The battle camera's light or strong shake.
  void ShakeCamera(bool strong) const;
  // The battle camera close on this fighter (its root, with the body's tilt).
  void ShowCloseUp() const;

 protected:
  // ---- What the twins tell the shared set-up
  virtual TEAM FighterTeam() const = 0;
  // The fighter's panel among the battle's.
  virtual FighterPanel* TakeHub(BattleHost& battle) const = 0;
  virtual std::string_view NamePrefix() const = 0;
  // Makes the input reader or sets up the bot.
  virtual void MakeController() = 0;
  // Fills allState (slot NULL_STATE already holds the NullState).
  virtual void FillStateTable() = 0;
  // Whether the boost bonus (+0.5 damage, +50 speeds) applies to this fighter's stats.
  virtual bool BoostInUse() const { return false; }
  // Whether a form's transformation is available to this fighter.
  virtual bool TransformAvailable(const CharacterInfo& form) const = 0;
  // Called after a transformation has loaded the new form and its canTransform.
  virtual void OnFormChanged() {}
  // Whether the move speed follows the new form on a transformation.
  virtual bool MoveSpeedFollowsForm() const { return true; }

  // ---- Shared pieces of the twins' operations
  // team, form, training flag, panel, then MakeFighter and MakeFSM.
  void SetUpFighter(const CharacterInfo* _lvPowerInfo);
  void MakeFighter();
  void MakeFSM();
  // LoadConfigData on every state, then registers the form's hit effects with the effect pool.
  void LoadStateData();
  void SetOutline();
  // Loads "Animator/" + name as the animator's controller (none when missing).
  void ChangeAnimationController(const std::string& animatorController);
  // Runs the current state's per-frame work and transition check, then keeps a resting fighter
  // out of the opponent's body.
  void RunCurrentState();
  // The power row `id`, or null (logged, naming the form's file).
  const ConfigWarriorPowerRecord* PowerRow(int id) const;
  // damage_base and the move speed from `row`, with the boost bonus when in use.
  void ApplyDamageAndSpeed(const ConfigWarriorPowerRecord& row, bool withSpeed);
  // The death steps after the battle was told: DEAD_STATE, the base OnDead, the body stops living.
  void FinishDeath();
  // The fighter's name for messages.
  std::string_view FighterName() const;

 private:
  BattleHost* battleHost_ = nullptr;
  void FaceOpponent(bool alwaysTilt);
  // A fighter that stands, flies, blocks or charges inside the opponent's body slides out
  // sideways, so the two never come to rest drawn inside each other.
  void KeepApart();
  // The attacker's side of a decided blow: news for its state, effects and sounds.
  void ShowBlow(const HitOutcome& outcome, const engine::Vector3& position);
  // The victim's side of a decided hit: the trace, the branch of the hit type, the shake.
  void TakeHit(const HitOutcome& outcome, const engine::Vector3& hitPosition,
               const engine::Vector3& atkDirection);
  // The three branches by hit type, the reaction state and the damage of a hit.
  void OnGetNormalHit(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam,
                      const engine::Vector3& position);
  void OnGetHardHit(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam,
                    const engine::Vector3& position);
  void OnGetBrokenHit(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam,
                      const engine::Vector3& position);
  void EnterReaction(const HitOutcome& outcome, const std::shared_ptr<HitSatetParam>& hitParam);
  void OnGetDame(const HitOutcome& outcome);
  void EnterState(BasicState* next, StateID id, const StateParamPtr& param);
};
