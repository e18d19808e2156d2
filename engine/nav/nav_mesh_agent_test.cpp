#include "engine/nav/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/nav/nav_mesh_detour.h"
#include "engine/testing/loop_fixture.h"
#include "engine/transform.h"

namespace engine {
namespace {

class NavMeshAgentTest : public ::testing::Test,
                         public testing::SingletonsReset,
                         public testing::LoopFixture {
 protected:
  static constexpr double kStep = 1.0 / 32;

  // An L: a strip x from -5 to 5, z from -1 to 1, and a leg x from 3 to 5, z from 1 to 9; and an island
  // x from 28 to 32, z from -2 to 2.
  void SetUp() override {
    GameObject* object = GameObject::Create("Walkable");
    strip = object->AddComponent<NavMeshSurface>();
    strip->vertices = {{-5, 0, -1}, {-5, 0, 1},  {5, 0, 1},  {5, 0, -1}, {3, 0, 1},  {3, 0, 9},
                       {5, 0, 9},   {28, 0, -2}, {28, 0, 2}, {32, 0, 2}, {32, 0, -2}};
    strip->triangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 2, 7, 8, 9, 7, 9, 10};
    strip->setEnabled(false);
    strip->setEnabled(true);
  }
  static NavMeshAgent* Agent(Vector3 position) {
    GameObject* object = GameObject::Create("Walker");
    object->transform()->setPosition(position);
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->speed = 2;
    agent->acceleration = 1000;
    agent->radius = 0.3f;
    return agent;
  }
  static Vector3 At(const NavMeshAgent& agent) { return agent.transform()->position(); }
  void Step(int frames = 1) { Frames(frames, kStep); }

  NavMeshSurface* strip = nullptr;
};

TEST_F(NavMeshAgentTest, APathTurnsTheCornerOfTheMeshAndStandsAtTheStoppingDistance) {
  NavMeshAgent* agent = Agent({-4, 0, 0});
  agent->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({4, 0, 8}, path));
  ASSERT_GE(path.corners.size(), 3u) << "round the inner corner of the L";
  EXPECT_NEAR(glm::length(path.corners.back() - Vector3(4, 0, 8)), 0, 0.05f);
  float length = 0;
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    length += glm::length(path.corners[i] - path.corners[i - 1]);

  agent->stoppingDistance = 1;
  ASSERT_TRUE(agent->SetPath(path));
  EXPECT_NEAR(agent->remainingDistance(), length, 0.3f);
  Step(16);
  EXPECT_NEAR(agent->remainingDistance(), length - 1, 0.3f);  // half a second at 2 units a second
  // Turning towards the way (+x) at 120 degrees a second: 60 of the 90 degrees from facing +z.
  EXPECT_NEAR(agent->transform()->forward().x, std::sin(glm::radians(60.0f)), 0.01f);
  Step(32 * 8);
  EXPECT_NEAR(agent->remainingDistance(), 1, 0.05f);
  EXPECT_TRUE(agent->hasPath()) << "kept until it is reset";
  EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
  agent->ResetPath();
  EXPECT_TRUE(agent->corners().empty());
  EXPECT_EQ(agent->remainingDistance(), 0) << "the distance measured goes with the path";

  struct Case {
    const char* name;
    Vector3 target;
  };
  for (const Case& c : {Case{"off every mesh", {0, 0, 20}}, Case{"on an island", {30, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    NavMeshPath none;
    EXPECT_FALSE(agent->CalculatePath(c.target, none));
    EXPECT_TRUE(none.corners.empty());
  }
}

// The height of a flat polygon is remembered; a sloped one's is the library's at every step.
TEST_F(NavMeshAgentTest, AWalkerStandsAtTheLibrarysHeightOnFlatFloorsAndUpARamp) {
  // Away from the strip: a floor at height 1, a ramp up to 2, a floor at 2.
  GameObject* object = GameObject::Create("Ramp");
  auto* ramp = object->AddComponent<NavMeshSurface>();
  ramp->vertices = {{50, 1, -1}, {50, 1, 1},  {54, 1, 1}, {54, 1, -1},
                    {58, 2, 1},  {58, 2, -1}, {62, 2, 1}, {62, 2, -1}};
  ramp->triangles = {0, 1, 2, 0, 2, 3, 3, 2, 4, 3, 4, 5, 5, 4, 6, 5, 6, 7};
  ramp->setEnabled(false);
  ramp->setEnabled(true);
  NavMeshAgent* agent = Agent({51, 1, 0.3f});
  agent->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({61, 2, -0.3f}, path));
  ASSERT_TRUE(agent->SetPath(path));

  const dtNavMeshQuery& query = *ramp->data()->detour().query;
  const dtQueryFilter filter = DetourFilter(NavMesh::AllAreas);
  float lowest = 10, highest = -10;
  for (int frame = 0; frame < 32 * 8 && agent->remainingDistance() > 0.01f; ++frame) {
    Step();
    const Vector3 at = At(*agent);
    const float extents[3] = {0.01f, 1, 0.01f};
    dtPolyRef polygon = 0;
    Vector3 nearest;
    ASSERT_TRUE(dtStatusSucceed(query.findNearestPoly(&at.x, extents, &filter, &polygon, &nearest.x)));
    float height = 0;
    ASSERT_TRUE(dtStatusSucceed(query.getPolyHeight(polygon, &at.x, &height))) << "frame " << frame;
    EXPECT_FLOAT_EQ(at.y, height) << "frame " << frame << " at x " << at.x;
    lowest = std::min(lowest, at.y);
    highest = std::max(highest, at.y);
  }
  EXPECT_LE(agent->remainingDistance(), 0.01f);
  EXPECT_NEAR(lowest, 1, 0.2f);
  EXPECT_NEAR(highest, 2, 0.2f);
}

TEST_F(NavMeshAgentTest, TheDistanceLeftAndTheTurnFollowAPathOrRotationSetBetweenSteps) {
  NavMeshAgent* agent = Agent({-4, 0, 0});
  NavMeshPath far, near;
  ASSERT_TRUE(agent->CalculatePath({4, 0, 0}, far));
  ASSERT_TRUE(agent->CalculatePath({-2, 0, 0}, near));
  ASSERT_TRUE(agent->SetPath(far));
  EXPECT_NEAR(agent->remainingDistance(), 8, 0.05f);
  ASSERT_TRUE(agent->SetPath(near));  // from the same point, with as many corners
  EXPECT_NEAR(agent->remainingDistance(), 2, 0.05f);

  ASSERT_TRUE(agent->SetPath(far));
  Step(32);  // a second: the quarter turn from +z to the way (+x) is done, and it walks on straight
  EXPECT_NEAR(EulerYaw(agent->transform()->rotation()), 90, 0.01f);
  Step(2);
  agent->transform()->setRotation(QuaternionEuler({0, 0, 0}));
  Step(1);
  EXPECT_NEAR(EulerYaw(agent->transform()->rotation()), 120.0f / 32, 0.01f)
      << "turns on from where it was set";
  // Round the corner of the L, up its leg (+z).
  NavMeshPath round;
  ASSERT_TRUE(agent->CalculatePath({4, 0, 8}, round));
  ASSERT_TRUE(agent->SetPath(round));
  Step(32 * 5);
  ASSERT_TRUE(agent->remainingDistance() > 1);
  EXPECT_NEAR(agent->transform()->forward().z, 1, 0.01f);
}

// Each frame's rotation is the turn by angles from the last frame's, sign included: yaw within one turn,
// the way's yaw, the shorter side (-180 on a tie), at most the rate.
TEST_F(NavMeshAgentTest, AWalkerTurnsFrameByFrameAsItsYawAndTheWaysAngleSay) {
  struct Case {
    const char* name;
    float yaw;
    Vector3 from, to;
  } const cases[] = {
      {"a quarter turn up", 0, {-4, 0, 0}, {4, 0, 0}},
      {"up through a whole turn", 300, {-4, 0, 0}, {4, 0, 0}},
      {"down through 0", 20, {4, 0, 0}, {-4, 0, 0}},
      {"the way behind", 270, {-4, 0, 0}, {4, 0, 0}},
      {"down onto 0", 10, {4, 0, 2}, {4, 0, 8}},
      {"up onto a whole turn", 350, {4, 0, 2}, {4, 0, 8}},
  };
  const float most = 120 * static_cast<float>(kStep);
  for (const Case& c : cases) {
    NavMeshAgent* agent = Agent(c.from);
    agent->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
    agent->transform()->setRotation(QuaternionEuler({0, c.yaw, 0}));
    NavMeshPath path;
    ASSERT_TRUE(agent->CalculatePath(c.to, path)) << c.name;
    ASSERT_TRUE(agent->SetPath(path)) << c.name;
    const Vector3 way = c.to - c.from;
    const float target = glm::degrees(std::atan2(way.x, way.z));
    for (int frame = 0; frame < 48; ++frame) {
      const float yaw = EulerYaw(agent->transform()->rotation());
      float delta = std::fmod(target - yaw, 360.0f);
      if (delta > 180) delta -= 360;
      if (delta < -180) delta += 360;
      const Quaternion expected = QuaternionEuler({0, yaw + std::clamp(delta, -most, most), 0});
      Step();
      const Quaternion turned = agent->transform()->rotation();
      for (int i = 0; i < 4; ++i)
        ASSERT_NEAR(turned[i], expected[i], 2e-5f) << c.name << ", frame " << frame << ", component " << i;
    }
    Object::DestroyImmediate(agent->gameObject());
  }
}

TEST_F(NavMeshAgentTest, EveryOverlappingPairOfALargeCrowdParts) {
  GameObject* square = GameObject::Create("Square");
  square->transform()->setPosition({0, 0, 100});
  auto* floor = square->AddComponent<NavMeshSurface>();
  floor->SetRectangle(60, 60);
  floor->setEnabled(false);
  floor->setEnabled(true);
  // 64 pairs 6 apart, each of two agents 0.1 apart, every pair the other way round and a little further
  // along, so that the crowd's neighbours are met on every side: the first is pushed clear of the second,
  // which is then clear.
  struct Pair {
    NavMeshAgent* first;
    NavMeshAgent* second;
    Vector3 secondWas;
  };
  std::vector<Pair> pairs;
  for (int k = 0; k < 64; ++k) {
    const float way = glm::radians(360.0f * k / 64);
    const Vector3 at(-21.0f + 6 * (k % 8) + 0.017f * k, 0, 79.0f + 6 * (k / 8) + 0.029f * k);
    const Vector3 second = at + 0.1f * Vector3(std::cos(way), 0, std::sin(way));
    pairs.push_back({Agent(at), Agent(second), second});
  }
  Step(1);
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(::testing::Message() << pair.secondWas.x << ", " << pair.secondWas.z);
    const Vector3 apart = At(*pair.second) - At(*pair.first), moved = At(*pair.second) - pair.secondWas;
    EXPECT_NEAR(std::hypot(apart.x, apart.z), 0.6f, 0.01f);
    EXPECT_NEAR(std::hypot(moved.x, moved.z), 0, 0.01f) << "the first gave way";
  }
}

TEST_F(NavMeshAgentTest, PairsFarApartPartAsOnesClose) {
  // Another floor a long way off, so that the crowd spans far more cells than it has agents.
  GameObject* far = GameObject::Create("Far");
  far->transform()->setPosition({5000, 0, -3000});
  auto* floor = far->AddComponent<NavMeshSurface>();
  floor->SetRectangle(10, 10);
  floor->setEnabled(false);
  floor->setEnabled(true);
  const Vector3 places[] = {{0, 0, 0}, {5000, 0, -3000}};
  std::vector<NavMeshAgent*> firsts, seconds;
  for (const Vector3& at : places) {
    firsts.push_back(Agent(at));
    seconds.push_back(Agent(at + Vector3(0.1f, 0, 0)));
  }
  Step(1);
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    SCOPED_TRACE(places[i].x);
    EXPECT_NEAR(At(*seconds[i]).x - At(*firsts[i]).x, 0.6f, 0.01f);
  }
}

TEST_F(NavMeshAgentTest, ADestroyedAgentLeavesTheCrowdAndTheOthersWalkOn) {
  NavMeshAgent* first = Agent({-2, 0, 0});
  NavMeshAgent* gone = Agent({-1.9f, 0, 0});
  NavMeshAgent* last = Agent({-1.8f, 0, 0});
  NavMeshPath path;
  ASSERT_TRUE(last->CalculatePath({4, 0, 0}, path));
  ASSERT_TRUE(last->SetPath(path));
  Step(1);
  Object::DestroyImmediate(gone->gameObject());  // at once, between two steps
  Object::Destroy(first);                        // at the end of the frame
  EXPECT_EQ(NavMeshAgent::count(), 2u);
  Step(2);
  EXPECT_EQ(NavMeshAgent::count(), 1u);
  const float x = At(*last).x;
  Step(8);
  EXPECT_NEAR(At(*last).x - x, 2.0f * 8 * kStep, 0.01f) << "the one left walks on";
}

TEST_F(NavMeshAgentTest, MovesSlideAlongTheEdgeAndADisabledAgentStillWalksItsPath) {
  NavMeshAgent* agent = Agent({0, 0, 0});
  agent->Move({1, 0, 3});
  EXPECT_NEAR(At(*agent).x, 1, 0.05f);
  EXPECT_NEAR(At(*agent).z, 1, 0.15f) << "blocked at the edge";

  agent->baseOffset = 0.5f;  // the object's origin stands above the mesh
  agent->Move({-1, 0, 0});
  EXPECT_NEAR(At(*agent).y, 0.5f, 0.06f);  // the mesh lies within a cell of the floor

  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({-4, 0, 0}, path));
  agent->setEnabled(false);
  const Vector3 before = At(*agent);
  agent->Move({1, 0, 0});
  EXPECT_EQ(At(*agent), before);
  EXPECT_TRUE(agent->isOnNavMesh());
  ASSERT_TRUE(agent->SetPath(path));
  Step(32 * 3);
  EXPECT_NEAR(At(*agent).x, -4, 0.05f);

  // Placed off every mesh, then back; its mesh switched off.
  agent->transform()->setPosition({0, 0, 20});
  EXPECT_FALSE(agent->isOnNavMesh());
  agent->transform()->setPosition({0, 0, 0});
  EXPECT_TRUE(agent->isOnNavMesh());
  strip->setEnabled(false);
  EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, AWalkerUnderAParentIsBoundAgainWhenTheParentMovesBetweenSteps) {
  GameObject* carrier = GameObject::Create("Carrier");
  NavMeshAgent* agent = Agent({0, 0, 0});
  agent->transform()->SetParent(carrier->transform());
  NavMeshPath path;
  ASSERT_TRUE(agent->CalculatePath({-4, 0, 0}, path));
  ASSERT_TRUE(agent->SetPath(path));
  Step(4);
  const Vector3 walked = At(*agent);
  EXPECT_LT(walked.x, -0.1f);
  // Carried off every mesh: the walker stays where it was carried, however often it is asked.
  carrier->transform()->setPosition({0, 0, 20});
  EXPECT_FALSE(agent->isOnNavMesh());
  Step(4);
  EXPECT_EQ(At(*agent), walked + Vector3(0, 0, 20));
  // Carried back, it walks on from its new place.
  carrier->transform()->setPosition({0, 0, 0.5f});
  EXPECT_TRUE(agent->isOnNavMesh());
  Step(4);
  EXPECT_LT(At(*agent).x, walked.x - 0.1f);
}

TEST_F(NavMeshAgentTest, EnabledAgentsPartAndSteerAroundObstaclesByTheirQuality) {
  struct Case {
    ObstacleAvoidanceType quality;
    float apartAfterOneStep;
  };
  const Case cases[] = {
      {ObstacleAvoidanceType::NoObstacleAvoidance, 0.1f},
      {ObstacleAvoidanceType::LowQualityObstacleAvoidance, 0.1f + 0.5f / 4},
      {ObstacleAvoidanceType::HighQualityObstacleAvoidance, 0.6f},
  };
  float x = -4;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.quality));
    NavMeshAgent* standing = Agent({x, 0, 0});
    standing->obstacleAvoidanceType = ObstacleAvoidanceType::NoObstacleAvoidance;
    NavMeshAgent* pushed = Agent({x + 0.1f, 0, 0});
    pushed->obstacleAvoidanceType = c.quality;
    Step(1);
    EXPECT_NEAR(At(*pushed).x - At(*standing).x, c.apartAfterOneStep, 0.01f);
    x += 3;
  }

  // A disabled agent is neither pushed nor in anyone's way.
  NavMeshAgent* ghost = Agent({4, 0, 3});
  NavMeshAgent* walker = Agent({4.1f, 0, 3});
  ghost->setEnabled(false);
  Step(4);
  EXPECT_NEAR(At(*walker).x - At(*ghost).x, 0.1f, 1e-4f);

  // A box obstacle pushes an overlapping agent out through its nearer side.
  GameObject* crate = GameObject::Create("Crate");
  crate->transform()->setPosition({4, 0, 6});
  auto* obstacle = crate->AddComponent<NavMeshObstacle>();
  obstacle->size = {1, 1, 1};
  NavMeshAgent* inside = Agent({4.3f, 0, 6.1f});
  Step(4);
  EXPECT_NEAR(At(*inside).x, 4 + 0.5f + 0.3f, 0.02f);
  EXPECT_NEAR(At(*inside).z, 6.1f, 1e-4f);
  EXPECT_EQ(NavMeshObstacle::count(), 1u);
  obstacle->setEnabled(false);
  EXPECT_EQ(NavMeshObstacle::count(), 0u);
}

}  // namespace
}  // namespace engine
