#include "RunDataFolder.h"

#include <unistd.h>

#include <system_error>

#include "engine/prefs/DataFolder.h"
#include "platform/sdl/app/SdlPrefFolder.h"

RunDataFolder::RunDataFolder(bool playersFolder, const std::string& dataDir) {
  if (playersFolder) {
    sdlbackend::ConfigureDataFolder(dataDir);
    return;
  }
  if (!dataDir.empty()) {
    engine::DataFolder::SetPath(dataDir);
    return;
  }
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "valdrome-run-XXXXXX").string();
  if (::mkdtemp(pattern.data()) != nullptr) scratch_ = pattern;
  // Never the player's folder: when no folder could be made, the first save reports the failure.
  engine::DataFolder::SetPath(pattern);
}

RunDataFolder::~RunDataFolder() {
  if (scratch_.empty()) return;
  engine::DataFolder::SetPath({});
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
}
