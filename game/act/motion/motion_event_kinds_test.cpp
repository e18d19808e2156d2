/*
 * Fires events at small scenes, advances frames and checks what they leave behind: objects,
 * positions, messages, logged errors, the time scale. Most tests build an event by hand and start
 * it through Fire, which makes the fixture's emitter current first; the last one also runs events
 * from JSON through an animator and an emitter of its own. A frame lasts 0.02 s, so the frame
 * counts are chosen to pass the durations under test. Probe lines and message registrations are
 * shared between tests, so the fixture clears them.
 */
#include "game/act/motion/motion_event_kinds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/nav/collider.h"
#include "engine/send_message.h"
#include "engine/time.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_object.h"
#include "game/act/motion/motion_event_emitter.h"
#include "game/act/motion/testing/probe_motion_event.h"
#include "game/act/testing/memory_template.h"
#include "game/shell/link/time_manager.h"
#include "game/testing/game_test.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;
using testing::ProbeMotionEvent;

// Takes the template it was cloned from out of the world, so the next spawn of it fails.
class TemplateBreaker : public engine::Component {
 public:
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TemplateBreaker>(); }
  // Static because a clone carries no data of its own and still has to find its template.
  static inline engine::WeakRef<engine::GameObject> original;

 protected:
  void Awake() override {
    // The second check keeps the template from destroying itself; only a clone gets past it.
    if (engine::GameObject* made = original.Get(); made && made != gameObject())
      engine::Object::DestroyImmediate(made);
  }
};

// Keeps the messages in order of arrival, each marked with the method that got it, so one
// comparison checks the order, the count and the arguments.
class Listener : public engine::Component {
 public:
  std::vector<std::string> heard;
  void Named(const std::string& text) { heard.push_back("named " + text); }
  void Moved(engine::GameObject* who) { heard.push_back("moved " + who->name()); }
};

class MotionEventKindsTest : public game::testing::GameTest {
 protected:
  void SetUp() override {
    // The lines outlive a test, so those of an earlier one would otherwise be counted here.
    ProbeMotionEvent::Lines().clear();
    emitter = engine::GameObject::Create("Emitter")->AddComponent<MotionEventEmitter>();
  }
  void TearDown() override { engine::MessageReceivers::Clear(); }

  static engine::GameObject* Template(Quillon::ABObject& handle, const std::string& name) {
    return game::testing::MemoryTemplate(handle, name);
  }
  static engine::GameObject* At(const std::string& name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->setPosition(position);
    return object;
  }
  // Starts the event as its emitter would: with the emitter current.
  void Fire(MotionEvent& event, engine::GameObject* caller) {
    // The emitter is current only until Fire returns, so whatever an event needs from it must be
    // taken during Start.
    MotionEventEmitter::CurrentScope scope(emitter);
    event.Start(caller);
  }

  MotionEventEmitter* emitter = nullptr;
};

// The first clone destroys the template as it wakes, so the spawn for Second fails and Third is
// not tried. The bullet already in flight still lands, which leaves one line from the probe.
TEST_F(MotionEventKindsTest, ABulletFliesToEachTargetUntilASpawnFailsAndStartsItsFinishEventOnArrival) {
  BulletEvent bullet;
  engine::GameObject* made = Template(bullet.prefab, "Bullet");
  made->AddComponent<TemplateBreaker>();
  TemplateBreaker::original = made;
  bullet.targets = std::make_shared<VarGameObjects>();
  for (const char* name : {"First", "Second", "Third"}) bullet.targets->Add(At(name, {4, 0, 0}));
  auto finish = std::make_shared<ProbeMotionEvent>();
  finish->label = "landed";
  bullet.finishEvent = finish;
  Fire(bullet, At("Gunner", {0, 0, 0}));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Bullet - instance prefab failed. (fx.bundle,Bullet)"));
  RunFrames(30);  // 0.6 s: past the 0.5 s flight
  EXPECT_THAT(ProbeMotionEvent::Lines(), ElementsAre("landed on First"));
  EXPECT_EQ(engine::GameObject::Find("Bullet(Clone)"), nullptr);  // back where it came from

  // The midpoint (2, 0, 0) raised by 2 is the point at half time, and the arc still ends on the
  // target. With height 0 the path is straight, so a quarter of 4 is 1.
  EXPECT_EQ(BulletEvent::PathPoint({0, 0, 0}, {4, 0, 0}, 2, 0.5f), engine::Vector3(2, 2, 0));
  EXPECT_EQ(BulletEvent::PathPoint({0, 0, 0}, {4, 0, 0}, 2, 1), engine::Vector3(4, 0, 0));
  EXPECT_EQ(BulletEvent::PathPoint({0, 0, 0}, {4, 0, 0}, 0, 0.25f), engine::Vector3(1, 0, 0));
}

TEST_F(MotionEventKindsTest, HitAreasHoldWhatTheirShapeCovers) {
  using Shape = HitDetectEvent::DamageShape;
  struct Case {
    Shape shape;
    float angle;
    engine::Vector3 box;
    engine::Vector3 point;
    bool inside;
  };
  // The reference stands at the origin facing z, with radius 5. A 90 degree fan reaches 45 degrees
  // to each side, so (3, 0, 0) is outside; 360 takes it in, but not a point 6 away. The line does
  // not reach behind the reference, whatever the box size. A box of 2 reaches 1 each way, so 0.9
  // is in and 1.1 is out. (3, 3, 0) is about 4.24 from the centre, inside the sphere. Point holds
  // nothing, not even the centre.
  const Case cases[] = {
      {Shape::Fan, 90, {}, {0, 0, 3}, true},
      {Shape::Fan, 90, {}, {3, 0, 0}, false},
      {Shape::Fan, 360, {}, {3, 0, 0}, true},
      {Shape::Fan, 360, {}, {0, 0, 6}, false},
      {Shape::Fan, 0, {}, {0, 0, 3}, false},
      {Shape::Line, 0, {2, 2, 10}, {0.5f, 0, 3}, true},
      {Shape::Line, 0, {50, 50, 50}, {0, 0, -1}, false},
      {Shape::Box, 0, {2, 2, 2}, {0, 0.9f, -0.9f}, true},
      {Shape::Box, 0, {2, 2, 2}, {0, 1.1f, 0}, false},
      {Shape::Sphere, 0, {}, {3, 3, 0}, true},
      {Shape::Point, 0, {}, {0, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.shape)) + " " + std::to_string(c.point.x) + "," +
                 std::to_string(c.point.z));
    HitDetectEvent hit;
    hit.damageShape = c.shape;
    hit.angle = c.angle;
    hit.radius = 5;
    hit.boxSize = c.box;
    EXPECT_EQ(hit.Contains(c.point, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}), c.inside);
  }

  HitDetectEvent fan;
  fan.angle = 90;
  fan.radius = 5;
  fan.mount = "Muzzle";
  fan.from = std::make_shared<VarGameObjects>();
  fan.to = fan.from;  // the same list: the candidates are taken first
  engine::GameObject* hero = At("Hero", {10, 0, 0});
  engine::GameObject* muzzle = engine::GameObject::Create("Muzzle", hero->transform());
  // This puts the fan's centre at (10, 0, 1): Ahead is 3 in front of it, Aside 3 to the side at 90
  // degrees, Behind 3 to the rear.
  muzzle->transform()->setLocalPosition({0, 0, 1});
  for (engine::GameObject* object :
       {At("Ahead", {10, 0, 4}), At("Aside", {13, 0, 1}), At("Behind", {10, 0, -2})})
    fan.from->Add(object);
  Fire(fan, hero);
  ASSERT_EQ(fan.to->Count(), 1);
  EXPECT_EQ(fan.to->At(0)->name(), "Ahead");
  EXPECT_FLOAT_EQ(fan.GetRange(), 5);
}

TEST_F(MotionEventKindsTest, ABoxOrSphereAreaStandsAtTheReferencesColliderWhateverItsShape) {
  using Shape = HitDetectEvent::DamageShape;
  engine::GameObject* body = At("Body", {0, 0, 0});
  auto* capsule = body->AddComponent<engine::CapsuleCollider>();
  // The area should centre on (0, 1, 0): Chest is 0.2 away, within the reach of 0.5 that both
  // shapes have, and Feet is 1 away. Centred on the object's own position, the result would be the
  // reverse.
  capsule->setCenter({0, 1, 0});
  capsule->setHeight(2);
  for (const Shape shape : {Shape::Sphere, Shape::Box}) {
    SCOPED_TRACE(static_cast<int>(shape));
    HitDetectEvent hit;
    hit.damageShape = shape;
    hit.radius = 0.5f;
    hit.boxSize = {1, 1, 1};
    hit.from = std::make_shared<VarGameObjects>();
    hit.to = std::make_shared<VarGameObjects>();
    hit.from->Add(At("Chest", {0, 1.2f, 0}));
    hit.from->Add(At("Feet", {0, 0, 0}));
    Fire(hit, body);
    ASSERT_EQ(hit.to->Count(), 1);
    EXPECT_EQ(hit.to->At(0)->name(), "Chest");
  }
}

// A wait in scaled time would never end at scale 0, so the return to 1 shows that real time is
// counted.
TEST_F(MotionEventKindsTest, ATimeScaleLastsItsRealSecondsEvenAtScaleZero) {
  engine::GameObject::Create("App")->AddComponent<ApplicationMgr>();
  game::TimeManager::Instance().Init();
  TimeScaleEvent slow;
  // Below the allowed range, to show that Start raises it to 0.
  slow.scale = -1;
  slow.duration = 0.5f;
  Fire(slow, emitter->gameObject());
  engine::Object::DestroyImmediate(emitter->gameObject());  // the removal does not go with the emitter
  EXPECT_EQ(slow.scale, 0);
  RunFrames(2);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  RunFrames(30);  // 0.6 s of real time
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(game::TimeManager::Instance().scaleList().size(), 1u);  // only Default
}

TEST_F(MotionEventKindsTest, FunctionsAndMovesSendTheirMessages) {
  engine::MessageReceivers::Register<Listener>("Named", &Listener::Named);
  engine::MessageReceivers::Register<Listener>("Moved", &Listener::Moved);
  engine::GameObject* hero = At("Hero", {1, 0, 0});
  auto* listener = hero->AddComponent<Listener>();

  FunctionEvent named;
  named.functionName = "Named";
  named.paramType = AnimationEventParamTypes::String;  // no text: an empty one
  Fire(named, hero);
  FunctionEvent unnamed;
  // Logged and not sent, so the listener hears nothing of it. The text after "Emitter: " is left
  // open because it is the state's name.
  Fire(unnamed, hero);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "FunctionEvent - Function name is null. at Emitter: "));

  MoveByEvent move;
  move.amount = VarVector3::From({0, 0, 2});
  move.duration = 0.1f;
  move.ease = EaseType::Linear;
  move.onComplete = "Moved";
  Fire(move, hero);
  // 0.2 s, past the 0.1 s move. Only onComplete is set, so the whole move adds a single "moved"
  // entry.
  RunFrames(10);
  EXPECT_EQ(hero->transform()->position(), engine::Vector3(1, 0, 2));
  EXPECT_THAT(listener->heard, ElementsAre("named ", "moved Hero"));
}

TEST_F(MotionEventKindsTest, TheCameraValuesComeBackAfterTheDuration) {
  engine::GameObject* eye = engine::GameObject::Create("Eye");
  eye->setTag("MainCamera");
  eye->AddComponent<engine::Camera>();
  auto* orbit = eye->AddComponent<ThirdPersonCamera>();
  // Differs from both the event's 3 and its default of 7, so only a real restore can give 12 at
  // the end.
  orbit->distance = 12;
  CameraParamEvent close;
  close.distance = 3;
  close.duration = 0.2f;
  Fire(close, eye);
  EXPECT_EQ(orbit->distance, 3);
  Fire(close, eye);  // again before it is undone: still undone to the first values
  // 0.3 s, past the 0.2 s duration. Had the second start recorded the values again, the distance
  // would end at 3.
  RunFrames(15);
  EXPECT_EQ(orbit->distance, 12);
}

TEST_F(MotionEventKindsTest, APrefabMountsOnAnInstanceThatAnEventOfTheFiringStateMade) {
  // The common head of the three events, left open for their own fields. All have the same time,
  // so Spark depends on Flash being made before it.
  const std::string prefab =
      "{\"$type\": \"Quillon.PrefabEvent, game_act_motion\", \"normalizedTime\": 0.1, ";
  engine::GameObject* hero = engine::GameObject::Create("Hero");
  // Kept inactive until the controller, the emitter and its data are all in place.
  hero->SetActive(false);
  auto controller = std::make_shared<engine::AnimatorController>("Hero");
  controller->AddLayer("Base Layer").AddState("loop", 1, true);
  auto* animator = hero->AddComponent<engine::Animator>();
  animator->setRuntimeAnimatorController(controller);
  auto* owner = hero->AddComponent<MotionEventEmitter>();
  owner->preloadAllPrefab = false;
  owner->dataSource = std::make_shared<MotionEventAsset>("HeroEvents");
  // The hash is taken from the layer and state name together, "Base Layer.loop". Flash has
  // duration 0 so that it stays for Spark to mount on. In "Fog.tip" the part before the dot names
  // the template, and no event here makes a Fog, so Smoke must fail.
  owner->dataSource->stateJson =
      "{\"states\": [{\"name\": \"loop\", \"stateNameHash\": " +
      std::to_string(engine::Animator::StringToHash("Base Layer.loop")) + ", \"events\": [" + prefab +
      "\"prefab\": {\"assetPath\": \"fx.bundle,Flash\"}, \"duration\": 0}, " + prefab +
      "\"prefab\": {\"assetPath\": \"fx.bundle,Spark\"}, \"space\": \"Scene\", \"mount\": \"Flash\", "
      "\"attach\": true}, " +
      prefab +
      "\"prefab\": {\"assetPath\": \"fx.bundle,Smoke\"}, \"space\": \"Scene\", \"mount\": \"Fog.tip\"}]}]}";
  hero->SetActive(true);
  ASSERT_TRUE(owner->LoadData(false));
  auto& events = owner->states()[0]->events;
  ASSERT_EQ(events.size(), 3u);
  const char* names[] = {"Flash", "Spark", "Smoke"};
  // The handles exist only once LoadData has built the events, so the templates are supplied here,
  // before any frame runs; preloading was turned off above.
  for (std::size_t i = 0; i < events.size(); ++i)
    Template(static_cast<PrefabEvent&>(*events[i]).prefab, names[i]);
  RunFrames(10);  // 0.2 s of the looping state

  engine::GameObject* flash = events[0]->FindInstance("Flash");
  engine::GameObject* spark = events[1]->FindInstance("Spark");
  ASSERT_NE(flash, nullptr);
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->transform()->parent(), flash->transform());  // no dot: on the instance itself
  EXPECT_TRUE(log().Contains(LogLevel::Error, "PrefabEvent - not find scene object Fog"));
  EXPECT_EQ(events[2]->FindInstance("Smoke"), nullptr);

  // Has no template at all. Fired through the fixture, so the error names Emitter and not Hero.
  PrefabEvent empty;
  Fire(empty, hero);
  EXPECT_TRUE(
      log().Contains(LogLevel::Error, "PrefabEvent - Prefab is null, Maybe parse failed!  at Emitter: "));
}

}  // namespace
}  // namespace Quillon
