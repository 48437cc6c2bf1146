/*
 * Keeps an object's local position, rotation and scale, and derives its world matrix and rotation
 * from them on demand. Setters write local values and call MarkDirty, which steps the version,
 * tells the watchers and spreads to the children; world getters go through Rebuild, which first
 * brings the parent chain up to date. World setters convert their value into the parent's space
 * and then use the local setters. The hierarchy methods move the GameObject's owning pointer
 * between child lists and the scene's root list.
 */
#include "engine/core/Transform.h"

#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Maps an angle into 0 up to just under 360: fmod keeps the sign, so -390 becomes -30 and then
// 330.
float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle such as -0.00001 rounds to exactly 360 in float after the addition, so
  // values this close to a full turn become 0.
  if (d >= 359.9999f) d = 0;
  return d;
}

Vector3 ToDegrees(const Quaternion& q) {
  Vector3 e = glm::eulerAngles(q) * kRadToDeg;
  return {NormalizeDegrees(e.x), NormalizeDegrees(e.y), NormalizeDegrees(e.z)};
}

Quaternion FromDegrees(const Vector3& d) {
  const Vector3 radians = d * kDegToRad;
  if (radians.x == 0.0f && radians.y == 0.0f) {
    // Turned about z alone (every 2D turn): the zero half angles have cosine 1 and are their own
    // sines, so glm's formula below needs just one sine and one cosine instead of three each.
    const Vector3 h = radians * 0.5f;
    const Vector3 c(1.0f, 1.0f, std::cos(h.z));
    const Vector3 s(h.x, h.y, std::sin(h.z));
    // The constructor takes w first. For 90 degrees about z, h.z is 45 degrees, so w and z are
    // both about 0.7071 while x and y stay zero.
    return Quaternion(c.x * c.y * c.z + s.x * s.y * s.z, s.x * c.y * c.z - c.x * s.y * s.z,
                      c.x * s.y * c.z + s.x * c.y * s.z, c.x * c.y * s.z - s.x * s.y * c.z);
  }
  return Quaternion(radians);
}

// Stricter than ==: 0 and -0 count as different, while a NaN with the same bits counts as equal
// and so does not dirty the transform again on each write.
template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// A divisor close to zero returns the dividend unchanged, so a parent scaled to 0 puts no infinity
// or NaN into a child's scale.
float SafeDivide(float a, float b) {
  return std::fabs(b) < 1e-12f ? a : a / b;
}

}  // namespace

void TransformWatcher::Watch(Transform* t) {
  if (t == watched_) return;
  if (watched_ != nullptr) {
    // Walks the links rather than the nodes, so removing the first watcher needs no special case.
    // The loop has no null check because a non-null watched_ means this watcher is in that list.
    TransformWatcher** link = &watched_->watchers_;
    while (*link != this)
      link = &(*link)->nextWatcher_;
    *link = nextWatcher_;
    nextWatcher_ = nullptr;
  }
  watched_ = t;
  if (t != nullptr) {
    nextWatcher_ = t->watchers_;
    t->watchers_ = this;
  }
}

TransformWatcher::~TransformWatcher() {
  Watch(nullptr);
}

// Watchers may outlive the transform. Clearing watched_ makes their later Watch call or destructor
// skip the unlinking, which would otherwise walk a list in freed memory.
Transform::~Transform() {
  for (TransformWatcher* w = watchers_; w != nullptr;) {
    TransformWatcher* next = w->nextWatcher_;
    w->watched_ = nullptr;
    w->nextWatcher_ = nullptr;
    w = next;
  }
}

void Transform::MarkDirty() {
  if (dirty_) return;  // a dirty transform's children are dirty already
  dirty_ = true;
  ++version_;
  // Watchers run before the children are marked, so a child's matrix read from a callback can
  // still be the old one. The loop reads nextWatcher_ after each callback, so a callback must not
  // start or stop watching.
  for (TransformWatcher* w = watchers_; w != nullptr; w = w->nextWatcher_)
    w->OnTransformChanged();
  if (gameObject() == nullptr) return;
  for (const auto& child : gameObject()->children())
    child->transform()->MarkDirty();
}

// Rebuilding first clears the dirty flag, so the next change steps the version again. Without it,
// a caller could note the version of a dirty transform and miss later changes, as MarkDirty
// returns early.
std::uint64_t Transform::version() const {
  Rebuild();
  return version_;
}

void Transform::Rebuild() const {
  if (!dirty_) return;
  // Scale applies first, then rotation, then translation. Asking the parent for its matrix below
  // cleans it too, which keeps the rule MarkDirty relies on: a clean transform has only clean
  // ancestors.
  Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                  glm::scale(Matrix4(1.0f), localScale_);
  if (const Transform* p = parent()) {
    world_ = p->localToWorldMatrix() * local;
    // Rotation is multiplied up separately instead of being extracted from the matrix, so scale
    // and mirroring never mix into it.
    worldRotation_ = p->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

// Writing back the same bits changes no matrix, so neither this transform nor its children (nor
// the caches watching them) need to hear of it; many per-frame writers often repeat themselves.
void Transform::SetLocalPosition(const Vector3& p) {
  if (SameBits(localPosition_, p)) return;
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  // Normalized before the comparison, because the stored value is normalized too; a scaled copy of
  // the same rotation can then be recognised as no change.
  const Quaternion n = glm::normalize(q);
  if (SameBits(localRotation_, n)) return;
  localRotation_ = n;
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  if (SameBits(localScale_, s)) return;
  localScale_ = s;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const {
  return ToDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) {
  SetLocalRotation(FromDegrees(degrees));
}
float Transform::localEulerZ() const {
  return NormalizeDegrees(glm::roll(localRotation_) * kRadToDeg);
}
void Transform::SetLocalEulerZ(float degrees) {
  const Quaternion& q = localRotation_;
  if (q.x == 0.0f && q.y == 0.0f && q.w * q.w + q.z * q.z > 0.5f) {
    // Turned about z only: ToDegrees would give back x and y as these signed zeros (atan2 and
    // asin of a zero), so the round trip through atan2, asin and fmod is skipped.
    const float x = 2.0f * (q.y * q.z + q.w * q.x);
    const float y = -2.0f * (q.x * q.z - q.w * q.y);
    SetLocalEulerAngles(Vector3(x, y, degrees));
    return;
  }
  Vector3 e = localEulerAngles();
  e.z = degrees;
  SetLocalEulerAngles(e);
}

const Matrix4& Transform::localToWorldMatrix() const {
  Rebuild();
  return world_;
}
Matrix4 Transform::worldToLocalMatrix() const {
  // version() also rebuilds world_, so the inverse below is taken from a current matrix.
  // inverseVersion_ starts at the largest value, which makes the first call compute it.
  const std::uint64_t current = version();
  if (inverseVersion_ != current) {
    inverse_ = glm::inverse(world_);
    inverseVersion_ = current;
  }
  return inverse_;
}

Vector3 Transform::position() const {
  return Vector3(localToWorldMatrix()[3]);
}
void Transform::SetPosition(const Vector3& p) {
  if (const Transform* parentT = parent()) {
    SetLocalPosition(Vector3(parentT->worldToLocalMatrix() * Vector4(p, 1.0f)));
  } else {
    SetLocalPosition(p);
  }
}

Quaternion Transform::rotation() const {
  Rebuild();
  return worldRotation_;
}
void Transform::SetRotation(const Quaternion& q) {
  if (const Transform* parentT = parent()) {
    SetLocalRotation(glm::inverse(parentT->rotation()) * q);
  } else {
    SetLocalRotation(q);
  }
}
Vector3 Transform::eulerAngles() const {
  return ToDegrees(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
  SetRotation(FromDegrees(degrees));
}
float Transform::eulerZ() const {
  return NormalizeDegrees(glm::roll(rotation()) * kRadToDeg);
}
void Transform::SetEulerZ(float degrees) {
  Vector3 e = eulerAngles();
  e.z = degrees;
  SetEulerAngles(e);
}

// Multiplies the scales up the chain component by component, ignoring rotations: a local x of 2
// under a parent mirrored with x = -1 gives -2.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent(); p != nullptr; p = p->parent())
    s *= p->localScale_;
  return s;
}

Vector3 Transform::right() const {
  return rotation() * Vector3(1, 0, 0);
}
Vector3 Transform::up() const {
  return rotation() * Vector3(0, 1, 0);
}
Vector3 Transform::forward() const {
  return rotation() * Vector3(0, 0, 1);
}

void Transform::SetRight(const Vector3& direction) {
  // A direction with almost no length in the XY plane has no usable angle, so the rotation stays
  // as it was.
  if (glm::dot(Vector2(direction), Vector2(direction)) < 1e-12f) return;
  float angle = std::atan2(direction.y, direction.x);
  // Replaces the whole world rotation, so any tilt about x or y is lost. Direction (0, 1) gives a
  // quarter turn about z.
  SetRotation(glm::angleAxis(angle, Vector3(0, 0, 1)));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}
Vector3 Transform::TransformDirection(const Vector3& local) const {
  return rotation() * local;
}

Transform* Transform::parent() const {
  GameObject* go = gameObject();
  return go != nullptr && go->parent_ != nullptr ? go->parent_->transform() : nullptr;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (Transform* p = t->parent())
    t = p;
  return const_cast<Transform*>(t);
}

// A transform counts as its own child here, which lets SetParent also refuse to put an object
// under itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (newParent == parent()) return;
  if (newParent != nullptr && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", go->name(),
               newParent->gameObject()->name());
    return;
  }
  // World values and the scene are read before detaching, since they depend on the parent chain
  // that is about to change.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  Scene* scene = go->scene();

  std::unique_ptr<GameObject> owned = go->DetachFromOwner();
  if (newParent != nullptr) {
    GameObject* parentGo = newParent->gameObject();
    go->parent_ = parentGo;
    go->scene_ = nullptr;
    parentGo->children_.push_back(std::move(owned));
  } else if (scene != nullptr) {
    go->parent_ = nullptr;
    scene->AddRoot(std::move(owned));
  }
  dirty_ = false;  // force MarkDirty to propagate
  MarkDirty();

  if (worldPositionStays) {
    if (newParent != nullptr) {
      // The fields are written directly and announced by one forced MarkDirty below, so the
      // version steps a second time and watchers are called again. For scale, a world x of 2 under
      // a parent with world x 4 becomes 0.5 locally.
      localPosition_ = Vector3(newParent->worldToLocalMatrix() * Vector4(worldPos, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(newParent->rotation()) * worldRot);
      const Vector3 ps = newParent->lossyScale();
      localScale_ = {SafeDivide(worldScale.x, ps.x), SafeDivide(worldScale.y, ps.y),
                     SafeDivide(worldScale.z, ps.z)};
    } else {
      localPosition_ = worldPos;
      localRotation_ = worldRot;
      localScale_ = worldScale;
    }
    dirty_ = false;
    MarkDirty();
  }
  // The new parent may be active or inactive, so the state is passed down again; a root has
  // nothing above it to switch it off.
  go->UpdateActiveInHierarchy(go->parent_ == nullptr || go->parent_->activeInHierarchy());
}

int Transform::childCount() const {
  return static_cast<int>(gameObject()->children().size());
}

Transform* Transform::GetChild(int index) const {
  const auto& kids = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
  return kids[static_cast<std::size_t>(index)]->transform();
}

// Takes one name per round: "a/b" finds child a, then looks for b below it. The first of several
// equal names wins, a missing part gives null, and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : t->gameObject()->children()) {
      if (child->name() == part) {
        next = child->transform();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  const auto& list = go->parent_ != nullptr ? go->parent_->children_
                                            : (go->scene() != nullptr ? go->scene()->roots_ : go->children_);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == go) return static_cast<int>(i);
  }
  return 0;
}

// The index is the final position, clamped to the list. Moving A to 2 in A B C D first leaves B C
// D, then gives B C A D. Sibling order affects no matrix, so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  auto* list = go->parent_ != nullptr ? &go->parent_->children_
                                      : (go->scene() != nullptr ? &go->scene()->roots_ : nullptr);
  if (list == nullptr) return;
  int from = GetSiblingIndex();
  int last = static_cast<int>(list->size()) - 1;
  index = index < 0 ? 0 : (index > last ? last : index);
  if (from == index) return;
  auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
  // Far beyond a real list size, so the clamp in SetSiblingIndex turns it into the last position.
  SetSiblingIndex(1 << 30);
}

}  // namespace engine
