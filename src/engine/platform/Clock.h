#pragma once
// Wall-clock time that does not go backwards when the device clock is set back, for daily resets
// and cool-downs. Main thread only.
//
// Now() is the later of the device clock and the latest time seen so far carried forward by the
// monotonic clock. The latest time is stored in SecurePrefs under kPrefsKey (at most once per
// kPersistInterval from Now(), and on Persist()), so it also holds across restarts. A clock set
// forward is believed; afterwards it cannot be undone by setting it back.

#include <chrono>
#include <functional>
#include <string>

namespace engine {

// Broken-down local time. month 1-12, day 1-31, hour 0-23, minute 0-59, second 0-60.
struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;

  // 1-366, counting 1 January as 1.
  int DayOfYear() const;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Source = std::function<TimePoint()>;
  using MonotonicSource = std::function<std::chrono::steady_clock::time_point()>;

  static constexpr std::chrono::seconds kPersistInterval{5};
  static constexpr const char* kPrefsKey = "__clock_latest";

  Clock() = delete;

  // The tamper-resistant current time (see above). The first call of a run reads the stored
  // latest time.
  static TimePoint Now();
  // Now() in the local time zone.
  static LocalDateTime LocalNow();
  // Today's local date of Now() as "YYYY-MM-DD".
  static std::string Today();
  // Any time point in the local time zone.
  static LocalDateTime ToLocal(TimePoint time);

  // Replaces the device clock (tests, or a platform's own clock); nullptr restores the system clock.
  static void SetSource(Source source);
  // Replaces the monotonic clock that carries the latest time forward; nullptr restores
  // std::chrono::steady_clock. Tests only.
  static void SetMonotonicSource(MonotonicSource source);

  // Stores the latest time now and flushes SecurePrefs (called on pause and quit).
  static void Persist();
  // Forgets the in-memory state as a restart would; the stored latest time is read on next use.
  // Installed sources stay.
  static void Reload();
};

}  // namespace engine
