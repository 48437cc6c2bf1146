/*
 * Plays a session from a tape, or records one, by hooking two points of the engine's frame. In a
 * replay the feed's player callback reads one TapeFrame, applies its events and leaves its kit
 * frame in a control source for replayKit_ to pick up in the input step. In a recording the feed's
 * tap gathers events in pending_, and the input step writes them with the current kit's frame. The
 * callbacks capture `this`, so Detach must remove them before the tape goes away.
 */
#include "Recording.h"

#include <utility>

#include "flow/GameBoot.h"

// Hands the kit the frame the tape read at the start of this frame.
class TapeKitSource : public engine::ControlSource {
 public:
  void Set(const engine::ControlFrame& frame) { frame_ = frame; }
  void Clear() { frame_ = engine::ControlFrame(); }
  void Poll(const engine::ControlNames& names, engine::ControlFrame& out) override {
    out = frame_;
    // The kit may know more names than the recording did, so the copy is fitted to the kit's own
    // list.
    out.Resize(names);
  }

 private:
  engine::ControlFrame frame_;
};

InputTape::InputTape() = default;

InputTape::~InputTape() {
  // The hooks go first, so no callback can reach the writer while it closes. A caller who wants
  // the write error calls Finish before this.
  Detach();
  std::string ignored;
  writer_.Close(ignored);
}

void InputTape::Detach() {
  if (engine_ != nullptr) engine_->onPumpInput.Unsubscribe(subscription_);
  engine_ = nullptr;
  if (feed_ != nullptr) {
    feed_->SetPlayer(nullptr);
    feed_->SetTap(nullptr);
  }
  feed_ = nullptr;
  // Another kit may have been published since Play; only our own is withdrawn.
  if (reader_ != nullptr && &engine::TouchControls::Current() == &replayKit_)
    engine::TouchControls::SetCurrent(nullptr);
}

void InputTape::Play(engine::Engine& engine, engine::InputFeed& feed,
                     std::shared_ptr<RecordingReader> recording) {
  reader_ = std::move(recording);
  // The recording's names first: its frames are indexed by them.
  replayKit_.RegisterNames(reader_->header().names);
  game_boot::RegisterControls(replayKit_);
  replaySource_ = &replayKit_.AddSource<TapeKitSource>();
  engine::TouchControls::SetCurrent(&replayKit_);
  feed_ = &feed;
  feed.SetPlayer([this](engine::InputFeed& f) { OnFrameBegins(f); });
  Subscribe(engine);
}

bool InputTape::Record(engine::Engine& engine, engine::InputFeed& feed, const std::filesystem::path& file,
                       const RecordingHeader& header, std::string& error) {
  if (!writer_.Open(file, header, error)) return false;
  feed_ = &feed;
  // The UI lays out for the viewport: a replay must start from the same size.
  pending_.assign(1, engine::InputEvent::Viewport(feed.viewportWidth(), feed.viewportHeight()));
  feed.SetTap([this](const engine::InputEvent& event) { pending_.push_back(event); });
  Subscribe(engine);
  return true;
}

bool InputTape::Finish(std::string& error) {
  return writer_.Close(error);
}

bool InputTape::replayFinished() const {
  return reader_ != nullptr && reader_->finished();
}

std::size_t InputTape::framesPlayed() const {
  return reader_ != nullptr ? reader_->position() : 0;
}

std::size_t InputTape::replayLength() const {
  return reader_ != nullptr ? reader_->length() : 0;
}

void InputTape::Subscribe(engine::Engine& engine) {
  // One subscription serves both playing and recording, as OnInputStep checks for each.
  if (engine_ != nullptr) return;
  engine_ = &engine;
  // After the platform's own input step, so the live kit is already updated when it is recorded.
  subscription_ = engine.onPumpInput.Subscribe([this] { OnInputStep(); }, this);
}

void InputTape::OnFrameBegins(engine::InputFeed& feed) {
  const TapeFrame* frame = reader_->Next();
  if (frame == nullptr) {
    // Without this the last frame's held buttons would stay down after the tape ends.
    replaySource_->Clear();
    return;
  }
  for (const engine::InputEvent& event : frame->events)
    feed.Apply(event);
  replaySource_->Set(frame->kit);
}

void InputTape::OnInputStep() {
  // Updated before the write below: when a replay is itself recorded, the current kit is this one.
  if (reader_ != nullptr) replayKit_.Update();
  if (writer_.isOpen()) {
    const engine::TouchControls& kit = engine::TouchControls::Current();
    writer_.Write(pending_, kit.frame(), kit.names());
    pending_.clear();
  }
}
