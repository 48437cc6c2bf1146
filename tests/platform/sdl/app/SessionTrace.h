#pragma once
// Reading the trace a recorded session leaves, in a form two runs of it can be compared by.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace sdlbackend::testing {

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

inline std::vector<nlohmann::json> Records(const std::filesystem::path& trace) {
  std::vector<nlohmann::json> records;
  for (const std::string& line : Lines(ReadAll(trace)))
    records.push_back(nlohmann::json::parse(line));
  return records;
}

// The trace without the one field that reads the process's clock (how long the menu took to
// become interactive in real seconds): everything else follows from the input.
inline std::vector<std::string> Comparable(const std::vector<nlohmann::json>& records) {
  std::vector<std::string> lines;
  for (nlohmann::json record : records) {
    if (record.value("event", "") == "menu") record.erase("sinceStart");
    lines.push_back(record.dump());
  }
  return lines;
}

}  // namespace sdlbackend::testing
