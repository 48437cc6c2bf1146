/*
 * Streams a recording from disk in two passes. Open has Check read the header and parse the frame
 * lines once to count them, then rewind to the first frame. Next parses the same lines again, one
 * per call, reusing line_ and frame_. The count bounds the playback, so a last line that was left
 * out is not reached.
 */
#include "RecordingReader.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

namespace {

// Reads one line without its line end. `whole` tells whether a newline ended it: a recorder killed
// mid-write leaves a last line without one.
bool ReadLine(std::istream& in, std::string& line, bool& whole) {
  if (!std::getline(in, line)) return false;
  // getline sets the end-of-file flag only when it meets the end before a newline, so a last line
  // that has its newline counts as whole.
  whole = !in.eof();
  // The file is opened in binary, so a CRLF line end still has its '\r' here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

std::unique_ptr<RecordingReader> RecordingReader::Open(const std::filesystem::path& file,
                                                       std::string& error) {
  std::unique_ptr<RecordingReader> reader(new RecordingReader());
  reader->name_ = file.string();
  reader->in_.open(file, std::ios::binary);
  if (!reader->in_) {
    error = fmt::format("{}: cannot open it ({})", reader->name_, std::strerror(errno));
    return nullptr;
  }
  if (!reader->Check(error)) return nullptr;
  return reader;
}

bool RecordingReader::Check(std::string& error) {
  bool whole = true;
  if (!ReadLine(in_, line_, whole)) {
    error = fmt::format("{}: the file is empty", name_);
    return false;
  }
  const nlohmann::json first = nlohmann::json::parse(line_, nullptr, /*allow_exceptions=*/false);
  if (first.is_discarded()) {
    error = fmt::format("{}: line 1: not valid JSON (expected the recording header)", name_);
    return false;
  }
  std::string why;
  std::optional<RecordingHeader> header = ParseRecordingHeader(first, why);
  if (!header) {
    error = fmt::format("{}: line 1: {}", name_, why);
    return false;
  }
  header_ = std::move(*header);
  framesStart_ = in_.tellg();

  std::size_t number = 2;
  for (; ReadLine(in_, line_, whole); ++number) {
    if (line_.empty()) {
      error = fmt::format("{}: line {}: empty line (expected a frame)", name_, number);
      return false;
    }
    if (!ParseTapeFrame(line_, header_.version, header_.names, why)) {
      // Only a line that fails to parse counts as cut short; a last frame that lacks just its
      // newline is complete and is kept.
      if (!whole) {
        warning_ = fmt::format(
            "{}: line {} is cut short (the recording was not closed); replaying the {} "
            "whole frames before it",
            name_, number, length_);
        break;
      }
      error = fmt::format("{}: line {}: {}", name_, number, why);
      return false;
    }
    ++length_;
  }
  // A read error ends the loop just as the end of the file does, so it is ruled out before the
  // count is used.
  if (in_.bad()) {
    error = fmt::format("{}: read error ({})", name_, std::strerror(errno));
    return false;
  }
  if (length_ == 0) {
    error = warning_.empty() ? fmt::format("{}: the recording has no frames", name_)
                             : fmt::format("{}: the recording has no frames (line 2 is cut short)", name_);
    return false;
  }
  // Reading to the end leaves the stream's flags set, and seekg does nothing on a failed stream.
  in_.clear();
  in_.seekg(framesStart_);
  return true;
}

const TapeFrame* RecordingReader::Next() {
  if (finished()) return nullptr;
  bool whole = true;
  std::string why;
  if (!ReadLine(in_, line_, whole)) {
    error_ = fmt::format("{}: line {}: the file ended early (was it changed while it played?)", name_,
                         position_ + 2);
    return nullptr;
  }
  std::optional<TapeFrame> frame = ParseTapeFrame(line_, header_.version, header_.names, why);
  if (!frame) {
    error_ = fmt::format("{}: line {}: {}", name_, position_ + 2, why);
    return nullptr;
  }
  frame_ = std::move(*frame);
  // Moves on only after a good parse, so position_ is the number of frames handed out.
  ++position_;
  return &frame_;
}
