#pragma once
// Registers the skill objects' component types with the prefab loader.

void RegisterSkillComponents();
