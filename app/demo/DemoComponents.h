#pragma once
// Component types of the engine demo scene.

void RegisterDemoComponents();
