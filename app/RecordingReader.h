#pragma once
// Reads an input recording as it plays: the header and a check of every line when it opens, then one
// frame at a time, so a long session costs the memory of one frame, not of all of them.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RecordingFrame.h"
#include "RecordingHeader.h"

class RecordingReader {
 public:
  // Opens `file`, reads the header and checks every frame line (keeping none of them). A last line
  // cut short (a killed recorder) is left out with a warning(). On failure: null, and `error` is one
  // line naming the file, the line number when it is about one line, and what is wrong.
  static std::unique_ptr<RecordingReader> Open(const std::filesystem::path& file, std::string& error);

  const RecordingHeader& header() const { return header_; }
  // Whole frames in the file.
  std::size_t length() const { return length_; }
  // Why the file's last line is left out, naming the file and the line; empty when nothing is.
  const std::string& warning() const { return warning_; }

  // The next frame (valid until the next call), or null after the last one or when the file can no
  // longer be read (error() then says why).
  const TapeFrame* Next();
  std::size_t position() const { return position_; }
  bool finished() const { return position_ >= length_ || !error_.empty(); }
  const std::string& error() const { return error_; }
  // Frames held in memory now: the one Next() handed out, at most.
  std::size_t buffered() const { return position_ > 0 && error_.empty() ? 1 : 0; }

 private:
  RecordingReader() = default;
  bool Check(std::string& error);

  std::string name_;
  std::ifstream in_;
  RecordingHeader header_;
  std::streampos framesStart_ = 0;
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  std::string line_;
  TapeFrame frame_;
  std::string warning_;
  std::string error_;
};
