/*
 * Turns blow reports from the battle into two fading combo lines and a set of rising damage
 * numbers. Open builds the overlay and subscribes; from then on OnBlow feeds the attacker's
 * counter and spawns numbers, while Update ends strings, fades the groups and moves the numbers.
 * Ages are differences of the engine's frame count, so they go by frames and not by seconds.
 */
#include "battle/training/ComboReadout.h"

#include <fmt/format.h>

#include "battle/InGameManager.h"
#include "battle/training/TrainingSettings.h"
#include "battle/training/WorldOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BlowReport.h"

namespace {

int Frame() {
  return static_cast<int>(engine::Time::frameCount());
}

// A null fighter counts as not reeling, so a string on a victim that is gone ends at the next
// Update.
bool Reeling(const BaseCharacter* fighter) {
  if (fighter == nullptr) return false;
  const StateID id = fighter->currentStateID();
  return id == StateID::HIT_NORMAL_STATE || id == StateID::HIT_HARD_STATE;
}

}  // namespace

ComboReadout* ComboReadout::Open(InGameManager& battle) {
  engine::GameObject* root = world_overlay::Make("UI/Training/ComboReadout", nullptr);
  if (root == nullptr) return nullptr;
  auto* readout = root->AddComponent<ComboReadout>();
  readout->battle_ = &battle;
  readout->canvas_ = root->GetComponent<engine::Canvas>();
  readout->Bind(0, "P1");
  readout->Bind(1, "P2");
  // The lambda holds a raw pointer; passing readout as owner is what lets OnDestroy remove it by
  // the same key.
  battle.onBlow.Subscribe([readout](const BlowReport& blow) { readout->OnBlow(blow); }, readout);
  return readout;
}

void ComboReadout::Bind(int side, const char* path) {
  engine::Transform* t = transform()->Find(path);
  // A side missing from the layout keeps empty refs; its counter still runs and Update skips the
  // drawing.
  if (t == nullptr) return;
  Side& s = sides_[static_cast<std::size_t>(side)];
  s.group = t->gameObject()->GetComponent<engine::CanvasGroup>();
  if (engine::Transform* hits = t->Find("HITS")) s.hits = hits->gameObject()->GetComponent<engine::Text>();
  if (engine::Transform* dmg = t->Find("DAMAGE")) s.damage = dmg->gameObject()->GetComponent<engine::Text>();
}

void ComboReadout::OnBlow(const BlowReport& blow) {
  const InGameManager* battle = battle_.Get();
  if (battle == nullptr || blow.attacker == nullptr) return;
  const bool byPlayer = blow.attacker == battle->playerP1;
  const bool landed = blow.result == HitResult::LANDED;
  // A dropped blow neither extends nor ends a string, while a blocked or countered one goes on
  // with landed false and ends it.
  if (blow.result == HitResult::DROPPED) return;
  sides_[byPlayer ? 0 : 1].counter.OnBlow(landed, blow.damage, Frame());
  if (landed && blow.damage > 0 && TrainingSettings::Current().damageNumbers) ShowNumber(blow);
}

void ComboReadout::ShowNumber(const BlowReport& blow) {
  const auto at = world_overlay::ToCanvas(canvas_.Get(), blow.position);
  if (!at) return;
  Number* slot = nullptr;
  for (Number& n : numbers_) {
    // Numbers are pooled: one at least kNumberFrames old is taken over, so the vector grows only
    // to the most that were alive at once.
    if (Frame() - n.born >= kNumberFrames) slot = &n;
  }
  if (slot == nullptr) {
    engine::Transform* parent = transform()->Find("NUMBERS");
    engine::GameObject* made =
        world_overlay::Make("UI/Training/DamageNumber", parent != nullptr ? parent : transform());
    if (made == nullptr) return;
    numbers_.push_back(Number{});
    // The pointer is taken after push_back, which may move the vector's elements.
    slot = &numbers_.back();
    slot->rect = dynamic_cast<engine::RectTransform*>(made->transform());
    slot->text = made->GetComponent<engine::Text>();
  }
  slot->start = *at;
  slot->born = Frame();
  if (engine::Text* text = slot->text.Get()) text->text = fmt::format("{}", blow.damage);
  if (engine::RectTransform* rect = slot->rect.Get()) {
    rect->gameObject()->SetActive(true);
    rect->SetAnchoredPosition(*at);
  }
}

int ComboReadout::numbersShowing() const {
  int count = 0;
  for (const Number& n : numbers_) {
    if (Frame() - n.born < kNumberFrames) ++count;
  }
  return count;
}

void ComboReadout::Update() {
  const InGameManager* battle = battle_.Get();
  if (battle == nullptr) return;
  const int frame = Frame();
  for (int i = 0; i < 2; ++i) {
    Side& s = sides_[static_cast<std::size_t>(i)];
    const BaseCharacter* victim = i == 0 ? battle->npcP2 : battle->playerP1;
    if (s.counter.running() && !Reeling(victim)) s.counter.OnVictimFree(frame);
    const float alpha = s.counter.Opacity(frame, kFadeFrames);
    // Alpha is written at 0 too, which hides the group; only the text formatting is skipped then.
    if (engine::CanvasGroup* group = s.group.Get()) group->alpha = alpha;
    if (alpha <= 0) continue;
    if (engine::Text* hits = s.hits.Get()) hits->text = fmt::format("{} HITS", s.counter.hits());
    if (engine::Text* dmg = s.damage.Get()) dmg->text = fmt::format("{} DAMAGE", s.counter.damage());
  }
  for (Number& n : numbers_) {
    engine::RectTransform* rect = n.rect.Get();
    if (rect == nullptr) continue;
    const int age = frame - n.born;
    const bool alive = age < kNumberFrames;
    if (rect->gameObject()->activeSelf() != alive) rect->gameObject()->SetActive(alive);
    if (!alive) continue;
    // At age 20 of 40, t is 0.5: the number has risen 30 units and its alpha is 0.75, so it fades
    // slowly at first and faster towards the end.
    const float t = static_cast<float>(age) / static_cast<float>(kNumberFrames);
    rect->SetAnchoredPosition({n.start.x, n.start.y + kNumberRise * t});
    if (engine::Text* text = n.text.Get()) text->color.a = 1.0f - t * t;
  }
}

void ComboReadout::OnDestroy() {
  // The battle may outlive the read-out by a frame while the scene goes.
  if (InGameManager* battle = battle_.Get()) battle->onBlow.UnsubscribeOwner(this);
}
