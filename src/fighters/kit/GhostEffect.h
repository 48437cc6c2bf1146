#pragma once
// The after-image trail of a fighter during dashes and hard hits, and the puppet helpers the
// trail and the outline share.
//
// A fighter is a puppet of bone sprites under "BODY", so an after-image part copies the whole pose:
// the part template carries an AfterImagePart, which keeps the world quad of every visible bone at
// the moment it was spawned and draws them all, in the bones' own order, in one flat colour. The
// copy therefore mirrors and tilts exactly as the body did.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

// The bone sprites of one puppet.
class PuppetBones {
 public:
  // The body an effect component of a fighter works on: `from` or its nearest ancestor named
  // "BODY"; without one, `from`'s parent (or `from` itself at the root).
  static engine::Transform* FindBody(engine::Transform* from);

  // Takes every SpriteRenderer under `body`, inactive ones included; with `only` set, that sprite
  // alone. Renderers attached later (effects on the body) are not bones.
  void Collect(engine::Transform* body, engine::SpriteRenderer* only = nullptr);
  bool empty() const { return bones_.empty(); }
  std::size_t size() const { return bones_.size(); }

  // The bones that would draw now (live, with a sprite, not transparent), in drawing order
  // (sorting layer, then order, then registration). `out` is cleared first.
  void Visible(std::vector<engine::SpriteRenderer*>& out) const;
  // Moves every bone's sorting order by `delta`; the bones keep their order among themselves.
  void ShiftOrder(int delta);
  // The lowest sorting order among the bones and its sorting layer; false without bones.
  bool Lowest(int& order, std::string& layerName) const;

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> bones_;
};

// One after-image: a frozen copy of a puppet's pose drawn in `color` with `material` (silhouette
// by default: a flat tinted shape). The pose is stored relative to the part's own transform, so
// moving the part moves the copy.
class AfterImagePart : public engine::Renderer {
 public:
  // Parts are made with the pool, after the fighters' puppets were noted: room made now.
  AfterImagePart() {
    SkipFrameCallbacks();
    pieces_.reserve(widestPuppet_);
  }

  engine::Color color = engine::Color::White();
  engine::SpriteMaterial material = engine::SpriteMaterial::Silhouette;

  // Copies the pose of `bones` (already in drawing order) as they stand now. `room`: the most
  // pieces a capture of this puppet can hold (all its bones), made ready at once.
  void Capture(const std::vector<engine::SpriteRenderer*>& bones, std::size_t room = 0);
  // A puppet of `bones` bones may be copied: every part's first capture makes room for the
  // widest puppet noted, so a part taken by the other fighter later does not grow again.
  static void NotePuppet(std::size_t bones);
  std::size_t pieceCount() const { return pieces_.size(); }

  void Draw(engine::RenderContext& context) override;

 private:
  struct Piece {
    engine::TextureId texture = engine::kNoTexture;
    engine::Rect uv;
    engine::Vector3 corners[4];  // part space: top-left, top-right, bottom-right, bottom-left
  };
  std::vector<Piece> pieces_;  // reused from spawn to spawn
  static inline std::size_t widestPuppet_ = 0;
};

class GhostEffect : public engine::Behaviour {
 public:
  // Sorting orders SetSprSortingOrder moves the puppet by per level. The template's orders stand
  // for level 1; level 0 (a struck fighter) draws a step below, level 2 a step above.
  static constexpr int kSortingStep = 1000;

  // One part alive.
  struct Ghost {
    engine::Ref<engine::Transform> transform;
    engine::Ref<AfterImagePart> part;  // null when the template has none
    int framesLeft = 0;
  };

  // Template of one part (a prefab path). Empty: the fighter's FighterEffectSpam ghostPrefab.
  std::string ghostPrefabs;
  engine::Ref<engine::SpawnPool> effectPool;           // "InGameEffect", found on first use
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // set: the one sprite copied; else the puppet
  engine::Color color = engine::Color::White();
  float alpha = 1;
  bool isActive = false;
  std::vector<Ghost> ghostList;  // oldest first
  engine::Ref<engine::Transform> m_Trans;
  int destroyFrame = 15;  // frames a part lives
  int frameSpawm = 0;     // frames until the next part

  // Starts the trail in `_color`; its alpha is the trail's starting alpha.
  void RunGhostFx(const engine::Color& _color);
  // No new parts and no more fading; the parts alive keep their colour until their frames run out.
  void StopGhostFx() { isActive = false; }
  // Drawing level of the whole puppet: 0 behind (struck), 1 the bot, 2 the player.
  void SetSprSortingOrder(int order);
  int sortingLevel() const { return level_; }

  // The puppet this trail copies (collected when the trail wakes, or at first use).
  const PuppetBones& bones();
  // Bones found so far (none yet for a puppet built after the trail woke).
  std::size_t boneCount() const { return bones_.size(); }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void EnsureBones();
  void ReserveParts();
  engine::SpawnPool* Pool();
  const engine::Prefab* Template();
  void SpawnPart();
  void FadeParts();
  void AgeParts();
  void ReturnAll();

  PuppetBones bones_;
  int level_ = 1;
  std::vector<engine::SpriteRenderer*> visible_;  // scratch, reused every spawn
};
