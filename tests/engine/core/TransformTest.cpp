/*
 * Checks how local and world values convert through a parent chain, how reparenting treats them,
 * and how cached matrices and watchers react to changes. The expected numbers follow from applying
 * the parent's scale, then its rotation, then its position to the local value.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(TransformTest, WorldFollowsParentTranslationRotationAndMirroring) {
  Transform* parent = GameObject::Create("P")->transform();
  Transform* child = GameObject::Create("C", parent)->transform();
  parent->SetPosition({100, 50, 0});
  child->SetLocalPosition({10, 0, 0});
  ExpectNear(child->position(), {110, 50, 0});
  parent->SetLocalEulerZ(90);
  // A turn of 90 degrees takes the local offset (10, 0) to (0, 10), giving 100 + 0 and 50 + 10.
  ExpectNear(child->position(), {100, 60, 0});
  parent->SetLocalEulerZ(0);
  parent->SetLocalScale({-1, 1, 1});  // mirrored fighter
  ExpectNear(child->position(), {90, 50, 0});
  EXPECT_FLOAT_EQ(child->lossyScale().x, -1);
  child->SetPosition({80, 40, 0});
  // The inverse path through the mirror: (80 - 100) / -1 = 20 and 40 - 50 = -10.
  ExpectNear(child->localPosition(), {20, -10, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
  Transform* parent = GameObject::Create("P")->transform();
  parent->SetPosition({100, 0, 0});
  parent->SetLocalScale({2, 2, 1});
  Transform* a = GameObject::Create("A")->transform();
  a->SetPosition({120, 10, 0});
  a->SetParent(parent, true);
  ExpectNear(a->position(), {120, 10, 0});
  // World values are kept, so the local ones are recomputed: (120 - 100) / 2 = 10 and 10 / 2 = 5.
  // The local scale becomes 1 / 2 to cancel the parent's.
  ExpectNear(a->localPosition(), {10, 5, 0});
  ExpectNear(a->localScale(), {0.5f, 0.5f, 1});

  Transform* b = GameObject::Create("B")->transform();
  b->SetLocalPosition({10, 0, 0});
  b->SetParent(parent, false);
  ExpectNear(b->localPosition(), {10, 0, 0});
  // Here the local value is kept and the world position moves instead: 100 + 2 * 10 = 120.
  ExpectNear(b->position(), {120, 0, 0});
  b->SetParent(nullptr, true);
  ExpectNear(b->position(), {120, 0, 0});
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(parent->childCount(), 1);
}

TEST_F(TransformTest, RightAxisAndZAngle) {
  Transform* t = GameObject::Create("T")->transform();
  t->SetRight({0, 1, 0});
  EXPECT_NEAR(t->eulerZ(), 90, 1e-3);
  t->SetRight({-1, 0, 0});
  ExpectNear(t->right(), {-1, 0, 0});
  EXPECT_NEAR(t->eulerZ(), 180, 1e-3);
  t->SetLocalEulerZ(-30);
  // Angles read back within a full positive turn: -30 + 360 = 330.
  EXPECT_NEAR(t->localEulerZ(), 330, 1e-3);
}

TEST_F(TransformTest, CachedMatrixIsInvalidatedByParentChanges) {
  Transform* root = GameObject::Create("R")->transform();
  Transform* mid = GameObject::Create("M", root)->transform();
  Transform* leaf = GameObject::Create("L", mid)->transform();
  leaf->SetLocalPosition({1, 0, 0});
  ExpectNear(leaf->position(), {1, 0, 0});
  // Taken after the position was read, so the leaf's cache is up to date. The root then moves two
  // levels above it, and the change must still reach the leaf.
  const auto v = leaf->version();
  root->SetPosition({5, 5, 0});
  EXPECT_NE(leaf->version(), v);
  ExpectNear(leaf->position(), {6, 5, 0});
}

struct CountingWatcher : TransformWatcher {
  int heard = 0;
  void OnTransformChanged() override { ++heard; }
};

TEST_F(TransformTest, WatcherHearsEachVersionStepAndOutlivesItsTransform) {
  Transform* root = GameObject::Create("R")->transform();
  Transform* leaf = GameObject::Create("L", root)->transform();
  CountingWatcher watcher;
  watcher.Watch(leaf);
  (void)leaf->version();
  root->SetPosition({5, 0, 0});
  root->SetPosition({6, 0, 0});  // the leaf is still dirty: no new version, nothing heard
  EXPECT_EQ(watcher.heard, 1);
  (void)leaf->version();
  // Reading the version just before brought the leaf up to date, so this change counts as a new
  // step.
  leaf->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(watcher.heard, 2);
  // The leaf goes with its root, while the watcher lives on the stack and must end up with null
  // rather than a dangling pointer.
  Object::DestroyImmediate(root->gameObject());
  EXPECT_EQ(watcher.watched(), nullptr);
}

TEST_F(TransformTest, ReparentingUnderOwnChildIsRefused) {
  Transform* root = GameObject::Create("R")->transform();
  Transform* child = GameObject::Create("C", root)->transform();
  // Accepting this would make a cycle in the hierarchy, so both links stay as they were.
  root->SetParent(child);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(child->parent(), root);
}

}  // namespace
