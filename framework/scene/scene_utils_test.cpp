#include "framework/scene/scene_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/media/renderer.h"
#include "engine/nav/collider.h"
#include "framework/scene/mount_collect.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using engine::GameObject;
using engine::Vector3;

// Body
//   Arm (inactive)
//     Hand
//       Hand
//   Leg
//     Foot   (tag "Pick")
//   hand
class SceneUtilsTest : public ::testing::Test, public FrameworkFixture {
 protected:
  SceneUtilsTest() {
    body = GameObject::Create("Body");
    arm = GameObject::Create("Arm", body->transform());
    hand = GameObject::Create("Hand", arm->transform());
    innerHand = GameObject::Create("Hand", hand->transform());
    leg = GameObject::Create("Leg", body->transform());
    foot = GameObject::Create("Foot", leg->transform());
    lowerHand = GameObject::Create("hand", body->transform());
    arm->SetActive(false);
    foot->setTag("Pick");
  }

  GameObject* body;
  GameObject* arm;
  GameObject* hand;
  GameObject* innerHand;
  GameObject* leg;
  GameObject* foot;
  GameObject* lowerHand;
};

TEST_F(SceneUtilsTest, FindChildSearchesDepthFirstFromTheStartIncludingInactiveObjects) {
  EXPECT_EQ(SceneUtils::FindChild(body, "Hand"), hand);  // the arm's subtree before the leg, inactive too
  EXPECT_EQ(SceneUtils::FindChild(hand, "Hand"), hand);  // its own name first
  EXPECT_EQ(SceneUtils::FindChild(body, "Foot"), foot);
  EXPECT_EQ(SceneUtils::FindChild(body, "Toe"), nullptr);
  EXPECT_EQ(SceneUtils::FindChild(leg, "hand"), nullptr);  // case-sensitive

  EXPECT_EQ(SceneUtils::FindChildBySubstring(body, ""), body);
  EXPECT_EQ(SceneUtils::FindChildBySubstring(body, "AN"), hand);
  EXPECT_EQ(SceneUtils::FindChildBySubstring(leg, "oo"), foot);
  EXPECT_EQ(SceneUtils::FindFirstChild(body->transform()), arm->transform());
  EXPECT_EQ(SceneUtils::FindFirstChild(foot->transform()), nullptr);
}

TEST_F(SceneUtilsTest, TagSearchesSkipInactiveObjects) {
  EXPECT_EQ(SceneUtils::FindChildByTag(body, "Pick"), foot);
  innerHand->setTag("Hidden");
  EXPECT_EQ(SceneUtils::FindChildByTag(body, "Hidden"), nullptr);
}

TEST_F(SceneUtilsTest, AncestryAndTheTopParent) {
  EXPECT_TRUE(SceneUtils::IsAncestorOf(body, innerHand));
  EXPECT_TRUE(SceneUtils::IsAncestorOf(hand, hand));
  EXPECT_FALSE(SceneUtils::IsAncestorOf(leg, hand));
  EXPECT_TRUE(SceneUtils::IsDescendantOf(innerHand, body));
  EXPECT_TRUE(SceneUtils::IsDescendantOf(body, body));
  EXPECT_TRUE(SceneUtils::IsDescendantOf(foot->transform(), body));
  EXPECT_FALSE(SceneUtils::IsDescendantOf(body, leg->transform()));
  EXPECT_TRUE(SceneUtils::IsAncestorOf(body->transform(), foot->transform()));
  EXPECT_EQ(SceneUtils::FindTopParent(innerHand), body);
  EXPECT_EQ(SceneUtils::FindTopParent(body->transform()), body);
}

TEST_F(SceneUtilsTest, ComponentSearchesInParentsAndInChildrenOnly) {
  auto* bodyBox = body->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(SceneUtils::FindComponentInParents<engine::BoxCollider>(body), nullptr);  // strict ancestors
  EXPECT_EQ(SceneUtils::FindComponentInThisOrParents<engine::BoxCollider>(body), bodyBox);
  EXPECT_EQ(SceneUtils::FindComponentInParents<engine::BoxCollider>(foot), bodyBox);
  EXPECT_EQ(SceneUtils::FindComponentInParents<engine::BoxCollider>(static_cast<GameObject*>(nullptr)),
            nullptr);

  EXPECT_EQ(SceneUtils::GetComponentInChildrenOnly<engine::BoxCollider>(body), nullptr);  // not its own
  auto* handBox = innerHand->AddComponent<engine::BoxCollider>();
  auto* footBox = foot->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(SceneUtils::GetComponentInChildrenOnly<engine::BoxCollider>(body),
            footBox);  // the arm is inactive
  EXPECT_THAT(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(body),
              ::testing::ElementsAre(footBox));
  EXPECT_THAT(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(body, true),
              ::testing::ElementsAre(handBox, footBox));
  EXPECT_TRUE(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(foot).empty());
  EXPECT_TRUE(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(static_cast<GameObject*>(nullptr))
                  .empty());
}

TEST_F(SceneUtilsTest, SwitchingRenderersAndColliders) {
  auto* handRenderer = innerHand->AddComponent<engine::MeshRenderer>();
  auto* footRenderer = foot->AddComponent<engine::MeshRenderer>();
  auto* handBox = innerHand->AddComponent<engine::BoxCollider>();
  auto* footBox = foot->AddComponent<engine::BoxCollider>();
  auto* secondFootBox = foot->AddComponent<engine::BoxCollider>();

  SceneUtils::EnableRenderers(body, false);
  EXPECT_TRUE(handRenderer->enabled());
  EXPECT_FALSE(footRenderer->enabled());
  SceneUtils::EnableRenderers(body, false, true);
  EXPECT_FALSE(handRenderer->enabled());
  SceneUtils::EnableColliders(body, false);
  EXPECT_TRUE(handBox->enabled());
  EXPECT_FALSE(footBox->enabled());

  SceneUtils::EnableRenderersAndColliders(body, true);  // everything, the first of each kind
  EXPECT_TRUE(handRenderer->enabled());
  EXPECT_TRUE(footRenderer->enabled());
  EXPECT_TRUE(footBox->enabled());
  EXPECT_FALSE(secondFootBox->enabled());
}

TEST_F(SceneUtilsTest, ResizeBoxColliderFitsTheBoxInLocalSpaceWhicheverCornerComesFirst) {
  auto* box = leg->AddComponent<engine::BoxCollider>();
  leg->transform()->setPosition({10, 0, 0});
  leg->transform()->setLocalScale({2, 2, 2});
  SceneUtils::ResizeBoxCollider(leg, Vector3(12, 4, 2), Vector3(8, 0, -2));
  EXPECT_EQ(box->center(), Vector3(0, 1, 0));
  EXPECT_EQ(box->size(), Vector3(2, 2, 2));
  SceneUtils::ResizeBoxCollider(box, Vector3(8, 0, -2), Vector3(12, 4, 2));
  EXPECT_EQ(box->size(), Vector3(2, 2, 2));

  foot->transform()->setPosition({14, 0, 0});
  SceneUtils::ResizeBoxCollider(leg, body, foot->transform());
  EXPECT_EQ(box->center(), Vector3(-1.5f, 0, 0));  // (-5 + 2) / 2 in the leg's space
  EXPECT_EQ(box->size(), Vector3(7, 0, 0));
  SceneUtils::ResizeBoxCollider(box, engine::Bounds(Vector3(10, 0, 0), Vector3(4, 4, 4)));
  EXPECT_EQ(box->size(), Vector3(2, 2, 2));
}

TEST_F(SceneUtilsTest, CreateBoneAndRenderQueues) {
  engine::Transform* bone = SceneUtils::CreateBone(hand);
  EXPECT_EQ(bone->name(), "HandBone");
  EXPECT_EQ(bone->parent(), arm->transform());
  EXPECT_EQ(SceneUtils::CreateBone(body)->parent(), nullptr);

  auto shared = std::make_shared<engine::Material>(engine::Shader::Load("Standard"));
  auto* legRenderer = leg->AddComponent<engine::MeshRenderer>();
  legRenderer->setSharedMaterial(shared);
  auto* bare = foot->AddComponent<engine::MeshRenderer>();
  SceneUtils::SetRenderQueue(body, 3100);
  EXPECT_EQ(legRenderer->material()->renderQueue(), 3100);
  EXPECT_EQ(shared->renderQueue(), -1);  // the shared material stays
  EXPECT_EQ(bare->material(), nullptr);
}

TEST_F(SceneUtilsTest, MountPointsByName) {
  arm->SetActive(true);
  auto* mounts = body->AddComponent<MountCollect>();
  EXPECT_EQ(mounts->FindMount("Body"), body->transform());
  EXPECT_EQ(mounts->FindMount("Hand"), innerHand->transform());  // the later namesake wins
  EXPECT_EQ(mounts->FindMount("Toe"), nullptr);

  GameObject* other = GameObject::Create("Foot");
  mounts->AddMount(other->transform());  // the name is taken
  EXPECT_EQ(mounts->FindMount("Foot"), foot->transform());
  mounts->RemoveMount(other->transform());  // removes the entry of that name
  EXPECT_EQ(mounts->FindMount("Foot"), nullptr);
  mounts->AddMount(other->transform());
  EXPECT_EQ(mounts->FindMount("Foot"), other->transform());
}

}  // namespace
}  // namespace Quillon
