// DataManager: reading and writing the record, the frame's single write, and the notices about
// stored data.
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "data/DataManager.h"
#include "data/SaveDataChecks.h"
#include "data/SaveDataJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"

namespace {

// Path used only in the texts of log lines and notices.
std::string StoreFile() {
  return (engine::DataFolder::Path() / engine::SecurePrefs::kDataFileName).string();
}

}  // namespace

void DataManager::Awake() {
  // Remembered so that OnDestroy unsubscribes from this same engine. It may be null, and then only
  // pausing and quitting trigger the deferred write.
  engine_ = engine::Engine::Current();
  if (engine_ != nullptr) engine_->onEndOfFrame.Subscribe([this] { EndOfFrame(); }, this);
  engine::Application::OnQuitting().Subscribe(
      [this] {
        // Catches a change made after the last end of frame.
        if (_dirty) SaveGameData();
      },
      this);
  engine::Application::OnPauseChanged().Subscribe(
      [this](bool paused) {
        // Writes on entering the pause, not on leaving it, since a paused application may be ended
        // without a quit.
        if (paused && _dirty) SaveGameData();
      },
      this);
}

// The subscribed lambdas hold `this`; one left behind would call into a destroyed object.
void DataManager::OnDestroy() {
  if (engine_ != nullptr) engine_->onEndOfFrame.UnsubscribeOwner(this);
  engine::Application::OnQuitting().UnsubscribeOwner(this);
  engine::Application::OnPauseChanged().UnsubscribeOwner(this);
}

void DataManager::EndOfFrame() {
  if (_dirty) SaveGameData();
}

engine::Coroutine DataManager::DoInitalize() {
  LoadSaveGameData();
  co_await engine::NextFrame();
}

void DataManager::LoadSaveGameData() {
  // Set before anything else because NewDayUpdate() below may save, and SaveGameData() refuses
  // while this is false.
  loaded_ = true;
  // Runs ahead of the record's own check, so if the whole store was moved aside, that notice is
  // the one kept and a later one of the same kind is dropped.
  ReportStoreProblems();
  CurDay = engine::PlayerPrefs::GetInt(kCurDayKey, 0);
  const std::string text = engine::SecurePrefs::GetString(kSaveKey, "");
  // Ten characters or fewer start fresh without a notice or a kept copy; eleven or more go to the
  // parser. The fresh record is not marked dirty here, so it waits for the first change to be
  // written.
  if (text.size() < kMinRecordLength) {
    StartFresh();
    return;
  }
  std::string error;
  if (std::optional<GameSaveData> stored = SaveDataFromJson(text, error)) {
    saveData = std::move(*stored);
    const bool corrected = CheckSaveData(saveData);
    // Both results are taken before they are combined: calling the two inside the `||` would skip
    // the upgrade whenever the check had corrected something.
    const bool upgraded = saveData.UpdateVersion();
    if (corrected || upgraded) SetDirty();  // the stored record catches up on the next write
    // Comes after the check and the upgrade, because on a new day it writes the record at once.
    NewDayUpdate();
    return;
  }
  // The copy must be made before the fresh record is saved, as that save replaces the text under
  // the same key.
  const std::string aside = KeepAside(kSaveKey, text);
  engine::Log::Error(
      "DataManager: the stored progress cannot be used ({}); kept it as \"{}\" in {}; a fresh "
      "record begins",
      error, aside, StoreFile());
  Notify(SaveNotice::Kind::SaveUnreadable, SaveNotice::kSaveUnreadableTitle,
         fmt::format(
             "The stored progress cannot be used ({}). It is kept as \"{}\" in {}; a fresh record begins.",
             error, aside, StoreFile()));
  StartFresh();
  SetDirty();  // the copy and the fresh record go to disk together
}

void DataManager::StartFresh() {
  // Starting on today's day means NewDayUpdate() finds nothing to reset until a later day.
  CurDay = engine::Clock::LocalNow().DayOfYear();
  engine::PlayerPrefs::SetInt(kCurDayKey, CurDay);
  saveData = GameSaveData{};
  saveData.InitData();
}

bool DataManager::SaveGameData() {
  // Cleared first, even if the write then fails, so a failing store is not retried every frame;
  // the next change sets it again.
  _dirty = false;
  if (!loaded_) {
    // The refusal can recur with each change, so it is logged only once.
    if (!unloadedWriteLogged_) {
      unloadedWriteLogged_ = true;
      engine::Log::Info(
          "DataManager: the progress record was never loaded; it is not written over the stored one");
    }
    return false;
  }
  const std::string text = SaveDataToJson(saveData);
  // Text this short would be taken for a first start when read back, so it never replaces the
  // stored record.
  if (text.size() < kMinRecordLength) return false;
  engine::SecurePrefs::SetString(kSaveKey, text);
  const bool secure = engine::SecurePrefs::Flush();
  // Both flushes run before the results are combined, so a failure of the first store does not
  // keep the settings from being saved.
  const bool plain = engine::PlayerPrefs::Save();
  // Listeners hear about the record alone; a failed settings flush changes the return value but
  // not this event.
  if (secure) SaveWritten().Invoke(kSaveKey);
  return secure && plain;
}

void DataManager::NewDayUpdate() {
  const std::int32_t today = engine::Clock::LocalNow().DayOfYear();
  if (CurDay >= today) return;
  saveData.rewardVideoView() = 0;
  CurDay = today;
  // Set before the save, whose flush of both stores then puts the new day and the reset count on
  // disk together.
  engine::PlayerPrefs::SetInt(kCurDayKey, CurDay);
  SaveGameData();
}

std::optional<TournamentData> DataManager::LoadTournamentData() {
  const std::string text = engine::SecurePrefs::GetString(kTournamentKey, "");
  // Only empty text means no bracket; unlike the progress record there is no minimum length, so
  // short text still goes to the parser.
  if (text.empty()) return std::nullopt;
  std::string error;
  if (std::optional<TournamentData> data = TournamentDataFromJson(text, error)) return data;
  const std::string aside = KeepAside(kTournamentKey, text);
  // Without the removal, each later load would find the same bad text and keep yet another copy.
  // The single flush that follows covers both the copy and the removal.
  engine::SecurePrefs::DeleteKey(kTournamentKey);
  engine::SecurePrefs::Flush();
  engine::Log::Error("DataManager: the stored tournament cannot be used ({}); kept it as \"{}\" in {}", error,
                     aside, StoreFile());
  Notify(SaveNotice::Kind::TournamentUnreadable, SaveNotice::kTournamentUnreadableTitle,
         fmt::format(
             "The stored tournament cannot be used ({}). It is kept as \"{}\" in {}; a new one can start.",
             error, aside, StoreFile()));
  return std::nullopt;
}

bool DataManager::SaveTournamentData(const TournamentData& data) {
  engine::SecurePrefs::SetString(kTournamentKey, TournamentDataToJson(data));
  const bool written = engine::SecurePrefs::Flush();
  if (written) SaveWritten().Invoke(kTournamentKey);
  return written;
}

// Only sets the value; the caller has to get it flushed, either directly or by marking the record
// dirty.
std::string DataManager::KeepAside(const std::string& key, const std::string& text) {
  const engine::LocalDateTime t = engine::Clock::ToLocal(std::chrono::system_clock::now());
  const std::string base = fmt::format("{}.corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", key, t.year, t.month,
                                       t.day, t.hour, t.minute, t.second);
  std::string name = base;
  // Two copies within one second would share a name, so the second gets the ending -2, the third
  // -3, and no earlier copy is overwritten.
  for (int n = 2; engine::SecurePrefs::HasKey(name); ++n)
    name = fmt::format("{}-{}", base, n);
  engine::SecurePrefs::SetString(name, text);
  return name;
}

void DataManager::ReportStoreProblems() {
  using Kind = engine::StoreProblem::Kind;
  if (std::optional<engine::StoreProblem> problem = engine::SecurePrefs::Problem()) {
    // A file moved aside leaves room for a new save, so play goes on with saving; any other
    // problem is announced as saving being off.
    if (problem->kind == Kind::MovedAside) {
      Notify(SaveNotice::Kind::SaveUnreadable, SaveNotice::kSaveUnreadableTitle,
             fmt::format("{}. The old file is kept as {}; a fresh save begins.", problem->reason,
                         problem->aside.string()));
    } else {
      Notify(SaveNotice::Kind::SavingOff, SaveNotice::kSavingOffTitle,
             fmt::format("{}. It is left as it is, and nothing is saved until the game can read it.",
                         problem->reason));
    }
  }
  // Lost settings are only logged (by the store); settings that cannot be saved stop saving too.
  if (std::optional<engine::StoreProblem> problem = engine::PlayerPrefs::Problem();
      problem && problem->kind == Kind::Unreadable) {
    // Shares its kind with the notice above: if both stores are unreadable, only the first is
    // shown.
    Notify(SaveNotice::Kind::SavingOff, SaveNotice::kSavingOffTitle,
           fmt::format("{}. It is left as it is, and settings are not saved until the game can read it.",
                       problem->reason));
  }
}

void DataManager::Notify(SaveNotice::Kind kind, std::string title, std::string detail) {
  // Checked against `raised_`, not the waiting list, because TakeNotices() empties that list and a
  // kind could then appear again.
  if (std::find(raised_.begin(), raised_.end(), kind) != raised_.end()) return;
  raised_.push_back(kind);
  notices_.push_back(SaveNotice{kind, std::move(title), std::move(detail)});
}

std::vector<SaveNotice> DataManager::TakeNotices() {
  // The exchange leaves a definitely empty list behind, which a plain move does not promise.
  return std::exchange(notices_, {});
}

bool DataManager::SavesFailed() {
  // Static and based on the stores' own counters, so it needs no living DataManager and also
  // counts failed writes started elsewhere.
  return engine::SecurePrefs::FailedWrites() > 0 || engine::PlayerPrefs::FailedWrites() > 0;
}
