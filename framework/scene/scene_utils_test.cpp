/*
 * Checks the scene helpers against one small tree, built afresh for each fixture test, whose
 * inactive branch comes before the active ones, so that both visiting order and the treatment of
 * inactive objects show in the results. The mount-point and lighting tests use the same tree: they
 * attach a component to it and compare what that component finds, saves or restores. Lighting
 * settings are engine-wide state, so those tests write the values they rely on before acting. The
 * attribute test needs no scene and questions a small hand-written field reader instead.
 */
#include "framework/scene/scene_utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/image/texture2d.h"
#include "engine/media/lighting.h"
#include "engine/media/renderer.h"
#include "engine/nav/collider.h"
#include "framework/scene/editor_attributes.h"
#include "framework/scene/lightmap_utils.h"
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
  // Creation order fixes sibling order under the body: arm, leg, lowerHand. Expected results such
  // as "the arm's Hand is met before anything under the leg" depend on it.
  SceneUtilsTest() {
    body = GameObject::Create("Body");
    arm = GameObject::Create("Arm", body->transform());
    hand = GameObject::Create("Hand", arm->transform());
    innerHand = GameObject::Create("Hand", hand->transform());
    leg = GameObject::Create("Leg", body->transform());
    foot = GameObject::Create("Foot", leg->transform());
    lowerHand = GameObject::Create("hand", body->transform());
    // Only the arm's own flag is cleared. Both Hand objects below it keep theirs, and count as
    // inactive solely because of the parent.
    arm->SetActive(false);
    foot->setTag("Pick");
  }

  // Raw pointers that this class never deletes. hand and innerHand share the exact name "Hand",
  // while lowerHand differs from them only in case.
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

  // The empty fragment is part of any name, so the search ends at its starting object.
  EXPECT_EQ(SceneUtils::FindChildBySubstring(body, ""), body);
  // Neither "Body" nor "Arm" contains "an" in any case, so the first match in pre-order is the
  // Hand directly below the arm.
  EXPECT_EQ(SceneUtils::FindChildBySubstring(body, "AN"), hand);
  EXPECT_EQ(SceneUtils::FindChildBySubstring(leg, "oo"), foot);
  // The first child is returned although it is inactive.
  EXPECT_EQ(SceneUtils::FindFirstChild(body->transform()), arm->transform());
  EXPECT_EQ(SceneUtils::FindFirstChild(foot->transform()), nullptr);
}

// innerHand is active in itself, so the null result for "Hidden" shows that an inactive ancestor
// is enough to keep an object out of the tag search.
TEST_F(SceneUtilsTest, TagSearchesSkipInactiveObjects) {
  EXPECT_EQ(SceneUtils::FindChildByTag(body, "Pick"), foot);
  innerHand->setTag("Hidden");
  EXPECT_EQ(SceneUtils::FindChildByTag(body, "Hidden"), nullptr);
}

// Walking up from innerHand passes hand, arm and body, so the body is an ancestor, while the leg
// is on a different branch. Transforms are components, so passing them exercises the component and
// mixed overloads.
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
  // A box on the root tells the searches apart: one that starts above the body must miss it, and
  // one that includes the body must find it.
  auto* bodyBox = body->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(SceneUtils::FindComponentInParents<engine::BoxCollider>(body), nullptr);  // strict ancestors
  EXPECT_EQ(SceneUtils::FindComponentInThisOrParents<engine::BoxCollider>(body), bodyBox);
  EXPECT_EQ(SceneUtils::FindComponentInParents<engine::BoxCollider>(foot), bodyBox);
  // The cast picks the overload: a bare nullptr would fit the object form and the component form
  // equally well and not compile.
  EXPECT_EQ(SceneUtils::FindComponentInParents<engine::BoxCollider>(static_cast<GameObject*>(nullptr)),
            nullptr);

  EXPECT_EQ(SceneUtils::GetComponentInChildrenOnly<engine::BoxCollider>(body), nullptr);  // not its own
  // innerHand precedes foot in pre-order but lies under the inactive arm. Active-only searches
  // therefore yield footBox, and the search with inactive objects yields handBox first.
  auto* handBox = innerHand->AddComponent<engine::BoxCollider>();
  auto* footBox = foot->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(SceneUtils::GetComponentInChildrenOnly<engine::BoxCollider>(body),
            footBox);  // the arm is inactive
  EXPECT_THAT(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(body),
              ::testing::ElementsAre(footBox));
  EXPECT_THAT(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(body, true),
              ::testing::ElementsAre(handBox, footBox));
  // The foot carries a box of its own but has no children, so the result is empty.
  EXPECT_TRUE(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(foot).empty());
  EXPECT_TRUE(SceneUtils::GetComponentsInChildrenOnly<engine::BoxCollider>(static_cast<GameObject*>(nullptr))
                  .empty());
}

TEST_F(SceneUtilsTest, SwitchingRenderersAndColliders) {
  auto* handRenderer = innerHand->AddComponent<engine::MeshRenderer>();
  auto* footRenderer = foot->AddComponent<engine::MeshRenderer>();
  auto* handBox = innerHand->AddComponent<engine::BoxCollider>();
  auto* footBox = foot->AddComponent<engine::BoxCollider>();
  // A second collider on one object separates "every collider" from "the first collider of each
  // object" in the last block.
  auto* secondFootBox = foot->AddComponent<engine::BoxCollider>();

  SceneUtils::EnableRenderers(body, false);
  EXPECT_TRUE(handRenderer->enabled());
  EXPECT_FALSE(footRenderer->enabled());
  SceneUtils::EnableRenderers(body, false, true);
  EXPECT_FALSE(handRenderer->enabled());
  // Both boxes on the foot are switched off here; handBox is passed over because the arm is
  // inactive.
  SceneUtils::EnableColliders(body, false);
  EXPECT_TRUE(handBox->enabled());
  EXPECT_FALSE(footBox->enabled());

  // This call reaches inactive objects but takes one component of each kind per object, so
  // secondFootBox keeps the disabled state it got from EnableColliders.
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
  // World to local subtracts the leg's position and halves: (12, 4, 2) becomes (1, 2, 1) and (8,
  // 0, -2) becomes (-1, 0, -1). Their midpoint is (0, 1, 0) and their distance 2 on each axis.
  SceneUtils::ResizeBoxCollider(leg, Vector3(12, 4, 2), Vector3(8, 0, -2));
  EXPECT_EQ(box->center(), Vector3(0, 1, 0));
  EXPECT_EQ(box->size(), Vector3(2, 2, 2));
  // With the corners swapped the size must stay positive. The target is now the collider, which
  // stands for the leg it sits on.
  SceneUtils::ResizeBoxCollider(box, Vector3(8, 0, -2), Vector3(12, 4, 2));
  EXPECT_EQ(box->size(), Vector3(2, 2, 2));

  foot->transform()->setPosition({14, 0, 0});
  // Corners may be of different kinds, here an object and a transform. The body at x = 0 maps to
  // -5 and the foot at x = 14 to 2, which gives the width of 7; equal y and z leave those sizes at
  // zero.
  SceneUtils::ResizeBoxCollider(leg, body, foot->transform());
  EXPECT_EQ(box->center(), Vector3(-1.5f, 0, 0));  // (-5 + 2) / 2 in the leg's space
  EXPECT_EQ(box->size(), Vector3(7, 0, 0));
  // The bounds are given as centre and full size, so x runs from 8 to 12, which is -1 to 1 in the
  // leg's space.
  SceneUtils::ResizeBoxCollider(box, engine::Bounds(Vector3(10, 0, 0), Vector3(4, 4, 4)));
  EXPECT_EQ(box->size(), Vector3(2, 2, 2));
}

TEST_F(SceneUtilsTest, CreateBoneAndRenderQueues) {
  engine::Transform* bone = SceneUtils::CreateBone(hand);
  EXPECT_EQ(bone->name(), "HandBone");
  EXPECT_EQ(bone->parent(), arm->transform());
  // The body has no parent, so its bone becomes a root as well.
  EXPECT_EQ(SceneUtils::CreateBone(body)->parent(), nullptr);

  auto shared = std::make_shared<engine::Material>(engine::Shader::Load("Standard"));
  auto* legRenderer = leg->AddComponent<engine::MeshRenderer>();
  legRenderer->setSharedMaterial(shared);
  // This renderer has no material; the call has to pass over it without giving it one.
  auto* bare = foot->AddComponent<engine::MeshRenderer>();
  SceneUtils::SetRenderQueue(body, 3100);
  // The queue is written to the renderer's own material, which is why the shared one still reads
  // -1 below.
  EXPECT_EQ(legRenderer->material()->renderQueue(), 3100);
  EXPECT_EQ(shared->renderQueue(), -1);  // the shared material stays
  EXPECT_EQ(bare->material(), nullptr);
}

TEST_F(SceneUtilsTest, MountPointsByName) {
  // With the arm active, both objects named "Hand" lie in an active branch when the component is
  // added.
  arm->SetActive(true);
  auto* mounts = body->AddComponent<MountCollect>();
  EXPECT_EQ(mounts->FindMount("Body"), body->transform());
  EXPECT_EQ(mounts->FindMount("Hand"), innerHand->transform());  // the later namesake wins
  EXPECT_EQ(mounts->FindMount("Toe"), nullptr);

  GameObject* other = GameObject::Create("Foot");
  // Adding by hand follows the opposite rule to collecting: an existing entry is kept, so the foot
  // still answers to its name.
  mounts->AddMount(other->transform());  // the name is taken
  EXPECT_EQ(mounts->FindMount("Foot"), foot->transform());
  // Removal goes by name, not by object, so passing the other "Foot" drops the original foot's
  // entry and frees the name for the next AddMount.
  mounts->RemoveMount(other->transform());  // removes the entry of that name
  EXPECT_EQ(mounts->FindMount("Foot"), nullptr);
  mounts->AddMount(other->transform());
  EXPECT_EQ(mounts->FindMount("Foot"), other->transform());
}

TEST_F(SceneUtilsTest, LightingIsSavedAndPutBackWhenTheComponentStarts) {
  engine::RenderSettings::Current().fog = true;
  engine::RenderSettings::Current().fogEndDistance = 250;
  auto far = std::make_shared<engine::Texture2D>(4, 4);
  auto near = std::make_shared<engine::Texture2D>(4, 4);
  // Each entry pairs a colour texture with a directional one: far is stored as lightmapColor, near
  // as lightmapDir.
  engine::LightmapSettings::Current().lightmaps = {{far, near}};
  auto probes = std::make_shared<engine::LightProbes>(engine::LightProbes{"town"});
  engine::LightmapSettings::Current().lightProbes = probes;
  engine::LightmapSettings::Current().lightmapsMode = engine::LightmapsMode::CombinedDirectional;
  auto* lit = leg->AddComponent<engine::MeshRenderer>();
  lit->lightmapIndex = 0;
  lit->lightmapScaleOffset = {0.5f, 0.5f, 0, 0.5f};
  // A renderer without a lightmap index must not be recorded, hence the single rendererInfo entry
  // expected below.
  foot->AddComponent<engine::MeshRenderer>();  // not lightmapped

  auto* saved = body->AddComponent<LightmapUtils>();
  saved->SaveRenderSetting();
  saved->SaveLightmapSetting();
  EXPECT_TRUE(saved->renderSettings.fog);
  EXPECT_THAT(saved->lightmapFar, ::testing::ElementsAre(far));
  EXPECT_THAT(saved->lightmapNear, ::testing::ElementsAre(near));
  ASSERT_EQ(saved->rendererInfo.size(), 1u);
  EXPECT_EQ(saved->rendererInfo[0].renderer.Get(), lit);

  // Engine settings and renderer values are all overwritten, so what is read after the frame can
  // only have come from the component.
  engine::RenderSettings::Current() = {};
  engine::LightmapSettings::Current() = {};
  lit->lightmapIndex = 3;
  lit->lightmapScaleOffset = {1, 1, 0, 0};
  // No frame has run since the component was added, so Start is still pending and sees the values
  // saved above.
  Frames(1);  // Start puts everything back
  EXPECT_TRUE(engine::RenderSettings::Current().fog);
  EXPECT_FLOAT_EQ(engine::RenderSettings::Current().fogEndDistance, 250);
  ASSERT_EQ(engine::LightmapSettings::Current().lightmaps.size(), 1u);
  EXPECT_EQ(engine::LightmapSettings::Current().lightmaps[0].lightmapDir, near);
  EXPECT_EQ(engine::LightmapSettings::Current().lightProbes, probes);
  EXPECT_EQ(lit->lightmapIndex, 0);
  EXPECT_EQ(lit->lightmapScaleOffset, engine::Vector4(0.5f, 0.5f, 0, 0.5f));
}

// With both texture lists empty, loading leaves the engine's lightmap array alone but still writes
// the mode.
TEST_F(SceneUtilsTest, WithoutLightmapTexturesTheEnginesLightmapsStayButProbesAndModeAreSet) {
  auto kept = std::make_shared<engine::Texture2D>(2, 2);
  engine::LightmapSettings::Current().lightmaps = {{kept, nullptr}};
  auto* lighting = body->AddComponent<LightmapUtils>();
  lighting->lightmapsMode = engine::LightmapsMode::CombinedDirectional;
  lighting->LoadLightmapSetting();
  ASSERT_EQ(engine::LightmapSettings::Current().lightmaps.size(), 1u);
  EXPECT_EQ(engine::LightmapSettings::Current().lightmaps[0].lightmapColor, kept);
  EXPECT_EQ(engine::LightmapSettings::Current().lightmapsMode, engine::LightmapsMode::CombinedDirectional);
  EXPECT_EQ(engine::LightmapSettings::Current().lightProbes, nullptr);

  // Two far textures against one null near entry give two lightmaps; a missing partner does not
  // shorten the result.
  lighting->lightmapFar = {kept, kept};
  lighting->lightmapNear = {nullptr};
  lighting->LoadLightmapSetting();
  EXPECT_EQ(engine::LightmapSettings::Current().lightmaps.size(), 2u);  // the longer list counts
}

// A hit-detection event: its radius shows for the circle and sector shapes only.
struct HitEvent final : IFieldReader {
  std::string shape = "Box";
  // Only "shape" can be read; any other name answers none, which the test uses for a selector that
  // does not exist.
  std::optional<AttributeValue> ReadField(std::string_view name) const override {
    if (name == "shape") return AttributeValue(shape);
    return std::nullopt;
  }
};

TEST(EditorAttributesTest, AFieldShowsForTheListedSelectorValues) {
  HitEvent event;
  const ShowAttribute radius("Radius", "shape",
                             {AttributeValue(std::string("Circle")), AttributeValue(std::string("Sector"))});
  EXPECT_FALSE(radius.IsVisible(event));
  event.shape = "Sector";
  EXPECT_TRUE(radius.IsVisible(event));
  EXPECT_TRUE(ShowAttribute("Name").IsVisible(event));
  // The event has no field "form", so there is no value to compare and the attribute stays hidden.
  // Without a selector, as with "Name" above, it always shows.
  EXPECT_FALSE(ShowAttribute("Angle", "form", {AttributeValue(std::string("Sector"))}).IsVisible(event));
  EXPECT_EQ(radius.name(), "Radius");
  EXPECT_EQ(ShowAttribute(typeid(float)).type(), std::type_index(typeid(float)));

  const EventMenuAttribute menu("Effect/Hit", true);
  EXPECT_EQ(menu.path(), "Effect/Hit");
  EXPECT_TRUE(menu.HideInMenu());
}

}  // namespace
}  // namespace Quillon
