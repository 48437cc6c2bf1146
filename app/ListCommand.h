#pragma once
// valdrome list warriors|maps|modes: the ids and names the match options take, one line each, from
// the content's tables (nothing is saved or read from the player's folder).
//   warriors   id, name, and the form it transforms into or the warrior it is a form of
//   maps       id, name
//   modes      the mode's number and the names --mode takes

#include <CLI/CLI.hpp>

#include <string>

struct ListOptions {
  std::string what;  // warriors, maps or modes
};

// Registers `list` on `app`. Returns the command.
CLI::App* AddListCommand(CLI::App& app, ListOptions& options);

// Prints the list; returns the exit status (1 with a message when the tables cannot be read).
int RunList(const ListOptions& options, const std::string& contentDir);
