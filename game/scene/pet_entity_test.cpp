/*
 * Runs a pet and its master through real frames and counts how often the pet picks a new point.
 * The random source is replaced by a counted, predictable one, so the number of picks shows when a
 * follow began.
 */
#include "game/scene/pet_entity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "game/scene/testing/scene_walker_test.h"

namespace game {
namespace {

class PetTest : public testing::SceneWalkerTest {
 protected:
  void SetUp() override {
    SceneWalkerTest::SetUp();
    // Each pick: a point at 0.25 from the master, a quarter turn further round each time.
    SceneUtils::SetRandomRange([this](float, float) {
      ++draws;
      // Draws come in pairs, angle then radius: draws 1 and 2 give 0 and 0.25, draws 3 and 4 give
      // 1.5708 and 0.25.
      return draws % 2 == 1 ? static_cast<float>(draws / 2) * 1.5708f : 0.25f;
    });
    master = Register(std::make_shared<MovableEntity>());
    master->Init();
    master->LoadAssetBySn("Hero", BundleType::Character, PrefabLoader::PrefabCategory::Player);
    master->setForward({1, 0, 0});
    pet = Register(std::make_shared<PetEntity>());
    pet->Init("Hero");
    ASSERT_TRUE(Loaded(*master));
    ASSERT_TRUE(Loaded(*pet));
    // Neither pushes the other away: only the follow step places the pet.
    master->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
    pet->SetObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
  }
  int Picks() const { return draws / 2; }

  int draws = 0;
  std::shared_ptr<MovableEntity> master;
  std::shared_ptr<PetEntity> pet;
};

TEST_F(PetTest, APetBesideAStandingMasterPicksANewPointEveryHalfSecond) {
  pet->SetMaster(master.get());
  pet->ResetPositionAndForward();
  EXPECT_EQ(Picks(), 1);
  EXPECT_NEAR(glm::distance(pet->Position(), master->Position()), 0.25f, 1e-3);
  EXPECT_NEAR(pet->Forward().x, 1, 1e-3);
  // Drops the pick made by ResetPositionAndForward from the count.
  draws = 0;
  // Sixteen steps make 0.5 s, so a step is 1/32 s: 15 steps reach 0.469 s, and 63 reach 1.969 s,
  // just short of the fourth pick.
  Step(15);
  EXPECT_EQ(Picks(), 0);
  Step(1);  // 0.5 s
  EXPECT_EQ(Picks(), 1);
  Step(47);
  EXPECT_EQ(Picks(), 3);
  Step(1);  // 2 s
  EXPECT_EQ(Picks(), 4);
  EXPECT_LE(glm::distance(pet->Position(), master->Position()), 0.5f + 1e-3f);
}

TEST_F(PetTest, APetLeftBehindFollowsAtOnceUntilItIsWithinHalfAUnit) {
  pet->SetMaster(master.get());
  pet->setPosition({0.25f, 0, 0});
  master->setPosition({6, 0, 0});
  draws = 0;
  // One step is far below the interval, so the distance of 5.75 alone must start this walk.
  Step(1);
  EXPECT_EQ(Picks(), 1);
  EXPECT_TRUE(pet->IsPathFinding());
  ASSERT_TRUE(
      FramesUntil([&] { return glm::distance(pet->Position(), master->Position()) <= 0.5f; }, 300, kStep));
}

TEST_F(PetTest, APetWithoutAMasterOrWhoseMasterHasNoModelStands) {
  EXPECT_EQ(pet->GetRandomPosition(), engine::Vector3(0, 0, 0));
  // 40 steps are 1.25 s, long enough for two picks if the pet had a usable master.
  Step(40);
  EXPECT_EQ(draws, 0);
  EXPECT_FALSE(pet->IsMoving());

  auto modelless = Register(std::make_shared<MovableEntity>());
  modelless->Init();
  modelless->setPosition({4, 0, 0});
  pet->SetMaster(modelless.get());
  EXPECT_EQ(pet->GetRandomPosition(), engine::Vector3(0, 0, 0));
  Step(40);
  EXPECT_EQ(draws, 0);
  EXPECT_FALSE(pet->IsMoving());
}

}  // namespace
}  // namespace game
