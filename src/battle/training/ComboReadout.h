#pragma once
// The combo read-out of every fight: beside each attacker's panel the hits and damage of its
// running string from the second hit on, fading shortly after the string ends; and, when the
// setting is on, the damage of each landed blow floating up from where it struck.

#include <array>
#include <vector>

#include "battle/training/ComboCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

struct BlowReport;
class BaseCharacter;
class InGameManager;
namespace engine {
class Canvas;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

class ComboReadout : public engine::Behaviour {
 public:
  static constexpr int kFadeFrames = 45;       // after a string ends
  static constexpr int kNumberFrames = 40;     // a damage number's life
  static constexpr float kNumberRise = 60.0f;  // canvas units it rises over its life

  // Puts the read-out over `battle`'s HUD and listens to its blows.
  static ComboReadout* Open(InGameManager& battle);

  void OnBlow(const BlowReport& blow);
  // The player's (true) or the bot's strings.
  const ComboCounter& counter(bool player) const { return sides_[player ? 0 : 1].counter; }
  // Damage numbers showing now.
  int numbersShowing() const;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Side {
    ComboCounter counter;
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> hits;
    engine::Ref<engine::Text> damage;
  };
  struct Number {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> text;
    engine::Vector2 start{0, 0};
    int born = -1000;
  };
  void Bind(int side, const char* path);
  void ShowNumber(const BlowReport& blow);

  engine::Ref<InGameManager> battle_;
  engine::Ref<engine::Canvas> canvas_;
  std::array<Side, 2> sides_;
  std::vector<Number> numbers_;
};
