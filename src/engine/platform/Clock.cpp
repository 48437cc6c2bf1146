/*
 * Combines a device clock, a monotonic clock and a stored time into one time that is kept from
 * running backwards. Now() loads the state if needed, advances the latest time by one observation
 * and stores it when due; LocalNow() and Today() build on it. The calls share one static state,
 * read again from SecurePrefs after Reload() or when the data folder's generation changes.
 */
#include "engine/platform/Clock.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/SecurePrefs.h"

namespace engine {
namespace {

using SteadyPoint = std::chrono::steady_clock::time_point;
using Millis = std::chrono::milliseconds;

struct ClockState {
  Clock::Source source;
  Clock::MonotonicSource monotonic;
  bool loaded = false;
  std::uint64_t generation = 0;
  Clock::TimePoint latest{};   // latest time handed out (or read back from storage)
  SteadyPoint latestAt{};      // monotonic reading when `latest` was taken
  Clock::TimePoint stored{};   // what is on disk
  bool persistedOnce = false;  // the first observation of a run is stored at once
  SteadyPoint storedAt{};
};

ClockState& State() {
  static ClockState state;
  return state;
}

Clock::TimePoint DeviceNow(const ClockState& s) {
  return s.source ? s.source() : std::chrono::system_clock::now();
}

SteadyPoint MonotonicNow(const ClockState& s) {
  return s.monotonic ? s.monotonic() : std::chrono::steady_clock::now();
}

std::optional<Clock::TimePoint> ReadStored() {
  const std::string text = SecurePrefs::GetString(Clock::kPrefsKey);
  if (text.empty()) return std::nullopt;
  std::int64_t ms = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), ms);
  // The whole text must be a number that fits: "12x" stops early and an overlong one sets ec, and
  // both count as no stored time.
  if (ec != std::errc() || end != text.data() + text.size()) {
    Log::Warning("Clock: ignoring unreadable stored time \"{}\"", text);
    return std::nullopt;
  }
  return Clock::TimePoint(std::chrono::duration_cast<Clock::TimePoint::duration>(Millis(ms)));
}

ClockState& Loaded() {
  ClockState& s = State();
  const std::uint64_t generation = DataFolder::Generation();
  if (s.loaded && s.generation == generation) return s;
  s.loaded = true;
  s.generation = generation;
  s.persistedOnce = false;
  // The carry starts at this moment; time that passed while nothing was loaded can come only from
  // the device clock.
  s.latestAt = MonotonicNow(s);
  const std::optional<Clock::TimePoint> stored = ReadStored();
  // The minimum makes an observed time count as newer, so the first Now() stores it.
  s.stored = stored.value_or(Clock::TimePoint::min());
  // Without a stored time, the device clock is all there is.
  s.latest = stored.value_or(DeviceNow(s));
  return s;
}

void Store(ClockState& s, SteadyPoint now) {
  // Rounded up, so the value read back after a restart is never behind one already handed out.
  const auto ms = std::chrono::ceil<Millis>(s.latest.time_since_epoch()).count();
  SecurePrefs::SetString(Clock::kPrefsKey, std::to_string(ms));
  SecurePrefs::Flush();
  s.stored = s.latest;
  s.storedAt = now;
  s.persistedOnce = true;
}

// Advances the latest time to the current observation and returns it.
Clock::TimePoint Observe(ClockState& s, SteadyPoint now) {
  auto elapsed = now - s.latestAt;
  if (elapsed < SteadyPoint::duration::zero()) elapsed = SteadyPoint::duration::zero();
  const Clock::TimePoint carried = s.latest + std::chrono::duration_cast<Clock::TimePoint::duration>(elapsed);
  const Clock::TimePoint device = DeviceNow(s);
  // With latest at 12:00:00 and 10 s elapsed, a device at 11:00 gives 12:00:10 and one at 13:00
  // gives 13:00.
  s.latest = device > carried ? device : carried;
  s.latestAt = now;
  return s.latest;
}

}  // namespace

// The month is clamped so the table index stays within 0 to 11; the day is not checked. 1 March is
// 59 + 1 = 60, or 61 in a leap year.
int LocalDateTime::DayOfYear() const {
  static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int m = month < 1 ? 1 : (month > 12 ? 12 : month);
  return kBefore[m - 1] + day + (leap && m > 2 ? 1 : 0);
}

Clock::TimePoint Clock::Now() {
  ClockState& s = Loaded();
  const SteadyPoint now = MonotonicNow(s);
  const TimePoint result = Observe(s, now);
  // Due at once after a load, then when 5 s have passed on the monotonic clock, and not while the
  // time stands at the stored value.
  if (result > s.stored && (!s.persistedOnce || now - s.storedAt >= kPersistInterval)) Store(s, now);
  return result;
}

LocalDateTime Clock::LocalNow() {
  return ToLocal(Now());
}

std::string Clock::Today() {
  const LocalDateTime t = LocalNow();
  return fmt::format("{:04}-{:02}-{:02}", t.year, t.month, t.day);
}

LocalDateTime Clock::ToLocal(TimePoint time) {
  // Floors first, so half a second before 1970 falls in second -1, not 0.
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
  std::tm local{};
  localtime_r(&seconds, &local);
  return LocalDateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour,        local.tm_min,     local.tm_sec};
}

void Clock::SetSource(Source source) {
  State().source = std::move(source);
}

void Clock::SetMonotonicSource(MonotonicSource source) {
  ClockState& s = State();
  s.monotonic = std::move(source);
  // Readings of different monotonic clocks cannot be compared; restart the carry from here.
  if (s.loaded) {
    s.latestAt = MonotonicNow(s);
    // The store interval is measured on the same clock, so it restarts too.
    s.storedAt = s.latestAt;
  }
}

// Loads first, so a later stored time is not overwritten by a device clock set back. Ignores the
// store interval.
void Clock::Persist() {
  ClockState& s = Loaded();
  const SteadyPoint now = MonotonicNow(s);
  Observe(s, now);
  Store(s, now);
}

void Clock::Reload() {
  ClockState& s = State();
  s.loaded = false;
}

}  // namespace engine
