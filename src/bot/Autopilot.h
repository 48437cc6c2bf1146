#pragma once
// A stand-in player for simulations and tests: it watches the player's fighter and its opponent
// and presses the battle controls through a programmable control source, exactly as a person at
// the keys would. It never calls states or fighter operations, so the fight runs through the
// same input path as a real one.
//
// Skill 0..4 sets how quickly it reacts, how often it blocks and counters incoming blows, how
// cleanly it lines up and strings combos, whether it chases knocked-down opponents with dash
// attacks and, from skill 2, how often it spends its KI (blasts, specials, ultimates, power-ups,
// transformations). Its random draws come from a generator of its own: the game's stream sees the same
// draws with or without it, so a fight it played replays exactly from the recorded input.

#include <cstdint>

#include "bot/Pilot.h"
#include "engine/core/Math.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"

class BaseCharacter;

class Autopilot : public Pilot {
 public:
  struct Skill {
    int reactionFrames;    // frames between noticing a threat and answering it
    int blockChance;       // percent: block an incoming melee attack in range
    int counterChance;     // percent of those answered with the counter stance instead
    int attackCadence;     // frames between attack presses while in a combo
    int dashAttackChance;  // percent: chase a reeling opponent with a dash attack
    int chargeBelowKi;     // charges at range when KI is below this (0 = never)
    int aimSlack;          // world units: how loosely it lines up before swinging
    int pauseChance;       // percent per decision: stands still a moment instead of pressing on
    int breatheFrames;     // frames it waits after its own attack string before swinging again
    int kiChance;          // percent per decision: a ki blast, special, ultimate or transformation
    int chargeUpTo;        // KI at which it stops charging (100: the full bar)
  };

  static constexpr int kMaxSkill = 4;
  // The table of the five skill levels.
  static const Skill& SkillFor(int level);

  // Where it likes to stand for a blow: this far in front of the opponent, level with it (world
  // units between the fighters' positions; the attack boxes reach about 79).
  static constexpr float kStrikeSpacing = 56.0f;
  // Distance between positions below which it treats an opponent's attack as a threat.
  static constexpr float kThreatRange = 170.0f;

  // `source` must outlive the autopilot; `seed` seeds its own generator.
  Autopilot(engine::ProgrammableSource& source, int level, std::uint64_t seed = 1);

  // Drives the controls for this frame; call once per frame before the engine ticks. Does
  // nothing (and lets go of everything) while there is no fighter or the fight is over.
  void Drive(PlayerControl* player) override;

  int level() const { return level_; }

 private:
  void LetGo();
  void Stick(float x, float y);
  // The stick as its steering towards the opponent sets it: a change holds for a few frames.
  void Steer(float x, float y);
  // Steers towards the striking spot next to `them`; true once lined up within reach.
  bool LineUp(const engine::Vector3& me, const engine::Vector3& them);
  bool Defend(PlayerControl& player, const BaseCharacter& op, float distance);
  // The ki buttons, when the bar allows and a roll says so; true when the press ends the frame's
  // decisions (a blast does not: it is fired on the way in).
  bool UseKi(const PlayerControl& player, float distance);
  static bool IsAttacking(const BaseCharacter& fighter);
  // Locked in a beam struggle: taps the screen to stop the power bar once it has watched it for a
  // while (it cannot see the bar, so the power it gets is a matter of luck). True while locked.
  bool TapInStruggle(const PlayerControl& player);
  int Roll();

  engine::ProgrammableSource& source_;
  engine::RandomGenerator random_;
  int level_;
  Skill skill_;
  int threatTimer_ = -1;  // frames until the answer to a seen threat; -1 = none seen
  bool answerBlock_ = false;
  int blockFrames_ = 0;  // frames the block button stays held at least
  int attackTimer_ = 0;  // frames until the next attack press
  int pauseFrames_ = 0;  // frames left standing still
  int decideTimer_ = 0;  // frames until the next pause roll
  int breathe_ = 0;      // frames left before the next swing after an attack string
  int kiTimer_ = 0;      // frames until the next ki decision
  float steerX_ = 0;     // the last steering
  float steerY_ = 0;
  int steerHold_ = 0;  // frames the last steering change still holds
  bool charging_ = false;
  int struggleFrames_ = -1;  // frames spent locked in the current struggle; -1 = none
  int struggleTapAt_ = 0;
};
