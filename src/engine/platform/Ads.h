#pragma once
// The rewarded-video service the screens ask for a video. A platform plugs its own in; without one
// the desktop stand-in answers: no video is ever available, and a request reports a viewing that
// did not complete.

#include <functional>

namespace engine {

class Ads {
 public:
  // Called once per request: true only for a viewing watched to its end.
  using VideoDone = std::function<void(bool completed)>;

  virtual ~Ads() = default;
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows a rewarded video and reports how it ended; `done` may run later (after frames).
  virtual void ShowRewardedVideo(VideoDone done) = 0;

  // The installed service (never null: the desktop stand-in when none is installed).
  static Ads& Current();
  // Installs `ads` (not owned; null restores the stand-in).
  static void SetCurrent(Ads* ads);
};

// No video, ever.
class NoVideoAds : public Ads {
 public:
  bool IsRewardedVideoAvailable() const override { return false; }
  void ShowRewardedVideo(VideoDone done) override;
};

}  // namespace engine
