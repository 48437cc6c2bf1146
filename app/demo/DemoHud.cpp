/*
 * Shows the director's state and passes button clicks back to it. Ki, form and charging are polled
 * each frame in Update, while hits arrive through the director's `impacted` event, which restarts
 * the counter's timer for Update to animate. Start makes the subscriptions and OnDestroy undoes
 * them, because their callbacks hold a raw `this`.
 */
#include "demo/DemoHud.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "demo/DemoDirector.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/ComponentRegistry.h"

namespace {

constexpr float kPopSeconds = 0.14f;   // the counter's scale punch
constexpr float kFadeSeconds = 0.35f;  // the counter's fade at the end
constexpr float kBarFollow = 8.0f;     // how fast the bar catches up, per second

// Blends alpha as well, and does not clamp `t`; callers keep it within 0 to 1.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void LoadHud(DemoHud& h, engine::FieldReader& f) {
  f.ReadRef("kiFill", h.kiFill);
  f.ReadRef("kiLabel", h.kiLabel);
  f.ReadRef("comboLabel", h.comboLabel);
  f.ReadRef("comboButton", h.comboButton);
  f.ReadRef("formButton", h.formButton);
  f.ReadRef("formLabel", h.formLabel);
  f.Read("formTexts", h.formTexts);
  f.ReadRef("click", h.click);
  if (f.Read("comboSeconds", h.comboSeconds) && h.comboSeconds <= 0) {
    throw f.Error("comboSeconds", "must be positive");
  }
}

}  // namespace

void DemoHud::Start() {
  DemoDirector* director = engine::FindObjectOfType<DemoDirector>();
  // Looked up once; a director created after this Start is not picked up.
  director_ = director;
  if (director == nullptr) {
    engine::Log::Warning("DemoHud '{}': no DemoDirector in the scene; the buttons do nothing",
                         gameObject()->name());
  } else {
    impactSubscription_ = director->impacted.Subscribe([this](int hits) { OnImpact(hits); }, this);
  }
  if (engine::Button* b = comboButton.Get()) {
    b->AddListener(
        [this] {
          if (engine::AudioSource* c = click.Get()) c->Play();
          if (DemoDirector* d = director_.Get()) d->PlayCombo();
        },
        this);
  }
  if (engine::Button* b = formButton.Get()) {
    b->AddListener(
        [this] {
          if (engine::AudioSource* c = click.Get()) c->Play();
          if (DemoDirector* d = director_.Get()) d->NextForm();
          // Refreshed at once, so the label does not wait for the next Update.
          RefreshFormLabel();
        },
        this);
  }
  // The counter is hidden by alpha alone; its object stays active.
  if (engine::Text* t = comboLabel.Get()) t->color.a = 0;
  RefreshFormLabel();
}

void DemoHud::OnDestroy() {
  if (DemoDirector* d = director_.Get()) d->impacted.Unsubscribe(impactSubscription_);
  for (const auto& button : {comboButton, formButton}) {
    if (engine::Button* b = button.Get()) b->onClick.UnsubscribeOwner(this);
  }
}

void DemoHud::RefreshFormLabel() {
  engine::Text* label = formLabel.Get();
  const DemoDirector* d = director_.Get();
  // Leaves shownForm_ untouched when nothing can be written, so Update tries again. The empty
  // check also guards the modulo below, which reuses texts when there are more forms than texts:
  // form 2 with two texts shows text 0.
  if (label == nullptr || d == nullptr || formTexts.empty()) return;
  shownForm_ = d->form();
  label->text = formTexts[static_cast<std::size_t>(shownForm_) % formTexts.size()];
}

void DemoHud::OnImpact(int hits) {
  engine::Text* t = comboLabel.Get();
  if (t == nullptr) return;
  t->text = hits == 1 ? std::string("1 HIT") : fmt::format("{} HITS", hits);
  // Restarts both the punch and the display time, so quick hits keep the counter up.
  comboTime_ = 0;
}

void DemoHud::Update() {
  const float dt = engine::Time::deltaTime();
  time_ += dt;
  const DemoDirector* d = director_.Get();

  if (d != nullptr) {
    if (d->form() != shownForm_) RefreshFormLabel();
    // Closes a share of the gap each frame, about 13% at 60 frames a second. The cap at 1 stops
    // the bar overshooting when a frame takes longer than 0.125 s.
    shownKi_ += (d->ki() - shownKi_) * std::min(1.0f, kBarFollow * dt);
    if (engine::Image* fill = kiFill.Get()) {
      fill->fillAmount = std::clamp(shownKi_, 0.0f, 1.0f);
      // While charging, the white share swings between 0 and 0.5 a little over twice a second.
      engine::Color c = d->kiColor();
      // A charging bar breathes towards white so the eye finds it.
      if (d->charging()) c = Mix(c, engine::Color{1, 1, 1, c.a}, 0.25f + 0.25f * std::sin(time_ * 14.0f));
      fill->color = c;
    }
    if (engine::Text* label = kiLabel.Get()) {
      label->text =
          fmt::format("KI {}%", static_cast<int>(std::lround(std::clamp(shownKi_, 0.0f, 1.0f) * 100)));
    }
  }

  engine::Text* combo = comboLabel.Get();
  if (combo == nullptr || comboTime_ < 0) return;
  comboTime_ += dt;
  // The scale starts at 1.5, is 1.125 halfway through the punch and settles at 1.
  const float pop = std::clamp(comboTime_ / kPopSeconds, 0.0f, 1.0f);
  const float scale = 1.0f + 0.5f * (1.0f - pop) * (1.0f - pop);
  combo->transform()->SetLocalScale(engine::Vector3(scale, scale, 1));
  // With the default 1.2 s the text is opaque until 0.85 s and gone at 1.2 s. A comboSeconds under
  // 0.35 starts partly faded.
  const float fade = std::clamp((comboSeconds - comboTime_) / kFadeSeconds, 0.0f, 1.0f);
  combo->color.a = fade;
  if (comboTime_ >= comboSeconds) comboTime_ = -1;
}

void RegisterDemoHud() {
  engine::ComponentRegistry::I().Register<DemoHud>("DemoHud", LoadHud);
}
