/*
 * Checks how the manager looks up bind points across its roots and how it hides renderers. Both
 * tests build small node trees, hand their roots to the fixture's own manager, then change the
 * trees or the manager and ask again. The order of the calls is part of what is tested, as roots
 * are searched in the order they were added and flags are remembered when hiding takes hold.
 */
#include "game/scene/entity_transform_mgr.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class EntityTransformMgrTest : public testing::GameTest {
 protected:
  static engine::GameObject* Node(const char* name, engine::GameObject* parent) {
    return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  // The renderer gets a child node of its own, so a test can destroy one without touching the
  // parent or its siblings.
  static engine::MeshRenderer* Renderer(engine::GameObject* parent, bool enabled) {
    auto* renderer = Node("Mesh", parent)->AddComponent<engine::MeshRenderer>();
    renderer->setEnabled(enabled);
    return renderer;
  }
  EntityTransformMgr mgr;
};

TEST_F(EntityTransformMgrTest, ABindPointComesFromTheFirstActiveRootThatHasIt) {
  engine::GameObject* body = Node("Body", nullptr);
  engine::GameObject* bodyHead = Node("t_head", body);
  bodyHead->SetActive(false);  // an inactive point in an active root still counts
  Node("t_custom", body);      // not a bind point, whatever its prefix
  engine::GameObject* gun = Node("Gun", nullptr);
  Node("t_head", gun);
  engine::GameObject* muzzle = Node("t_rGunPoint1", gun);
  // Both roots hold a "t_head"; the body is added first, so its node must win.
  mgr.AddRootGameObject(body);
  mgr.AddRootGameObject(gun);

  EXPECT_EQ(mgr.GetBindPointTransform("t_head"), bodyHead->transform());
  EXPECT_EQ(mgr.GetBindPointTransform("t_rGunPoint1"), muzzle->transform());
  EXPECT_EQ(mgr.GetBindPointTransform("t_custom"), nullptr);
  gun->SetActive(false);  // a weapon put away
  EXPECT_EQ(mgr.GetBindPointTransform("t_rGunPoint1"), nullptr);
  mgr.RemoveRootGameObject(body);
  gun->SetActive(true);
  // Comparing the parent tells the gun's "t_head" from the body's, which has the same name.
  EXPECT_EQ(mgr.GetBindPointTransform("t_head")->parent(), gun->transform());
}

TEST_F(EntityTransformMgrTest, HidingKeepsEachRenderersOwnFlagForTheRevert) {
  engine::GameObject* body = Node("Body", nullptr);
  engine::MeshRenderer* on = Renderer(body, true);
  engine::MeshRenderer* off = Renderer(body, false);
  engine::MeshRenderer* gone = Renderer(body, true);
  mgr.AddRootGameObject(body);
  // Destroyed after the root was added, so hiding and reverting must both cope with a renderer
  // that has gone.
  engine::Object::DestroyImmediate(gone->gameObject());  // skipped from now on

  mgr.setIsHideRenderer(true);
  EXPECT_FALSE(on->enabled());
  engine::GameObject* weapon = Node("Weapon", nullptr);
  engine::MeshRenderer* blade = Renderer(weapon, true);
  mgr.AddRootGameObject(weapon);  // added while hidden: comes in hidden
  EXPECT_FALSE(blade->enabled());

  mgr.Clear();  // flags back, the hiding itself stays for roots to come
  EXPECT_TRUE(on->enabled());
  EXPECT_FALSE(off->enabled());
  EXPECT_TRUE(blade->enabled());
  EXPECT_TRUE(mgr.IsHideRenderer());
  mgr.AddRootGameObject(body);
  EXPECT_FALSE(on->enabled());
  mgr.setIsHideRenderer(false);
  EXPECT_TRUE(on->enabled());
  // Still off after a second round of hiding, so the revert restores flags and does not simply
  // enable everything.
  EXPECT_FALSE(off->enabled());
}

}  // namespace
}  // namespace game
