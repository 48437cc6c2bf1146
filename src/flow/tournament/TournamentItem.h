#pragma once
// One portrait slot of the tournament bracket: the warrior's picture (grey once it is out), the
// player's mark, and a question mark that stands in for a picture the sheets do not have (the
// placeholder of a slot whose warrior is not known yet).

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class TournamentItem : public engine::Behaviour {
 public:
  static constexpr engine::Color kLost = {0.5f, 0.5f, 0.5f, 1.0f};

  TournamentItem() { SkipFrameCallbacks(); }

  engine::Ref<engine::Image> IMG_AVATAR;
  engine::Ref<engine::GameObject> OBJ_PLAYER_MARK;
  // Optional: shown instead of the picture when `spr` names no sprite.
  engine::Ref<engine::GameObject> OBJ_UNKNOWN;

  // Picture `spr` ("<sheet>/<name>"), grey when `isLose`, the player's mark when `isPlayer`; shown.
  void SetData(std::string_view spr, bool isLose, bool isPlayer);
  // Picture `spr`, white, no mark; shown.
  void SetUnknow(std::string_view spr);
  void Hide();

 private:
  void Show(std::string_view spr, engine::Color tint, bool isPlayer);
};
