#pragma once
// Input recordings of `valdrome battle`: the seed, the match, the frame step and the control kit's
// combined frame for every frame, so a fight can be run again exactly.
//
// File format: UTF-8 JSON, one value per line.
//   line 1  the header:
//           {"recording": "valdrome-input", "version": 1, "seed": 7, "dt": 0.016666668,
//            "match": {"p1": 1, "p2": 2, "map": 1, "mode": "VERSUS", "ai": 1},
//            "axes": ["Horizontal", "Vertical"], "buttons": ["ATK", "KI", ...]}
//           `axes` and `buttons` are the kit's names when the recording was made.
//   line 2… one frame each, in order, as ControlFrame::ToJson writes it: only what is non-zero, e.g.
//           {"axes": {"Horizontal": -1}, "held": ["BLOCK"], "down": ["ATK"]}; an idle frame is {}.
//
// Only the control kit is recorded: pointer clicks on other widgets (the pause button) are not.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/ControlFrame.h"
#include "engine/input/ControlNames.h"
#include "engine/input/ReplaySource.h"
#include "engine/input/TouchControls.h"
#include "flow/GameBoot.h"

struct RecordingHeader {
  std::uint64_t seed = 1;
  float dt = 1.0f / 60.0f;  // seconds per frame
  MatchOptions match;
  engine::ControlNames names;  // as listed in the header; the frames are indexed by them
};

struct Recording {
  RecordingHeader header;
  std::vector<engine::ControlFrame> frames;  // sized for header.names, oldest first
};

// Reads a recording. On failure: nullopt, and `error` is one line naming the file, the line number
// when it is about one line, and what is wrong.
std::optional<Recording> ReadRecording(const std::filesystem::path& file, std::string& error);

// Writes a recording line by line while the fight runs. Owns the file.
class RecordingWriter {
 public:
  // Creates (or truncates) `file` and writes the header; false with `error` set when it cannot.
  bool Open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error);
  // Appends one frame, named with `names` (the kit's names).
  void Write(const engine::ControlFrame& frame, const engine::ControlNames& names);
  // Flushes and closes; false with `error` set when some write failed (e.g. the disk is full).
  bool Close(std::string& error);
  std::size_t frames() const { return frames_; }
  bool isOpen() const { return out_.is_open(); }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  std::size_t frames_ = 0;
};

// Hooks recording and replay into a running engine, after the platform has attached its input (the
// order of the input-step subscribers matters: the kit must be updated before it is recorded).
// Lives shorter than the engine.
class InputTape {
 public:
  InputTape() = default;
  InputTape(const InputTape&) = delete;
  InputTape& operator=(const InputTape&) = delete;
  ~InputTape();

  // From the next frame on, the fight reads only `recording`'s frames: a kit of the tape's own, fed
  // by them alone, is published as the current kit, so live keys and touches cannot disturb it.
  // The kit has the recording's names, then any of the game's it lacks (they read idle).
  void Play(engine::Engine& engine, Recording recording);
  // From the next frame on, writes the current kit's frame into `file` after every input step.
  // False with `error` set when the file cannot be created.
  bool Record(engine::Engine& engine, const std::filesystem::path& file, const RecordingHeader& header,
              std::string& error);
  // Closes the recording; false with `error` set when it could not be written completely.
  bool Finish(std::string& error);

  bool replaying() const { return replay_ != nullptr; }
  bool recording() const { return writer_.isOpen(); }
  // Every recorded frame has been played (false when not replaying).
  bool replayFinished() const;
  std::size_t framesPlayed() const;
  std::size_t replayLength() const;
  std::size_t framesRecorded() const { return writer_.frames(); }

 private:
  void Subscribe(engine::Engine& engine);
  void OnInputStep();

  engine::Engine* engine_ = nullptr;
  engine::SubscriptionId subscription_ = 0;
  engine::TouchControls replayKit_;
  const engine::ReplaySource* replay_ = nullptr;  // owned by replayKit_
  RecordingWriter writer_;
};
