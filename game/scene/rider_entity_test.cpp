/*
 * Drives a rider through mounting, riding and dismounting a horse that loads as an entity of its
 * own, and checks where both stand, which of them moves and what is left afterwards. The cases
 * build their rider with one helper, call Mount and then step frames, because riding starts only
 * once both models are there. While riding, positions, directions and moves given to the rider
 * show up on the horse, and the rider's body follows the horse's seat through a parent constraint.
 */
#include "game/scene/rider_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/constraints.h"
#include "engine/game_object.h"
#include "engine/media/renderer.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/scene/horse_entity.h"
#include "game/scene/testing/scene_walker_test.h"

namespace game {
namespace {

using testing::Near;

class RiderTest : public testing::SceneWalkerTest {
 protected:
  // At (-4, 0, 0) facing +x; its model asked for unless told otherwise.
  std::shared_ptr<RiderEntity> Rider(bool load = true) {
    auto rider = Register(std::make_shared<RiderEntity>());
    rider->Init();
    // Mount does nothing without a horse sn, so the helper sets one for every rider.
    rider->setHorseModelSn("Horse");
    rider->SetPosition({-4, 0, 0}, false);
    rider->setForward({1, 0, 0});
    // This only asks for the model. A test that needs it in place asserts Loaded; one that wants
    // it late passes false and calls LoadModel itself.
    if (load) LoadModel(*rider);
    return rider;
  }
  static void LoadModel(RiderEntity& rider) {
    rider.LoadAssetBySn("Hero", BundleType::Character, PrefabLoader::PrefabCategory::Player);
  }
  static engine::Transform* Seat(const RiderEntity& rider) {
    // Goes through the rider's horse, so it may only be called between Mount and Dismount.
    return rider.Horse()->GetBindPointTransform(RiderEntity::kSeat);
  }
  // Mounted: seated by its constraint, the horse where the rider stood, the rider's agent off.
  void ExpectSeated(const RiderEntity& rider, engine::Vector3 stood) {
    // A failed ASSERT leaves this helper, not the calling test. It comes first because the lines
    // below dereference the horse and the constraint.
    ASSERT_TRUE(rider.IsRiding());
    EXPECT_THAT(rider.Horse()->Position(), Near(stood));
    EXPECT_THAT(rider.Position(), Near(stood));
    // The entity's Position() is the ground spot it shares with the horse, while its transform
    // sits at the seat; the two are checked apart.
    EXPECT_THAT(rider.transform()->position(), Near(Seat(rider)->position()));
    EXPECT_TRUE(
        rider.transform()->gameObject()->GetComponent<engine::ParentConstraint>()->constraintActive());
    EXPECT_FALSE(rider.MoveAgent()->enabled());
    EXPECT_EQ(rider.Horse()->Rider(), &rider);
  }
};

TEST_F(RiderTest, AMountCompletesWhicheverModelArrivesLast) {
  struct Case {
    const char* name;
    bool riderFirst;
  };
  for (const Case& c : {Case{"rider first", true}, Case{"horse first", false}}) {
    SCOPED_TRACE(c.name);
    auto rider = Rider(c.riderFirst);
    if (c.riderFirst) {
      ASSERT_TRUE(Loaded(*rider));
    }
    rider->Mount();
    // Even with the rider's own model in place, Mount has only requested the horse, so riding must
    // not have begun yet.
    EXPECT_FALSE(rider->IsRiding());
    if (!c.riderFirst) {
      ASSERT_TRUE(Loaded(*rider->Horse()));
      Step(2);  // its loaded callback finds no rider model yet
      LoadModel(*rider);
    }
    HorseEntity* horse = rider->Horse();
    ASSERT_NE(horse, nullptr);
    // The horse is a registered entity in its own right, with ID 0 and the layer "Player".
    EXPECT_TRUE(IsRegistered(horse));
    EXPECT_EQ(horse->ID, 0);
    EXPECT_EQ(horse->layer(), "Player");
    ASSERT_TRUE(Loaded(*horse));
    ASSERT_TRUE(Loaded(*rider));
    Step(2);
    ExpectSeated(*rider, {-4, 0, 0});
    EXPECT_THAT(horse->Forward(), Near(engine::Vector3(1, 0, 0)));

    rider->Mount();  // one horse only
    EXPECT_EQ(rider->Horse(), horse);
    // The rider takes its horse along: one step after the rider's removal the horse must be out of
    // the registry too.
    WorldModule::Instance().RemoveEntityImmediate(rider.get());
    Step(1);
    EXPECT_FALSE(IsRegistered(horse));
  }
}

TEST_F(RiderTest, ADismountWhileTheHorseLoadsRemovesItAndTheRiderNeverMounts) {
  auto rider = Rider();
  ASSERT_TRUE(Loaded(*rider));
  rider->Mount();
  // Held weakly, since a shared pointer here would keep the horse alive and expired() could not
  // become true.
  std::weak_ptr<BaseEntity> horse = rider->Horse()->weak_from_this();
  rider->Dismount();
  EXPECT_EQ(rider->Horse(), nullptr);
  // Gives the horse's load time to finish; a load that still reached the rider would mount it
  // after the dismount.
  Step(10);
  EXPECT_FALSE(rider->IsRiding());
  EXPECT_TRUE(horse.expired());  // removed by the registry and dropped
  EXPECT_TRUE(rider->MoveAgent()->enabled());

  rider->setHorseModelSn("");
  rider->Mount();  // no horse sn: nothing
  EXPECT_EQ(rider->Horse(), nullptr);
}

TEST_F(RiderTest, WhileRidingTheHorseWalksAndPlacesAndTheRiderGetsItsRunFlagsAndStandsWhereItStood) {
  auto rider = Rider();
  rider->Mount();
  ASSERT_TRUE(Loaded(*rider));
  ASSERT_TRUE(Loaded(*rider->Horse()));
  Step(2);
  ASSERT_TRUE(rider->IsRiding());
  HorseEntity* horse = rider->Horse();
  rider->animator()->setRuntimeAnimatorController(MoveController());
  horse->animator()->setRuntimeAnimatorController(MoveController());

  rider->setPosition({-2, 0, 1});  // the horse moves, the rider follows through the seat
  Step(1);
  EXPECT_THAT(horse->Position(), Near(engine::Vector3(-2, 0, 1)));
  EXPECT_THAT(rider->transform()->position(), Near(Seat(*rider)->position()));

  rider->setMoveDir({0, 0, -1});
  EXPECT_EQ(horse->MoveDir(), engine::Vector3(0, 0, -1));
  rider->StartMove(MoveLevel::Walk);
  EXPECT_TRUE(horse->IsMoving());
  EXPECT_TRUE(rider->IsMoving());
  EXPECT_FLOAT_EQ(horse->MoveSpeed(), 2);  // the horse's speed of the level
  EXPECT_TRUE(Flag(*horse, "Walk"));
  EXPECT_TRUE(Flag(*rider, "Walk"));  // mirrored onto the rider
  Step(30);
  // The horse set off from z = 1 along -z at 2 units a second, so 30 frames of kStep seconds take
  // it 60 * kStep further.
  EXPECT_NEAR(horse->Position().z, 1 - 2 * 30 * kStep, 0.1f);
  rider->StopMove();
  EXPECT_FALSE(Flag(*rider, "Walk"));
  EXPECT_FALSE(horse->IsMoving());

  // Turning the rider turns the horse; the dismount below must leave the rider with the same
  // facing.
  rider->setForward({0, 0, 1});
  EXPECT_THAT(horse->Forward(), Near(engine::Vector3(0, 0, 1)));
  const engine::Vector3 stood = horse->Position();
  rider->Dismount();
  EXPECT_FALSE(rider->IsRiding());
  EXPECT_FALSE(Flag(*rider, "Riding"));
  EXPECT_THAT(rider->Position(), Near(stood));
  EXPECT_THAT(rider->Forward(), Near(engine::Vector3(0, 0, 1)));
  EXPECT_TRUE(rider->MoveAgent()->enabled());
  // The constraint is removed, not merely switched off as a disabled component.
  EXPECT_EQ(rider->transform()->gameObject()->GetComponent<engine::ParentConstraint>(), nullptr);
  EXPECT_FALSE(horse->Visible());
}

TEST_F(RiderTest, APathUnderWayIsCarriedOnByTheHorseWithItsTargetCallbackAndLevel) {
  auto rider = Rider();
  ASSERT_TRUE(Loaded(*rider));
  int arrived = 0;
  ASSERT_TRUE(rider->StartPathFinding(
      engine::Vector3(6, 0, 0), [&] { ++arrived; }, 0.3f, MoveLevel::Walk));
  Step(10);
  rider->Mount();
  // The path began on foot ten frames earlier, and the mount completes while it is still under
  // way.
  ASSERT_TRUE(FramesUntil([&] { return rider->IsRiding(); }, 20, kStep));
  HorseEntity* horse = rider->Horse();
  EXPECT_TRUE(horse->IsPathFinding());
  EXPECT_TRUE(rider->IsPathFinding());
  EXPECT_EQ(horse->moveLevel(), MoveLevel::Walk);
  EXPECT_THAT(horse->MoveTargetPos(), Near(engine::Vector3(6, 0, 0)));
  // The stopping distance has to move to the horse's agent as well, or the horse would halt at a
  // different spot.
  EXPECT_FLOAT_EQ(horse->MoveAgent()->stoppingDistance, 0.3f);
  ASSERT_TRUE(FramesUntil([&] { return arrived > 0; }, 300, kStep));
  // Handing the path over must neither lose the callback nor run it twice.
  EXPECT_EQ(arrived, 1);
  // The target is x = 6 and the stopping distance 0.3, so the horse halts at 5.7.
  EXPECT_NEAR(horse->Position().x, 5.7f, 1e-3f);
  EXPECT_FALSE(rider->IsMoving());
}

TEST_F(RiderTest, HiddenRenderersHideTheHorseAtTheMountAndWhileRiding) {
  auto rider = Rider();
  ASSERT_TRUE(Loaded(*rider));
  // Set before there is a horse, so the hiding has to be remembered and applied when the horse
  // arrives.
  rider->HideRenderers(true);
  rider->Mount();
  ASSERT_TRUE(FramesUntil([&] { return rider->IsRiding(); }, 20, kStep));
  auto* coat = rider->Horse()->transform()->Find("Coat")->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_NE(coat, nullptr);
  EXPECT_FALSE(coat->enabled());
  rider->HideRenderers(false);
  EXPECT_TRUE(coat->enabled());
  rider->HideRenderers(true);
  EXPECT_FALSE(coat->enabled());
}

}  // namespace
}  // namespace game
