// The hit rules shared by both fighters: the attacker's side (HitOpponent), the victim's side
// (OnGetHit and its three branches) and the damage of a hit.
#include "fighters/BaseCharacter.h"

void BaseCharacter::HitOpponent(const engine::Vector3& /*position*/) {}

void BaseCharacter::OnGetHit(const HitData* /*hitData*/, const engine::Vector3& /*hitPosition*/,
                             const engine::Vector3& /*atkDirection*/) {}

void BaseCharacter::OnGetNormalHit(const std::shared_ptr<HitSatetParam>& /*hitParam*/,
                                   const engine::Vector3& /*position*/) {}
void BaseCharacter::OnGetHardHit(const std::shared_ptr<HitSatetParam>& /*hitParam*/,
                                 const engine::Vector3& /*position*/) {}
void BaseCharacter::OnGetBrokenHit(const std::shared_ptr<HitSatetParam>& /*hitParam*/,
                                   const engine::Vector3& /*position*/) {}
void BaseCharacter::OnGetDame(HitDamageType /*damageType*/) {}
