/*
 * Turns a stored time into a running countdown. Init takes the distance from now to that time as
 * CountdowTime, FixedUpdate wears it down and releases the button, and reward_callback stores a
 * new time and goes through Init again. Between two Inits the wait is counted in fixed steps, not
 * read from the clock.
 */
#include "flow/rewards/VX_CountDown.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {
// Far enough back that a missing or unreadable time gives a clearly negative wait, which leaves
// the button released.
constexpr std::chrono::hours kLongAgo{48};
}  // namespace

std::string VX_CountDown::TimeToText(engine::Clock::TimePoint time) {
  const engine::LocalDateTime t = engine::Clock::ToLocal(time);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                     t.second);
}

std::optional<engine::Clock::TimePoint> VX_CountDown::TextToTime(const std::string& text) {
  std::tm tm{};
  char sep = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &sep, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec) != 7 ||
      sep != 'T') {
    return std::nullopt;
  }
  // std::tm counts years from 1900 and months from 0, so 2024-03 becomes 124 and 2.
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  // A negative value makes mktime work out itself whether daylight saving applies to this local
  // time.
  tm.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&tm);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

std::string VX_CountDown::WaitText(double secondsLeft) {
  // Rounds down to whole seconds: 125.9 becomes 125 and shows as "02:05".
  const auto whole = static_cast<std::int64_t>(std::floor(secondsLeft));
  return fmt::format("{0:02}:{1:02}", (whole / 60) % 60, whole % 60);
}

void VX_CountDown::Init() {
  flag_On = false;
  const engine::Clock::TimePoint now = engine::Clock::Now();
  const std::string stored = engine::PlayerPrefs::GetString(rewardName, TimeToText(now - kLongAgo));
  const engine::Clock::TimePoint next = TextToTime(stored).value_or(now - kLongAgo);
  CountdowTime = std::chrono::duration<double>(next - now).count();
  ShowWait(CountdowTime >= 0);
}

void VX_CountDown::reward_callback() {
  engine::PlayerPrefs::SetString(rewardName,
                                 TimeToText(engine::Clock::Now() + std::chrono::seconds(stepTime)));
  engine::PlayerPrefs::Save();
  // Init reads back the time just stored, so the button locks and the label appears within this
  // call.
  Init();
}

void VX_CountDown::ShowWait(bool waiting) {
  if (engine::GameObject* shown = time_text.Get()) shown->SetActive(waiting);
  if (engine::Button* button = btn_video.Get()) button->SetInteractable(!waiting);
  if (waiting) {
    if (engine::GameObject* shown = time_text.Get()) {
      if (auto* label = shown->GetComponentInChildren<engine::Text>(true))
        label->text = WaitText(CountdowTime);
    }
  }
}

void VX_CountDown::FixedUpdate() {
  if (!enable) return;
  if (CountdowTime > 0) {
    CountdowTime -= engine::Time::fixedDeltaTime();
    // The step that crosses zero still shows "00:00"; the release below comes one step later.
    const double left = CountdowTime > 0 ? CountdowTime : 0;
    const auto whole = static_cast<std::int64_t>(std::floor(left));
    minutes = static_cast<std::int32_t>((whole / 60) % 60);
    seconds = static_cast<std::int32_t>(whole % 60);
    if (engine::GameObject* shown = time_text.Get()) {
      if (auto* label = shown->GetComponentInChildren<engine::Text>(true)) label->text = WaitText(left);
    }
    return;
  }
  // Init clears flag_On, so the release runs once per wait instead of on every step.
  if (!flag_On) {
    if (engine::GameObject* shown = time_text.Get()) shown->SetActive(false);
    if (engine::Button* button = btn_video.Get()) button->SetInteractable(true);
    flag_On = true;
  }
}
