/*
 * Converts between a pilot's text name and a PilotChoice, and builds the pilot that a choice
 * describes. Scripted names come from one table used in both directions, while autopilot skills
 * are written as a digit.
 */
#include "bot/Pilot.h"

#include <array>
#include <utility>

#include "bot/Autopilot.h"
#include "bot/ScriptedPilots.h"
#include "engine/core/RandomGenerator.h"

namespace {
// A new scripted pilot needs an entry here, a larger array size and a case in MakePilot.
constexpr std::array<std::pair<std::string_view, PilotChoice::Kind>, 3> kScripted = {{
    {"idle", PilotChoice::Kind::Idle},
    {"masher", PilotChoice::Kind::Masher},
    {"hover", PilotChoice::Kind::Hover},
}};
// Keeps the pilots' sequences apart from the game's, which is seeded with the fight seed itself.
constexpr std::uint64_t kPilotSalt = 0x50494C4F54ull;
}  // namespace

std::string PilotChoice::name() const {
  if (kind == Kind::Autopilot) return std::to_string(skill);
  for (const auto& [text, k] : kScripted) {
    if (k == kind) return std::string(text);
  }
  return {};
}

std::optional<PilotChoice> ParsePilot(std::string_view text) {
  // The size check makes text[0] valid, and the lower bound keeps characters below '0' from
  // becoming negative skills. "3" gives 3, while "12" falls through to the names and ends as
  // nullopt.
  if (text.size() == 1 && text[0] >= '0' && text[0] - '0' <= Autopilot::kMaxSkill) {
    return PilotChoice{PilotChoice::Kind::Autopilot, text[0] - '0'};
  }
  for (const auto& [name, kind] : kScripted) {
    if (text == name) return PilotChoice{kind, 0};
  }
  return std::nullopt;
}

std::unique_ptr<Pilot> MakePilot(const PilotChoice& choice, engine::ProgrammableSource& source,
                                 std::uint64_t fightSeed) {
  const std::uint64_t seed = engine::RandomGenerator::Derive(fightSeed, kPilotSalt);
  switch (choice.kind) {
    case PilotChoice::Kind::Autopilot:
      return std::make_unique<Autopilot>(source, choice.skill, seed);
    case PilotChoice::Kind::Idle:
      return std::make_unique<IdlePilot>(source);
    case PilotChoice::Kind::Masher:
      return std::make_unique<MasherPilot>(source, seed);
    case PilotChoice::Kind::Hover:
      return std::make_unique<HoverPilot>(source);
  }
  return nullptr;
}
