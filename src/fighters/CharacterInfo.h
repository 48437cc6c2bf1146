#pragma once
// The data asset of one warrior form: its animation controller, colours, the power-table row of
// its stats and one record per action, plus its hits, sounds and effects. Loaded as the resource
// "CharacterInfo/" + the warrior record's config_asset and shared, read-only, by the fighter and
// its states (the resource cache owns it).
//
// JSON: every field below is required (shared values come from an "$extends" archetype);
// enumerations are given by number or by name; colours as "#rrggbb(aa)" or [r, g, b(, a)];
// vectors as [x, y(, z)]. In spawn records only "prefab" is required. Sound entries may leave
// out "volume" (0.7) and "pitch" (1). In "look" only "joints" may be left out.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundData.h"
#include "engine/core/Math.h"
#include "engine/resources/Json.h"
#include "fighters/ActionRecords.h"
#include "fighters/HitData.h"
#include "fighters/SpawnRecords.h"

namespace engine {
class FieldReader;
}

// How a form looks: which part of its sprite sheet each puppet bone shows (FighterLook applies it).
//   "look": {"sheet": "Fighters/ember", "parts": {"HEAD": "head", "HAIR": "hair_spiky"},
//            "joints": {"HEAD": [1, 22]}, "scale": 1.08}
// Bones the parts leave out are hidden. "joints" moves a bone's pivot (local units) for parts of
// another build; bones without an entry keep the template's position. "scale" (default 1, 0.5..2)
// draws the whole puppet taller or shorter, standing on the same feet; the boxes keep their size.
struct LookData {
  std::string sheet;                              // sprite sheet: sprites are "<sheet>/<part>"
  std::map<std::string, std::string> parts;       // bone object name → part name
  std::map<std::string, engine::Vector2> joints;  // bone object name → local position
  float scale = 1;                                // drawn height against the template's
};

class CharacterInfo {
 public:
  // The combo steps the fighters expect: atkData[0..3] for ATTACK_COMBO_0_STATE..ATTACK_COMBO_3_STATE.
  static constexpr std::size_t kComboSteps = 4;

  std::string fighterName;          // the fighter object is named after it
  std::string animatorController;   // loaded from "Animator/" + this name
  std::int32_t powerLv = 0;         // power-table row of the stats; a power-up uses powerLv + 1
  std::int32_t transformLevel = 0;  // warrior id of the transformed form; 0 or less = none
  engine::Color kiColor;
  engine::Color ghostColor;
  engine::Color outlineColor;
  float kiHitRecover = 0;  // KI gained when an attack that landed ends
  bool hasSpecialSkill = false;
  NormalMoveData normalMoveData;
  UltimateMoveData ultimateMoveData;
  SpecialSkillData specialSkillData;
  SuperMoveData superMoveData;
  ChargeEnergyData chargeEnergyData;
  std::vector<AtkStateData> atkData;
  CounterStateData counterStateData;
  DashStateData dashStateData;
  DashAtkStateData dashAtkStateData;
  std::vector<HitData> hitDataList;  // looked up by index, first match wins
  std::vector<SoundData> soundData;
  EffectNormalData effectData;
  LookData look;

  // The file the asset was read from (for messages); not a content field.
  std::string sourceFile;

  // The first hit whose index is `index`, or null.
  const HitData* FindHitData(HitDataIndexName index) const;

  // Throws ContentError naming `file` and the JSON path of the first fault.
  static std::unique_ptr<CharacterInfo> FromResource(const engine::Json& json, const std::string& file);
};

// Readers of the asset's records (used by FromResource; public for assets that embed them).
void ReadRecord(engine::FieldReader& in, HitData& record);
void ReadRecord(engine::FieldReader& in, SoundData& record);
void ReadRecord(engine::FieldReader& in, Projectile& record);
void ReadRecord(engine::FieldReader& in, ParticleEffect& record);
void ReadRecord(engine::FieldReader& in, FighterEffectItem& record);
void ReadRecord(engine::FieldReader& in, EffectNormalData& record);
void ReadRecord(engine::FieldReader& in, AtkStateData& record);
void ReadRecord(engine::FieldReader& in, SuperMoveData& record);
void ReadRecord(engine::FieldReader& in, DashStateData& record);
void ReadRecord(engine::FieldReader& in, DashAtkStateData& record);
void ReadRecord(engine::FieldReader& in, CounterStateData& record);
void ReadRecord(engine::FieldReader& in, NormalMoveData& record);
void ReadRecord(engine::FieldReader& in, UltimateMoveData& record);
void ReadRecord(engine::FieldReader& in, SpecialSkillData& record);
void ReadRecord(engine::FieldReader& in, ChargeEnergyData& record);
void ReadRecord(engine::FieldReader& in, LookData& record);
void ReadRecord(engine::FieldReader& in, CharacterInfo& record);
