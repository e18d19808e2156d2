/*
 * Drives BaseEntity through simulated frames and checks model loading, acts, tweens, collision
 * shapes, camera hiding and animator parameters. The fixture supplies the model rows and builds
 * entities; a test then steps frames until a load has arrived before it looks at the model.
 * ActMgr, WorldModule and the probe event's lines are shared by the whole process, so the fixture
 * empties the lines before a test and clears the acts after it. Entities made here carry the ID 7,
 * which is why model objects are expected under names such as "7-Hero".
 */
#include "game/scene/base_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/renderer.h"
#include "engine/nav/collider.h"
#include "game/act/testing/probe_event.h"
#include "game/config/conf_model.h"
#include "game/scene/testing/scene_test.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using Category = PrefabLoader::PrefabCategory;

class BaseEntityTest : public testing::SceneTest {
 protected:
  void SetUp() override {
    game::testing::RegisterProbeEvents();
    // The lines are static, so those of an earlier test would satisfy or break the Contains checks
    // on "wave pause" and "wave trigger".
    game::testing::ProbeEvent::Lines().clear();
    // Rows with the same assetName differ in their collision columns or scale alone. Stub, Slab
    // and CrateStub carry one number too few for their collisionType: type 1 is given two
    // elsewhere, type 2 three.
    Rows<ConfModel>(R"([{"sn": "Hero", "assetName": "Hero"}, {"sn": "Crate", "assetName": "Crate"},
      {"sn": "Sword", "assetName": "Sword"},
      {"sn": "Pillar", "assetName": "Hero", "collisionType": 1, "collisionParam": [50, 180]},
      {"sn": "TallPillar", "assetName": "Hero", "modelScale": 2, "collisionType": 1, "collisionParam": [50, 180]},
      {"sn": "Stub", "assetName": "Hero", "collisionType": 1, "collisionParam": [50]},
      {"sn": "Block", "assetName": "Hero", "collisionType": 2, "collisionParam": [100, 200, 100]},
      {"sn": "Slab", "assetName": "Hero", "collisionType": 2, "collisionParam": [100, 200]},
      {"sn": "CrateStub", "assetName": "Crate", "collisionType": 1, "collisionParam": [50]},
      {"sn": "CratePillar", "assetName": "Crate", "collisionType": 1, "collisionParam": [40, 100]}])");
  }
  ~BaseEntityTest() override { ActMgr::Instance().ClearAllAct(); }

  // Returns while the model may still be loading, so callers wait with Loaded before touching
  // gameObject(). ID and callback are set before the load starts, so they are in place however
  // early it finishes. With registered false the world does not update the entity.
  std::shared_ptr<BaseEntity> Make(const std::string& modelSn, bool registered = true) {
    auto entity = std::make_shared<BaseEntity>();
    entity->Init();
    entity->ID = 7;
    entity->AssetLoadedCallback.Add(
        engine::Callback<void(BaseEntity*)>::Bind(this, [this](BaseEntity*) { ++loadedCalls; }));
    entity->LoadAssetBySn(modelSn, BundleType::Character, Category::Default);
    if (registered) WorldModule::Instance().AddEntity(entity);
    return entity;
  }
  // Gives up after 10 frames and returns false, which is why callers wrap it in ASSERT_TRUE: the
  // lines after it dereference the model.
  bool Loaded(const BaseEntity& entity) {
    return FramesUntil([&] { return entity.IsAllAssetLoaded(); }, 10);
  }

  // Summed over all entities that Make built in the test, not kept per entity.
  int loadedCalls = 0;
};

TEST_F(BaseEntityTest, TheLatestRequestedModelWinsWhateverTheOrderOfArrival) {
  auto entity = Make("Hero");
  entity->setPosition({1, 0, 2});  // before the model has arrived
  entity->setForward({1, 0, 0});
  ASSERT_TRUE(Loaded(*entity));
  EXPECT_EQ(entity->gameObject()->name(), "7-Hero");
  EXPECT_EQ(entity->Position(), engine::Vector3(1, 0, 2));
  EXPECT_NEAR(entity->Forward().x, 1, 1e-5f);
  // The callback comes from the entity's update, so a frame is run after the load before counting.
  Frames(1);
  EXPECT_EQ(loadedCalls, 1);

  // Two loads in flight: the earlier arrives first and changes nothing; loading until the later arrives.
  entity->LoadAssetBySn("Crate", BundleType::Character, Category::Default);
  entity->LoadAssetBySn("Sword", BundleType::Character, Category::Default);
  std::vector<std::string> models;
  // The name is sampled before each step, so a brief appearance of the crate would be caught. The
  // bound of 10 ends the loop if the load does not arrive.
  for (int frame = 0; frame < 10 && !entity->IsAllAssetLoaded(); ++frame) {
    models.push_back(entity->gameObject()->name());
    Frames(1);
  }
  EXPECT_THAT(models, Not(Contains("7-Crate")));
  EXPECT_EQ(entity->gameObject()->name(), "7-Sword");
  Frames(1);
  // One for the first Hero and one for Sword; the overtaken Crate request adds nothing.
  EXPECT_EQ(loadedCalls, 2);

  // A later request that arrives first (its model is loaded already) is not undone by the earlier one.
  entity->ChangeModel("Crate");
  // ModelSn names the latest request, not the model on show, so it reads "Crate" before that load
  // is through.
  ASSERT_EQ(entity->ModelSn(), "Crate");
  entity->ChangeModel("Hero");
  // Checked without a frame in between: a model that is already loaded is swapped in during the
  // call.
  EXPECT_EQ(entity->gameObject()->name(), "7-Hero");
  // Leaves time for the Crate request to come in late. The count then goes from 2 to 3 for the
  // second Hero alone.
  Frames(6);
  EXPECT_EQ(entity->gameObject()->name(), "7-Hero");
  EXPECT_EQ(entity->Position(), engine::Vector3(1, 0, 2));  // kept across the model changes
  EXPECT_EQ(loadedCalls, 3);                                // once per load that arrived

  // Unregistered, an entity is never updated and so never calls back.
  auto loose = Make("Hero", false);
  Frames(6);
  EXPECT_TRUE(loose->IsAllAssetLoaded());
  EXPECT_EQ(loadedCalls, 3);
}

TEST_F(BaseEntityTest, ActsAndTweensOfTheModelStandStillWhilePausedAndActsGoBackToTheirPool) {
  auto entity = Make("Hero");
  ASSERT_TRUE(Loaded(*entity));
  int handed = 0;
  // Neither an empty act name nor an entity without a model hands over an act, so handed ends at
  // 1, from the third call.
  entity->PlayAct("", [&](const ActMgr::ActRef&) { ++handed; });
  Make("Sword", false)->PlayAct("Wave", [&](const ActMgr::ActRef&) { ++handed; });  // no model yet
  entity->PlayAct("Wave", [&](const ActMgr::ActRef&) { ++handed; });
  ASSERT_TRUE(FramesUntil([&] { return !entity->ActList().empty(); }, 10));
  EXPECT_EQ(handed, 1);
  // A reference of its own, as the act is still queried after the entity's list has been emptied.
  const ActMgr::ActRef act = entity->ActList()[0];
  Frames(3);
  const float played = act->CurTime();
  EXPECT_GT(played, 0);

  engine::TweenSettings sway;  // a tween that moves the model, and one that moves something else
  // Long enough that neither tween ends during the test, so IsPaused is asked about running ones.
  sway.seconds = 100;
  // The target is what ties a tween to the model; pausing the entity reaches tweens through it and
  // leaves the one with a null target running.
  sway.target = entity->gameObject()->transform();
  const int own = engine::Tweens::Start(sway);
  sway.target = nullptr;
  const int foreign = engine::Tweens::Start(sway);

  entity->setIsPause(true);
  // A paused animator is slowed to a tenth, not stopped, whereas the act's time must not move at
  // all, hence the exact comparison below.
  EXPECT_FLOAT_EQ(entity->animator()->speed(), 0.1f);
  EXPECT_TRUE(engine::Tweens::IsPaused(own));
  EXPECT_FALSE(engine::Tweens::IsPaused(foreign));
  Frames(10);
  EXPECT_EQ(act->CurTime(), played);
  EXPECT_THAT(game::testing::ProbeEvent::Lines(), Contains("wave pause"));
  entity->setIsPause(false);
  EXPECT_FLOAT_EQ(entity->animator()->speed(), 1);
  EXPECT_FALSE(engine::Tweens::IsPaused(own));

  // Finished, it goes back to its pool and the next play takes it from there at once.
  ASSERT_TRUE(FramesUntil([&] { return entity->ActList().empty(); }, 120));
  EXPECT_EQ(ActMgr::Instance().PoolSize("Wave"), 1u);
  entity->PlayAct("Wave");
  EXPECT_EQ(entity->ActList().size(), 1u);
  // The replayed act left the pool, taking it from 1 to 0; removing the entity stops the act and
  // brings the size back to 1.
  WorldModule::Instance().RemoveEntityImmediate(entity.get());  // stopped with the entity
  EXPECT_THAT(entity->ActList(), IsEmpty());
  EXPECT_EQ(ActMgr::Instance().PoolSize("Wave"), 1u);
  EXPECT_FALSE(act->Enable());
}

TEST_F(BaseEntityTest, AnActHandedOverAfterDeInitGoesStraightBackToItsPoolUnplayed) {
  auto entity = Make("Hero");
  ASSERT_TRUE(Loaded(*entity));
  int handed = 0;
  entity->PlayAct("Wave", [&](const ActMgr::ActRef&) { ++handed; });
  // No frame has run since PlayAct, so the act is still on its way when the entity goes.
  WorldModule::Instance().RemoveEntityImmediate(entity.get());
  // Waiting for the pool to reach 1 proves that the act did arrive; otherwise handed == 0 could
  // just mean it was still loading.
  ASSERT_TRUE(FramesUntil([&] { return ActMgr::Instance().PoolSize("Wave") == 1u; }, 10));
  EXPECT_EQ(handed, 0);
  EXPECT_FALSE(ActMgr::Instance().ActList().size());
  EXPECT_THAT(game::testing::ProbeEvent::Lines(), Not(Contains("wave trigger")));  // never played
}

TEST_F(BaseEntityTest, TheCollisionShapeComesFromTheModelRowInCentimetres) {
  struct Case {
    const char* modelSn;
    const char* logged;        // none: nothing logged
    const char* shape;         // "capsule", "box" or none
    // Row centimetres over 100, times modelScale: 180 gives 1.8, and 3.6 at scale 2. Without a
    // shape the height is 0.
    float height;              // of the shape's world box
    bool ownBoxStays = false;  // the model's own box (the crate's)
  };
  const Case cases[] = {
      {"Pillar", nullptr, "capsule", 1.8f},
      {"TallPillar", nullptr, "capsule", 3.6f},
      {"Stub", "Model CollisionParam参数不正确", nullptr, 0},
      {"Block", nullptr, "box", 2},
      {"Slab", "Model Cube CollisionParam参数不正确", nullptr, 0},
      {"CrateStub", "Model CollisionParam参数不正确", "box", 1, true},
      {"CratePillar", nullptr, "capsule", 1},
      {"Hero", nullptr, nullptr, 0},
  };
  // Each keeps its model, so that none is handed an instance another row has given a shape.
  std::vector<std::shared_ptr<BaseEntity>> entities;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modelSn);
    // Cleared per row, so the messages compared below belong to this model alone.
    m_log.Clear();
    auto entity = entities.emplace_back(Make(c.modelSn));
    ASSERT_TRUE(Loaded(*entity));
    engine::Collider* shape = entity->EntityCollider();
    if (c.logged) {
      EXPECT_THAT(m_log.Messages(LogLevel::Error), ::testing::ElementsAre(c.logged));
    } else {
      EXPECT_THAT(m_log.Messages(LogLevel::Error), IsEmpty());
    }
    if (!c.shape) {
      EXPECT_EQ(shape, nullptr);
    } else if (std::string(c.shape) == "capsule") {
      // Height cannot tell CratePillar's capsule from the crate's own box, as both are 1 high; the
      // type and the missing box do.
      auto* capsule = dynamic_cast<engine::CapsuleCollider*>(shape);
      ASSERT_NE(capsule, nullptr);
      // Centred at half its height, the capsule stands on the model's origin: 0.9 for a height of
      // 1.8.
      EXPECT_FLOAT_EQ(capsule->center().y, capsule->height() / 2);
      EXPECT_EQ(entity->gameObject()->GetComponent<engine::BoxCollider>(), nullptr);  // the own box went
    } else {
      auto* box = dynamic_cast<engine::BoxCollider*>(shape);
      ASSERT_NE(box, nullptr);
      // Block's [100, 200, 100] becomes (1, 2, 1). CrateStub keeps the crate's box, whose size
      // does not come from the row.
      if (!c.ownBoxStays) {
        EXPECT_EQ(box->size(), engine::Vector3(1, 2, 1));
      }
    }
    EXPECT_NEAR(entity->Height(), c.height, 1e-5f);
  }
}

TEST_F(BaseEntityTest, RenderersHideWhileTheCameraIsWithinTwoUnitsWhenAsked) {
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->setTag(engine::Camera::kMainCameraTag);
  eye->AddComponent<engine::Camera>();
  eye->transform()->setPosition({0, 1, 3});
  auto entity = Make("Crate");
  ASSERT_TRUE(Loaded(*entity));
  auto* lid = entity->gameObject()->GetComponentInChildren<engine::Renderer>();
  ASSERT_NE(lid, nullptr);

  // About 1.41 from the origin, within two units; the later (0, 1, 2.5) is about 2.69 away and so
  // outside.
  eye->transform()->setPosition({0, 1, 1});
  Frames(1);
  EXPECT_TRUE(lid->enabled());  // not asked
  entity->setNeedDetectCameraCollision(true);
  Frames(1);
  EXPECT_FALSE(lid->enabled());
  eye->transform()->setPosition({0, 1, 2.5f});
  Frames(1);
  EXPECT_TRUE(lid->enabled());

  // Not really visible, the test does not run and the last state stays.
  entity->setVisible(false);
  eye->transform()->setPosition({0, 0, 1});
  Frames(1);
  entity->setVisible(true);
  // Read before the next frame: showing the entity again does not run the test itself, the
  // following update does.
  EXPECT_TRUE(lid->enabled());
  Frames(1);
  EXPECT_FALSE(lid->enabled());
}

TEST_F(BaseEntityTest, AnimatorParametersAreSetByNameAndKindAndATriggerFiresWhateverTheValue) {
  using Type = engine::AnimatorControllerParameterType;
  auto entity = Make("Hero");
  ASSERT_TRUE(Loaded(*entity));
  engine::Animator* animator = entity->animator();
  auto rider = std::make_shared<engine::AnimatorController>("Rider");
  rider->AddParameter({"Riding", Type::Trigger})
      .AddParameter({"Run", Type::Bool})
      .AddParameter({"Attack", Type::Int, 0, 4})
      .AddParameter({"MoveSpeedMultiplier", Type::Float, 1});
  rider->AddLayer("Base")
      .AddState("stand", 1, true, "Idle")
      .AddState("run", 1, true, "Move")
      .AddState("die", 2, false, "Dead");
  auto horse = std::make_shared<engine::AnimatorController>("Horse");
  horse->AddParameter({"Riding", Type::Float});
  horse->AddLayer("Base").AddState("stand");

  animator->setRuntimeAnimatorController(rider);
  entity->SetAnimatorParam(AnimatorParam::Riding, false);
  EXPECT_TRUE(animator->GetBool("Riding"));  // fired, also by false
  struct Case {
    const char* name;
    AnimatorParam param;
    BaseEntity::AnimatorValue value;
    std::function<bool()> holds;
  };
  // Order matters: a value of the wrong kind must leave what the row before it set, so Attack
  // stays 2 after 3.0f. An unknown name must not add a parameter, so the count stays 4.
  const Case cases[] = {
      {"a bool by a bool", AnimatorParam::Run, true, [&] { return animator->GetBool("Run"); }},
      {"a bool by an int", AnimatorParam::Run, 0, [&] { return animator->GetBool("Run"); }},
      {"an int by an int", AnimatorParam::Attack, 2, [&] { return animator->GetInt("Attack") == 2; }},
      {"an int by a float", AnimatorParam::Attack, 3.0f, [&] { return animator->GetInt("Attack") == 2; }},
      {"a float by a float", AnimatorParam::MoveSpeedMultiplier, 1.5f,
       [&] { return animator->GetFloat("MoveSpeedMultiplier") == 1.5f; }},
      {"a float by a bool", AnimatorParam::MoveSpeedMultiplier, false,
       [&] { return animator->GetFloat("MoveSpeedMultiplier") == 1.5f; }},
      {"none of that name", AnimatorParam::Jump, true, [&] { return animator->parameters().size() == 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entity->SetAnimatorParam(c.param, c.value);
    EXPECT_TRUE(c.holds());
  }
  // Listed parameters return to their defaults: the trigger is cleared and Attack goes from 2 back
  // to 4. Run is not listed and stays true.
  entity->ResetAnimatorParams({AnimatorParam::Riding, AnimatorParam::Attack});
  EXPECT_FALSE(animator->GetBool("Riding"));
  EXPECT_EQ(animator->GetInt("Attack"), 4);
  EXPECT_TRUE(animator->GetBool("Run"));

  // Where "Riding" is a float, a bool changes nothing and a float sets it.
  animator->setRuntimeAnimatorController(horse);
  entity->SetAnimatorParam(AnimatorParam::Riding, false);
  EXPECT_EQ(animator->GetFloat("Riding"), 0);
  entity->SetAnimatorParam(AnimatorParam::Riding, 2.0f);
  EXPECT_EQ(animator->GetFloat("Riding"), 2);

  // Layer 0's state by tag, the next one counting during a cross-fade; the reset plays "stand".
  animator->setRuntimeAnimatorController(rider);
  animator->Play("run");
  animator->Update(0);
  EXPECT_TRUE(entity->IsInAnimatorState("Move"));
  animator->CrossFadeInFixedTime("die", 1);
  // 0.1 s into a 1 s cross-fade, so both the state being left and the one being entered match.
  animator->Update(0.1f);
  EXPECT_TRUE(entity->IsInAnimatorState("Dead"));
  EXPECT_TRUE(entity->IsInAnimatorState("Move"));
  EXPECT_FALSE(entity->IsInAnimatorState("Idle"));
  entity->ResetAnimator();
  EXPECT_TRUE(entity->IsInAnimatorState("Idle"));
  animator->Play("die");
  // Stays in the same state but moves it to its end, a normalized time of at least 1.
  entity->SkipAnim();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("die"));
  EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1);
  EXPECT_FALSE(Make("Sword")->IsInAnimatorState("Idle"));  // no animator
}

}  // namespace
}  // namespace game
