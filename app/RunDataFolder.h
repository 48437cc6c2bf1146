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

  // The throwaway folder (empty when the run keeps a lasting one).
  const std::filesystem::path& scratch() const { return scratch_; }

 private:
  std::filesystem::path scratch_;
};
