/*
 * Plays single events, built from their serialized members, and checks what the main camera, the
 * materials, the global tint and the time scale show at chosen moments. Each test drives its act
 * by hand: Play starts it, Update(0) comes before the first checks, and later Update calls add act
 * seconds until the event runs out. The camera tests compare the end state with the values set up
 * by the fixture. RunFrames moves the engine's own frames, and the removal of objects and the time
 * scale are checked after it.
 */
#include "game/act/events/look_events.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "engine/media/render.h"
#include "engine/media/renderer.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "game/act/events/camera_events.h"
#include "game/act/events/testing/act_events_fixture.h"
#include "game/scene/game_camera.h"
#include "game/shell/link/time_manager.h"

namespace game {
namespace {

using Quillon::LogLevel;

// Supplies a main camera that follows the player, with values the camera tests can recognise: an
// event that moves the distance to 20 and the yaw to 100 must leave 7 and -90 behind. The player
// is a separate object from the owner, so a target given back to the player cannot be mistaken for
// one placed at the owner.
class LookEventsTest : public testing::ActEventsFixture {
 protected:
  LookEventsTest() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->setTag(engine::Camera::kMainCameraTag);
    object->AddComponent<engine::Camera>();
    camera = object->AddComponent<GameCamera>();
    camera->distance = 7;
    camera->pitchAngle = 35;
    camera->yawAngle = -90;
    camera->targetOffset = {0, 1, 0};
    camera->isSmooth = true;
    camera->m_allowSwipe = true;
    // The player exists by now, because default member initializers run before the constructor's
    // body.
    camera->SetTargetTransform(player->transform());
  }

  // Repeats the constructor's values, so a field changed there has to be changed here too.
  void ExpectCameraAsBefore() {
    EXPECT_EQ(camera->TargetTransform(), player->transform());
    EXPECT_FLOAT_EQ(camera->distance, 7);
    EXPECT_FLOAT_EQ(camera->pitchAngle, 35);
    EXPECT_FLOAT_EQ(camera->yawAngle, -90);
    EXPECT_EQ(camera->targetOffset, engine::Vector3(0, 1, 0));
    EXPECT_TRUE(camera->isSmooth);
    EXPECT_TRUE(camera->m_allowSwipe);
  }

  engine::GameObject* player = At("Player", {9, 0, 9});
  GameCamera* camera = nullptr;
};

TEST_F(LookEventsTest, ANewerCameraEventRestoresTheOlderOnesCameraFirstAndBothEndWithTheCameraAsBefore) {
  owner->transform()->setRotation(engine::QuaternionLookRotation({1, 0, 0}));
  Play(One("CameraParamEvent", R"("m_duration": 2, "m_offsetYCurve": "0,0|0,1,1,1,0@10,11,1,1,0",
                                    "m_yawCurve": "0,0|0,10,0,0,0@10,10,0,0,0")"));
  act.Update(0);
  engine::Transform* first = camera->TargetTransform();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name(), "Target");
  EXPECT_EQ(first->parent()->gameObject()->name(), "CameraTarget");
  EXPECT_FLOAT_EQ(camera->distance, 20);
  EXPECT_NEAR(camera->yawAngle, 100, 1e-3f);  // the owner's facing, 90, and the curve's 10
  EXPECT_FALSE(camera->isSmooth);
  EXPECT_FALSE(camera->m_allowSwipe);
  act.Update(1);  // curves in act seconds since the trigger
  // The offset curve climbs by one a second from 1, so one second in it gives 1 + 1 = 2.
  EXPECT_NEAR(first->position().y, 2, 1e-4f);

  ActObject later;
  engine::GameObject* other = At("Other", {0, 0, 5});
  Play(later, One("CameraParamEvent", R"("m_duration": 1, "m_distanceCurve": "0,0|0,12,0,0,0@10,12,0,0,0")"),
       {}, 1, other);
  // The newer event takes the camera in this update. The older one must put its saved values back
  // before the newer one saves its own; otherwise the newer one would save distance 20 and the
  // older target, and would bring those back at its end.
  later.Update(0);
  EXPECT_EQ(CameraParamEvent::Active(), &Event0<CameraParamEvent>(later));
  EXPECT_TRUE(Event0<CameraParamEvent>(act).IsFinished());  // stopped by the newer one
  EXPECT_FLOAT_EQ(camera->distance, 12);
  EXPECT_NE(camera->TargetTransform(), first);
  EXPECT_NEAR(camera->TargetTransform()->position().z, 5, 1e-4f);

  act.Update(5);  // the older one's end restores nothing more
  EXPECT_FLOAT_EQ(camera->distance, 12);
  later.Update(1);
  ExpectCameraAsBefore();
  EXPECT_EQ(CameraParamEvent::Active(), nullptr);
  // The target object is looked up only after a frame, as a destroyed object can still be found
  // until the frame ends.
  RunFrames(1);
  EXPECT_EQ(engine::GameObject::Find("CameraTarget"), nullptr);
}

TEST_F(LookEventsTest, ACameraGoneWithItsSceneIsNotTouchedAndTheCameraTargetStillGoes) {
  Play(One("CameraParamEvent", R"("m_duration": 1)"));
  act.Update(0);
  // Removes the camera at once, so the event reaches its end holding a camera that no longer
  // exists.
  engine::Object::DestroyImmediate(camera->gameObject());
  act.Update(1);
  EXPECT_EQ(finishes, 1);
  RunFrames(1);
  EXPECT_EQ(engine::GameObject::Find("CameraTarget"), nullptr);
  EXPECT_EQ(CameraParamEvent::Active(), nullptr);
}

TEST_F(LookEventsTest, ACameraTargetEventFollowsItsChoiceUntilItsStop) {
  owner->transform()->setPosition({2, 0, 3});
  Play(One("CameraTargetEvent", R"("m_type": "Target", "m_duration": 1)"));  // no targets
  act.Update(0);
  // An empty choice leaves the camera without a target; it does not fall back to the player until
  // the stop.
  EXPECT_EQ(camera->TargetTransform(), nullptr);
  act.Update(1);
  EXPECT_EQ(camera->TargetTransform(), player->transform());

  Play(One("CameraTargetEvent", R"("m_type": "None", "m_duration": 1)"));
  act.Update(0);
  ASSERT_NE(camera->TargetTransform(), nullptr);
  EXPECT_EQ(camera->TargetTransform()->gameObject()->name(), "LockTarget");
  EXPECT_EQ(camera->TargetTransform()->position(), engine::Vector3(2, 0, 3));
  owner->transform()->setPosition({8, 0, 8});  // the spot is held
  EXPECT_EQ(camera->TargetTransform()->position(), engine::Vector3(2, 0, 3));
  act.Update(1);
  EXPECT_EQ(camera->TargetTransform(), player->transform());
}

TEST_F(LookEventsTest, AFlashHoldsItsOpacityOnEveryMaterialAndGivesTheShadersBackAtItsStop) {
  auto character = engine::Shader::Load("Character");
  std::vector<engine::Renderer*> renderers;
  for (const char* name : {"Body", "Weapon", "t_back1"}) {
    engine::GameObject* part = engine::GameObject::Create(name, owner->transform());
    // Each part has a material of its own, so the excluded one can keep its shader while the
    // others change.
    renderers.push_back(part->AddComponent<engine::MeshRenderer>());
    renderers.back()->setSharedMaterial(std::make_shared<engine::Material>(character));
  }
  Play(One("FlashLightEvent"));  // its shader is not there: the error, and nothing
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Torvane/FlashLight not found."));
  act.Update(0);
  EXPECT_EQ(renderers[0]->material()->shader(), character);
  act.Stop(false);

  // Loading the shader by name makes it available to the second event. The missing-shader half
  // therefore has to run before this line.
  engine::Shader::Load(FlashLightEvent::kShaderName);
  ActObject flash;
  Play(flash, One("FlashLightEvent", R"("m_duration": 0.5, "m_blendMode": "叠加", "m_excludeMount": "t_back1",
                                          "m_color": {"r": 1, "g": 0, "b": 0, "a": 1})"));
  flash.Update(0);
  for (int i = 0; i < 2; ++i) {
    const auto material = renderers[i]->material();
    EXPECT_EQ(material->shader()->name(), FlashLightEvent::kShaderName);
    EXPECT_FLOAT_EQ(material->GetFloat("_FlashOpaque"), 1);
    EXPECT_EQ(material->GetInt("_FlashBlendMode"), 1);
    EXPECT_EQ(material->GetColor("_FlashColor"), engine::Color(1, 0, 0, 1));
  }
  EXPECT_EQ(renderers[2]->material()->shader(), character);  // left out
  // 0.3 s lies within the 0.5 s duration, and the default curve is 1 at both ends, so the opacity
  // stays 1 × 1 = 1.
  flash.Update(0.3f);
  EXPECT_FLOAT_EQ(renderers[0]->material()->GetFloat("_FlashOpaque"), 1);
  // The total of 0.6 s is past the duration, so this update ends the event and brings the shaders
  // back.
  flash.Update(0.3f);
  EXPECT_EQ(finishes, 2);
  for (engine::Renderer* renderer : renderers) EXPECT_EQ(renderer->material()->shader(), character);
}

TEST_F(LookEventsTest, TheDefaultTintReachesItsTargetAtATenthHoldsItAndIsWhiteAgainAtTheEnd) {
  struct Case {
    std::string members;
    engine::Color target;
  };
  // In the second case the target is the colour times 2, alpha included. Halfway up, red is 1 + (2
  // − 1) × 0.5 = 1.5, which a clamped tint could not show.
  for (const Case& c : std::vector<Case>{{R"("m_duration": 1)", {0, 0, 0, 1}},
                                         {R"("m_duration": 1, "m_intensity": 2,
                                             "m_color": {"r": 1, "g": 0.5, "b": 0, "a": 1})",
                                          {2, 1, 0, 2}}}) {  // unclamped
    SCOPED_TRACE(c.members);
    auto tint = [] { return engine::Shader::GetGlobalColor("_GlobalColor"); };
    Play(One("GlobalColorEvent", c.members));
    act.Update(0);
    EXPECT_EQ(tint(), engine::Color(1, 1, 1, 1));
    act.Update(0.05f);  // halfway up the first key's flat ease
    EXPECT_NEAR(tint().r, (1 + c.target.r) / 2, 1e-4f);
    for (float at : {0.05f, 0.4f, 0.4f}) {  // 0.1, 0.5, 0.9
      act.Update(at);
      EXPECT_NEAR(tint().r, c.target.r, 1e-4f);
      EXPECT_NEAR(tint().g, c.target.g, 1e-4f);
      EXPECT_NEAR(tint().a, c.target.a, 1e-4f);
    }
    act.Update(0.1f);
    EXPECT_EQ(tint(), engine::Color(1, 1, 1, 1));
    EXPECT_TRUE(Event0<GlobalColorEvent>().IsFinished());
  }
}

TEST_F(LookEventsTest,
       ATimeScaleBelowZeroFreezesTheWorldForItsRealSecondsAndAnOverlapEndsWithTheEarlierTimer) {
  // The time scale is checked on the engine's clock, so the application object and the time
  // manager are set up before an event asks for a scale.
  engine::GameObject::Create("App")->AddComponent<Quillon::ApplicationMgr>();
  TimeManager::Instance().Init();
  Play(One("TimeScaleEvent", R"("m_scale": -1, "m_duration": 0.5)"));
  act.Update(0);
  RunFrames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0);

  ActObject later;
  Play(later, One("TimeScaleEvent", R"("m_scale": 2, "m_duration": 10)"));
  // This event asks for 10 seconds, but the first one's 0.5 s timer is still pending and decides
  // when both end.
  later.Update(0);
  RunFrames(2);
  EXPECT_EQ(engine::Time::timeScale(), 2);
  later.Stop(false);  // no stop handling: the scale holds
  RunFrames(2);
  EXPECT_EQ(engine::Time::timeScale(), 2);
  RunFrames(25);  // past 0.5 s of real time since the first
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace game
