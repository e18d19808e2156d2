/*
 * Plays hit and bullet events inside whole acts and checks which hurt records are reported, when,
 * and what becomes of the spawned effects. A test starts an act from JSON text, then gives the
 * events' asset handles templates held in memory, and moves time by hand with Update. The hurt
 * report's battle entry is replaced by one that collects into the fixture, so no battle is needed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/light.h"
#include "engine/media/renderer.h"
#include "framework/assets/asset_object.h"
#include "game/act/act_object.h"
#include "game/act/act_param_key.h"
#include "game/act/events/act_events_install.h"
#include "game/act/events/act_hurt_report.h"
#include "game/act/events/bullet_event.h"
#include "game/act/events/hit_event.h"
#include "game/act/testing/memory_template.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every call makes a separate object, so the tests can compare identity as well as the amount.
ActHurtRecord Record(std::int64_t hurt) {
  auto record = std::make_shared<pb::DHurt>();
  record->setHurt(hurt);
  return record;
}

// One act object serves all plays of a test. Init builds new events, so references and indices
// obtained through At belong to the latest play only.
class ActEventsTest : public testing::GameTest {
 protected:
  ActEventsTest() {
    InstallActEvents();
    ActHurtReport::Get().battle = [this](pb::EPosType attacker, int skillIndex, const ActHurtRecord& record) {
      // Attacker, skill index and hurt in one string: with the parameters set in Play, the first
      // record reads "11/7 100".
      reports.push_back(std::to_string(static_cast<int>(attacker)) + "/" + std::to_string(skillIndex) + " " +
                        std::to_string(record->hurt()));
      // The address is kept as well, which tells the record itself from an equal copy. `hurts`
      // keeps the records alive.
      reported.push_back(record.get());
    };
  }

  static engine::GameObject* Template(Quillon::ABObject& handle, const std::string& name) {
    return game::testing::MemoryTemplate(handle, name);
  }
  static engine::GameObject* At(const std::string& name, engine::Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->setPosition(position);
    return object;
  }

  // Targets and parameters go in between Init and Play, so they are there when the first event
  // triggers. A failed ASSERT here leaves only this helper, not the calling test.
  void Play(const std::string& events, std::vector<engine::GameObject*> targets, float speed = 1) {
    ASSERT_TRUE(act.Init("Skill", owner, events, nullptr));
    for (engine::GameObject* target : targets) act.TargetList().emplace_back(target);
    act.AddParam(ActParamKey::AttackerPos, pb::EPosType::Pos11);
    act.AddParam(ActParamKey::SkillIndex, 7);
    act.AddParam(ActParamKey::Hurt, hurts);
    act.Play(speed, [this](ActObject&) { ++finishes; });
  }
  // Given back: gone once the frame ends (no pool here), or pooled and inactive.
  bool GivenBack(const engine::WeakRef<engine::Transform>& instance) {
    // A destroyed instance empties the weak reference, so that is tested before the object is
    // asked for its state.
    RunFrames(1);
    return !instance || !instance->gameObject()->activeInHierarchy();
  }
  // The cast is unchecked: Event must be the class at that index. The explicit template argument
  // tells this from the At that creates objects.
  template <class Event>
  Event& At(std::size_t index) {
    return static_cast<Event&>(*act.EventList().at(index));
  }

  engine::GameObject* owner = At("Hero", {0, 0, 0});
  ActHurtList hurts{Record(100), Record(200)};
  ActObject act;
  int finishes = 0;
  std::vector<std::string> reports;
  std::vector<const pb::DHurt*> reported;
};

TEST(BulletFlightTest, TheFlightTimeIsTheSmallestPositiveRootOrNoneWhenTheLineIsNeverCovered) {
  struct Case {
    float speed, acceleration, distance, expected;
  };
  // The time solves speed * t + acceleration * t * t / 2 = distance. With 20 and -50 the bullet
  // gets 400 / 100 = 4 far, short of 10. With 20 and -10 it passes 10 at about 0.586 and again,
  // coming back, at 3.414; the smaller counts. Zero stands both for a line that is never covered
  // and for one of no length.
  for (const Case& c : std::vector<Case>{{20, 10, 10, (std::sqrt(600.0f) - 20) / 10},  // about 0.449
                                         {20, -50, 10, 0},  // slows to a halt first
                                         {20, -10, 10, (20 - std::sqrt(200.0f)) / 10},  // the first crossing
                                         {10, 0, 5, 0.5f},
                                         {0, 0, 5, 0},
                                         {5, 10, 0, 0}}) {
    EXPECT_NEAR(BulletEvent::FlightTime(c.speed, c.acceleration, c.distance), c.expected, 1e-5f)
        << c.speed << " " << c.acceleration << " " << c.distance;
  }
}

TEST_F(ActEventsTest, AHitReportsEveryRecordOnceAndShowsItsEffectOnEachTargetsBindPoint) {
  engine::GameObject* first = At("First", {1, 0, 0});
  engine::GameObject* chest = engine::GameObject::Create("chest", first->transform());
  chest->transform()->setLocalPosition({0, 1.5f, 0});
  engine::GameObject* second = At("Second", {4, 0, 0});  // no such bind point: its root
  Play(R"([{"$type": "Torvane.HitEvent, game_act", "m_triggerTime": 0.1, "m_hitScale": 2,
            "m_hitDuration": 0.3, "m_targetMount": "chest", "m_hitPrefab": {"assetPath": "fx.bundle,Spark"}}])",
       {first, second});
  // Possible only after Play, because the handle belongs to the event that Init has just built. It
  // must also come before the trigger, or there is nothing to spawn from.
  engine::GameObject* spark = Template(At<HitEvent>(0).m_hitPrefab, "Spark");
  // Put on the template so that each instance carries a light, whose switching off is checked
  // below.
  spark->AddComponent<engine::Light>();

  act.Update(0.05f);
  EXPECT_THAT(reports, IsEmpty());
  act.Update(0.1f);
  EXPECT_THAT(reports, ElementsAre("11/7 100", "11/7 200"));
  EXPECT_THAT(reported, ElementsAre(hurts[0].get(), hurts[1].get()));  // the records themselves
  // A copy, because the event empties its own list when it ends; the copied weak references then
  // show what became of the instances.
  const auto spawned = At<HitEvent>(0).Spawned();
  ASSERT_EQ(spawned.size(), 2u);
  std::vector<engine::Vector3> places;
  for (const auto& made : spawned) {
    ASSERT_NE(made.Get(), nullptr);
    places.push_back(made->position());
    EXPECT_EQ(made->localScale(), engine::Vector3(2, 2, 2));
    EXPECT_FALSE(made->gameObject()->GetComponent<engine::Light>()->enabled());
  }
  // Target order: the chest lies 1.5 above First at x = 1, while Second falls back to its own
  // position.
  EXPECT_THAT(places, ElementsAre(engine::Vector3(1, 1.5f, 0), engine::Vector3(4, 0, 0)));

  act.Update(0.4f);  // past its end: the effects go back, nothing is reported again
  EXPECT_EQ(finishes, 1);
  EXPECT_THAT(At<HitEvent>(0).Spawned(), IsEmpty());
  for (const auto& made : spawned) EXPECT_TRUE(GivenBack(made));
  EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ActEventsTest, AHitThatNeverShowedReportsAtItsStopAndThePreviewHearsItWithoutABattle) {
  // The effect is still loading when the act is stopped.
  Play(R"([{"$type": "Torvane.HitEvent, game_act", "m_triggerTime": 0.1, "m_hitDuration": 1,
            "m_hitPrefab": {"assetPath": "fx.bundle,Slow"}}])",
       {At("Target", {1, 0, 0})});
  // Well past the trigger at 0.1, but the prefab was never given a template, so the hit is still
  // waiting.
  act.Update(0.5f);
  EXPECT_THAT(reports, IsEmpty());
  // The stop makes up for the reports the hit still owed, without showing an effect.
  act.Stop(false);
  EXPECT_THAT(reports, ElementsAre("11/7 100", "11/7 200"));
  EXPECT_THAT(At<HitEvent>(0).Spawned(), IsEmpty());

  // In the act preview stage: the preview gets each record with the skill row.
  ActHurtReport::Get().battle = nullptr;
  std::vector<std::string> previewed;
  ActHurtReport::Get().preview = [&](const ActHurtRecord& record, const ConfSkill&) {
    previewed.push_back(std::to_string(record->hurt()));
  };
  // No prefab is set, so this hit has nothing to wait for.
  Play(R"([{"$type": "Torvane.HitEvent, game_act"}])", {});
  act.Update(0.1f);
  EXPECT_THAT(previewed, IsEmpty());  // no skill row on the act
  Play(R"([{"$type": "Torvane.HitEvent, game_act"}])", {});
  // Added after Play and still in time, since the event looks for it when it triggers.
  act.AddParam(ActParamKey::Skill, std::make_shared<const ConfSkill>());
  act.Update(0.1f);
  EXPECT_THAT(previewed, ElementsAre("100", "200"));
}

TEST_F(ActEventsTest, BulletsToEveryTargetReportTheirOwnRecordOnArrivalAndTheSurplusReportsAll) {
  // At speed 10 the flights take 0.5, 1 and 0.2 s. There are two records for three targets, so the
  // one listed last has none of its own.
  engine::GameObject* near = At("Near", {0, 0, 5});
  engine::GameObject* far = At("Far", {0, 0, 10});
  engine::GameObject* third = At("Third", {0, 0, 2});
  Play(R"([{"$type": "Torvane.BulletEvent, game_act", "m_speed": 10, "m_acceleration": 0,
            "m_bulletPrefab": {"assetPath": "fx.bundle,Arrow"},
            "m_explosionPrefab": {"assetPath": "fx.bundle,Boom"}, "m_explosionDuration": 1}])",
       {near, far, third});
  auto& bullets = At<BulletEvent>(0);
  Template(bullets.m_bulletPrefab, "Arrow");
  Template(bullets.m_explosionPrefab, "Boom");

  act.Update(0.0f);  // the trigger: three bullets, the longest flight 1 s
  ASSERT_EQ(bullets.Bullets().size(), 3u);
  EXPECT_FLOAT_EQ(bullets.TotalTime(), 1);
  // The longest flight of 1 s plus the explosion's 1 s.
  EXPECT_FLOAT_EQ(bullets.Duration(), 2);
  act.Update(0.25f);  // the third, with no record of its own, arrives at 0.2 s and reports all
  EXPECT_THAT(reports, ElementsAre("11/7 100", "11/7 200"));
  reports.clear();
  // 0.5 s in flight: the near bullet arrives and reports the first record alone.
  act.Update(0.25f);
  EXPECT_THAT(reports, ElementsAre("11/7 100"));
  ASSERT_NE(bullets.Bullets()[0]->Explosion(), nullptr);
  EXPECT_EQ(bullets.Bullets()[0]->Explosion()->position(), engine::Vector3(0, 0, 5));
  act.Update(0.5f);
  EXPECT_THAT(reports, ElementsAre("11/7 100", "11/7 200"));
  // `reported` was not cleared along with `reports`, so it holds all four reports: both records
  // from the surplus bullet, then one from each of the others.
  EXPECT_THAT(reported, ElementsAre(hurts[0].get(), hurts[1].get(), hurts[0].get(), hurts[1].get()));
  act.Update(1.0f);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(reports.size(), 2u);  // nothing reported twice at the stop
}

TEST_F(ActEventsTest, AStopWhileBulletsFlyReportsEachOnceAndShowsNoArrival) {
  Play(R"([{"$type": "Torvane.BulletEvent, game_act", "m_speed": 1, "m_acceleration": 0,
            "m_bulletPrefab": {"assetPath": "fx.bundle,Arrow"},
            "m_explosionPrefab": {"assetPath": "fx.bundle,Boom"}}])",
       {At("A", {0, 0, 5}), At("B", {0, 0, 6})});
  Template(At<BulletEvent>(0).m_bulletPrefab, "Arrow");
  Template(At<BulletEvent>(0).m_explosionPrefab, "Boom");
  // Distances of 5 and 6 at speed 1 leave both bullets in flight after one second.
  act.Update(1.0f);
  EXPECT_THAT(reports, IsEmpty());
  // Weak references, because the stop gives the instances back and they may be destroyed.
  std::vector<engine::WeakRef<engine::Transform>> arrows;
  for (const auto& bullet : At<BulletEvent>(0).Bullets()) {
    EXPECT_EQ(bullet->Explosion(), nullptr);
    arrows.emplace_back(bullet->Instance());
  }
  act.Stop(false);
  EXPECT_THAT(reports, ElementsAre("11/7 100", "11/7 200"));
  ASSERT_EQ(arrows.size(), 2u);
  for (const auto& arrow : arrows) EXPECT_TRUE(GivenBack(arrow));
}

TEST_F(ActEventsTest, AnArcRisesByItsHeightHalfWayAndAWidthBendsToTheSideItsSignChooses) {
  struct Case {
    // A piece of JSON that is spliced into the event's text.
    const char* shape;
    engine::Vector3 halfWay;
  };
  // A level line of 10 along +z at constant speed 10: T = 1 s.
  for (const Case& c : std::vector<Case>{{R"("m_height": 2)", {0, 2, 5}},
                                         {R"("m_width": 1)", {-1, 0, 5}},
                                         {R"("m_width": -1)", {1, 0, 5}}}) {
    reports.clear();
    Play(std::string(R"([{"$type": "Torvane.BulletEvent, game_act", "m_speed": 10, "m_acceleration": 0,
                          "m_bulletPrefab": {"assetPath": "fx.bundle,Arrow"}, )") +
             c.shape + "}]",
         {At("Target", {0, 0, 10})});
    Template(At<BulletEvent>(0).m_bulletPrefab, "Arrow");
    act.Update(0.0f);
    // Half of the 1 s flight puts z at 5; the height or width is then at its full value, and a
    // positive width bends a flight along +z towards -x.
    act.Update(0.5f);
    const auto& bullet = *At<BulletEvent>(0).Bullets().at(0);
    ASSERT_NE(bullet.Instance(), nullptr) << c.shape;
    const engine::Vector3 at = bullet.Instance()->position();
    EXPECT_NEAR(at.x, c.halfWay.x, 1e-4f) << c.shape;
    EXPECT_NEAR(at.y, c.halfWay.y, 1e-4f) << c.shape;
    EXPECT_NEAR(at.z, c.halfWay.z, 1e-4f) << c.shape;
    act.Update(0.5f);
    EXPECT_TRUE(bullet.Arrived()) << c.shape;
    // The instance outlasts the arrival for a while, so its final position can still be read: the
    // bend has gone back to zero at the target.
    EXPECT_NEAR(glm::distance(bullet.Instance()->position(), engine::Vector3(0, 0, 10)), 0, 1e-4f) << c.shape;
    // Ends this play before the act is set up for the next shape; `bullet` must not be used after
    // that.
    act.Stop(false);
  }
}

TEST_F(ActEventsTest, SingleTargetBulletsTakeTheTargetsInTurnAndTheNextPlayStartsAgain) {
  std::string events = "[";
  for (int i = 0; i < 4; ++i) {
    events += std::string(i ? "," : "") +
              R"({"$type": "Torvane.BulletEvent, game_act", "m_type": "一发一个目标", "m_speed": 0,
                  "m_acceleration": 0, "m_bulletPrefab": {"assetPath": "fx.bundle,Arrow"}})";
  }
  engine::GameObject* targets[] = {At("T0", {1, 0, 0}), At("T1", {2, 0, 0}), At("T2", {3, 0, 0})};
  // A third record gives each of the three targets its own. The fourth bullet then wraps round to
  // the first target and reports 100 again.
  hurts.push_back(Record(300));
  for (int play = 0; play < 2; ++play) {
    reports.clear();
    Play(events + "]", {targets[0], targets[1], targets[2]});
    for (std::size_t i = 0; i < 4; ++i) Template(At<BulletEvent>(i).m_bulletPrefab, "Arrow");
    act.Update(0.0f);  // speed 0: each arrives at its first update
    act.Update(0.0f);
    EXPECT_THAT(reports, ElementsAre("11/7 100", "11/7 200", "11/7 300", "11/7 100")) << play;
    act.Update(1.0f);
    // The turn is kept as a parameter of the act, shared by its bullet events. If it outlived the
    // finish, the second play would not begin with the first target.
    EXPECT_EQ(act.GetParam<int>(ActParamKey::AttackTargetIndex), nullptr);  // gone with the finish
  }
}

TEST_F(ActEventsTest, AnArrivedBulletLeavesOnlyItsTrailsForHalfASecondThenGoesBackWhole) {
  // The explosion's 2 s keep the act running past the half second, so the return checked below is
  // the bullet's own and not caused by the act's end.
  Play(R"([{"$type": "Torvane.BulletEvent, game_act", "m_speed": 0, "m_acceleration": 0,
            "m_bulletPrefab": {"assetPath": "fx.bundle,Rocket"}, "m_explosionDuration": 2}])",
       {At("Target", {0, 0, 3})});
  engine::GameObject* rocket = Template(At<BulletEvent>(0).m_bulletPrefab, "Rocket");
  rocket->AddComponent<engine::MeshRenderer>();
  // Root and child carry the same kind of renderer, so the component type alone cannot tell the
  // trail from the body.
  engine::GameObject::Create("SmokeTrail", rocket->transform())->AddComponent<engine::MeshRenderer>();
  act.Update(0.0f);
  act.Update(0.1f);  // arrived
  ASSERT_NE(At<BulletEvent>(0).Bullets().at(0)->Instance(), nullptr);
  engine::GameObject* flying = At<BulletEvent>(0).Bullets().at(0)->Instance()->gameObject();
  const engine::WeakRef<engine::Transform> instance(flying->transform());
  EXPECT_FALSE(flying->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(
      flying->transform()->Find("SmokeTrail")->gameObject()->GetComponent<engine::MeshRenderer>()->enabled());
  // 0.3 s after the arrival, within the half second: the object stays active for its trail, with
  // the body still hidden.
  act.Update(0.3f);
  EXPECT_TRUE(flying->activeInHierarchy());
  EXPECT_FALSE(flying->GetComponent<engine::MeshRenderer>()->enabled());
  act.Update(0.3f);  // 0.6 s after arrival: whole again, and given back
  // Read before GivenBack, which runs a frame that may destroy the object behind `flying`. The
  // renderer has to be on again by now, or a reused instance would fly unseen.
  EXPECT_TRUE(flying->GetComponent<engine::MeshRenderer>()->enabled());
  EXPECT_TRUE(GivenBack(instance));
  EXPECT_THAT(reports, ElementsAre("11/7 100"));  // one target: the first record
}

TEST_F(ActEventsTest, ABulletEventWithoutAProjectileLogsNeverFiresAndEndsAfterItsShortestStay) {
  Play(R"([{"$type": "Torvane.BulletEvent, game_act", "m_triggerTime": 0.1}])", {At("Target", {0, 0, 3})});
  // Logged before the first Update, with the owner's name in brackets.
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "没有设置子弹资源.(Hero)"));
  // Past the trigger at 0.1, but short of the end at 0.6.
  act.Update(0.3f);
  EXPECT_TRUE(At<BulletEvent>(0).Bullets().empty());
  EXPECT_EQ(finishes, 0);
  act.Update(0.31f);  // 0.1 + 0.5
  EXPECT_EQ(finishes, 1);
  EXPECT_THAT(reports, IsEmpty());  // the fighter applies its shares when the act ends
}

}  // namespace
}  // namespace game
