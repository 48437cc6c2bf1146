#pragma once
// The cool-down of a paid video: the next allowed time is kept as text under `rewardName` (a plain
// preference); until then the button is not interactable and `time_text` counts the minutes and
// seconds down, once per fixed step while `enable`. Times come from the tamper-resistant clock, so
// setting the device clock forward or back does not shorten the wait.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class VX_CountDown : public engine::Behaviour {
 public:
  std::string rewardName;       // the preference key of the next allowed time
  std::int32_t stepTime = 300;  // seconds of cool-down after each paid video
  engine::Ref<engine::Button> btn_video;
  engine::Ref<engine::GameObject> time_text;
  std::int32_t minutes = 0;
  std::int32_t seconds = 0;
  double CountdowTime = 0;  // seconds left
  bool flag_On = false;     // the button has been released since the last Init
  bool enable = false;      // counting down

  // Reads the stored time (two days ago when none is stored) and shows the wait or the button.
  void Init();
  // A paid video: the next one is allowed stepTime seconds from now.
  void reward_callback();

  // The text a wait of `secondsLeft` shows: "{0:D2}:{1:D2}" of its minutes and seconds (each
  // modulo 60).
  static std::string WaitText(double secondsLeft);
  // The stored form of a time, and back (local time "YYYY-MM-DDTHH:MM:SS"); nullopt for text that
  // is no such time.
  static std::string TimeToText(engine::Clock::TimePoint time);
  static std::optional<engine::Clock::TimePoint> TextToTime(const std::string& text);

 protected:
  void FixedUpdate() override;

 private:
  void ShowWait(bool waiting);
};
