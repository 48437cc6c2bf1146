/*
 * Each public call builds one JSON record, stamped with the frame and time of the call, and hands
 * it to BattleTrace; show and hide share one private builder.
 */
#include "ui/UiTrace.h"

#include <string_view>

#include "engine/core/Time.h"
#include "fighters/BattleTrace.h"
#include "ui/UiEnumNames.h"

namespace ui_trace {
namespace {

engine::Json Record(std::string_view event) {
  engine::Json record = engine::Json::object();
  record["event"] = event;
  record["frame"] = engine::Time::frameCount();
  record["time"] = engine::Time::timeAsDouble();
  return record;
}

void Dialog(DialogIndex dialog, std::string_view what, std::size_t stack) {
  // Checked before Record, so with tracing off no JSON object is built and no name is looked up.
  if (!BattleTrace::Enabled()) return;
  engine::Json record = Record("dialog");
  record["dialog"] = EnumName(dialog);
  record["what"] = what;
  record["stack"] = stack;
  BattleTrace::Emit(record);
}

}  // namespace

void ViewSwitch(ViewIndex to, ViewIndex from, bool back) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = Record("view");
  record["view"] = EnumName(to);
  record["from"] = EnumName(from);
  record["back"] = back;
  BattleTrace::Emit(record);
}

// Uses the same event name as a switch; a reader tells the two apart by the "group" key.
void ViewGroupChange(ViewGroupIndex group) {
  if (!BattleTrace::Enabled()) return;
  engine::Json record = Record("view");
  record["group"] = EnumName(group);
  BattleTrace::Emit(record);
}

void DialogShown(DialogIndex dialog, std::size_t stack) {
  Dialog(dialog, "show", stack);
}

void DialogHidden(DialogIndex dialog, std::size_t stack) {
  Dialog(dialog, "hide", stack);
}

}  // namespace ui_trace
