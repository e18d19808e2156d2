// Test fixture for walking entities: the scene fixture with a flat walkable floor (mesh and "Ground"
// collider, 40 × 40 around the origin, at height 0), frames of a fixed 1/32 s, move speeds by level
// ("moveLevelSpeed": horses 8, 6, 2; every other walker 4, 2, 1), a model row "Walker" (the test bundle's
// Hero with a capsule of radius 0.3 and height 1.8, footstep act "Wave") and an animator controller with the
// move flags and "Riding".
//
//   class RiderTest : public game::testing::WalkTest {};
//   TEST_F(RiderTest, ...) { auto walker = Walker<MovableEntity>({1, 0, 2});
//   walker->StartMove(MoveLevel::Run); }
#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh.h"
#include "engine/transform.h"
#include "game/act/act_mgr.h"
#include "game/config/conf_model.h"
#include "game/config/conf_param.h"
#include "game/scene/testing/scene_test.h"

namespace game::testing {

class WalkTest : public SceneTest {
 protected:
  static constexpr double kStep = 1.0 / 32;

  WalkTest() {
    Rows<ConfParam>(R"([{"sn": "moveLevelSpeed", "value": "8|6|2|4|2|1"}])");
    Rows<ConfModel>(R"([{"sn": "Walker", "assetName": "Hero", "collisionType": 1, "collisionParam": [30, 180],
      "footstepAct": "Wave"}, {"sn": "Plain", "assetName": "Hero"}])");
    floor = Floor({0, 0, 0}, 40, 40);
  }
  ~WalkTest() override { ActMgr::Instance().ClearAllAct(); }

  // A walkable rectangle with ground under it, its top at centre.y.
  engine::NavMeshSurface* Floor(engine::Vector3 centre, float sizeX, float sizeZ) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->setLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform()->setPosition(centre - engine::Vector3(0, 0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->setSize({sizeX, 1, sizeZ});
    engine::GameObject* object = engine::GameObject::Create("Walkable");
    object->transform()->setPosition(centre);
    auto* surface = object->AddComponent<engine::NavMeshSurface>();
    surface->SetRectangle(sizeX, sizeZ);
    surface->setEnabled(false);  // enabled again, so that it bakes where it stands
    surface->setEnabled(true);
    return surface;
  }

  static std::shared_ptr<engine::AnimatorController> MoveController() {
    using Type = engine::AnimatorControllerParameterType;
    auto controller = std::make_shared<engine::AnimatorController>("Walker");
    controller->AddParameter({"FastRun", Type::Bool})
        .AddParameter({"Run", Type::Bool})
        .AddParameter({"Walk", Type::Bool})
        .AddParameter({"Riding", Type::Bool});
    controller->AddLayer("Base").AddState("stand", 1, true, "Idle").AddState("run", 1, true, "Move");
    return controller;
  }

  // An initialised, registered entity of that model row at `position`, its model loaded, with the move
  // controller.
  template <class Entity>
  std::shared_ptr<Entity> Walker(engine::Vector3 position, const std::string& modelSn = "Walker") {
    auto entity = std::make_shared<Entity>();
    entity->Init();
    entity->setPosition(position);
    entity->LoadAssetBySn(modelSn, BundleType::Character, PrefabLoader::PrefabCategory::Default);
    WorldModule::Instance().AddEntity(entity);
    EXPECT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10, kStep));
    if (engine::Animator* animator = entity->animator())
      animator->setRuntimeAnimatorController(MoveController());
    return entity;
  }

  // The animator's flag of that name; false without a model.
  static bool Flag(const BaseEntity& entity, const char* name) {
    return entity.animator() && entity.animator()->GetBool(name);
  }

  void Step(int frames = 1) { Frames(frames, kStep); }

  engine::NavMeshSurface* floor = nullptr;
};

}  // namespace game::testing
