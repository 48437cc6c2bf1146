#pragma once
// The first line of an input recording (the format is described in Recording.h): what ran, with
// which seed and frame step, and the kit's names the frames use.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/ControlNames.h"
#include "flow/GameBoot.h"

inline constexpr int kRecordingVersion = 2;

struct RecordingHeader {
  int version = kRecordingVersion;  // as read; recordings are always written in kRecordingVersion
  std::uint64_t seed = 1;
  float dt = 1.0f / 60.0f;  // seconds per frame
  // The entry: the subcommand ("battle", or "run" for none), the first scene and the match.
  std::string command = "battle";
  std::string scene = "Battle";
  MatchOptions match;
  engine::ControlNames names;  // as listed in the header; the frames are indexed by them
};

// Reads a header line. On failure: nullopt, and `error` says what is wrong, naming the key
// (e.g. "entry.match.p1: 4294967297 is too large (at most 2147483647)").
std::optional<RecordingHeader> ParseRecordingHeader(const nlohmann::json& json, std::string& error);
// The header line as written (always kRecordingVersion).
std::string RecordingHeaderLine(const RecordingHeader& header);
