#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. The world matrix is
// cached and rebuilt lazily after a change here or in any parent.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

// Hears every change of one transform's world matrix (each version step), so a cache can note
// just the objects that moved instead of checking them all.
class TransformWatcher {
 public:
  virtual void OnTransformChanged() = 0;
  // Starts watching `t` (null: stops); a watcher follows one transform at a time.
  void Watch(Transform* t);
  Transform* watched() const { return watched_; }

 protected:
  ~TransformWatcher();

 private:
  friend class Transform;
  Transform* watched_ = nullptr;
  TransformWatcher* nextWatcher_ = nullptr;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  // --- local values (relative to the parent)
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  // Euler angles in degrees (x, y, z), z being the 2D rotation.
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);
  float localEulerZ() const;
  void SetLocalEulerZ(float degrees);

  // --- world values
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& degrees);
  float eulerZ() const;
  void SetEulerZ(float degrees);
  // World scale, including the signs of mirrored parents.
  Vector3 lossyScale() const;

  // Red axis of the object in world space (rotation only; mirroring by scale is not included).
  Vector3 right() const;
  // Turns the object so that its red axis points along `direction` (in the XY plane).
  void SetRight(const Vector3& direction);
  Vector3 up() const;
  Vector3 forward() const;

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  void Translate(const Vector3& delta) { SetPosition(position() + delta); }

  // --- hierarchy
  Transform* parent() const;
  Transform* root() const;
  // Moves this object under `parent` (null = scene root). With worldPositionStays the world
  // position, rotation and scale are kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  // Child by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  bool IsChildOf(const Transform* ancestor) const;

  // Incremented on every change of this transform's world matrix; lets caches (physics) skip work.
  std::uint64_t version() const;

 protected:
  friend class GameObject;
  void MarkDirty();

 private:
  void Rebuild() const;

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4 world_{1.0f};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  mutable std::uint64_t version_ = 0;
  // worldToLocalMatrix as of version inverseVersion_: children placed in world space ask their
  // parent for it every time, and most parents (the pool, a fighter's root) rarely move.
  mutable Matrix4 inverse_{1.0f};
  mutable std::uint64_t inverseVersion_ = ~std::uint64_t{0};
  friend class TransformWatcher;
  TransformWatcher* watchers_ = nullptr;
};

}  // namespace engine
