#pragma once
// Battle-wide tuning: one push profile per PushType and one bot setting per AI level. Created
// from the template "InGame/IngameGlobalSetting".

#include <vector>

#include "data/SingletonMono.h"
#include "engine/resources/FieldReader.h"
#include "fighters/BOTSetting.h"
#include "fighters/HitData.h"

class IngameGlobalSetting : public SingletonMono<IngameGlobalSetting> {
 public:
  IngameGlobalSetting() { SkipFrameCallbacks(); }

  std::vector<PushData> pushData;
  std::vector<BOTSetting> botSettingData;

  // The first entry of `pushData` with this type; the first entry when none matches (and a
  // zero profile when the list is empty, which content checks forbid).
  const PushData& GetMoveData(PushType _type) const;
  // The entry at `index`, clamped into the list (the levels 0..4 all exist in shipped content).
  const BOTSetting& GetBotSettingData(int index) const;
};

void RegisterIngameGlobalSetting();
void ReadRecord(engine::FieldReader& in, PushData& p);
void ReadRecord(engine::FieldReader& in, BOTSetting& b);
