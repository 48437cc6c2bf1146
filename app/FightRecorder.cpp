/*
 * Tallies one fight from the battle's trace records. Begin clears the counters and installs a
 * sink; from then on each record goes through Take, which sorts it by event and credits it to a
 * side by fighter name. State records also feed the checks for stuck and flipping fighters, and
 * the stuck check relies on the time of the last hit. The sink holds a pointer to this object, so
 * End has to run before the recorder goes away.
 */
#include "FightRecorder.h"

#include <algorithm>

#include "fighters/BattleTrace.h"
#include "fighters/StateID.h"

namespace {

bool MayLast(int state) {
  return state == static_cast<int>(StateID::IDLE_STATE) || state == static_cast<int>(StateID::DEAD_STATE) ||
         state == static_cast<int>(StateID::WIN_STATE) || state == static_cast<int>(StateID::NULL_STATE);
}

}  // namespace

void FightRecorder::Begin(const std::string& traceFile) {
  player_ = {};
  bot_ = {};
  playerState_ = {};
  botState_ = {};
  lastHit_ = 0;
  stuck_ = 0;
  flipFlops_ = 0;
  landedAt_.clear();
  out_.close();
  // The stream is closed first because opening one that is still open fails. An empty name leaves
  // it closed, and Take then only counts.
  if (!traceFile.empty()) out_.open(traceFile, std::ios::trunc);
  BattleTrace::SetSink([this](const engine::Json& record) { Take(record); });
}

void FightRecorder::End(double end) {
  JudgeStuck(playerState_, end);
  JudgeStuck(botState_, end);
  BattleTrace::SetSink(nullptr);
  out_.close();
}

// Measures the gaps between landed hits, including the ones at both edges. With hits at 12 and 20
// in [10, 25] the gaps are 2, 8 and 5, so the result is 8; without hits it is the whole span.
double FightRecorder::LongestLull(double start, double end) const {
  double longest = 0;
  double previous = start;
  for (double t : landedAt_) {
    if (t < start) continue;
    longest = std::max(longest, t - previous);
    previous = t;
  }
  return std::max(longest, end - previous);
}

engine::Json FightRecorder::SkillsJson(const SideStats& side) {
  engine::Json out = engine::Json::object();
  for (const auto& [kind, count] : side.skills)
    out[kind] = {{"fired", count.fired}, {"struck", count.struck}};
  return out;
}

void FightRecorder::Take(const engine::Json& record) {
  if (out_.is_open()) out_ << record.dump() << '\n';
  const std::string event = record.value("event", "");
  const std::string fighter = record.value("fighter", "");
  if (event == "hit") {
    // Set whatever the result, so a blocked hit also keeps a fighter from counting as stuck.
    lastHit_ = record.value("time", 0.0);
    SideStats& side = SideOf(record.value("attacker", ""));
    const std::string result = record.value("result", "");
    if (result == "landed") {
      ++side.hitsLanded;
      landedAt_.push_back(lastHit_);
    }
    if (result == "blocked") ++side.hitsBlocked;
  } else if (event == "skill") {
    const std::string what = record.value("what", "");
    SkillCount& count = SideOf(fighter).skills[record.value("skill", "")];
    if (what == "launched" || what == "placed") ++count.fired;
    if (what == "struck") ++count.struck;
    if (what == "won") ++SideOf(fighter).strugglesWon;
  } else if (event == "state") {
    TakeState(record, SideOf(fighter), TrackedOf(fighter));
  }
}

void FightRecorder::TakeState(const engine::Json& record, SideStats& side, Tracked& tracked) {
  const int state = record.value("state", 0);
  const double now = record.value("time", 0.0);
  const long long frame = record.value("frame", 0LL);
  // A new state closes the previous one, so the old state is judged before its values are
  // overwritten.
  JudgeStuck(tracked, now);
  tracked.state = state;
  tracked.since = now;
  if (state == static_cast<int>(StateID::TRANSFORM_STATE)) ++side.transforms;
  if (state == static_cast<int>(StateID::POWER_UP_STATE)) ++side.powerUps;
  // X, Y, X, Y within three frames: the fighter is being sent back and forth.
  auto& recent = tracked.recent;
  recent.emplace_back(frame, state);
  if (recent.size() > 4) recent.erase(recent.begin());
  if (recent.size() == 4 && recent[0].second == recent[2].second && recent[1].second == recent[3].second &&
      recent[0].second != recent[1].second && recent[3].first - recent[0].first <= 3) {
    ++flipFlops_;
    // Starting over keeps one run of flips from being counted again at its next entry.
    recent.clear();
  }
}

void FightRecorder::JudgeStuck(const Tracked& tracked, double now) {
  if (tracked.state < 0 || MayLast(tracked.state)) return;
  // One hit on either side at or after the state's start excuses the whole stay.
  if (now - tracked.since > kStuckSeconds && lastHit_ < tracked.since) ++stuck_;
}
