/*
 * Keeps one process-wide sink in a function-local static and hands records to it. Emit with an
 * empty sink does nothing, while Record builds its JSON regardless, so callers ask Enabled first
 * to save that work.
 */
#include "fighters/BattleTrace.h"

#include "engine/core/Time.h"

BattleTrace::Sink& BattleTrace::CurrentSink() {
  static Sink sink;
  return sink;
}

void BattleTrace::SetSink(Sink sink) {
  CurrentSink() = std::move(sink);
}

bool BattleTrace::Enabled() {
  return static_cast<bool>(CurrentSink());
}

void BattleTrace::Emit(const engine::Json& record) {
  if (Sink& sink = CurrentSink()) sink(record);
}

engine::Json BattleTrace::Record(std::string_view event, std::string_view fighter) {
  engine::Json record = engine::Json::object();
  record["event"] = event;
  record["frame"] = engine::Time::frameCount();
  record["time"] = engine::Time::timeAsDouble();
  record["fighter"] = fighter;
  return record;
}
