#pragma once
// The training tools of a training fight: the dummy's behaviour, HP and KI refill, the position
// reset (R, the pad's right stick press or the panel's button), recording the dummy's loop (F2),
// the dummy's choice (F1), the boxes (F3), damage numbers (F4), HP and KI refill (F5), and
// the read-outs: the player's last inputs with their frame counts, the damage of the last hit and
// of the last combo, the frame advantage of the last exchange, and the fighters' hit boxes (green)
// and live attack boxes (red) drawn over them. The choices persist in TrainingSettings.

#include <vector>

#include "battle/training/ComboCounter.h"
#include "battle/training/FrameAdvantage.h"
#include "battle/training/InputHistory.h"
#include "battle/training/InputLoop.h"
#include "battle/training/TrainingSettings.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

struct BlowReport;
class BaseCharacter;
class InGameManager;
class TrainingBrain;
namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class TrainingPanel : public engine::Behaviour {
 public:
  // Frames a fighter stands free (standing, moving or guarding) before its HP and KI refill.
  static constexpr int kRefillDelayFrames = 30;

  // Opens the panel over `battle` (a training fight whose fighters exist): the dummy's brain is
  // replaced by a TrainingBrain set to the stored behaviour.
  static TrainingPanel* Open(InGameManager& battle);

  void SetDummyMode(DummyMode mode);
  void NextDummyMode();
  // Both fighters back to their start points, standing, HP and KI full.
  void ResetPositions();
  // HP and KI of both fighters to their maximum (as the settings allow).
  void Refill();
  // Records the next 10 s of the player's input into the dummy's loop (again: ends it early).
  void ToggleRecording();
  void ToggleHitBoxes();
  // Damage numbers where blows strike (every mode; off at first).
  void ToggleDamageNumbers();
  // HP and KI refill both on, or both off (on when they differ).
  void ToggleRefill();

  void OnBlow(const BlowReport& blow);

  TrainingBrain* brain() const;
  InputLoop& loop() { return loop_; }
  const InputHistory& history() const { return history_; }
  const FrameAdvantageClock& advantage() const { return advantage_; }
  const ComboCounter& playerCombo() const { return combo_; }
  int lastHitDamage() const { return lastHitDamage_; }
  // Boxes drawn this frame.
  int boxesShown() const { return boxesShown_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void BindWidgets();
  void ReadKeys();
  void RefillWhenFree();
  void DrawBoxes();
  void ShowReadouts();
  engine::RectTransform* BoxAt(int index);

  engine::Ref<InGameManager> battle_;
  engine::Ref<TrainingBrain> brain_;
  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::Text> historyText_;
  engine::Ref<engine::Text> readoutText_;
  engine::Ref<engine::Text> dummyLabel_;
  engine::Ref<engine::Text> recordLabel_;
  engine::Ref<engine::Text> status_;
  engine::Ref<engine::Text> numbersLabel_;
  engine::Ref<engine::Text> refillLabel_;
  engine::Ref<engine::Transform> boxLayer_;
  std::vector<engine::Ref<engine::RectTransform>> boxes_;
  InputLoop loop_;
  InputHistory history_;
  FrameAdvantageClock advantage_;
  ComboCounter combo_;
  int lastHitDamage_ = 0;
  int freeFrames_[2] = {0, 0};
  int boxesShown_ = 0;
};
