/*
 * Runs constraints on real objects through the frame loop and compares the resulting transforms
 * with values worked out by hand. Each test checks the pose right after switching on, then moves
 * the source and steps a frame to see LateUpdate follow it. The first test also covers blending, a
 * destroyed source and an index out of range.
 */
#include "engine/constraints.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/testing/loop_fixture.h"

namespace engine {
namespace {

class ConstraintsTest : public ::testing::Test, public testing::SingletonsReset, public testing::LoopFixture {
 protected:
  static void ExpectNear(Vector3 actual, Vector3 expected) {
    // The length of the difference puts all three axes under one tolerance.
    EXPECT_NEAR(glm::length(actual - expected), 0, 1e-4f) << actual.x << "," << actual.y << "," << actual.z;
  }
};

TEST_F(ConstraintsTest, AConstrainedObjectFollowsItsSourceAtOnceAndAfterEveryFrame) {
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->setPosition({1, 2, 3});
  hand->transform()->setEulerAngles({0, 90, 0});
  hand->transform()->setLocalScale({2, 2, 2});
  GameObject* sword = GameObject::Create("Sword");
  auto* parent = sword->AddComponent<ParentConstraint>();
  parent->AddSource({hand->transform(), 1});
  auto* scale = sword->AddComponent<ScaleConstraint>();
  scale->AddSource({hand->transform(), 1});
  // Set before switching on, because the setter only stores the offset and the next Apply picks it
  // up.
  scale->setScaleOffset({1.5f, 1.5f, 1.5f});
  Frames(1);
  ExpectNear(sword->transform()->position(), {0, 0, 0});  // not switched on yet

  parent->setConstraintActive(true);
  scale->setConstraintActive(true);
  ExpectNear(sword->transform()->position(), {1, 2, 3});
  // Source scale 2 times offset 1.5; the sword has no parent, so local and world scale agree.
  ExpectNear(sword->transform()->localScale(), {3, 3, 3});
  hand->transform()->setPosition({4, 0, 0});
  hand->transform()->setEulerAngles({0, 180, 0});
  Frames(1);
  ExpectNear(sword->transform()->position(), {4, 0, 0});
  ExpectNear(sword->transform()->forward(), {0, 0, -1});

  // Two sources weigh in; one that is gone counts for nothing.
  GameObject* other = GameObject::Create("Other");
  other->transform()->setPosition({0, 0, 0});
  parent->AddSource({other->transform(), 3});
  Frames(1);
  // Weights 1 and 3 over x positions 4 and 0: (4 * 1 + 0 * 3) / 4 = 1.
  ExpectNear(sword->transform()->position(), {1, 0, 0});
  Object::DestroyImmediate(other);
  Frames(1);
  ExpectNear(sword->transform()->position(), {4, 0, 0});
  // The destroyed source keeps its entry and is merely skipped while blending, so the count stays
  // 2 although the position returned to the hand's.
  EXPECT_EQ(parent->sourceCount(), 2);
  EXPECT_EQ(parent->GetSource(0).sourceTransform.Get(), hand->transform());
  EXPECT_EQ(parent->GetSource(5).sourceTransform.Get(), nullptr);
}

TEST_F(ConstraintsTest, ARotationConstraintTurnsWithItsSourceByItsOffsetAndKeepsItsPlace) {
  GameObject* model = GameObject::Create("Model");
  model->transform()->setPosition({5, 0, 5});
  model->transform()->setEulerAngles({0, 90, 0});
  GameObject* quad = GameObject::Create("Quad");
  quad->transform()->setPosition({1, 0, 1});
  auto* rotation = quad->AddComponent<RotationConstraint>();
  rotation->AddSource({model->transform(), 1});
  rotation->setRotationOffset({90, 0, 0});
  rotation->setConstraintActive(true);
  // Tipped flat in the model's frame: its forward points down, its right is the model's right.
  ExpectNear(quad->transform()->forward(), {0, -1, 0});
  ExpectNear(quad->transform()->right(), model->transform()->right());
  // The position is untouched because this constraint sets the rotation alone.
  ExpectNear(quad->transform()->position(), {1, 0, 1});

  model->transform()->setEulerAngles({0, 180, 0});
  Frames(1);
  ExpectNear(quad->transform()->right(), {-1, 0, 0});
  // The half turn is about the vertical axis, so a forward that points down does not change.
  ExpectNear(quad->transform()->forward(), {0, -1, 0});
}

}  // namespace
}  // namespace engine
