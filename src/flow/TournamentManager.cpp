#include "flow/TournamentManager.h"

#include "data/DataManager.h"
#include "engine/core/Engine.h"
#include "engine/prefs/SecurePrefs.h"

void TournamentManager::Awake() {
  engine_ = engine::Engine::Current();
  if (engine_ == nullptr) return;
  engine_->onEndOfFrame.Subscribe(
      [this] {
        if (!_dirty) return;
        _dirty = false;
        SaveGameData();
      },
      this);
}

void TournamentManager::OnDestroy() {
  if (engine_ != nullptr) engine_->onEndOfFrame.UnsubscribeOwner(this);
}

engine::Coroutine TournamentManager::DoInitalize() {
  LoadTournamentData();
  co_await engine::NextFrame();
}

void TournamentManager::LoadTournamentData() {
  const std::string text = engine::SecurePrefs::GetString(DataManager::kTournamentKey, "");
  if (text.size() < DataManager::kMinRecordLength) return;
  if (std::optional<TournamentData> stored = DataManager::I()->LoadTournamentData()) tournamentData = stored;
}

void TournamentManager::SaveGameData() {
  if (tournamentData) DataManager::I()->SaveTournamentData(*tournamentData);
}

std::int32_t TournamentManager::GetPlayerWarriorID() const {
  return tournamentData ? tournamentData->warriorList[0].warriorID : 0;
}

std::int32_t TournamentManager::GetEnemyWarriorID() const {
  if (!tournamentData) return 0;
  for (std::size_t i = 1; i < TournamentData::kWarriors; ++i) {
    const TournamentWarriorData& warrior = tournamentData->warriorList[i];
    if (warrior.currentRound == tournamentData->currentRound) return warrior.warriorID;
  }
  return 0;
}

void TournamentManager::UpdateMatchStarted() {
  if (!tournamentData) return;
  tournamentData->startedAMatch = true;
  SetDirty();
}
