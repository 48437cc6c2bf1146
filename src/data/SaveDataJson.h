#pragma once
// The stored form of GameSaveData: one JSON object without whitespace, keys in the record's order.

#include <optional>
#include <string>

#include "data/GameSaveData.h"

// The record as stored.
std::string SaveDataToJson(const GameSaveData& record);

// Reads stored text into a freshly constructed record: absent keys keep their fresh values,
// unknown keys (type annotations included) are ignored. Nullopt, with `error`, when the text is not
// a JSON object, a known key holds the wrong type, or `bossData` or `unlockCharacter` is missing:
// such a record cannot be trusted.
std::optional<GameSaveData> SaveDataFromJson(const std::string& text, std::string& error);
