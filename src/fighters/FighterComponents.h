#pragma once
// Registers the fighter component types for prefabs ("PlayerControl", "NpcControl",
// "FighterMoveController2D", "InputGUIHandle") and the fighter's animation event receivers
// ("SetHitDataIndex", "SetHitDataAndRefresh", each taking the HitDataIndexName number).
// Call once at start-up, before the first animation clip loads. Safe to call more than once.
//
// Layer masks are written as a number or as a list of layer names (["EnemyHitArea"]).

void RegisterFighterComponents();
