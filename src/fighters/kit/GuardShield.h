#pragma once
// The energy barrier a guarding fighter holds in front of itself. Its art is a template made under
// this object when the fighter is built (hidden, so no instance is made mid-fight). While shown it
// takes the form's ki colour on every sprite of the art (their own alphas kept), swells in,
// shimmers, and flares whenever a blow lands on it. A battle object: while the battle is paused
// it holds still.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BaseObject.h"

namespace engine {
class GameObject;
}

class GuardShield : public BaseObject {
 public:
  static constexpr float kSwellTime = 0.1f;  // seconds to grow to full size
  static constexpr float kFlashTime = 0.2f;  // seconds a landed blow lights it

  std::string art;  // template of the barrier's art

  // Makes the art under this object, hidden; later calls keep the first.
  void Prepare();
  // Shows the barrier in `kiColor`, swelling in from the start.
  void Show(const engine::Color& kiColor);
  void Hide();
  // A blow landed on the barrier: it lights up and swells a little, then settles.
  void Flash();

  bool isShown() const;
  // Seconds of the current flash left (0 when none).
  float flashLeft() const { return flashLeft_; }
  // Seconds since it was shown, as far as unpaused frames took it.
  float shownFor() const { return shownFor_; }
  engine::GameObject* artObject() const;

 protected:
  void _Update() override;

 private:
  struct Piece {
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Color color;  // as the template gives it
    int sortingOrder;     // likewise
  };

  void Apply();

  engine::Ref<engine::GameObject> art_;
  std::vector<Piece> pieces_;
  engine::Vector3 artScale_{1, 1, 1};
  engine::Color kiColor_;
  float shownFor_ = 0;
  float flashLeft_ = 0;
};
