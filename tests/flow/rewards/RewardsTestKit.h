#pragma once
// The booted game for the reward and economy screens: a rewarded-video service whose viewings the
// test finishes or skips, a system dialog that counts what it was asked, and a device clock the
// test sets.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "../setup/SetupTestKit.h"
#include "engine/platform/Ads.h"
#include "engine/platform/Clock.h"
#include "engine/platform/NativeDialog.h"

// Videos the test ends by hand: each request waits until Finish.
class RewardsScriptedAds : public engine::Ads {
 public:
  bool available = true;
  bool IsRewardedVideoAvailable() const override { return available; }
  void ShowRewardedVideo(VideoDone done) override { pending.push_back(std::move(done)); }
  // Ends the oldest viewing: watched to its end or skipped.
  void Finish(bool completed) {
    ASSERT_FALSE(pending.empty()) << "no video was asked for";
    VideoDone done = std::move(pending.front());
    pending.erase(pending.begin());
    done(completed);
  }
  std::vector<VideoDone> pending;
};

// Writes down every title and answers "LATER".
class RewardsCountingDialog : public engine::NativeDialog {
 public:
  void Show(const std::string& title, const std::string&, const std::string&, const std::string&,
            Callback onClosed) override {
    titles.push_back(title);
    if (onClosed) onClosed(0);
  }
  std::vector<std::string> titles;
};

class RewardsGameTest : public SetupScreenTest {
 protected:
  void SetUp() override {
    SetClock(2027, 3, 3, 12);
    engine::Clock::Reload();
    SetupScreenTest::SetUp();
    engine::Ads::SetCurrent(&ads);
    engine::NativeDialog::SetCurrent(&dialogs);
  }
  void TearDown() override {
    engine::NativeDialog::SetCurrent(nullptr);
    engine::Ads::SetCurrent(nullptr);
    SetupScreenTest::TearDown();
    engine::Clock::SetSource(nullptr);
    engine::Clock::Reload();
  }

  // The device clock reads this local time from now on.
  static void SetClock(int year, int month, int day, int hour, int minute = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    const auto at = std::chrono::system_clock::from_time_t(std::mktime(&tm));
    engine::Clock::SetSource([at] { return at; });
  }

  RewardsScriptedAds ads;
  RewardsCountingDialog dialogs;
};
