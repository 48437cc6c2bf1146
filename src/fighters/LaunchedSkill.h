#pragma once
// A skill object as the fighter states see it. A skill state spawns the skill's template, places
// it, launches it (released at once or left waiting where it was placed), releases it later and
// removes the ones still waiting when the state ends early. The skill objects themselves live a
// layer above the fighters; a state finds this interface on the spawned instance.

class BaseCharacter;

class LaunchedSkill {
 public:
  // Starts the skill for `owner`; `isActive` false keeps it waiting until OnActiveSkill(true).
  virtual void InitSkill(BaseCharacter* owner, bool isActive) = 0;
  virtual void OnActiveSkill(bool isActive) = 0;
  // Ends the skill and returns it to the pool.
  virtual void GetDestroy() = 0;
  // The skill has been released.
  virtual bool IsActivedSkill() const = 0;
  // The fighter that launched it last. Pooled skills are reused, so a state that kept a skill
  // checks that it is still its own before ending it.
  virtual const BaseCharacter* SkillOwner() const = 0;

 protected:
  ~LaunchedSkill() = default;
};
