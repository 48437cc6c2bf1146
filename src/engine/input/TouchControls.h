#pragma once
// The control kit the game reads: named axes and buttons, as many as the game registers (a new kit
// has none).
//
// Several sources feed it at once (key/pad bindings, on-screen widgets, scripts, replays). Update()
// polls them all once per frame, after the input pump, and combines them:
//   axis   - the value farthest from zero over all sources (sign kept);
//   held   - while any source holds the button;
//   Down   - on the frame the combined held goes false -> true, and on any frame in which a single
//            source starts a new press (so a tap shorter than a frame, or a second source pressing a
//            button another source already holds, is still seen once). Holding never repeats it.
// Main thread only.

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/ControlFrame.h"
#include "engine/input/ControlNames.h"
#include "engine/input/ControlSource.h"

namespace engine {

class TouchControls {
 public:
  TouchControls() = default;
  TouchControls(const TouchControls&) = delete;
  TouchControls& operator=(const TouchControls&) = delete;

  // ---- Names ----
  // Adds an axis or button name (existing names are kept); returns its index.
  int RegisterAxis(std::string_view name) { return names_.AddAxis(name); }
  int RegisterButton(std::string_view name) { return names_.AddButton(name); }
  // Adds every axis, then every button of `names`, in their order.
  void RegisterNames(const ControlNames& names);
  const ControlNames& names() const { return names_; }

  // ---- Sources (owned by the kit; polled in the order they were added) ----
  ControlSource& AddSource(std::unique_ptr<ControlSource> source);
  template <typename T, typename... Args>
  T& AddSource(Args&&... args) {
    auto source = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *source;
    AddSource(std::unique_ptr<ControlSource>(std::move(source)));
    return ref;
  }
  // Removes and destroys `source`; false when it is not one of ours. Its held buttons let go at the
  // next Update.
  bool RemoveSource(const ControlSource& source);
  std::size_t sourceCount() const { return sources_.size(); }

  // ---- Per frame ----
  // Polls every source and builds this frame's values. Call exactly once per frame.
  void Update();
  // Forgets this frame's values and what each source held (e.g. between fights); sources are kept.
  // A button still held at the next Update counts as a new press.
  void Reset();

  // ---- Reads (unknown names read 0 / false and log one warning per name) ----
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;

  // This frame's combined values, e.g. to record a replay.
  const ControlFrame& frame() const { return frame_; }

  // ---- The engine's current kit ----
  // Publishes `controls` (not owned; may be null).
  static void SetCurrent(TouchControls* controls);
  // The published kit, or an idle kit when none is set: it knows no names and reads every one as
  // 0 / false without a warning.
  static const TouchControls& Current();

 private:
  struct Slot {
    std::unique_ptr<ControlSource> source;
    ControlFrame last;  // what the source reported last frame, to see its own new presses
  };

  int AxisIndex(std::string_view name) const;
  int ButtonIndex(std::string_view name) const;

  ControlNames names_;
  std::vector<Slot> sources_;
  ControlFrame frame_{names_};
  std::vector<std::uint8_t> wasHeld_;  // the last frame's held buttons (kept to avoid a copy per frame)
  ControlFrame scratch_;
  mutable std::set<std::string, std::less<>> warned_;
  bool quiet_ = false;  // the idle kit: nobody registered anything, so nothing to warn about
};

}  // namespace engine
