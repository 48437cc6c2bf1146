#pragma once
// Game-wide owner of the player's progress record and the four plain settings. Main thread only.
//
// Every change goes through an operation here and marks the record dirty; the record is written
// at the end of the frame (one write however many changes the frame made), on pause and on quit.
// Nothing is written before LoadSaveGameData has run, so a record that was never loaded cannot
// replace the stored one.
//
// Stored: the record as JSON text under "SAVE_GAME_DATA" and the bracket under "TOURNAMENT_DATA"
// in SecurePrefs; "CurDay", "GAME_DIFF", "SoundOn", "MusicOn" as plain ints in PlayerPrefs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameSaveData.h"
#include "data/SaveNotice.h"
#include "data/SingletonMono.h"
#include "data/TournamentData.h"
#include "engine/core/Event.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {
class Engine;
}

class DataManager : public SingletonMono<DataManager> {
 public:
  static constexpr const char* kSaveKey = "SAVE_GAME_DATA";
  static constexpr const char* kTournamentKey = "TOURNAMENT_DATA";
  static constexpr const char* kCurDayKey = "CurDay";
  static constexpr const char* kGameDiffKey = "GAME_DIFF";
  static constexpr const char* kSoundOnKey = "SoundOn";
  static constexpr const char* kMusicOnKey = "MusicOn";
  // Stored text this short (or shorter) is no record: a first start.
  static constexpr std::size_t kMinRecordLength = 11;
  static constexpr std::int32_t kVideosPerDay = 20;

  DataManager() { SkipFrameCallbacks(); }

  GameSaveData saveData;
  // Day of the year on which the daily counters were last reset (the "CurDay" setting).
  std::int32_t CurDay = 0;

  // Start-up step: loads the record, then waits one frame.
  engine::Coroutine DoInitalize();
  // Reads the settings and the record: upgrades an old one, checks its values and runs the new-day
  // check, or starts a fresh record on a first start. A stored record that cannot be used is kept
  // beside it in the store (as "SAVE_GAME_DATA.corrupt-<time>") and a fresh one begins; problems
  // with the store itself become notices.
  void LoadSaveGameData();
  // Writes the record and flushes both stores. False when it was not written (never loaded, or
  // the store failed or refused; the failure is logged and counted for SavesFailed()).
  bool SaveGameData();
  // A day of the year past CurDay (from the tamper-resistant clock) resets the daily video count,
  // stores the day and writes the record at once.
  void NewDayUpdate();
  void SetDirty() { _dirty = true; }
  bool dirty() const { return _dirty; }
  // LoadSaveGameData has run.
  bool loaded() const { return loaded_; }

  // True when warrior `id` is in the unlocked list.
  bool IsUnlockCharacter(std::int32_t id) const;
  // Pays `price` and appends `id`; the callers check the balance and repeats.
  void UnlockNewCharacter(std::int32_t price, std::int32_t id);
  void RaisePower(std::int32_t amount);
  std::int32_t power() const { return saveData.power(); }
  std::int32_t money() const { return saveData.money(); }
  // A daily-login ball collected on day `day` of the month.
  void UpdateDailyLogin(std::int32_t day);
  // The bot won a boss fight with `currentBossHp` left: the current boss's damage so far becomes
  // its table HP minus that, read back when the boss fights again. Unchanged (logged) when the
  // boss table has no row for the current boss.
  void UpdateBossDamged(std::int32_t currentBossHp);
  // The current boss is beaten: on to the next, with no damage.
  void LoadNewBoss();
  void UpdateChallenges();
  // A tournament match was played (and won, with `isWin`).
  void UpdatePlayLog(bool isWin);
  void UpdateViewVideoCount();
  // Fewer than kVideosPerDay rewarded videos today.
  bool CanViewVideo() const;

  // Sound effects are on: "SoundOn" is 1 (default 1). Setting stores 1 or 0 without flushing.
  bool IsSoundOn() const;
  void IsSoundOn(bool on);
  // Music is on: "MusicOn" is 1 (default 1). Setting stores 1 or 0 without flushing and raises
  // MusicOnChanged, on which the audio layer starts the menu music or stops the music.
  bool IsMusicOn() const;
  void IsMusicOn(bool on);
  static engine::Event<bool>& MusicOnChanged();
  // Raised after each write that reached the store, with its key (kSaveKey or kTournamentKey).
  static engine::Event<std::string_view>& SaveWritten();
  // Stores the game manager's difficulty under "GAME_DIFF" and flushes; GetGameDiff reads it (0).
  void SaveGameDiff();
  int GetGameDiff() const;

  // The stored bracket, or nullopt when there is none. One that cannot be used is kept aside (as
  // "TOURNAMENT_DATA.corrupt-<time>"), logged and raised as a notice.
  std::optional<TournamentData> LoadTournamentData();
  // Stores the bracket and flushes; false when the store failed or refused.
  bool SaveTournamentData(const TournamentData& data);

  // Notices waiting for the dialog layer, oldest first; each kind is raised at most once per run.
  const std::vector<SaveNotice>& pendingNotices() const { return notices_; }
  // Hands the waiting notices over and forgets them.
  std::vector<SaveNotice> TakeNotices();

  // Some write of saved data failed or was refused in this run (read at exit for the status).
  static bool SavesFailed();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EndOfFrame();
  void ReportStoreProblems();
  void Notify(SaveNotice::Kind kind, std::string title, std::string detail);
  // Keeps `text` beside `key` in the store, under a name with the time; returns that name.
  static std::string KeepAside(const std::string& key, const std::string& text);
  void StartFresh();

  bool _dirty = false;
  bool loaded_ = false;
  engine::Engine* engine_ = nullptr;  // whose end of frame writes the record; it outlives this
  bool unloadedWriteLogged_ = false;
  std::vector<SaveNotice> notices_;
  std::vector<SaveNotice::Kind> raised_;
};
