/*
 * Checks how transforms place objects in the world: poses composed through parents, reparenting,
 * euler angles, looking and turning, and the version counters that tell of changes. Each test
 * builds its own small hierarchy with GameObject::Create, writes through one accessor and reads
 * the effect back through others. Results that go through trigonometry are mostly compared within
 * a tolerance, while versions and the two ways of writing a pose are compared exactly.
 */
#include "engine/transform.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/game_object.h"
#include "engine/testing/probe.h"

namespace engine {
namespace {

using testing::ProbeLoopFixture;

// The tolerance absorbs the float rounding of rotations. The checks are not fatal, so one call
// reports each component that is off.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test, public ProbeLoopFixture {};

TEST_F(TransformTest, WorldPoseFollowsTheParents) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->setPosition({10, 0, 0});
  parent->setLocalEulerAngles({0, 90, 0});  // turns +z towards +x
  parent->setLocalScale({2, 2, 2});
  Transform* child = GameObject::Create("Child", parent)->transform();
  child->setLocalPosition({0, 0, 1});

  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
  // parent's (10, 0, 0).
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(parent->InverseTransformPoint({12, 0, 0}), {0, 0, 1});

  child->setPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0). It lies on the axis of the turn, so only the
  // scale of 2 changes it.
  ExpectNear(child->localPosition(), {0, 2, 0});

  // Reparenting keeps the world pose unless asked not to.
  child->SetParent(nullptr);
  ExpectNear(child->position(), {10, 4, 0});
  // With no parent left to supply them, the child's own scale and rotation must take over the 2
  // and the 90 degrees.
  ExpectNear(child->localScale(), {2, 2, 2});
  ExpectNear(child->eulerAngles(), {0, 90, 0});
  // With false the local values stay as they are, so the former world position is now read in the
  // parent's space.
  child->SetParent(parent, false);
  ExpectNear(child->localPosition(), {10, 4, 0});
}

TEST_F(TransformTest, PositionAndRotationTogetherAreTheTwoWritesInOneChange) {
  Transform* parent = GameObject::Create("Parent")->transform();
  parent->setPosition({10, 1, -3});
  parent->setLocalEulerAngles({10, 70, 5});
  parent->setLocalScale({2, 0.5f, 3});
  const Vector3 position(4, 2, 7);
  const Quaternion rotation = QuaternionEuler({0, 33, 0}) * 1.5f;  // not of unit length
  // The cast gives both elements of the list one type, which the loop needs to deduce it.
  for (Transform* under : {static_cast<Transform*>(nullptr), parent}) {
    SCOPED_TRACE(under ? "under a parent" : "a root");
    Transform* apart = GameObject::Create("Apart", under)->transform();
    apart->setPosition(position);
    apart->setRotation(rotation);
    Transform* together = GameObject::Create("Together", under)->transform();
    const std::uint64_t before = together->worldVersion();
    together->SetPositionAndRotation(position, rotation);
    EXPECT_GT(together->worldVersion(), before);
    // To the bit: a walker's pose must not depend on which way it was written.
    EXPECT_EQ(together->localPosition(), apart->localPosition());
    EXPECT_EQ(together->localRotation(), apart->localRotation());
  }
}

// The hierarchy version: each change of the hierarchy moves the ones of the transforms it concerns (the
// parent that gains, loses, reorders or renames a child, the child given a parent), and a pose never does.
TEST_F(TransformTest, HierarchyVersionsChangeWithTheHierarchyOnly) {
  Transform* a = GameObject::Create("A")->transform();
  Transform* b = GameObject::Create("B")->transform();
  Transform* child = GameObject::Create("Child", a)->transform();
  Transform* other = GameObject::Create("Other", a)->transform();
  struct Versions {
    std::uint64_t aChildren, bChildren, childParent, otherParent;
  };
  // The last case destroys the child, so its version is read only while this reference is alive,
  // and counts as 0 afterwards.
  const WeakRef<Transform> alive(child);
  auto read = [&] {
    return Versions{a->hierarchyVersion(), b->hierarchyVersion(), alive ? child->hierarchyVersion() : 0,
                    other->hierarchyVersion()};
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    bool aChildren, bChildren, childParent;
  };
  // The cases share their objects and must run in this order. The child starts before its sibling,
  // so making it the last is a real change, and only after it has moved to b does destroying it
  // concern b and not a.
  const Case cases[] = {
      {"pose",
       [&] {
         child->setLocalPosition({1, 2, 3}), a->setLocalEulerAngles({0, 30, 0});
       },
       false, false, false},
      {"sibling order", [&] { child->SetAsLastSibling(); }, true, false, false},
      {"a child renamed", [&] { child->gameObject()->setName("Renamed"); }, true, false, false},
      {"a root renamed", [&] { a->gameObject()->setName("Root"); }, false, false, false},
      {"a new child", [&] { GameObject::Create("New", a); }, true, false, false},
      {"moved to another parent", [&] { child->SetParent(b); }, true, true, true},
      {"a clone placed under", [&] { Object::Instantiate(child->gameObject(), a); }, true, false, false},
      {"destroyed", [&] { Object::DestroyImmediate(child->gameObject()); }, false, true, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const Versions before = read();
    row.change();
    const Versions after = read();
    EXPECT_EQ(after.aChildren != before.aChildren, row.aChildren);
    EXPECT_EQ(after.bChildren != before.bChildren, row.bChildren);
    if (alive) {
      EXPECT_EQ(after.childParent != before.childParent, row.childParent);
    }
    // This sibling keeps its parent throughout, so changes around it must leave its version alone.
    EXPECT_EQ(after.otherParent, before.otherParent);
  }
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 5}, {89, 10, 0}};
  for (Vector3 degrees : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::vector<float>{degrees.x, degrees.y, degrees.z}));
    Quaternion rotation = QuaternionEuler(degrees);
    Quaternion again = QuaternionEuler(EulerAngles(rotation));
    // A quaternion and its negative are the same rotation, so a dot product of -1 is a match too.
    EXPECT_NEAR(std::abs(glm::dot(rotation, again)), 1.0f, 1e-5f);
    EXPECT_EQ(EulerYaw(rotation), EulerAngles(rotation).y);
  }
  // At a pitch of 90 yaw and roll turn about one axis, so many angle pairs fit; both functions
  // must still pick the same yaw.
  EXPECT_EQ(EulerYaw(QuaternionEuler({90, 20, 30})), EulerAngles(QuaternionEuler({90, 20, 30})).y);
  ExpectNear(QuaternionEuler({90, 0, 0}) * Vector3(0, 0, 1), {0, -1, 0});  // pitching down
  ExpectNear(EulerAngles(QuaternionEuler({-30, 0, 0})), {330, 0, 0});
}

TEST_F(TransformTest, LookingAndTurning) {
  Transform* t = GameObject::Create("Camera")->transform();
  t->setPosition({0, 0, 0});
  t->LookAt(Vector3(0, 0, -5));
  ExpectNear(t->forward(), {0, 0, -1});
  ExpectNear(t->up(), {0, 1, 0});
  t->LookAt(Vector3(0, 10, 0));  // straight up: some up at right angles
  ExpectNear(t->forward(), {0, 1, 0});

  // The w component comes first, so this is the identity. It clears the turn left by LookAt, and
  // the next step goes along the world's +z.
  t->setRotation(Quaternion(1, 0, 0, 0));
  t->Translate({0, 0, 1});
  t->Rotate({0, 90, 0});
  t->Translate({0, 0, 1});  // in its own space, now facing +x
  ExpectNear(t->position(), {1, 0, 1});
  // A quarter turn about y takes +z to +x and +x to -z.
  t->RotateAround({0, 0, 0}, {0, 1, 0}, 90);
  ExpectNear(t->position(), {1, 0, -1});
}

}  // namespace
}  // namespace engine
