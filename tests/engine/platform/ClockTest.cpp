/*
 * Checks a clock that follows the device time but never goes backwards, even across a restart, and
 * its conversion to local dates. The fixture replaces the device and monotonic sources with two
 * fields, so a test moves both for normal passage of time or just one to imitate a changed
 * setting. What is stored is read back from disk through SecurePrefs. Conversion tests switch the
 * process time zone for a scope, because local results depend on it.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "../prefs/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/SecurePrefs.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using std::chrono::sys_days;
using testsupport::TempDataFolder;

// Sets TZ for a scope so local-time results are predictable.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied into a string because setenv may invalidate the pointer getenv returned. An unset
    // variable leaves the optional empty, which the destructor tells apart from one set to an
    // empty string.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous_) {
      ::setenv("TZ", previous_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  // A copy would restore the zone a second time, possibly while another scope is active.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// Noon UTC by default, which falls on the same calendar date in zones from UTC-12 up to UTC+11.
Clock::TimePoint At(std::chrono::year_month_day date, std::chrono::seconds timeOfDay = 12h) {
  return sys_days{date} + timeOfDay;
}

// Drives the device clock and the monotonic clock by hand.
class ClockTest : public TempDataFolder {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    device_ = At(std::chrono::year{2024} / 3 / 10);
    mono_ = std::chrono::steady_clock::time_point(1000s);
    // The sources read the fields at each call, so assigning to device_ or mono_ takes effect on
    // the next Clock::Now().
    Clock::SetSource([this] { return device_; });
    Clock::SetMonotonicSource([this] { return mono_; });
  }

  // Both clocks move on together, as they do when nobody touches the settings.
  void Elapse(std::chrono::seconds s) {
    device_ += s;
    mono_ += s;
  }

  static std::string Stored() {
    SecurePrefs::Reload();  // read what is on disk, not what is in memory
    return SecurePrefs::GetString(Clock::kPrefsKey);
  }

  Clock::TimePoint device_;
  std::chrono::steady_clock::time_point mono_;
};

TEST_F(ClockTest, FollowsTheDeviceClockWhileItMovesForward) {
  EXPECT_EQ(Clock::Now(), device_);
  Elapse(90s);
  EXPECT_EQ(Clock::Now(), device_);
  device_ += 24h;  // set forward: believed
  EXPECT_EQ(Clock::Now(), device_);
}

TEST_F(ClockTest, ClockSetBackIsIgnoredAndTimeStillAdvances) {
  const Clock::TimePoint seen = Clock::Now();
  device_ -= 48h;
  EXPECT_EQ(Clock::Now(), seen);
  // With the device 48 hours behind, only the monotonic clock can move the result on.
  mono_ += 30s;
  EXPECT_EQ(Clock::Now(), seen + 30s);
  // -48h + 72h puts the device 24 hours after the first reading, well past the 30 seconds gained
  // meanwhile.
  device_ += 72h;  // back past the latest time seen: the device wins again
  EXPECT_EQ(Clock::Now(), device_);
}

TEST_F(ClockTest, NeverRunsBackwardsAcrossARestart) {
  device_ += 240h;  // the player winds the clock ten days on...
  const Clock::TimePoint before = Clock::Now();
  Elapse(2s);
  const Clock::TimePoint last = Clock::Now();
  Clock::Persist();  // as on quit

  Restart();
  device_ -= 240h;                                    // ...and back after restarting
  // Lower than the 1002 s reached before the restart, so a monotonic reading from the earlier run
  // cannot be compared with this one. Time has to continue from the stored value and count from
  // the new start.
  mono_ = std::chrono::steady_clock::time_point(5s);  // a new boot's monotonic clock
  const Clock::TimePoint after = Clock::Now();
  EXPECT_GE(after, last);
  EXPECT_GT(after, before);
  mono_ += 10s;
  EXPECT_GE(Clock::Now(), last + 10s);
  // March 10 plus the 240 hours that were seen before the restart, although the device is back on
  // the 10th.
  EXPECT_EQ(Clock::Today(), "2024-03-20");
}

TEST_F(ClockTest, StoresTheLatestTimeAtMostOncePerInterval) {
  Clock::Now();
  const std::string first = Stored();
  EXPECT_FALSE(first.empty());  // the first observation is stored at once

  // One second short of the interval, so this observation must not be written. The extra second
  // below reaches it exactly, and that is already enough.
  Elapse(Clock::kPersistInterval - 1s);
  Clock::Now();
  EXPECT_EQ(Stored(), first);

  Elapse(1s);
  Clock::Now();
  const std::string later = Stored();
  EXPECT_NE(later, first);

  // Far inside the interval, so a changed value can come only from the explicit request.
  Elapse(1s);
  Clock::Persist();  // an explicit request is not rate-limited
  EXPECT_NE(Stored(), later);
}

TEST_F(ClockTest, UnreadableStoredTimeIsIgnored) {
  SecurePrefs::SetString(Clock::kPrefsKey, "yesterday");
  ASSERT_TRUE(SecurePrefs::Flush());
  Restart();
  EXPECT_EQ(Clock::Now(), device_);
  // The warning quotes the rejected text, while the time falls back to the device clock.
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "yesterday"));
}

TEST_F(ClockTest, LocalDateComesFromTheTamperResistantTime) {
  ScopedTimeZone utc("UTC");
  device_ = At(std::chrono::year{2024} / 12 / 31, 23h + 59min + 58s);
  EXPECT_EQ(Clock::LocalNow(), (LocalDateTime{2024, 12, 31, 23, 59, 58}));
  EXPECT_EQ(Clock::Today(), "2024-12-31");
  // Almost a year back. The date stays at the latest time seen, and three monotonic seconds then
  // carry 23:59:58 over into the new year at 00:00:01.
  device_ = At(std::chrono::year{2024} / 1 / 1);
  EXPECT_EQ(Clock::Today(), "2024-12-31");
  mono_ += 3s;
  EXPECT_EQ(Clock::LocalNow(), (LocalDateTime{2025, 1, 1, 0, 0, 1}));
}

// Conversion takes the time as an argument, so no fixture, clock source or stored value is
// involved.
TEST(ClockLocal, BreaksDownTimesInTheLocalZone) {
  struct Case {
    const char* zone;
    Clock::TimePoint time;
    LocalDateTime expected;
    int dayOfYear;
  };
  using std::chrono::year;
  // POSIX zone strings count hours west of UTC: EST5 turns 03:00 into 22:00 the day before, and
  // JST-9 turns 20:00 into 05:00 the next day. The 1969 row lies half a second before the epoch
  // and must round down to second 59; truncating toward zero would give 1970.
  const Case cases[] = {
      {"UTC", At(year{2024} / 2 / 29, 6h + 7min + 8s), {2024, 2, 29, 6, 7, 8}, 60},
      {"UTC", At(year{2023} / 12 / 31, 0s), {2023, 12, 31, 0, 0, 0}, 365},
      {"UTC", At(year{2024} / 12 / 31, 0s), {2024, 12, 31, 0, 0, 0}, 366},
      {"UTC", At(year{2100} / 3 / 1, 0s), {2100, 3, 1, 0, 0, 0}, 60},  // 2100 is not a leap year
      {"UTC", At(year{2000} / 3 / 1, 0s), {2000, 3, 1, 0, 0, 0}, 61},  // 2000 is
      {"UTC", sys_days{year{1970} / 1 / 1} + 999ms, {1970, 1, 1, 0, 0, 0}, 1},
      {"UTC", sys_days{year{1969} / 12 / 31} + 23h + 59min + 59s + 500ms, {1969, 12, 31, 23, 59, 59}, 365},
      {"EST5", At(year{2024} / 1 / 1, 3h), {2023, 12, 31, 22, 0, 0}, 365},
      {"JST-9", At(year{2024} / 6 / 30, 20h), {2024, 7, 1, 5, 0, 0}, 183},
  };
  for (const Case& c : cases) {
    // Set anew for each row and restored at the end of the iteration, so the conversion must use
    // the zone in force at the call.
    ScopedTimeZone zone(c.zone);
    const LocalDateTime local = Clock::ToLocal(c.time);
    EXPECT_EQ(local, c.expected) << c.zone << " " << c.expected.year << "-" << c.expected.month << "-"
                                 << c.expected.day;
    EXPECT_EQ(local.DayOfYear(), c.dayOfYear) << c.expected.year << "-" << c.expected.month;
  }
}

}  // namespace
}  // namespace engine
