#pragma once
// Writes an input recording line by line while the run goes on, flushing at least once a second so
// a killed run loses no more than about the last second. Owns the file.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RecordingHeader.h"
#include "engine/input/ControlFrame.h"
#include "engine/input/ControlNames.h"
#include "engine/input/InputEvent.h"

class RecordingWriter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr Clock::duration kFlushEvery = std::chrono::seconds(1);

  // Creates (or truncates) `file` and writes the header; false with `error` set when it cannot.
  bool Open(const std::filesystem::path& file, const RecordingHeader& header, std::string& error);
  // Appends one frame: the events fed in it and the kit's frame, named with `names` (the kit's).
  // `now` decides when the file is flushed.
  void Write(const std::vector<engine::InputEvent>& events, const engine::ControlFrame& frame,
             const engine::ControlNames& names, Clock::time_point now = Clock::now());
  // Flushes and closes; false with `error` set when some write failed (e.g. the disk is full).
  bool Close(std::string& error);
  std::size_t frames() const { return frames_; }
  bool isOpen() const { return out_.is_open(); }
  // Frames written but maybe not yet in the file.
  std::size_t unflushed() const { return frames_ - flushedFrames_; }

 private:
  std::filesystem::path file_;
  std::ofstream out_;
  std::size_t frames_ = 0;
  std::size_t flushedFrames_ = 0;
  Clock::time_point lastFlush_;
};
