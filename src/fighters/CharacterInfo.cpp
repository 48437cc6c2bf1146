/*
 * Turns the JSON of a form's asset into a CharacterInfo. FromResource opens a reader on the
 * document root and passes it to the ReadRecord overload for CharacterInfo, which reads the plain
 * fields itself and leaves nested records and lists to the overloads above it. A fault is thrown
 * as an exception from wherever it is found, so a caller gets either a complete asset or none. The
 * key strings are the content format: renaming one here breaks the files that use it.
 */
#include "fighters/CharacterInfo.h"

#include "data/ContentRead.h"
#include "data/RecordFields.h"

using content_read::ReadColor;
using content_read::ReadEnum;
using content_read::ReadList;
using content_read::ReadObject;
using content_read::ReadVector3;

namespace {

// Spawn records: only the template is required; the rest defaults to zero.
template <typename R>
void ReadSpawnTiming(engine::FieldReader& in, R& record) {
  ReadField(in, "prefab", record.prefab);
  // Each optional key is tested first and, when absent, leaves the member untouched, so the
  // default is whatever the record held before the call.
  if (in.Has("timeCreate")) ReadField(in, "timeCreate", record.timeCreate);
  if (in.Has("offset")) ReadVector3(in, "offset", record.offset);
  if (in.Has("isAutoDestroy")) ReadField(in, "isAutoDestroy", record.isAutoDestroy);
}

}  // namespace

void ReadRecord(engine::FieldReader& in, HitData& r) {
  ReadEnum(in, "index", r.index);
  ReadEnum(in, "hitType", r.hitType);
  ReadEnum(in, "hitAnimation", r.hitAnimation);
  ReadEnum(in, "hitSound", r.hitSound);
  ReadEnum(in, "pushType", r.pushType);
  ReadEnum(in, "damageType", r.damageType);
  ReadField(in, "hitFx", r.hitFx);
  ReadField(in, "pushDirection", r.pushDirection);
  ReadField(in, "stunTime", r.stunTime);
  ReadField(in, "canCounter", r.canCounter);
  ReadField(in, "canBreakBlock", r.canBreakBlock);
}

void ReadRecord(engine::FieldReader& in, SoundData& r) {
  ReadEnum(in, "soundIndex", r.soundIndex);
  ReadField(in, "clip", r.clip);
  // Without the key the volume already in the record stays; the same goes for pitch.
  if (in.Has("volume")) ReadField(in, "volume", r.volume);
  if (in.Has("pitch")) ReadField(in, "pitch", r.pitch);
  ReadField(in, "isLoop", r.isLoop);
}

void ReadRecord(engine::FieldReader& in, Projectile& r) {
  ReadSpawnTiming(in, r);
}
void ReadRecord(engine::FieldReader& in, ParticleEffect& r) {
  ReadSpawnTiming(in, r);
}

void ReadRecord(engine::FieldReader& in, FighterEffectItem& r) {
  ReadField(in, "prefab", r.prefab);
  if (in.Has("offset")) ReadVector3(in, "offset", r.offset);
}

// Each effect slot has to be present, even though the offset inside a slot may be left out.
void ReadRecord(engine::FieldReader& in, EffectNormalData& r) {
  ReadObject(in, "auraPrefab", r.auraPrefab);
  ReadObject(in, "auraBackPrefab", r.auraBackPrefab);
  ReadObject(in, "chargeKiGround1Prefab", r.chargeKiGround1Prefab);
  ReadObject(in, "chargeKiGround2Prefab", r.chargeKiGround2Prefab);
  ReadObject(in, "tranformAuraPrefab", r.tranformAuraPrefab);
  ReadObject(in, "superAuraFx", r.superAuraFx);
  ReadObject(in, "jumpFXPrefab", r.jumpFXPrefab);
  ReadObject(in, "moveFXPrefab", r.moveFXPrefab);
  ReadObject(in, "smokeFXPrefab", r.smokeFXPrefab);
  ReadObject(in, "groundSmash", r.groundSmash);
  ReadObject(in, "blockFxPrefab", r.blockFxPrefab);
}

void ReadRecord(engine::FieldReader& in, AtkStateData& r) {
  ReadEnum(in, "atkSound", r.atkSound);
  ReadEnum(in, "pushType", r.pushType);
  ReadField(in, "endTime", r.endTime);
  ReadField(in, "changeTime", r.changeTime);
  ReadField(in, "needHitEnemy", r.needHitEnemy);
  ReadField(in, "needDash", r.needDash);
  ReadField(in, "dashTime", r.dashTime);
  ReadEnum(in, "dashDirection", r.dashDirection);
  ReadField(in, "needPush", r.needPush);
  ReadEnum(in, "autoPushType", r.autoPushType);
}

void ReadRecord(engine::FieldReader& in, SuperMoveData& r) {
  ReadEnum(in, "atkSound", r.atkSound);
  ReadField(in, "endAtkTime", r.endAtkTime);
}

void ReadRecord(engine::FieldReader& in, DashStateData& r) {
  ReadField(in, "waitTime", r.waitTime);
  ReadField(in, "kiCost", r.kiCost);
}

void ReadRecord(engine::FieldReader& in, DashAtkStateData& r) {
  ReadField(in, "dashTime", r.dashTime);
  ReadField(in, "endTime", r.endTime);
  ReadField(in, "changeTime", r.changeTime);
  ReadField(in, "kiCost", r.kiCost);
}

void ReadRecord(engine::FieldReader& in, CounterStateData& r) {
  ReadField(in, "counterEndTime", r.counterEndTime);
  ReadField(in, "canCounterTime", r.canCounterTime);
  ReadField(in, "counterActiveEndTime", r.counterActiveEndTime);
  ReadField(in, "needDash", r.needDash);
  // The key is spelled this way in the content files, so it has to stay as it is.
  ReadEnum(in, "dasDirection", r.dasDirection);
  ReadField(in, "dashTime", r.dashTime);
  ReadList(in, "particleFx", r.particleFx);
}

// One projectile and one effect, each a single JSON object. The ultimate move takes a list for its
// preparation effects, and the special skill takes lists for both.
void ReadRecord(engine::FieldReader& in, NormalMoveData& r) {
  ReadObject(in, "projectile", r.projectile);
  ReadObject(in, "particleFx", r.particleFx);
  ReadField(in, "endTime", r.endTime);
  ReadField(in, "kiCost", r.kiCost);
}

void ReadRecord(engine::FieldReader& in, UltimateMoveData& r) {
  ReadObject(in, "projectile", r.projectile);
  ReadList(in, "prepareFx", r.prepareFx);
  ReadField(in, "endTime", r.endTime);
  ReadField(in, "chargeEnergyTime", r.chargeEnergyTime);
  ReadField(in, "pushSpeed", r.pushSpeed);
  ReadField(in, "kiCost", r.kiCost);
}

void ReadRecord(engine::FieldReader& in, SpecialSkillData& r) {
  ReadList(in, "projectile", r.projectile);
  ReadList(in, "prepareFx", r.prepareFx);
  ReadField(in, "chargeEnergyTime", r.chargeEnergyTime);
  ReadField(in, "activeTime", r.activeTime);
  ReadField(in, "endTime", r.endTime);
  ReadField(in, "activeDelayTime", r.activeDelayTime);
  ReadField(in, "kiCost", r.kiCost);
}

void ReadRecord(engine::FieldReader& in, ChargeEnergyData& r) {
  ReadField(in, "recoverySpd", r.recoverySpd);
  ReadField(in, "waitTime", r.waitTime);
  ReadField(in, "tranformNeedKi", r.tranformNeedKi);
  ReadField(in, "tranformWaitTime", r.tranformWaitTime);
  ReadField(in, "tranformEndTime", r.tranformEndTime);
  ReadField(in, "powerupNeedKi", r.powerupNeedKi);
  ReadField(in, "powerupEndTime", r.powerupEndTime);
}

// Reads the look in two stages: the sheet, parts and scale first, then the optional joints. Parts,
// scale and joints are reset before they are filled, so a record that is read twice keeps nothing
// from its first reading.
void ReadRecord(engine::FieldReader& in, LookData& r) {
  ReadField(in, "sheet", r.sheet);
  if (r.sheet.empty()) throw in.Error("sheet", "expected a sprite sheet name");
  // The bone names are free keys, not fixed fields, so the object is fetched raw and walked entry
  // by entry.
  const engine::Json& parts = content_read::Require(in, "parts");
  if (!parts.is_object()) throw in.Error("parts", "expected an object of bone name to part name");
  r.parts.clear();
  for (auto it = parts.begin(); it != parts.end(); ++it) {
    // The type test comes first, so the text is only taken from a value that is a string. The
    // error path names the bone: {"HEAD": ""} is reported at "parts/HEAD".
    if (!it.value().is_string() || it.value().get<std::string>().empty()) {
      throw in.Error("parts/" + it.key(), "expected a part name");
    }
    r.parts[it.key()] = it.value().get<std::string>();
  }
  r.scale = 1;
  if (in.Has("scale")) {
    ReadField(in, "scale", r.scale);
    // Both limits are allowed: 0.5 and 2 pass, 0.49 does not. Written as a negated range, the test
    // also refuses a NaN, which fails both comparisons.
    if (!(r.scale >= 0.5f && r.scale <= 2.0f)) throw in.Error("scale", "expected 0.5 to 2");
  }
  r.joints.clear();
  // A look without joints ends here with an empty map, so a field read further down would be
  // skipped for such forms. New fields belong above this line.
  if (!in.Has("joints")) return;
  const engine::Json& joints = content_read::Require(in, "joints");
  if (!joints.is_object()) throw in.Error("joints", "expected an object of bone name to [x, y]");
  for (auto it = joints.begin(); it != joints.end(); ++it) {
    const engine::Json& v = it.value();
    // The size is checked before the elements are touched, so v[0] and v[1] exist when their types
    // are tested. [1, 22] gives the position (1, 22), while [1, 22, 0] is refused.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
      throw in.Error("joints/" + it.key(), "expected [x, y]");
    }
    r.joints[it.key()] = engine::Vector2(v[0].get<float>(), v[1].get<float>());
  }
}

void ReadRecord(engine::FieldReader& in, CharacterInfo& r) {
  ReadField(in, "fighterName", r.fighterName);
  ReadField(in, "animatorController", r.animatorController);
  ReadField(in, "powerLv", r.powerLv);
  ReadField(in, "transformLevel", r.transformLevel);
  ReadColor(in, "kiColor", r.kiColor);
  ReadColor(in, "ghostColor", r.ghostColor);
  ReadColor(in, "outlineColor", r.outlineColor);
  ReadField(in, "kiHitRecover", r.kiHitRecover);
  ReadField(in, "hasSpecialSkill", r.hasSpecialSkill);
  ReadObject(in, "normalMoveData", r.normalMoveData);
  ReadObject(in, "ultimateMoveData", r.ultimateMoveData);
  // Read whatever hasSpecialSkill says, so a form without the skill still needs this record, its
  // own or an inherited one.
  ReadObject(in, "specialSkillData", r.specialSkillData);
  ReadObject(in, "superMoveData", r.superMoveData);
  ReadObject(in, "chargeEnergyData", r.chargeEnergyData);
  ReadList(in, "atkData", r.atkData);
  // The count must match exactly, because the combo states expect one entry per step. With three
  // entries the load stops with "expected 4 combo steps, found 3". Adding a step means changing
  // kComboSteps and the content together.
  if (r.atkData.size() != CharacterInfo::kComboSteps) {
    throw in.Error("atkData", fmt::format("expected {} combo steps, found {}", CharacterInfo::kComboSteps,
                                          r.atkData.size()));
  }
  ReadObject(in, "counterStateData", r.counterStateData);
  ReadObject(in, "dashStateData", r.dashStateData);
  ReadObject(in, "dashAtkStateData", r.dashAtkStateData);
  ReadList(in, "hitDataList", r.hitDataList);
  ReadList(in, "soundData", r.soundData);
  ReadObject(in, "effectData", r.effectData);
  ReadObject(in, "look", r.look);
}

// Scans in list order, so of two hits with the same index the later one is never returned. The
// pointer refers into hitDataList: it is valid only while the asset lives and the list is not
// changed. Callers must handle null for a hit the form lacks.
const HitData* CharacterInfo::FindHitData(HitDataIndexName index) const {
  for (const HitData& hit : hitDataList) {
    if (hit.index == index) return &hit;
  }
  return nullptr;
}

std::unique_ptr<CharacterInfo> CharacterInfo::FromResource(const engine::Json& json,
                                                           const std::string& file) {
  engine::LoadContext context;
  // Set before any reading starts, so that errors can name the file.
  context.file = file;
  engine::FieldReader top(json, "", context);
  auto info = std::make_unique<CharacterInfo>();
  ReadRecord(top, *info);
  top.Finish();
  // Not a JSON field, so it is filled in by hand once reading has succeeded.
  info->sourceFile = file;
  return info;
}
