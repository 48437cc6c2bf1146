#pragma once
// Showing and hiding the canvas of a view or a dialog. Both outlive scene loads, and a scene's
// sprite sheets go with the scene, so a canvas being shown looks its images' sprites up again by
// name instead of drawing with what it found in an earlier scene.

namespace engine {
class Canvas;
}

namespace window_canvas {

// Enables or disables `canvas` (null: nothing).
void SetShown(engine::Canvas* canvas, bool shown);

}  // namespace window_canvas
