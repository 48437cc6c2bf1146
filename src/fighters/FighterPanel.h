#pragma once
// What a fighter shows on its panel of the battle HUD. The battle's panels implement it.

#include <string>

class FighterPanel {
 public:
  virtual ~FighterPanel() = default;
  // The avatar: the sprite `image` of the panel's avatar sheet.
  virtual void SetAvatar(const std::string& image) = 0;
  virtual void SetHp(int currentHp, int maxHp) = 0;
  // KI in percent of the bar.
  virtual void SetKi(float ki_) = 0;
};
