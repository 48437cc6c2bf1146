#pragma once
// `valdrome balance`: every pairing of base forms (the warriors no form transforms into), each side
// flown by the autopilot at skill L against the bot at level L, both ways round. The fights run in
// `valdrome sim` child processes, several at once (the game is single-threaded and keeps its state
// in game-wide managers, so parallel fights need processes of their own). Prints the win-rate
// matrix, writes a heat map PNG and a JSON report.

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

struct BalanceOptions {
  int fights = 100;  // per pairing, split between the two sides
  int level = 2;     // the autopilot's skill and the bot's level
  std::uint64_t seed = 1;
  std::string out;   // heat map PNG, when set
  std::string json;  // report, when set
  std::string contentDir;
  int jobs = 0;  // child processes at once; 0 picks from the machine
};

// Registers `balance` and its options on `app`; returns the subcommand.
CLI::App* AddBalanceCommand(CLI::App& app, BalanceOptions& options);

// `program` is argv[0], used when the running binary cannot be found (the children run its `sim`). Returns
// the exit code.
int RunBalance(const BalanceOptions& options, const std::string& program);
