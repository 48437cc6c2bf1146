#pragma once
// The engine's input boundary: everything a platform reports (keys, pointers, pads, focus, quit,
// the viewport's size) enters here as an InputEvent and is applied to the Input (or to the
// Application). One place to watch it all for a recording, and one place to shut the live events
// out while a recording plays.
//
// Per frame: BeginFrame() (the Input's new frame, then the player's recorded events), then the
// platform's live Feed() calls. Main thread only.

#include <functional>
#include <utility>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"

namespace engine {

class InputFeed {
 public:
  using Tap = std::function<void(const InputEvent&)>;
  using Player = std::function<void(InputFeed&)>;

  // Feeds `input` (not owned; must outlive the feed).
  explicit InputFeed(Input& input) : input_(input) {}
  InputFeed(const InputFeed&) = delete;
  InputFeed& operator=(const InputFeed&) = delete;

  Input& input() { return input_; }
  const Input& input() const { return input_; }

  // Starts the frame: Input::BeginFrame, then the player's events for it.
  void BeginFrame();
  // A live event from the platform. While a player is set it is dropped, except a quit (closing the
  // window still ends the run).
  void Feed(const InputEvent& event);
  // Applies `event` whatever plays (the player's calls) and shows it to the tap.
  void Apply(const InputEvent& event);

  // Called with every event applied (a recorder); empty for none.
  void SetTap(Tap tap) { tap_ = std::move(tap); }
  // Called at every BeginFrame to apply a frame's recorded events; empty gives the live events back.
  void SetPlayer(Player player) { player_ = std::move(player); }
  bool playing() const { return static_cast<bool>(player_); }

  // The size of the game's viewport in pixels, as the last Viewport event said (0 × 0 before one).
  int viewportWidth() const { return viewportWidth_; }
  int viewportHeight() const { return viewportHeight_; }

 private:
  Input& input_;
  Tap tap_;
  Player player_;
  int viewportWidth_ = 0;
  int viewportHeight_ = 0;
};

}  // namespace engine
