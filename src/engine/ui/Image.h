#pragma once
// A sprite or a plain colour filling the widget's rect; optionally only partly filled
// (horizontal/vertical bars, radial cooldown sweeps).

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageMesh.h"

namespace engine {

class Image : public Graphic {
 public:
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // a FillOriginHorizontal / FillOriginVertical / FillOrigin360 value
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  // Shrinks the drawn area to the sprite's aspect ratio, centred in the rect.
  bool preserveAspect = false;

  // The sprite (owned by the SpriteLibrary) or null for a plain colour.
  const Sprite* sprite() const;
  void SetSprite(const Sprite* sprite);
  // Looks the sprite up in the SpriteLibrary ("sheet/name" or a bare name). When it is not there
  // yet (art not baked), the name is kept and looked up again when drawing.
  void SetSpriteByName(std::string_view name);
  const std::string& spriteName() const { return spriteName_; }

  // The geometry Draw sends, in local units (y up).
  void BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices) const;
  void Draw(UIDrawContext& context) override;

 private:
  CanvasRect DrawRect() const;

  mutable const Sprite* sprite_ = nullptr;
  std::string spriteName_;
};

}  // namespace engine
