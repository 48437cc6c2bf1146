/*
 * Looks up the sprites below a canvas again before enabling it; hiding leaves them untouched.
 */
#include "ui/WindowCanvas.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace window_canvas {

void SetShown(engine::Canvas* canvas, bool shown) {
  if (canvas == nullptr) return;
  if (shown) {
    std::vector<engine::Image*> images;
    canvas->gameObject()->GetComponentsInChildren<engine::Image>(images, true);
    for (engine::Image* image : images) {
      if (image->spriteName().empty()) continue;
      // Held in a local copy, so the name passed in does not depend on the image's own string
      // while the sprite is being set.
      const std::string name = image->spriteName();
      image->SetSpriteByName(name);
    }
  }
  canvas->SetEnabled(shown);
}

}  // namespace window_canvas
