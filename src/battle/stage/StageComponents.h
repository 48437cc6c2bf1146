#pragma once
// Registers the stage components (Parallax, ParallaxSpr, StageObjectMove) for stage templates.

void RegisterStageComponents();
