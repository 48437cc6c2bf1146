#pragma once
// Where a run keeps saves, settings and its caches (baked sheets, synthesised sounds): the folder
// --data-dir names; else the player's own folder for the windowed game, and for a shot, a headless
// run or a simulation a fresh folder of its own that goes away with the run, so they never read or
// change the player's save unless told to.

#include <filesystem>
#include <string>

class RunDataFolder {
 public:
  RunDataFolder(bool playersFolder, const std::string& dataDir);
  ~RunDataFolder();
  RunDataFolder(const RunDataFolder&) = delete;
  RunDataFolder& operator=(const RunDataFolder&) = delete;

 private:
  std::filesystem::path scratch_;  // the throwaway folder, removed at the end (empty: a lasting one)
};
