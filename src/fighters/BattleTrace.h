#pragma once
// Observation hook for battle traces: the fighters report state entries and HP/KI changes as
// small JSON records. Nothing is built or sent unless a sink is installed. Main thread only.
//
// Records (all carry "event", "frame" and "time" in game seconds, and "fighter", the object name):
//   {"event": "state", "state": 12, "stateName": "ATTACK_COMBO_0_STATE"}
//   {"event": "hp", "hp": 830, "maxHp": 1000, "change": -40}
//   {"event": "ki", "ki": 55.5, "maxKi": 100, "change": 5.5}
//   {"event": "hit", "attacker": "Player_Ember", "victim": "NPC_Ember", "index": 1,
//    "indexName": "ATK_COMBO_1", "type": "NORMAL", "result": "landed", "damage": 4}
//      (one per blow reaching a fighter, before its effects; "fighter" is the attacker. "result":
//      landed (damage taken), blocked, countered, or dropped (nothing happened: a push move into an
//      attack, a hit the form lacks ("type" ""), a fallen victim). A counter's strike back is a
//      hit of its own, recorded right after the countered one.)
//   {"event": "dash", "from": [x, y], "to": [x, y], "direction": 6}   (the teleport; -1 = random)
//   {"event": "push", "result": "contact" | "timeout"}               (how a push move ended)
//   {"event": "skill", "skill": "KiBlast", "what": "struck", "other": "NPC_Vale",
//    "indexName": "NORMAL_MOVE"}   (a skill object; "fighter" is its owner. "what": launched, placed,
//      released, struck, destroyed, exploded, struggle, won, lost, broken, finished, returned;
//      "other" names the victim or the skill met, "indexName" the hit dealt.)
//   {"event": "struggle", "playerPower": 812, "botPower": 745, "winner": "Player_Ember"}
//      (a beam struggle decided; "fighter" is the player. The loser's owner then takes the
//      ULTIMATE_MOVE_LOSE hit, a "hit" record of its own.)
//   {"event": "battleEnd", "isWin": true}                            (a fighter died; true: the bot)
//   {"event": "endSequence", "step": "framedLoser", "isWin": true}   (the end of the fight on the
//      HUD, one per step: framedLoser, loserLanded, framedWinner, interstitial, resultView)
//   {"event": "pause", "isPause": true}

#include <functional>
#include <string_view>

#include "engine/resources/Json.h"

class BattleTrace {
 public:
  using Sink = std::function<void(const engine::Json&)>;

  // Installs `sink` (an empty function removes it).
  static void SetSink(Sink sink);
  static bool Enabled();
  // Sends `record` to the sink, if any.
  static void Emit(const engine::Json& record);
  // A record with "event", "frame", "time" and "fighter" filled in; callers add the rest.
  static engine::Json Record(std::string_view event, std::string_view fighter);

 private:
  static Sink& CurrentSink();
};
