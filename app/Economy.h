#pragma once
// `valdrome sim --economy`: how many fights the menu game takes to pay for the shop. A stand-in
// player (the sim's pilot) plays a fixed round of the modes from a fresh save, is paid what the
// reward screen pays for each win (no doubling videos, no currency offer), settles the tournament,
// challenge and boss progress the way a claimed or lost fight does, and buys the cheapest locked
// shop warrior whenever the balance allows, then fights with it. Prints one line per purchase and
// a table at the end.
//
// One round: the next challenge stage (while any is open), a tournament run (until the player is
// out or champion), two versus fights on NORMAL against an owned warrior, and every second round
// the current boss.

#include <cstdint>
#include <functional>

#include "flow/GameBoot.h"

// Plays fight number `fight` of `match` from the save record as it stands (its changes stay);
// true when the player won.
using EconomyFight = std::function<bool(const MatchOptions& match, int fight)>;

// Runs rounds until every shop warrior is bought or `maxFights` fights were played; `seed` picks
// the versus opponents and maps. Returns the exit code (0).
int RunEconomy(int maxFights, std::uint64_t seed, const EconomyFight& fight);
