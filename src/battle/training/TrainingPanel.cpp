/*
 * Runs the training screen: it gives the dummy a TrainingBrain, listens to the battle's blows and
 * redraws its read-outs each frame. Blows arrive through OnBlow and feed the combo, the advantage
 * clock and the brain; Update samples the controls, handles keys, closes strings and exchanges,
 * refills, and draws. The recording lives in loop_, written here and read by the brain through a
 * pointer. Buttons and keys lead to the same action methods, and the switches live in
 * TrainingSettings, saved on each change.
 */
#include "battle/training/TrainingPanel.h"

#include <string>

#include <fmt/format.h>

#include "battle/InGameManager.h"
#include "battle/MapInfo.h"
#include "battle/controls/PadGlyphs.h"
#include "battle/training/TrainingBrain.h"
#include "battle/training/WorldOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BlowReport.h"
#include "fighters/CheckAtkCollider.h"
#include "fighters/HitboxArea.h"
#include "fighters/NpcControl.h"

namespace {

constexpr engine::Color kHitBox{0.25f, 1.0f, 0.42f, 0.30f};
constexpr engine::Color kAttackBox{1.0f, 0.22f, 0.2f, 0.45f};

int Frame() {
  return static_cast<int>(engine::Time::frameCount());
}

// Standing, moving or guarding: the fighter may act.
bool Free(const BaseCharacter* fighter) {
  // A missing fighter is never free, so its refill count stays at 0 and an exchange waiting on it
  // stays open.
  if (fighter == nullptr) return false;
  const StateID id = fighter->currentStateID();
  return id == StateID::IDLE_STATE || id == StateID::MOVE_STATE || id == StateID::BLOCK_STATE;
}

engine::Text* TextAt(engine::Transform* root, const char* path) {
  engine::Transform* t = root->Find(path);
  return t != nullptr ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

TrainingPanel* TrainingPanel::Open(InGameManager& battle) {
  auto* dummy = dynamic_cast<NpcControl*>(battle.npcP2);
  // Both fighters are checked before the overlay is made, so a failed Open leaves nothing behind.
  if (dummy == nullptr || battle.playerP1 == nullptr) return nullptr;
  engine::GameObject* root = world_overlay::Make("UI/Training/TrainingPanel", nullptr);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<TrainingPanel>();
  panel->battle_ = &battle;
  panel->canvas_ = root->GetComponent<engine::Canvas>();
  // The brain is attached to the dummy's object, not the panel's, and SetDummyMode relies on that
  // to find the fighter from the brain.
  auto* brain = dummy->gameObject()->AddComponent<TrainingBrain>();
  brain->TakeOver(dummy, &panel->loop_);
  brain->mode = TrainingSettings::Current().dummy;
  panel->brain_ = brain;
  panel->BindWidgets();
  // The owner argument matches the pointer used in OnDestroy; without that call the battle would
  // go on calling a destroyed panel.
  battle.onBlow.Subscribe([panel](const BlowReport& blow) { panel->OnBlow(blow); }, panel);
  return panel;
}

TrainingBrain* TrainingPanel::brain() const {
  return brain_.Get();
}

void TrainingPanel::BindWidgets() {
  engine::Transform* root = transform();
  historyText_ = TextAt(root, "HISTORY/LINES");
  readoutText_ = TextAt(root, "READOUT/LINES");
  dummyLabel_ = TextAt(root, "BTN_DUMMY/LABEL");
  recordLabel_ = TextAt(root, "BTN_RECORD/LABEL");
  status_ = TextAt(root, "LBL_STATUS");
  boxLayer_ = root->Find("BOXES");
  // A path without a button is skipped, so a layout may omit some. The listener copies the member
  // pointer because it runs after this call has returned.
  const auto bind = [&](const char* path, void (TrainingPanel::*action)()) {
    engine::Transform* t = root->Find(path);
    auto* button = t != nullptr ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button != nullptr) button->AddListener([this, action] { (this->*action)(); }, this);
  };
  bind("BTN_DUMMY", &TrainingPanel::NextDummyMode);
  bind("BTN_RECORD", &TrainingPanel::ToggleRecording);
  bind("BTN_RESET", &TrainingPanel::ResetPositions);
  bind("BTN_BOXES", &TrainingPanel::ToggleHitBoxes);
  bind("BTN_NUMBERS", &TrainingPanel::ToggleDamageNumbers);
  numbersLabel_ = TextAt(root, "BTN_NUMBERS/LABEL");
  bind("BTN_REFILL", &TrainingPanel::ToggleRefill);
  refillLabel_ = TextAt(root, "BTN_REFILL/LABEL");
}

// The choice is written to the settings too, so the next Open starts the brain in it.
void TrainingPanel::SetDummyMode(DummyMode mode) {
  TrainingBrain* brain = brain_.Get();
  if (brain == nullptr) return;
  brain->mode = mode;
  TrainingSettings::Current().dummy = mode;
  TrainingSettings::SaveCurrent();
  // Whatever the last behaviour was doing ends; the new one starts from standing.
  if (BaseCharacter* dummy = brain->gameObject()->GetComponent<BaseCharacter>()) {
    // Free covers BLOCK_STATE, so this is also what ends the near-endless guard of BLOCK_ALL. A
    // dummy that is reeling or attacking is left to finish its state first.
    if (Free(dummy)) dummy->ChangeState(StateID::IDLE_STATE);
  }
  loop_.Rewind();
}

void TrainingPanel::NextDummyMode() {
  const TrainingBrain* brain = brain_.Get();
  if (brain == nullptr) return;
  // The modulo takes the last mode back to the first, which needs the enum values to run from 0 to
  // kDummyModeCount - 1 without gaps.
  SetDummyMode(static_cast<DummyMode>((static_cast<int>(brain->mode) + 1) % kDummyModeCount));
}

void TrainingPanel::ResetPositions() {
  InGameManager* battle = battle_.Get();
  if (battle == nullptr) return;
  const MapInfo* map = battle->currentMap;
  BaseCharacter* fighters[2] = {battle->playerP1, battle->npcP2};
  for (int i = 0; i < 2; ++i) {
    BaseCharacter* f = fighters[i];
    if (f == nullptr) continue;
    const engine::Transform* spawn =
        map != nullptr ? (i == 0 ? map->p1SpawmPoint : map->p2SpawmPoint).Get() : nullptr;
    if (spawn != nullptr) f->transform()->SetPosition(spawn->position());
    f->ChangeState(StateID::IDLE_STATE);
  }
  // Facing is updated in a second pass, once both fighters stand at their new positions; inside
  // the first loop P1 would be turned while P2 was still at its old place.
  for (BaseCharacter* f : fighters) {
    if (f != nullptr) f->UpdateFacingEnemy();
  }
  Refill();
  loop_.Rewind();
}

// Unlike RefillWhenFree this acts at once, without waiting for the fighters to be free. Each bar
// follows its own setting, and a full one is not written.
void TrainingPanel::Refill() {
  InGameManager* battle = battle_.Get();
  if (battle == nullptr) return;
  const TrainingSettings& s = TrainingSettings::Current();
  for (BaseCharacter* f : {battle->playerP1, battle->npcP2}) {
    if (f == nullptr) continue;
    if (s.refillHp && f->HP() < f->maxHP) f->SetHP(f->maxHP);
    if (s.refillKi && f->KI() < static_cast<float>(f->maxKI)) f->SetKI(f->maxKI);
  }
}

// A recording that filled up has stopped by itself, so the next press starts a new one and
// discards the old frames.
void TrainingPanel::ToggleRecording() {
  if (loop_.recording()) {
    loop_.StopRecording();
    return;
  }
  loop_.StartRecording();
  if (InGameManager* battle = battle_.Get()) {
    if (TrainingBrain* brain = brain_.Get(); brain != nullptr && battle->playerP1 != nullptr)
      brain->SetRecordedFacing(battle->playerP1->isFacingRight);
  }
}

void TrainingPanel::ToggleHitBoxes() {
  TrainingSettings& s = TrainingSettings::Current();
  s.showHitBoxes = !s.showHitBoxes;
  TrainingSettings::SaveCurrent();
}

void TrainingPanel::ToggleDamageNumbers() {
  TrainingSettings& s = TrainingSettings::Current();
  s.damageNumbers = !s.damageNumbers;
  TrainingSettings::SaveCurrent();
}

void TrainingPanel::ToggleRefill() {
  TrainingSettings& s = TrainingSettings::Current();
  // A mixed setting counts as off: with HP alone refilled, a press turns both on, and the next
  // turns both off.
  const bool on = !(s.refillHp && s.refillKi);
  s.refillHp = on;
  s.refillKi = on;
  TrainingSettings::SaveCurrent();
}

void TrainingPanel::OnBlow(const BlowReport& blow) {
  InGameManager* battle = battle_.Get();
  if (battle == nullptr || blow.result == HitResult::DROPPED) return;
  const bool byPlayer = blow.attacker == battle->playerP1;
  const bool landed = blow.result == HitResult::LANDED;
  // The clock follows blows from both sides, while the combo and last hit below are the player's
  // alone.
  advantage_.OnBlow(byPlayer, Frame());
  if (byPlayer) {
    combo_.OnBlow(landed, blow.damage, Frame());
    if (landed) lastHitDamage_ = blow.damage;
    if (TrainingBrain* brain = brain_.Get()) brain->OnDummyStruck(landed);
  }
}

void TrainingPanel::Update() {
  InGameManager* battle = battle_.Get();
  if (battle == nullptr) return;
  const engine::TouchControls& kit = engine::TouchControls::Current();
  // Recording and history come before ReadKeys, so a recording begun with F2 gets its first frame
  // in the next update.
  loop_.Record(kit.frame());
  history_.Push(InputSnapshot::Of(kit.frame(), kit.names()));
  ReadKeys();
  const int frame = Frame();
  BaseCharacter* player = battle->playerP1;
  BaseCharacter* dummy = battle->npcP2;
  // Stricter than the combo read-out: leaving the two hit states is not enough, the dummy must
  // stand, move or guard before the string ends.
  if (combo_.running() && dummy != nullptr && Free(dummy)) combo_.OnVictimFree(frame);
  const bool playerAttacks = advantage_.attackerIsPlayer();
  // Tick expects the attacker first. When the dummy struck last, the two fighters swap places in
  // the call.
  advantage_.Tick(frame, Free(playerAttacks ? player : dummy), Free(playerAttacks ? dummy : player));
  RefillWhenFree();
  DrawBoxes();
  ShowReadouts();
}

void TrainingPanel::ReadKeys() {
  const engine::Input& input = engine::Input::Current();
  if (input.GetKeyDown(engine::KeyCode::R) ||
      input.GetGamepadButtonDown(engine::Input::kAnyGamepad, engine::GamepadButton::RightStick)) {
    ResetPositions();
  }
  if (input.GetKeyDown(engine::KeyCode::F1)) NextDummyMode();
  if (input.GetKeyDown(engine::KeyCode::F2)) ToggleRecording();
  if (input.GetKeyDown(engine::KeyCode::F3)) ToggleHitBoxes();
  if (input.GetKeyDown(engine::KeyCode::F4)) ToggleDamageNumbers();
  if (input.GetKeyDown(engine::KeyCode::F5)) ToggleRefill();
}

// Relies on Update having checked battle_. A fighter's count grows by one per free frame and drops
// to 0 otherwise, so bars are restored after kRefillDelayFrames free frames in a row, and reeling
// or attacking restarts the wait.
void TrainingPanel::RefillWhenFree() {
  InGameManager* battle = battle_.Get();
  const TrainingSettings& s = TrainingSettings::Current();
  BaseCharacter* fighters[2] = {battle->playerP1, battle->npcP2};
  for (int i = 0; i < 2; ++i) {
    BaseCharacter* f = fighters[i];
    freeFrames_[i] = Free(f) ? freeFrames_[i] + 1 : 0;
    if (f == nullptr || freeFrames_[i] < kRefillDelayFrames) continue;
    if (s.refillHp && f->HP() < f->maxHP) f->SetHP(f->maxHP);
    if (s.refillKi && f->KI() < static_cast<float>(f->maxKI)) f->SetKI(f->maxKI);
  }
}

engine::RectTransform* TrainingPanel::BoxAt(int index) {
  // Boxes are made on demand and reused. DrawBoxes asks for indexes in rising order, so at most
  // one is added per call; on failure null is returned and that box is skipped.
  while (static_cast<int>(boxes_.size()) <= index) {
    engine::GameObject* made = world_overlay::Make("UI/Training/TrainingBox", boxLayer_.Get());
    if (made == nullptr) return nullptr;
    boxes_.emplace_back(dynamic_cast<engine::RectTransform*>(made->transform()));
  }
  return boxes_[static_cast<std::size_t>(index)].Get();
}

void TrainingPanel::DrawBoxes() {
  InGameManager* battle = battle_.Get();
  int used = 0;
  const engine::Canvas* canvas = canvas_.Get();
  const auto draw = [&](const engine::BoxCollider2D& box, engine::Color color) {
    const engine::Bounds2D b = box.bounds();
    // Works from opposite corners: (100, 50) and (180, 210) on the canvas give a centre of (140,
    // 130) and a size of 80 by 160.
    const auto lo = world_overlay::ToCanvas(canvas, {b.min.x, b.min.y, 0});
    const auto hi = world_overlay::ToCanvas(canvas, {b.max.x, b.max.y, 0});
    if (!lo || !hi) return;
    engine::RectTransform* rect = BoxAt(used);
    if (rect == nullptr) return;
    ++used;
    rect->gameObject()->SetActive(true);
    rect->SetAnchoredPosition((*lo + *hi) * 0.5f);
    rect->SetSizeDelta({std::abs(hi->x - lo->x), std::abs(hi->y - lo->y)});
    if (auto* image = rect->gameObject()->GetComponent<engine::Image>()) image->color = color;
  };
  if (TrainingSettings::Current().showHitBoxes) {
    for (BaseCharacter* f : {battle->playerP1, battle->npcP2}) {
      if (f == nullptr) continue;
      std::vector<HitboxArea*> bodies;
      f->gameObject()->GetComponentsInChildren<HitboxArea>(bodies);
      for (const HitboxArea* body : bodies) {
        if (auto* box = body->gameObject()->GetComponent<engine::BoxCollider2D>()) draw(*box, kHitBox);
      }
      std::vector<CheckAtkCollider*> attacks;
      f->gameObject()->GetComponentsInChildren<CheckAtkCollider>(attacks);
      for (const CheckAtkCollider* attack : attacks) {
        if (const engine::BoxCollider2D* box = attack->boxCollider.Get()) draw(*box, kAttackBox);
      }
    }
  }
  boxesShown_ = used;
  // Five boxes last frame and three now leaves indexes 3 and 4 to switch off. With the setting
  // off, used is 0 and the whole pool is hidden.
  for (std::size_t i = static_cast<std::size_t>(used); i < boxes_.size(); ++i) {
    if (engine::RectTransform* rect = boxes_[i].Get(); rect != nullptr && rect->gameObject()->activeSelf())
      rect->gameObject()->SetActive(false);
  }
}

void TrainingPanel::ShowReadouts() {
  const TrainingSettings& s = TrainingSettings::Current();
  if (engine::Text* text = historyText_.Get()) {
    std::string lines;
    if (s.showInputHistory) {
      for (const InputHistory::Entry& e : history_.entries())
        lines += fmt::format("{:>3}  {}\n", e.frames, e.input.Label());
    }
    text->text = lines;
  }
  if (engine::Text* text = readoutText_.Get()) {
    const auto adv = advantage_.advantage();
    // The sign is printed for positives too: 4 with the player attacking reads "+4 (you)". Until
    // an exchange has closed there is a dash.
    const std::string advText =
        adv ? fmt::format("{:+d} ({})", *adv, advantage_.attackerIsPlayer() ? "you" : "dummy")
            : std::string("-");
    text->text = fmt::format("Last hit   {}\nLast combo {} ({} hits)\nAdvantage  {}", lastHitDamage_,
                             combo_.damage(), combo_.hits(), advText);
  }
  if (engine::Text* text = dummyLabel_.Get()) {
    const TrainingBrain* brain = brain_.Get();
    text->text = fmt::format("DUMMY: {}", DummyModeLabel(brain != nullptr ? brain->mode : DummyMode::STAND));
  }
  if (engine::Text* text = recordLabel_.Get()) text->text = loop_.recording() ? "STOP" : "RECORD";
  if (engine::Text* text = status_.Get()) {
    if (loop_.recording()) {
      // Counts down: with 150 frames stored, (600 - 150) / 60 shows 7.5 s left.
      text->text = fmt::format("RECORDING {:.1f} s",
                               static_cast<float>(InputLoop::kMaxFrames - loop_.length()) / 60.0f);
    } else {
      // The reset's key or pad button, whichever the player last used.
      const HintDevice device = CurrentHintDevice(engine::Input::Current());
      const std::string key =
          device.pad ? std::string(GlyphFor(device.style, engine::GamepadButton::RightStick).name) : "R";
      text->text = fmt::format("{}  reset position", key);
    }
  }
  if (engine::Text* text = numbersLabel_.Get()) {
    text->text = fmt::format("DAMAGE NUMBERS: {}", s.damageNumbers ? "ON" : "OFF");
  }
  if (engine::Text* text = refillLabel_.Get()) {
    const char* state =
        s.refillHp && s.refillKi ? "ON" : (s.refillHp ? "HP ONLY" : (s.refillKi ? "KI ONLY" : "OFF"));
    text->text = fmt::format("REFILL HP/KI: {}", state);
  }
}

void TrainingPanel::OnDestroy() {
  // The battle may outlive the read-out by a frame while the scene goes.
  if (InGameManager* battle = battle_.Get()) battle->onBlow.UnsubscribeOwner(this);
}
