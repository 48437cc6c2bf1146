#pragma once
// Registers the "BOTControl" prefab component type. Safe to call more than once.

void RegisterBotComponents();
