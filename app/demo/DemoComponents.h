#pragma once
// Component types of the engine demo scene (content/Scenes/Demo.json): DemoParallax (camera pan over
// the stage layers), DemoDirector (the puppet's show and its clip events) and DemoHud (KI bar, hit
// counter, buttons). Call once before the demo scene or its clips load: clip events are checked
// against the registered receivers when a clip loads. Safe to call more than once.

void RegisterDemoComponents();
