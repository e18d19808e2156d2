/*
 * Drives the town module through a scripted world: a test shows the map, delivers the server's
 * stage messages by hand, steps frames, and then reads back the entities, the packets sent and the
 * events broadcast. The fixture starts listening before a scene is shown, so the recorded lists
 * cover the whole visit, entry included. Since the entry is a routine, its results are checked
 * after frames have been stepped, while the effects of a delivered message are checked at once.
 * Positions are given to the messages in centimetres and read from the entities in metres.
 */
#include "game/scene/interactive/interactive_scene_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scene/interactive/scene_entity.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/interactive/town_screens.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/shell/core/messenger.h"
#include "protocol/fight/ground_units.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Near;
using Scene = InteractiveSceneModule::SceneType;

// A second public scene on the same street (the union hall's part), to show that only the module that is
// entering or shown applies the stage messages that every public module hears.
class HallModule final : public InteractiveSceneModule {
 public:
  static HallModule& Instance() { return engine::Singleton<HallModule>::Instance(); }
  std::string_view Name() const override { return "HallModule"; }
  void Init() override {
    m_isPublicScene = true;
    m_SceneType = SceneType::Faction;
    InteractiveSceneModule::Init();
  }
};

// The fixture turns broadcasts into plain lists, so that a test can compare both their content and
// their order. Show and hide share one list, which makes a hide that comes before its show
// visible.
class InteractiveSceneModuleTest : public testing::TownTest {
 protected:
  InteractiveSceneModuleTest() {
    for (GameEvent evt : {GameEvent::InteractionScene_Show, GameEvent::InteractionScene_Hide}) {
      listening.emplace_back(Messenger::AddListener(
          evt, MessengerCallback<Scene>::Bind(this, [this, evt](Scene scene) {
            // The number is the SceneType, so the town, whose value is 1, is recorded as "show 1"
            // and "hide 1", and an event raised by the wrong kind of scene fails the comparison.
            shows.push_back(std::string(evt == GameEvent::InteractionScene_Show ? "show " : "hide ") +
                            std::to_string(static_cast<int>(scene)));
          })));
    }
    listening.emplace_back(Messenger::AddListener(
        GameEvent::InteractionScene_OnItemNear,
        MessengerCallback<SceneItem*>::Bind(this, [this](SceneItem* item) { nearItems.push_back(item); })));
  }
  // The hall is a singleton that outlives the test. It is shut down after every test, even one
  // that never called its Init, so that its state does not reach the next one.
  ~InteractiveSceneModuleTest() override { HallModule::Instance().DeInit(); }

  static TownModule& Town() { return TownModule::Instance(); }
  static bool SmallTownOpen() { return PanelManager::Instance().IsPanelOpen<SmallTownPanel>(); }

  std::vector<std::string> shows;
  std::vector<SceneItem*> nearItems;
  // Declared last and therefore destroyed first: the connections end while the two lists their
  // callbacks write to still exist.
  std::vector<engine::ScopedConnection> listening;
};

// Thirty frames without a stage switch leave the entry at its wait. The request for StageTown has
// gone out by then, but CSStageEnter has not, as it belongs to making the own player.
TEST_F(InteractiveSceneModuleTest, WithoutTheServersStageTheTownWaitsWithNothingMade) {
  ShowTownMap();
  Step(30);
  EXPECT_TRUE(Town().IsEnter());
  EXPECT_FALSE(Town().IsShow());
  EXPECT_EQ(Town().Player(), nullptr);
  EXPECT_FALSE(SmallTownOpen());
  EXPECT_THAT(shows, IsEmpty());
  EXPECT_THAT(SwitchesSent(), ElementsAre(pb::EStage::StageTown));
  EXPECT_THAT(Sent<pb::CSStageEnter>(pb::MsgDef::CSStageEnter), IsEmpty());

  // A switch of the kind StageNone is no stage.
  Deliver(Switch(pb::EStage::StageNone));
  Step(5);
  EXPECT_EQ(InteractiveSceneModule::curStage(), nullptr);
  EXPECT_FALSE(Town().IsShow());
}

TEST_F(InteractiveSceneModuleTest, TheStageLetsTheOwnPlayerInAtTheBirthNodeAndTellsTheServerInCentimetres) {
  EnterTown();
  ASSERT_NE(Town().Player(), nullptr);
  // The birth node lies on half centimetres on purpose: 0.125 m is 12.5 and 1.005 m is 100.5, so
  // the packet checks below also fix how halves are rounded.
  EXPECT_THAT(Town().Player()->Position(), Near(engine::Vector3(0.125f, 0, 1.005f)));
  EXPECT_TRUE(SmallTownOpen());
  EXPECT_THAT(shows, ElementsAre("show 1"));
  const auto enters = Sent<pb::CSStageEnter>(pb::MsgDef::CSStageEnter);
  ASSERT_EQ(enters.size(), 1u);
  const auto& step = enters[0]->dStageMove();
  EXPECT_FALSE(step->isStop());
  // The entering step is sent as a moving one and leaves its move type unset, unlike the steps of
  // PlayerControl, which set the type each time.
  EXPECT_FALSE(step->moveTypeSpecified());
  EXPECT_EQ(step->pos()->x(), 12);   // 12.5 to the even neighbour
  EXPECT_EQ(step->pos()->y(), 100);  // 100.5 likewise
  EXPECT_EQ(step->dir()->x(), 100);  // facing +x
  EXPECT_EQ(step->dir()->y(), 0);

  // A confirmed stage stays through a later StageNone.
  Deliver(Switch(pb::EStage::StageNone));
  ASSERT_NE(InteractiveSceneModule::curStage(), nullptr);
  EXPECT_EQ(InteractiveSceneModule::curStage()->dStageTo()->eStage(), pb::EStage::StageTown);
}

TEST_F(InteractiveSceneModuleTest, PlayersAppearingWhileTheMapLoadsComeBeforeTheOwnPlayerOncePerId) {
  ShowTownMap();
  // Only the map has been asked for and no stage delivered, so the module is entering but not
  // shown. The wire point (300, 400) becomes (3, 0, 4), the second wire number being the world's
  // z.
  Deliver(Appear({Human(7, 300, 400), Human(kOwnId, 0, 0)}));
  ASSERT_NE(Town().OtherPlayer(7), nullptr);
  EXPECT_EQ(Town().Player(), nullptr);
  EXPECT_EQ(Town().OtherPlayerCount(), 1u) << "the own id is skipped";
  ScenePlayerEntity* visitor = Town().OtherPlayer(7);
  // A repeated id must neither replace the entity nor move it: the pointer stays the same and the
  // position stays (3, 0, 4) rather than (9, 0, 9).
  Deliver(Appear({Human(7, 900, 900)}));
  EXPECT_EQ(Town().OtherPlayer(7), visitor);
  EXPECT_THAT(visitor->Position(), Near(engine::Vector3(3, 0, 4)));

  // One without a position is not made.
  auto nowhere = Human(8, 0, 0);
  nowhere->setPos(nullptr);
  Deliver(Appear({nowhere}));
  EXPECT_EQ(Town().OtherPlayer(8), nullptr);

  auto gone = std::make_shared<pb::SCStageHumanDisappear>();
  gone->id().push_back(7);
  // The own id is listed although no own player exists yet, so the removal has to cope with an id
  // it does not hold.
  gone->id().push_back(kOwnId);
  Deliver(gone);
  EXPECT_EQ(Town().OtherPlayer(7), nullptr);
}

TEST_F(InteractiveSceneModuleTest, OnlyTheLastStepOfAMoveCountsAndAPathStepWalks) {
  EnterTown();
  Deliver(Appear({Human(7, 0, 0)}));
  ScenePlayerEntity* visitor = Town().OtherPlayer(7);
  ASSERT_NE(visitor, nullptr);
  ASSERT_TRUE(Loaded(*visitor));

  // Builds one move message out of several steps, in the order given; the order matters because
  // the last step is the one applied.
  const auto moveOf = [](std::int64_t id, std::vector<std::shared_ptr<pb::DStageMove>> steps) {
    auto msg = std::make_shared<pb::SCStageMove>();
    msg->setId(id);
    for (auto& step : steps) msg->dStageMove().push_back(std::move(step));
    return msg;
  };
  // Takes x and z in centimetres. The direction (-100, 0) is a unit vector on the wire, so a step
  // that is applied turns the player to face -x.
  const auto stepAt = [](std::int32_t x, std::int32_t z, bool stop, std::int32_t type) {
    auto step = std::make_shared<pb::DStageMove>();
    step->setPos(Cm(x, z));
    step->setDir(Cm(-100, 0));
    step->setIsStop(stop);
    step->setMoveType(type);
    return step;
  };
  // Three jumps in one message: the player must end at the third, (500, -300) or (5, 0, -3), with
  // no trace of the first two.
  Deliver(moveOf(7, {stepAt(100, 100, true, 1), stepAt(200, 200, true, 1), stepAt(500, -300, true, 1)}));
  EXPECT_THAT(visitor->Position(), Near(engine::Vector3(5, 0, -3)));
  EXPECT_THAT(visitor->Forward(), Near(engine::Vector3(-1, 0, 0)));
  EXPECT_FALSE(visitor->IsMoving());

  // Without a direction the facing stays; a run starts when the step is not a stop.
  auto running = stepAt(600, -300, false, 0);
  running->setDir(nullptr);
  Deliver(moveOf(7, {running}));
  EXPECT_THAT(visitor->Forward(), Near(engine::Vector3(-1, 0, 0)));
  EXPECT_TRUE(visitor->IsMoving());

  // A path step walks there, whatever its stop flag; a step without a position, the own id and an empty
  // list move nothing.
  Deliver(moveOf(7, {stepAt(-800, -300, true, 2)}));
  EXPECT_TRUE(visitor->IsPathFinding());
  EXPECT_THAT(visitor->MoveTargetPos(), Near(engine::Vector3(-8, 0, -3)));
  // No frame is stepped from here to the last check, so the walk just started cannot move the
  // player by itself and a difference could only come from the messages.
  const engine::Vector3 before = visitor->Position();
  auto blank = stepAt(0, 0, true, 1);
  blank->setPos(nullptr);
  Deliver(moveOf(7, {blank}));
  Deliver(moveOf(7, {}));
  Deliver(moveOf(kOwnId, {stepAt(0, 0, true, 1)}));
  EXPECT_EQ(visitor->Position(), before);
}

TEST_F(InteractiveSceneModuleTest, OnlyTheModuleThatIsEnteredAppliesStageMessages) {
  // The hall is initialised before the town is entered, so it is already listening when the stage
  // switch and the new player arrive, yet it is never shown itself.
  HallModule::Instance().Init();
  EnterTown();
  Deliver(Appear({Human(7, 0, 0)}));
  EXPECT_NE(Town().OtherPlayer(7), nullptr);
  EXPECT_EQ(HallModule::Instance().OtherPlayer(7), nullptr);
  // Both keep the shared stage.
  EXPECT_NE(HallModule::curStage(), nullptr);
}

TEST_F(InteractiveSceneModuleTest, TheNearestSpotIsCloserThanSixAndTheFirstOnTies) {
  EnterTown();
  ScenePlayerEntity* player = Town().Player();
  std::vector<SceneEntity*> standIns;
  for (const auto& entity : WorldModule::Instance().EntityList()) {
    if (auto* standIn = dynamic_cast<SceneEntity*>(entity.get())) standIns.push_back(standIn);
  }
  ASSERT_EQ(standIns.size(), 2u) << "the bank and the post; the clickable lottery has none";
  SceneItem* bank = standIns[0]->Item();
  SceneItem* post = standIns[1]->Item();
  ASSERT_EQ(bank->type, SceneItemType::Bank);

  struct Case {
    engine::Vector3 at;
    SceneItem* expected;
  };
  // At z 4 the bank is exactly 6 away, which is not closer than 6, so nothing is near. At 4.5 it
  // is 5.5 away and found, and at 3.5 the post is the one within reach.
  for (const Case& c : {Case{{0, 0, 4}, nullptr}, Case{{0, 0, 4.5f}, bank}, Case{{0, 0, 3.5f}, post}}) {
    SCOPED_TRACE(::testing::Message() << c.at.z);
    player->setPosition(c.at);
    // Entering the town and the case before may have reported items already; without clearing, an
    // old one would pass for this frame's result.
    nearItems.clear();
    Step(1);
    EXPECT_EQ(nearItems.empty() ? nullptr : nearItems.back(), c.expected);
  }
  standIns[1]->setPosition({0, 0, 10});  // both 5.5 away: the first in the registry
  player->setPosition({0, 0, 4.5f});
  nearItems.clear();
  Step(1);
  EXPECT_THAT(nearItems, ElementsAre(bank));
}

TEST_F(InteractiveSceneModuleTest, HidingSendsTheLeavingSwitchOnceAndRemovesEverything) {
  EnterTown();
  Deliver(Appear({Human(7, 0, 0)}));
  Town().Hide(true);
  Town().Hide(true);  // hidden: nothing
  EXPECT_FALSE(Town().IsShow());
  EXPECT_FALSE(Town().IsEnter());
  EXPECT_EQ(Town().Player(), nullptr);
  EXPECT_EQ(Town().OtherPlayerCount(), 0u);
  EXPECT_EQ(InteractiveSceneModule::curStage(), nullptr);
  EXPECT_THAT(shows, ElementsAre("show 1", "hide 1"));
  EXPECT_THAT(SwitchesSent(), ElementsAre(pb::EStage::StageTown, pb::EStage::StageNone));
  Step(2);
  EXPECT_FALSE(SmallTownOpen());
  for (const auto& entity : WorldModule::Instance().EntityList()) {
    EXPECT_EQ(dynamic_cast<SceneEntity*>(entity.get()), nullptr);
  }
}

TEST_F(InteractiveSceneModuleTest, HidingWhileWaitingForTheStageStopsTheEntryAndBroadcastsNothing) {
  ShowTownMap();
  // The town asked for its stage when it was shown, so leaving during the wait still sends
  // StageNone, although no show was ever broadcast and so no hide is either.
  Town().Hide(true);
  EXPECT_FALSE(Town().IsEnter());
  Deliver(Switch(pb::EStage::StageTown));  // too late: the entry has stopped
  Step(20);
  EXPECT_EQ(Town().Player(), nullptr);
  EXPECT_FALSE(Town().IsShow());
  EXPECT_THAT(shows, IsEmpty());
  EXPECT_THAT(SwitchesSent(), ElementsAre(pb::EStage::StageTown, pb::EStage::StageNone));
  EXPECT_THAT(Sent<pb::CSStageEnter>(pb::MsgDef::CSStageEnter), IsEmpty());
}

TEST_F(InteractiveSceneModuleTest, ShowingTheTownAgainLeavesTheOldStageFirstAndEntersAnew) {
  EnterTown();
  // The test hides the town itself between the two entries. The single StageNone comes from this
  // call, and the second show adds no leaving switch of its own.
  Town().Hide(true);
  EnterTown();
  EXPECT_THAT(SwitchesSent(),
              ElementsAre(pb::EStage::StageTown, pb::EStage::StageNone, pb::EStage::StageTown));
  EXPECT_EQ(Sent<pb::CSStageEnter>(pb::MsgDef::CSStageEnter).size(), 2u);
  EXPECT_THAT(shows, ElementsAre("show 1", "hide 1", "show 1"));
}

}  // namespace
}  // namespace game
