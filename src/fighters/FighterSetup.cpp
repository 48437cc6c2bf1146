// Building a fighter from its template and its form's data asset.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "fighters/BaseCharacter.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/kit/AudioHandle.h"
#include "fighters/kit/CharacterOutline.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/kit/FighterLook.h"
#include "fighters/kit/GhostEffect.h"
#include "fighters/kit/GuardShield.h"

namespace {

// A missing part is logged but not fatal: the caller gets null, stores an empty reference and
// setup carries on.
template <typename T>
T* FindPart(engine::GameObject& fighter, const char* what) {
  T* part = fighter.GetComponentInChildren<T>(true);
  if (part == nullptr) engine::Log::Error("fighter '{}': the template has no {}", fighter.name(), what);
  return part;
}

}  // namespace

// The order matters. The form data is stored before MakeFighter, which reads the name, effects and
// sounds from it, and the states come last, when the parts they work on have been found. Null form
// data returns before any of the fighter's fields change.
void BaseCharacter::SetUpFighter(const CharacterInfo* _lvPowerInfo) {
  if (_lvPowerInfo == nullptr) {
    engine::Log::Error("fighter '{}': no form data to set up from", FighterName());
    return;
  }
  team = FighterTeam();
  levelPowerInfo = _lvPowerInfo;
  _trainingMode = Battle().Mode() == GameMode::TRANING;
  hub = engine::InterfaceRef<FighterPanel>(TakeHub(Battle()));
  MakeFighter();
  if (auto* look = GetComponent<FighterLook>()) look->Apply(*levelPowerInfo);
  MakeFSM();
}

void BaseCharacter::MakeFighter() {
  engine::GameObject& self = *gameObject();
  // Named first, so that errors about missing parts below carry the fighter's full name.
  self.SetName(std::string(NamePrefix()) + levelPowerInfo->fighterName);
  cacheTrans = engine::Ref<engine::Transform>(transform());
  engine::Transform* body = transform()->Find("BODY");
  if (body == nullptr) {
    // Mirroring the root instead keeps the fighter usable while the template is fixed.
    engine::Log::Error("fighter '{}': the template has no child 'BODY'", self.name());
    body = transform();
  }
  bodyTrans = engine::Ref<engine::Transform>(body);

  // A helper point under the body turns a local offset into a world position that follows the
  // facing. With the body mirrored and level, a local offset of (10, 5) lands 10 to the left and 5
  // up.
  engine::GameObject* point = engine::GameObject::Create("TmpTrans", body);
  point->transform()->SetLocalPosition({0, 0, 0});
  point->transform()->SetLocalScale({1, 1, 1});
  tmpTrans = engine::Ref<engine::Transform>(point->transform());

  FighterEffectSpam* spam = FindPart<FighterEffectSpam>(self, "FighterEffectSpam");
  effectSpam = engine::Ref<FighterEffectSpam>(spam);
  if (spam != nullptr) spam->InitFX(levelPowerInfo->effectData);
  AudioHandle* sounds = FindPart<AudioHandle>(self, "AudioHandle");
  audioHandle = engine::Ref<AudioHandle>(sounds);
  if (sounds != nullptr) sounds->InitAudio(levelPowerInfo->soundData);
  ghostEffect = engine::Ref<GhostEffect>(FindPart<GhostEffect>(self, "GhostEffect"));
  outlineEffect = engine::Ref<CharacterOutline>(FindPart<CharacterOutline>(self, "CharacterOutline"));
  // Optional: a fighter without one simply blocks unseen.
  GuardShield* shield = self.GetComponentInChildren<GuardShield>(true);
  guardShield = engine::Ref<GuardShield>(shield);
  if (shield != nullptr) shield->Prepare();
  animator = engine::Ref<engine::Animator>(FindPart<engine::Animator>(self, "Animator"));
  moveHandler = engine::Ref<FighterMoveController2D>(
      FindPart<FighterMoveController2D>(self, "FighterMoveController2D"));
  // Runs after the references above are assigned, so it can use the animator and the move handler.
  MakeController();
}

void BaseCharacter::MakeFSM() {
  // Emptied first so that no state from an earlier build stays in a slot that FillStateTable does
  // not fill. The table owns its states, so resetting a slot destroys the old one.
  for (auto& slot : allState)
    slot.reset();
  allState[static_cast<std::size_t>(StateID::NULL_STATE)] = std::make_unique<NullState>();
  FillStateTable();
  LoadLevelPower();
  // Looked up only after the table is filled, so the fighter starts in the NullState object made
  // above.
  currentState = GetState(StateID::NULL_STATE);
}

void BaseCharacter::LoadStateData() {
  for (auto& state : allState) {
    // Slots are indexed by StateID and may be empty for states this fighter does not have.
    if (state != nullptr) state->LoadConfigData();
  }
  FighterEffectSpam* spam = effectSpam.Get();
  if (spam == nullptr || levelPowerInfo == nullptr) return;
  for (const HitData& hit : levelPowerInfo->hitDataList) {
    // Registers the hit effects of the current form; hits without an effect name are skipped. It
    // runs once per hit entry, so hits sharing an effect pass the same name again.
    if (!hit.hitFx.empty()) spam->AddNewPrefab(hit.hitFx, 1, 10);
  }
}

void BaseCharacter::SetOutline() {
  // The colour is read from the form data, so SetUpFighter must have stored it before this is
  // called.
  if (CharacterOutline* outline = outlineEffect.Get()) outline->SetOutlineColor(levelPowerInfo->outlineColor);
}

// The name is relative to the Animator folder: "hero" loads "Animator/hero".
void BaseCharacter::ChangeAnimationController(const std::string& animatorController) {
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  // A missing controller (or a resource of another kind) leaves the fighter without one.
  a->SetRuntimeAnimatorController(
      engine::Resources::Load<engine::AnimatorController>("Animator/" + animatorController));
}
