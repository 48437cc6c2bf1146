#pragma once
// Whoever sits at the player's controls when no person does: the autopilot at a skill, or one of
// the scripted players. Every pilot presses the battle controls through a programmable control
// source, once per frame before the engine ticks, and draws any random numbers from a generator of
// its own (never the game's stream), so a fight it plays replays exactly from its recorded input.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class ProgrammableSource;
}
class PlayerControl;

class Pilot {
 public:
  virtual ~Pilot() = default;
  // Drives the controls for this frame. `player` is null while there is no fighter.
  virtual void Drive(PlayerControl* player) = 0;
};

// Who plays, as named on the command line: a skill 0-4 or idle, masher, hover.
struct PilotChoice {
  enum class Kind { Autopilot, Idle, Masher, Hover };
  Kind kind = Kind::Autopilot;
  int skill = 2;  // the autopilot's skill

  // "0".."4" or the scripted player's name; ParsePilot reads it back.
  std::string name() const;
  bool operator==(const PilotChoice&) const = default;
};

// Reads "0".."4", "idle", "masher" or "hover"; nullopt for anything else.
std::optional<PilotChoice> ParsePilot(std::string_view text);
// What ParsePilot accepts, for messages.
inline constexpr const char* kPilotNames = "a skill 0-4, idle, masher or hover";

// Makes the pilot, pressing `source` (which must outlive it); its generator is seeded from the
// fight's seed.
std::unique_ptr<Pilot> MakePilot(const PilotChoice& choice, engine::ProgrammableSource& source,
                                 std::uint64_t fightSeed);
