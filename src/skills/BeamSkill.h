#pragma once
// What the two beam kinds share. A beam grows from its owner's hands along its start piece's x axis
// and is drawn from three sprite pieces: the muzzle at the origin, the body stretched between, the
// head at the tip. It strikes a fighter five times and then gives the final blow; it destroys the
// ki blasts it touches; and when it meets an opposing beam while both are aimed at a fighter the
// two lock into a struggle, decided by the player's tap on the HUD's power bar against the bot's
// random power. The winner pushes the loser back into its owner, who then takes the losing hit.
//
// The beam talks to its owner's current state (the ultimate state) through RefreshState with an
// UltimateSkillStateParam: begin (a struggle began), lost (shrunk back into the muzzle) and
// finished (final blow given or broken). The kinds tell their differences through the hooks below.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/physics2d/Shapes2D.h"
#include "engine/render/SpriteRenderer.h"
#include "skills/BaseSkill.h"

class BeamPowerBar;

class BeamSkill : public BaseSkill {
 public:
  BeamSkill();

  // ---- Template
  // Thickness of the hit box.
  float height = 0;
  engine::Ref<engine::SpriteRenderer> startPoint;
  engine::Ref<engine::SpriteRenderer> midPoint;
  engine::Ref<engine::SpriteRenderer> endPoint;
  // Growth speed, world units per second.
  float moveSpeed = 1;

  // ---- One launch
  float currentSpeed = 0;  // negative while retreating
  float currentDistance = 0;
  float midSprWidth = 0;
  float moveDirection = 1;  // the sign of the beam's own x scale
  engine::Ref<engine::BoxCollider2D> boxCollider2D;
  const HitData* hitNormal = nullptr;  // ULTIMATE_MOVE_1: each of the first strikes
  const HitData* hitData = nullptr;    // ULTIMATE_MOVE_0: the final blow
  double lastHitTime = 0;  // game seconds; double, so the spacing does not depend on how long the run is
  int hitTime = 0;
  bool isStartedPowerFight = false;
  bool isEndPowerFight = false;
  bool isWinPowerFight = false;
  bool isHittingKiBeam = false;
  engine::Ref<BaseSkill> opUltimateSkill;
  int skillPower = 0;

  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  bool CanHitOppenent() override;
  void GetDestroy() override;
  int GetSkillPower() override { return skillPower; }
  void SetPowerFightResult(bool isWin) override;
  engine::Vector3 GetBeamEndPoint() override;
  // Freezes the beam's animation too.
  void OnPauseGame(bool isPause) override;

  static constexpr int kNormalStrikes = 5;
  static constexpr float kStrikeSpacing = 0.15f;
  // The winner's push while the two beams still overlap; the loser retreats as fast.
  static constexpr float kPushSpeed = 200;
  // How far the tips are carried into each other at the meeting point.
  static constexpr float kMeetOverlap = 4;

 protected:
  void _Update() override;
  void OnDespawned(engine::SpawnPool& pool) override;

  // ---- What the kinds tell apart
  // First launch only: the sprite widths the drawing needs.
  virtual void ReadSpriteWidths() = 0;
  // The kind's own part of a launch; sets the start length.
  virtual void ResetForLaunch() = 0;
  // Length the body sprite covers at beam length d.
  virtual float BodyLength(float d) const = 0;
  // The per-frame work is stopped.
  virtual bool IsFrozen() const = 0;
  // Below this length a retreating beam has lost.
  virtual float RetreatLimit() const = 0;
  // While it touches another beam it strikes no fighter.
  virtual bool BeamsShieldFighters() const = 0;
  // Seconds after the last strike before the final blow (negative: at once).
  virtual float FinalBlowWait() const = 0;
  // Called once this beam has stopped for a struggle with `other` it found itself.
  virtual void MeetBeam(BaseSkill* other) = 0;
  // The power sequence begins / this beam's power is known.
  virtual void OnPowerDrawStarts() {}
  virtual void OnPowerDrawn() {}

  // World position of the muzzle, the unit direction the beam grows in, its z angle.
  engine::Vector3 StartPosition() const;
  engine::Vector3 Aim() const;
  float AimAngle() const;
  // Lays the pieces and the collider out for currentDistance.
  void Draw();
  // Stops, tells the owner's state and remembers the other beam.
  void LockInStruggle(BaseSkill* other);
  // The player's sequence when the owner is the player's fighter, else the bot's.
  void StartPowerSequence();
  // Stops a running power sequence and hides the bar it showed.
  void StopPowerSequence();
  // Sets endSkill and squashes the beam; the owner's state hears "finished" at the end.
  void EndBeam();
  void SquashThenFinish();
  void SendToOwnerState(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight);
  // The width in world units of a piece's sprite (0 without one).
  static float SpriteWidth(engine::SpriteRenderer* piece);

 private:
  void HitTest();
  // The box the beam covers from muzzle to tip.
  engine::OrientedBox2D BeamBox() const;
  // A strike on a fighter the beam touches at `contact`; true when the final blow ended the beam.
  bool StrikeFighter(BaseCharacter* victim, const engine::Vector3& contact);
  // The opposing beam left an undecided struggle (returned to the pool, or ending): this one wins.
  bool OpponentLeftStruggle() const;
  void ClaimAbandonedStruggle();
  BeamPowerBar* PowerBar() const;
  engine::Coroutine PlayerPower(BeamPowerBar* bar);
  engine::Coroutine BotPower();

  bool measured_ = false;
  float restScaleY_ = 1;
  // This beam's player sequence is showing the power bar.
  bool barShown_ = false;
  engine::CoroutineHandle powerSequence_;
  // Query scratch, so a frame's hit test does not allocate. The aim test has its own: it runs
  // while the hit test walks its list.
  std::vector<engine::BoxCollider2D*> hits_;
  std::vector<engine::BoxCollider2D*> aimHits_;
};
