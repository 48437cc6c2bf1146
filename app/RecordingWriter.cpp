/*
 * Appends a recording to one stream: Open writes the header, Write adds a line per frame and
 * flushes when due, and Close reports the outcome. Single writes are not checked, because a failed
 * stream keeps its state until Close looks at it.
 */
#include "RecordingWriter.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "RecordingFrame.h"

bool RecordingWriter::Open(const std::filesystem::path& file, const RecordingHeader& header,
                           std::string& error) {
  file_ = file;
  frames_ = 0;
  flushedFrames_ = 0;
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    error = fmt::format("{}: cannot create the recording ({})", file.string(), std::strerror(errno));
    return false;
  }
  out_ << RecordingHeaderLine(header) << '\n';
  out_.flush();
  lastFlush_ = Clock::now();
  return true;
}

void RecordingWriter::Write(const std::vector<engine::InputEvent>& events, const engine::ControlFrame& frame,
                            const engine::ControlNames& names, Clock::time_point now) {
  if (!out_.is_open()) return;
  out_ << TapeFrameLine(events, frame, names) << '\n';
  ++frames_;
  if (now - lastFlush_ >= kFlushEvery) {
    out_.flush();
    flushedFrames_ = frames_;
    lastFlush_ = now;
  }
}

bool RecordingWriter::Close(std::string& error) {
  // Closing again succeeds, as when InputTape's destructor follows Finish.
  if (!out_.is_open()) return true;
  out_.flush();
  flushedFrames_ = frames_;
  // Read after the flush, since buffered data may fail only there.
  const bool ok = static_cast<bool>(out_);
  out_.close();
  if (!ok) error = fmt::format("{}: the recording could not be written completely", file_.string());
  return ok;
}
