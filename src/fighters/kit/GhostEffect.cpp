/*
 * Leaves a trail of fading pose copies behind a fighter, taking parts from a pool and returning
 * them after a set number of frames. Each unpaused Update ages the parts alive, then, while the
 * trail is active, spawns one or counts down, and last recolours them all. PuppetBones refers to
 * the bone sprites and sorts them for the capture; AfterImagePart stores their quads in its own
 * space and draws them. ghostList must stay oldest first, because the fade is worked out from the
 * position in it.
 */
#include "fighters/kit/GhostEffect.h"

#include <algorithm>
#include <array>

#include "data/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Resources.h"
#include "fighters/kit/FighterEffectSpam.h"

// --- PuppetBones ---

engine::Transform* PuppetBones::FindBody(engine::Transform* from) {
  if (from == nullptr) return nullptr;
  for (engine::Transform* t = from; t != nullptr; t = t->parent()) {
    if (t->gameObject()->name() == "BODY") return t;
  }
  return from->parent() != nullptr ? from->parent() : from;
}

void PuppetBones::Collect(engine::Transform* body, engine::SpriteRenderer* only) {
  bones_.clear();
  if (only != nullptr) {
    bones_.emplace_back(only);
    return;
  }
  if (body == nullptr) return;
  std::vector<engine::SpriteRenderer*> found;
  body->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(found, true);
  bones_.reserve(found.size());
  for (engine::SpriteRenderer* r : found)
    bones_.emplace_back(r);
}

void PuppetBones::Visible(std::vector<engine::SpriteRenderer*>& out) const {
  out.clear();
  for (const auto& ref : bones_) {
    engine::SpriteRenderer* r = ref.Get();
    if (r != nullptr && r->isActiveAndEnabled() && r->sprite != nullptr && r->color.a > 0) out.push_back(r);
  }
  // Registration order settles ties, so bones that share a layer and an order still have a
  // definite sequence.
  const auto before = [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
    if (a->sortingLayerIndex() != b->sortingLayerIndex())
      return a->sortingLayerIndex() < b->sortingLayerIndex();
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->registrationOrder() < b->registrationOrder();
  };
  // A stable insertion sort: a puppet has a handful of bones, and std::stable_sort would take a
  // heap buffer on every ghost part.
  for (std::size_t i = 1; i < out.size(); ++i) {
    engine::SpriteRenderer* r = out[i];
    std::size_t j = i;
    for (; j > 0 && before(r, out[j - 1]); --j)
      out[j] = out[j - 1];
    out[j] = r;
  }
}

void PuppetBones::ShiftOrder(int delta) {
  for (const auto& ref : bones_) {
    if (engine::SpriteRenderer* r = ref.Get()) r->sortingOrder += delta;
  }
}

// Hidden bones count too, so the result does not jump as a pose shows or hides sprites. Only the
// sorting order is compared; layerName is that of the bone found, the first one on a tie.
bool PuppetBones::Lowest(int& order, std::string& layerName) const {
  bool any = false;
  for (const auto& ref : bones_) {
    const engine::SpriteRenderer* r = ref.Get();
    if (r == nullptr || (any && r->sortingOrder >= order)) continue;
    order = r->sortingOrder;
    layerName = r->sortingLayerName();
    any = true;
  }
  return any;
}

// --- AfterImagePart ---

void AfterImagePart::NotePuppet(std::size_t bones) {
  widestPuppet_ = std::max(widestPuppet_, bones);
}

// The corners are converted with the part's transform as it is now, so the part must already stand
// in its final place when this is called.
void AfterImagePart::Capture(const std::vector<engine::SpriteRenderer*>& bones, std::size_t room) {
  pieces_.clear();
  // Room for every bone of the puppet at the first capture: the visible ones vary with the pose,
  // and a later pose showing more would grow the list again.
  NotePuppet(room);
  pieces_.reserve(std::max(bones.size(), widestPuppet_));
  const engine::Matrix4 toPart = transform()->worldToLocalMatrix();
  for (const engine::SpriteRenderer* bone : bones) {
    engine::Vector3 world[4];
    if (!bone->WorldCorners(world)) continue;
    Piece piece;
    piece.texture = bone->sprite->texture;
    piece.uv = bone->sprite->uv;
    // A negative width makes the texture read backwards over the same area: x 0.25 with w 0.5
    // becomes x 0.75 with w -0.5. flipY does the same with y and h.
    if (bone->flipX) piece.uv = {piece.uv.x + piece.uv.w, piece.uv.y, -piece.uv.w, piece.uv.h};
    if (bone->flipY) piece.uv = {piece.uv.x, piece.uv.y + piece.uv.h, piece.uv.w, -piece.uv.h};
    for (int i = 0; i < 4; ++i)
      piece.corners[i] = engine::Vector3(toPart * engine::Vector4(world[i], 1.0f));
    pieces_.push_back(piece);
  }
}

void AfterImagePart::Draw(engine::RenderContext& ctx) {
  if (pieces_.empty() || color.a <= 0) return;
  const engine::Matrix4& m = transform()->localToWorldMatrix();
  const engine::BlendMode blend = material == engine::SpriteMaterial::Additive ? engine::BlendMode::Additive
                                  : material == engine::SpriteMaterial::Silhouette
                                      ? engine::BlendMode::Silhouette
                                      : engine::BlendMode::Normal;
  ctx.device.SetDebugTag(gameObject()->name());
  for (const Piece& piece : pieces_) {
    std::array<engine::Vector2, 4> screen;
    for (int i = 0; i < 4; ++i)
      screen[static_cast<std::size_t>(i)] =
          ctx.ToScreen(engine::Vector3(m * engine::Vector4(piece.corners[i], 1.0f)));
    ctx.device.DrawQuad(piece.texture, screen, piece.uv, color, blend);
  }
}

// --- GhostEffect ---

void GhostEffect::Awake() {
  m_Trans = engine::Ref<engine::Transform>(transform());
  // Collected now, before effects get attached to the body.
  bones_.Collect(PuppetBones::FindBody(transform()), spriteRenderer.Get());
  visible_.reserve(bones_.size());
  ReserveParts();
}

// For destroyFrame 15 this gives 15 / 3 + 2 = 7 slots, while at most 5 parts live together.
void GhostEffect::ReserveParts() {
  // A part comes every third frame and lives destroyFrame frames: never more alive at once.
  ghostList.reserve(static_cast<std::size_t>(std::max(destroyFrame, 1) / 3 + 2));
}

void GhostEffect::EnsureBones() {
  // A trail that woke before its puppet had bones (built in code) looks again.
  if (bones_.empty()) {
    bones_.Collect(PuppetBones::FindBody(transform()), spriteRenderer.Get());
    visible_.reserve(bones_.size());
  }
}

const PuppetBones& GhostEffect::bones() {
  EnsureBones();
  return bones_;
}

// Neither the countdown nor ghostList is reset, so parts left from an earlier run stay in the
// trail and take the new colour at the next fade.
void GhostEffect::RunGhostFx(const engine::Color& _color) {
  isActive = true;
  ReserveParts();
  color = _color;
  alpha = _color.a;
}

// Going from level 1 to 2 adds 1000 to the bones' orders, and then going to 0 takes 2000 off.
// level_ records the shift already applied, so repeated calls do not pile up.
void GhostEffect::SetSprSortingOrder(int order) {
  if (order == level_) return;
  EnsureBones();
  // A relative shift keeps whatever the battle set up (the bot's puppet sits above the player's).
  bones_.ShiftOrder((order - level_) * kSortingStep);
  level_ = order;
}

engine::SpawnPool* GhostEffect::Pool() {
  if (engine::SpawnPool* pool = effectPool.Get()) return pool;
  effectPool = engine::Ref<engine::SpawnPool>(engine::PoolManager::Pools().Get(GameConfig::EFFECT_POOL_NAME));
  return effectPool.Get();
}

const engine::Prefab* GhostEffect::Template() {
  std::string path = ghostPrefabs;
  if (path.empty()) {
    if (const FighterEffectSpam* spam = gameObject()->GetComponentInParent<FighterEffectSpam>())
      path = spam->ghostPrefab;
  }
  return path.empty() ? nullptr : engine::Resources::Load<engine::Prefab>(path);
}

void GhostEffect::Update() {
  if (engine::Time::timeScale() == 0) return;
  // Comes before the isActive test so that parts left after StopGhostFx still run out and return
  // to the pool.
  AgeParts();
  if (!isActive) return;
  if (frameSpawm < 1) {
    SpawnPart();
    frameSpawm = 2;
  } else {
    --frameSpawm;
  }
  FadeParts();
}

namespace {
void ReturnPart(engine::SpawnPool* pool, engine::Transform* part) {
  // A pool that is being torn down takes its instances with it.
  if (part != nullptr && pool != nullptr && !pool->dying() && pool->IsSpawned(part)) pool->Despawn(part);
}
}  // namespace

void GhostEffect::AgeParts() {
  engine::SpawnPool* pool = Pool();
  // The countdown sits in the predicate, which erase_if applies once to each element, and the
  // survivors keep their order. A part with framesLeft 15 goes back on the fifteenth call after
  // its spawn.
  std::erase_if(ghostList, [pool](Ghost& ghost) {
    if (--ghost.framesLeft > 0 && ghost.transform.Get() != nullptr) return false;
    ReturnPart(pool, ghost.transform.Get());
    return true;
  });
}

void GhostEffect::SpawnPart() {
  engine::SpawnPool* pool = Pool();
  const engine::Prefab* prefab = Template();
  if (pool == nullptr || prefab == nullptr) return;
  engine::Transform* t = pool->Spawn(prefab);
  if (t == nullptr) return;
  const engine::Transform* body = PuppetBones::FindBody(transform());
  // The pooled transform is reset before Capture, which stores corners relative to it. The body's
  // rotation and scale need no copying, as the world corners already contain them.
  t->SetPosition(body->position());
  t->SetRotation(engine::Quaternion(1, 0, 0, 0));
  t->SetLocalScale({1, 1, 1});
  AfterImagePart* part = t->gameObject()->GetComponent<AfterImagePart>();
  if (part != nullptr) {
    EnsureBones();
    bones_.Visible(visible_);
    part->Capture(visible_, bones_.size());
    int lowest = 0;
    std::string layer;
    if (bones_.Lowest(lowest, layer)) {
      part->SetSortingLayerName(layer);
      part->sortingOrder = lowest - 2;  // under the puppet and its outline
    }
  }
  // Listed even when the template has no AfterImagePart, so that the instance is still counted
  // down and returned.
  ghostList.push_back(
      Ghost{engine::Ref<engine::Transform>(t), engine::Ref<AfterImagePart>(part), std::max(destroyFrame, 1)});
}

// Alpha grows with the index: five parts at alpha 1 get 0, 0.2, 0.4, 0.6 and 0.8, so the newest
// stays below the full value and a lone part is invisible. An empty list skips the loop and with
// it the division by n.
void GhostEffect::FadeParts() {
  const auto n = static_cast<float>(ghostList.size());
  for (std::size_t i = 0; i < ghostList.size(); ++i) {
    if (AfterImagePart* part = ghostList[i].part.Get())
      part->color = {color.r, color.g, color.b, alpha * static_cast<float>(i) / n};
  }
}

void GhostEffect::ReturnAll() {
  // Reads the cached reference instead of calling Pool(), so disabling the trail does not start a
  // lookup.
  engine::SpawnPool* pool = effectPool.Get();
  for (Ghost& ghost : ghostList)
    ReturnPart(pool, ghost.transform.Get());
  ghostList.clear();
}

void GhostEffect::OnDisable() {
  // Parts left behind would hang in the pool's list forever.
  ReturnAll();
}
