/*
 * Converts the save record to its stored JSON text and back. Writing fills an ordered object key
 * by key and dumps it. Reading parses the text, then runs one typed read per key straight into a
 * new record, stopping at the first failure so that `error` describes that one. Only presence and
 * type are judged here; ranges, repeats and unknown warriors are the business of CheckSaveData.
 */
#include "data/SaveDataJson.h"

#include <fmt/format.h>

#include "data/SaveJsonFields.h"

namespace {

using OrderedJson = nlohmann::ordered_json;
using save_json::ReadInt32;

// Unlike a plain number, the object itself must be present, and null counts as missing. Its two
// inner numbers may be absent and then keep their values.
bool ReadBossData(const engine::Json& object, BossData& out, std::string& error) {
  const auto it = object.find("bossData");
  if (it == object.end() || it->is_null()) {
    error = "\"bossData\" is missing";
    return false;
  }
  // Needed because find() on a JSON value that is not an object reports every key as absent: a
  // bossData of 7 would otherwise be accepted with both numbers untouched.
  if (!it->is_object()) {
    error = fmt::format("\"bossData\" is {}, not an object", it->dump());
    return false;
  }
  return ReadInt32(*it, "bossID", out.bossID, error) && ReadInt32(*it, "bossDamaged", out.bossDamaged, error);
}

// Appends the ids to `out` in stored order. An empty list is accepted, but one bad element, such
// as 1.5 or "3", fails the whole read.
bool ReadUnlocked(const engine::Json& object, std::vector<std::int32_t>& out, std::string& error) {
  const auto it = object.find("unlockCharacter");
  if (it == object.end() || it->is_null()) {
    error = "\"unlockCharacter\" is missing";
    return false;
  }
  if (!it->is_array()) {
    error = fmt::format("\"unlockCharacter\" is {}, not a list", it->dump());
    return false;
  }
  for (const engine::Json& value : *it) {
    std::int32_t id = 0;
    // AsInt32 is called directly because ReadInt32 would let a null pass as an absent value, and a
    // null in the list is an error.
    if (!save_json::AsInt32(value, id)) {
      error = fmt::format("\"unlockCharacter\" holds {}, not a warrior id", value.dump());
      return false;
    }
    out.push_back(id);
  }
  return true;
}

}  // namespace

std::string SaveDataToJson(const GameSaveData& r) {
  // The ordered variant keeps keys in insertion order, so the order of these assignments is the
  // order in the text.
  OrderedJson json;
  json["codeVersion"] = r.codeVersion();
  json["unlockCharacter"] = r.unlockCharacter();
  json["power"] = r.power();
  json["money"] = r.money();
  json["rewardVideoView"] = r.rewardVideoView();
  json["challengesID"] = r.challengesID();
  json["totalPlayMatch"] = r.totalPlayMatch();
  json["totalWinMatch"] = r.totalWinMatch();
  // A list of key and value pairs becomes a nested object, for example
  // {"bossID":2,"bossDamaged":40}.
  json["bossData"] = {{"bossID", r.bossData().bossID}, {"bossDamaged", r.bossData().bossDamaged}};
  json["totalLoginDay"] = r.totalLoginDay();
  json["lastLoginDate"] = r.lastLoginDate();
  json["lastLogin"] = r.lastLogin();
  json["ratingCounter"] = r.ratingCounter();
  // An indent of -1 puts everything on one line. The `replace` handler writes a replacement
  // character for invalid UTF-8 in lastLogin, where the default handler would throw and the save
  // would be lost.
  return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<GameSaveData> SaveDataFromJson(const std::string& text, std::string& error) {
  engine::Json object;
  if (!save_json::ParseObject(text, object, error)) return std::nullopt;
  GameSaveData r;
  // The reads write through references into `r`. After a failure `r` may be half filled, which is
  // why it is dropped and never returned.
  const bool ok = ReadInt32(object, "codeVersion", r.codeVersion(), error) &&
                  ReadUnlocked(object, r.unlockCharacter(), error) &&
                  ReadInt32(object, "power", r.power(), error) &&
                  ReadInt32(object, "money", r.money(), error) &&
                  ReadInt32(object, "rewardVideoView", r.rewardVideoView(), error) &&
                  ReadInt32(object, "challengesID", r.challengesID(), error) &&
                  ReadInt32(object, "totalPlayMatch", r.totalPlayMatch(), error) &&
                  ReadInt32(object, "totalWinMatch", r.totalWinMatch(), error) &&
                  ReadBossData(object, r.bossData(), error) &&
                  ReadInt32(object, "totalLoginDay", r.totalLoginDay(), error) &&
                  ReadInt32(object, "lastLoginDate", r.lastLoginDate(), error) &&
                  save_json::ReadText(object, "lastLogin", r.lastLogin(), error) &&
                  ReadInt32(object, "ratingCounter", r.ratingCounter(), error);
  if (!ok) return std::nullopt;
  return r;
}
