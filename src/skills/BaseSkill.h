#pragma once
// Base of every skill object: a pausable object taken from the battle's effect pool "InGameEffect",
// launched by a fighter state, flying or growing on its own, finding what it touches, striking the
// touched fighter through OnGetHit and returning itself to the pool.
//
// Every skill's collider carries the tag "KI_MOVE" and sits on the one layer all skills share, so
// a skill's targetMask (that layer plus the owner's opponent mask) sees both other skills and the
// opponent's body. The virtual operations below the launch ones are how two skills meet: blast
// against blast, a technique breaking a beam, two beams locking into a struggle.

#include <string>
#include <string_view>
#include <vector>

#include "data/SharedTypes.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/pool/SpawnPool.h"
#include "fighters/BaseObject.h"
#include "fighters/HitData.h"
#include "fighters/LaunchedSkill.h"

class BaseCharacter;
namespace engine {
class BoxCollider2D;
class Transform;
}  // namespace engine

// How clashes treat a skill.
enum class KI_MOVE_TYPE : int { KI_BLAST = 0, KI_BEAM = 1, KI_BALL = 2 };

class BaseSkill : public BaseObject, public LaunchedSkill, public engine::PoolListener {
 public:
  static constexpr std::string_view KI_MOVE_TAG = "KI_MOVE";
  // The layer every skill object's collider sits on.
  static constexpr std::string_view SKILL_LAYER = "Skill";

  KI_MOVE_TYPE skillType = KI_MOVE_TYPE::KI_BLAST;
  // The skill has finished: it no longer moves or checks hits.
  bool endSkill = false;
  engine::LayerMaskBits targetMask = 0;
  engine::Ref<BaseCharacter> m_Owner;
  // The skill has been released.
  bool m_ActiveSkill = false;
  // Children (by name) whose sprites and particles take the owner's ki colour at launch.
  std::vector<std::string> tintParts;

  bool IsActivedSkill() const override { return m_ActiveSkill; }
  const BaseCharacter* SkillOwner() const override;

  // ---- Launch (the fighter states)
  // Owner, targetMask, pause flags, endSkill cleared, m_ActiveSkill; tints the tintParts.
  void InitSkill(BaseCharacter* owner_, bool isActive_) override;
  void OnActiveSkill(bool isActive_) override;
  // Base: nothing. The kinds end themselves and return to the pool.
  void GetDestroy() override {}

  // ---- The beam struggle
  virtual bool CanHitOppenent() { return false; }
  virtual void StartBeamFight(BaseSkill* /*opUltimateSkill*/, const engine::Vector3& /*fightPoint*/) {}
  virtual int GetSkillPower() { return 0; }
  virtual void SetPowerFightResult(bool /*isWin*/) {}
  virtual engine::Vector3 GetBeamEndPoint() { return {0, 0, 0}; }
  // A big blast or a special technique crashed into this beam / this ki ball.
  virtual void SpecialHitBeam() {}
  virtual void SpecialHitSpecial() {}

  // Ends this skill because `other` met it: traces "destroyed" naming the other kind, then
  // GetDestroy().
  void DestroyedBy(const BaseSkill& other);

  TEAM GetTeam() const;
  // The class name used in traces ("KiBlast", "EnergyBeam", ...).
  virtual std::string_view KindName() const = 0;

  // The skill behind a collider tagged "KI_MOVE", or null.
  static BaseSkill* SkillOf(const engine::BoxCollider2D* collider);
  // The fighter whose hit box `collider` is, or null.
  static BaseCharacter* FighterOf(const engine::BoxCollider2D* collider);

 protected:
  // The launch is over the moment the pool takes the instance back.
  void OnDespawned(engine::SpawnPool& pool) override;

  // The skill's facing direction: its transform's right axis (x, y; z 0).
  engine::Vector3 FacingDirection() const;
  // Turns the skill about z so that its right axis points along `direction` (kept when zero).
  void SetFacingDirection(const engine::Vector3& direction);
  // The owner's opponent's root position (the skill's own position when there is none).
  engine::Vector3 OpponentPosition() const;
  // The collider on the skill's own object (null when the template has none).
  engine::BoxCollider2D* OwnCollider() const;

  // Strikes `victim` with `hit` through OnGetHit and traces it.
  void Strike(BaseCharacter* victim, const HitData* hit, const engine::Vector3& hitPosition,
              const engine::Vector3& atkDirection);
  // Spawns a one-shot effect template from the pool at `position` (facing `direction` when given).
  engine::Transform* SpawnEffect(const std::string& prefab, const engine::Vector3& position,
                                 const engine::Vector3* direction = nullptr);
  // Returns this instance to the pool now / after `seconds` of game time. Safe to call twice.
  void ReturnToPool();
  void ReturnToPoolAfter(float seconds);
  // The owner's hit `index`, or null.
  const HitData* OwnerHit(HitDataIndexName index) const;

  // A "skill" trace record: {"skill": KindName(), "what": what}; `other` names the victim or the
  // skill it met, `hit` the hit dealt.
  void Trace(std::string_view what, std::string_view other = {}, const HitData* hit = nullptr) const;

 private:
  engine::SpawnPool* Pool() const;
  bool launched_ = false;
};
