#pragma once
// One blow, decided once from both fighters as they stand, before any of it is applied: what the
// attacker's side shows and what the victim takes. Hit resolution applies the record to both
// sides and traces it ("hit" records carry its index, type, result and damage).
//
// A counter's strike back and a fatal blow's death are not run inside the resolution that raised
// them: they wait in HitFollowUps and run as soon as that resolution has returned, before the
// outermost call (HitOpponent, OnGetHit, SetHP) returns, so they stay in the blow's frame.

#include <functional>
#include <string_view>

#include "fighters/FollowUpStep.h"
#include "fighters/HitData.h"
#include "fighters/StateID.h"

class BaseCharacter;

enum class HitResult { DROPPED, BLOCKED, COUNTERED, LANDED };

// The "result" name of the trace: "dropped", "blocked", "countered", "landed".
std::string_view HitResultName(HitResult result);

struct HitOutcome {
  HitDataIndexName index = HitDataIndexName::NONE;
  const HitData* hit = nullptr;  // null: the attacker's form lacks the index

  // ---- The attacker's side (blows from an attack box; a strike from elsewhere shows nothing)
  // The victim's side is not reached at all (a push move into an attack, a hit the form lacks).
  bool stopsAtAttacker = false;
  bool lacksHit = false;  // stopped because the form lacks the index (an error)
  // The attacker's news: LANDED or BLOCKED (below); COUNTERED or DROPPED: none. The effect and
  // sound follow the victim's result where it blocked or took the blow (the block spark and
  // HIT_3, or the hit's effect and sound), else this.
  HitResult attackerSees = HitResult::DROPPED;
  bool attackNews = false;    // the attacker's state hears AtkStateParam(landed, blocked)
  bool runInReached = false;  // the strong attack's run-in hears that it reached

  // ---- The victim's side
  HitResult result = HitResult::DROPPED;
  int damage = 0;      // HP the victim loses (0 in training)
  bool hurts = false;  // the HP is set, even for a loss of 0 (not in training)
  bool fatal = false;  // the damage takes the last HP: the death handler follows, no reaction
  StateID reaction = StateID::NULL_STATE;  // the hit state the victim enters; NULL_STATE: none
  bool refreshReaction = false;            // already in it: the state is refreshed, not re-entered
  const HitData* strikeBack = nullptr;     // a countered blow: the victim's COUNTER hit
  bool counterSpark = false;               // a countered normal hit shows the counter's effect
  bool shake = false;                      // the camera's light shake
};

// The victim's side of `hit` landing on `victim` (struck by its opponent); changes nothing.
HitOutcome DecideHit(const BaseCharacter& victim, const HitData& hit);
// Both sides of the blow `attacker`'s attack box delivers now (its current hit index) to its
// opponent; changes nothing. The attacker must have an opponent.
HitOutcome DecideBlow(const BaseCharacter& attacker);

class HitFollowUps {
 public:
  using Step = FollowUpStep;

  // Runs `step`, then what it queued, and what those queued in turn, before returning. Called
  // inside a running step, `step` runs at once as a part of it.
  static void Run(const Step& step);
  // Queues `step` to run when the running step has returned, after what that step queued before
  // and before anything queued earlier (so the order is the one of a nested call). With no step
  // running, runs it at once.
  static void Defer(Step step);
  // The running step's number in the current run of Run, counting from 1 (the step Run was
  // given); 0 outside hit resolution.
  static int CurrentStep();
};
