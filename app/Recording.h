#pragma once
// Input recordings: the seed, the frame step, what ran, and for every frame the input events the
// platform fed the engine and the control kit's combined frame, so a whole session (menus, dialogs,
// the pause button, a fight) can be run again exactly.
//
// File format: UTF-8 JSON, one value per line.
//   line 1  the header:
//           {"recording": "valdrome-input", "version": 2, "seed": 7, "dt": 0.016666668,
//            "entry": {"command": "battle", "scene": "Battle",
//                      "match": {"p1": 1, "p2": 2, "map": 1, "mode": "VERSUS", "ai": 1}},
//            "axes": ["Horizontal", "Vertical"], "buttons": ["ATK", "KI", ...]}
//           `entry` is what ran: the subcommand ("battle", or "run" for none), the first scene and
//           the match. `axes` and `buttons` are the kit's names when the recording was made.
//   line 2… one frame each, in order: the kit's frame as ControlFrame::ToJson writes it (only what
//           is non-zero) and, under "in", the frame's input events as InputEvent::ToJson writes them
//           (see InputEvent.h), e.g.
//           {"axes": {"Horizontal": -1}, "held": ["BLOCK"], "in": [["ptr", 0, "began", 640, 40]]};
//           an idle frame is {}. The first frame holds the viewport's size (["view", 1280, 720]).
//
// Version 1 (still read) recorded only `valdrome battle` and only the kit: its header has "match"
// at the top level instead of "entry", and its frames have no "in".
//
// Whole numbers must fit their field (a p1 of 4294967297 is refused, not wrapped). A last line cut
// short, as a killed recorder leaves it, is dropped with a warning; the writer flushes at least
// once a second.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RecordingReader.h"
#include "RecordingWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TouchControls.h"

class TapeKitSource;

// Hooks recording and replay into a running engine, after the platform has attached its input (the
// order of the input-step subscribers matters: the kit must be updated before it is recorded).
// Lives shorter than the engine and the feed.
class InputTape {
 public:
  InputTape();
  InputTape(const InputTape&) = delete;
  InputTape& operator=(const InputTape&) = delete;
  ~InputTape();

  // From the next frame on, the run reads only `recording`'s frames, one per frame as it plays: the
  // frame's events are applied through `feed` (live events are shut out) and a kit of the tape's
  // own, fed by the frames alone, is published as the current kit. The kit has the recording's
  // names, then any of the game's it lacks (they read idle).
  void Play(engine::Engine& engine, engine::InputFeed& feed, std::shared_ptr<RecordingReader> recording);
  // From the next frame on, writes every event `feed` applies and the current kit's frame into
  // `file` after every input step. False with `error` set when the file cannot be created.
  bool Record(engine::Engine& engine, engine::InputFeed& feed, const std::filesystem::path& file,
              const RecordingHeader& header, std::string& error);
  // Closes the recording; false with `error` set when it could not be written completely.
  bool Finish(std::string& error);
  // Why the replay stopped before its end (a line that could no longer be read); empty if it did not.
  std::string replayError() const { return reader_ != nullptr ? reader_->error() : std::string(); }

  bool replaying() const { return reader_ != nullptr; }
  bool recording() const { return writer_.isOpen(); }
  // Every recorded frame has been played, or the replay cannot go on (false when not replaying).
  bool replayFinished() const;
  std::size_t framesPlayed() const;
  std::size_t replayLength() const;
  std::size_t framesRecorded() const { return writer_.frames(); }

 private:
  void Subscribe(engine::Engine& engine);
  void OnFrameBegins(engine::InputFeed& feed);
  void OnInputStep();
  void Detach();

  engine::Engine* engine_ = nullptr;
  engine::SubscriptionId subscription_ = 0;
  engine::InputFeed* feed_ = nullptr;
  engine::TouchControls replayKit_;
  TapeKitSource* replaySource_ = nullptr;  // owned by replayKit_
  std::shared_ptr<RecordingReader> reader_;
  RecordingWriter writer_;
  std::vector<engine::InputEvent> pending_;  // fed since the last recorded frame
};
