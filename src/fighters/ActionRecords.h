#pragma once
// The per-action records of a warrior form. Times are seconds from the state's entry, KI in KI
// points, speeds in world units per second.

#include <vector>

#include "audio/SoundIndex.h"
#include "data/SharedTypes.h"
#include "fighters/HitData.h"
#include "fighters/SpawnRecords.h"

// One combo step.
struct AtkStateData {
  SoundIndex atkSound = SoundIndex::None;  // played when the step starts
  PushType pushType = PushType::NONE;      // the attacker's own push during the step
  float endTime = 0;                       // the step ends
  float changeTime = 0;                    // from here the next action may be chosen
  bool needHitEnemy = false;               // the next step requires this one to have landed
  bool needDash = false;                   // the next step is reached through a dash
  float dashTime = 0;
  Direction dashDirection = Direction::NONE;
  bool needPush = false;  // the next step is reached through a push move
  PushType autoPushType = PushType::NONE;
};

// The strong attack.
struct SuperMoveData {
  SoundIndex atkSound = SoundIndex::None;
  float endAtkTime = 0;
};

struct DashStateData {
  float waitTime = 0;
  float kiCost = 0;
};

struct DashAtkStateData {
  float dashTime = 0;  // time to the teleport of the dash that leads into a dash attack
  float endTime = 0;
  float changeTime = 0;
  float kiCost = 0;  // spent when the dash attack starts
};

struct CounterStateData {
  float counterEndTime = 0;        // length of the counter stance
  float canCounterTime = 0;        // the counter window closes after it
  float counterActiveEndTime = 0;  // length of the counter strike
  bool needDash = false;           // teleport before the strike
  Direction dasDirection = Direction::NONE;
  float dashTime = 0;
  std::vector<ParticleEffect> particleFx;
};

// The normal ki skill.
struct NormalMoveData {
  Projectile projectile;
  ParticleEffect particleFx;
  float endTime = 0;
  float kiCost = 0;
};

struct UltimateMoveData {
  Projectile projectile;
  std::vector<ParticleEffect> prepareFx;
  float endTime = 0;
  float chargeEnergyTime = 0;
  float pushSpeed = 0;
  float kiCost = 0;
};

struct SpecialSkillData {
  std::vector<Projectile> projectile;
  std::vector<ParticleEffect> prepareFx;
  float chargeEnergyTime = 0;
  float activeTime = 0;
  float endTime = 0;
  float activeDelayTime = 0;
  float kiCost = 0;
};

struct ChargeEnergyData {
  float recoverySpd = 0;     // KI per second while charging
  float waitTime = 0;        // wind-up before KI flows
  float tranformNeedKi = 0;  // KI spent by a power-up or a transformation
  float tranformWaitTime = 0;
  float tranformEndTime = 0;
  float powerupNeedKi = 0;
  float powerupEndTime = 0;
};
