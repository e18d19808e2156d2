#include "game/home/placement/plane_config.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/media/mesh.h"
#include "engine/media/renderer.h"
#include "engine/random.h"
#include "game/home/placement/indoor_config.h"
#include "game/home/placement/scene_planes.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class PlaneConfigTest : public testing::GameTest {
 protected:
  // A 10 × 10 plane moved and turned, so that local and world differ; cells (0, 9) and (9, 0) authored.
  PlaneConfig* MakePlane(const char* name = "Floor") {
    // Authored before it wakes, as a scene's template builds it.
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    object->transform()->setPosition({10, 0, -5});
    object->transform()->setEulerAngles({0, 90, 0});
    auto* plane = object->AddComponent<PlaneConfig>();
    plane->m_grid[0 + 9 * 10] = static_cast<int>(GridLayer::Enable);
    plane->m_grid[9 + 0 * 10] = static_cast<int>(GridLayer::Enable);
    object->SetActive(true);
    RunFrames(1);
    return plane;
  }
  static void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(glm::length(actual - expected), 0, 1e-4f) << actual.x << "," << actual.y << "," << actual.z;
  }
  static std::pair<int, int> StartOf(const PlaneConfig& plane, engine::Vector3 local, int sizeX, int sizeZ,
                                     bool validPos) {
    int x = -1;
    int z = -1;
    plane.GetPosIndex(plane.transform()->TransformPoint(local), x, z, sizeX, sizeZ, validPos);
    return {x, z};
  }
};

TEST_F(PlaneConfigTest, AWorldPositionGivesTheNearestStartCellHalvesGoingToEven) {
  PlaneConfig* plane = MakePlane();
  // round(0.6 × 4 − 1) = round(1.4) = 1; the model stands at the footprint's centre.
  EXPECT_EQ(StartOf(*plane, {0.6f, 0, 0.6f}, 2, 2, false), std::make_pair(1, 1));
  ExpectNear(plane->GetPosition(1, 1, 2, 2), plane->transform()->TransformPoint({0.5f, 0, 0.5f}));

  struct Case {
    float localX;
    int column;
  };
  // x × 4 − 0.5 for a footprint one cell wide.
  for (const Case& c : {Case{0.75f, 2}, Case{1.0f, 4}, Case{-3.0f, 0}, Case{100.0f, 9}}) {
    SCOPED_TRACE(c.localX);
    EXPECT_EQ(StartOf(*plane, {c.localX, 0, 0.3f}, 1, 1, false).first, c.column);
  }
  // A footprint wider than the plane clamps to a negative start and never fits.
  EXPECT_EQ(StartOf(*plane, {2, 0, 0}, 12, 1, false).first, -2);
  EXPECT_FALSE(plane->IsGridValid(GridLayer::Normal, -2, 0, 12, 1));
  ExpectNear(plane->GetCenterPosition(), plane->transform()->TransformPoint({1.375f, 0, 1.375f}));
}

TEST_F(PlaneConfigTest, ATakenStartSearchesTheWalksInOrderAndKeepsTheStartWhenAllFail) {
  PlaneConfig* plane = MakePlane();
  // Start (5, 5) taken with the two cells to its right; free 3 to the right and 1 to the left.
  plane->SetGridUsed(GridLayer::Normal, 5, 5, 3, 1, true);
  EXPECT_EQ(StartOf(*plane, {1.375f, 0, 1.375f}, 1, 1, true), std::make_pair(8, 5));

  // A diagonal walk stops as soon as one coordinate leaves the grid.
  int x = -1;
  int z = -1;
  EXPECT_FALSE(plane->GetValidPosIndex(8, 0, 2, 2, 1, 1, x, z));
  EXPECT_TRUE(plane->GetValidPosIndex(6, 0, 2, 2, 1, 1, x, z));
  EXPECT_EQ(std::make_pair(x, z), std::make_pair(7, 1));

  plane->SetGridUsed(GridLayer::Normal, 0, 0, 10, 10, true);
  EXPECT_EQ(StartOf(*plane, {1.375f, 0, 1.375f}, 1, 1, true), std::make_pair(5, 5));
}

TEST_F(PlaneConfigTest, ValidityMarkingAndResetKeepTheAuthoredCells) {
  PlaneConfig* plane = MakePlane();
  EXPECT_TRUE(plane->IsGridValid(GridLayer::Normal, 8, 2, 2, 2));   // ends at the edge
  EXPECT_FALSE(plane->IsGridValid(GridLayer::Normal, 9, 2, 2, 2));  // one cell further
  EXPECT_FALSE(plane->IsGridValid(GridLayer::Normal, 2, -1, 2, 2));
  EXPECT_TRUE(plane->IsGridValid(GridLayer::Normal, 2, 2, 0, 0));  // no cells
  // The authored cell blocks every layer, unless it is the item's own excluded footprint.
  EXPECT_FALSE(plane->IsGridValid(GridLayer::Carpet, 8, 0, 2, 2));
  EXPECT_TRUE(plane->IsGridValid(GridLayer::Normal, 8, 0, 2, 2, 8, 0, 2, 2));

  const std::vector<std::int32_t> authored = plane->m_grid;
  plane->SetGridUsed(GridLayer::Normal, 8, 8, 4, 4, true);  // partly off the grid
  EXPECT_FALSE(plane->IsGridValid(GridLayer::Normal, 8, 8, 1, 1));
  EXPECT_TRUE(plane->IsGridValid(GridLayer::Carpet, 8, 8, 1, 1));  // another layer's bits stay free
  plane->SetGridUsed(GridLayer::Normal, 8, 8, 4, 4, false);
  EXPECT_EQ(plane->m_grid, authored);

  plane->SetGridUsed(GridLayer::Normal, 0, 0, 10, 10, true);
  plane->ResetAs(3, false);
  EXPECT_EQ(plane->m_grid, authored);
  EXPECT_EQ(plane->Index(), 3);
  EXPECT_FALSE(plane->IsSelf());
  // Server positions anywhere in the int range neither overflow nor fit.
  EXPECT_FALSE(plane->IsGridValid(GridLayer::Normal, 2147483647, 2147483646, 2, 2));
  plane->SetGridUsed(GridLayer::Normal, 2147483647, -2147483647 - 1, 2, 2, true);
  EXPECT_EQ(plane->m_grid, authored);
}

TEST_F(PlaneConfigTest, AnglesAreQuarterTurnsAboutThePlaneUpAndRotationsTurnTheSameWay) {
  PlaneConfig* plane = MakePlane();
  const engine::Quaternion planeRotation = plane->transform()->rotation();
  const engine::Vector3 forward = plane->transform()->forward();
  struct Case {
    float degrees;
    int angle;
  };
  for (const Case& c :
       {Case{44, 0}, Case{45, 0}, Case{46, 90}, Case{180, 180}, Case{-90, 270}, Case{-44, 0}}) {
    SCOPED_TRACE(c.degrees);
    const engine::Vector3 dir =
        planeRotation * engine::QuaternionAngleAxis(c.degrees, {0, 1, 0}) * engine::Vector3(0, 0, 1);
    EXPECT_EQ(plane->GetAngle(dir), c.angle);
  }
  const engine::Vector3 turned = plane->GetRotation(90, false) * engine::Vector3(0, 0, 1);
  EXPECT_EQ(plane->GetAngle(turned), 90);
  EXPECT_NEAR(glm::dot(turned, forward), 0, 1e-4f);
  // A wall piece is tipped first: its forward ends on the plane's down.
  ExpectNear(plane->GetRotation(0, true) * engine::Vector3(0, 0, 1), -plane->transform()->up());
}

TEST_F(PlaneConfigTest, RandomPlacesTakeAtMostTenDrawsAndKeepTheLast) {
  PlaneConfig* plane = MakePlane();
  plane->SetGridUsed(GridLayer::Normal, 0, 0, 10, 10, true);
  engine::Random random(7);
  engine::Random twin(7);
  int x = -1;
  int z = -1;
  const engine::Vector3 at = plane->GetRandomPosition(x, z, 2, 3, random);
  int lastX = 0;
  int lastZ = 0;
  for (int draw = 0; draw < PlaneConfig::kRandomDraws; ++draw) {
    lastX = twin.Range(0, 9);
    lastZ = twin.Range(0, 8);
  }
  EXPECT_EQ(std::make_pair(x, z), std::make_pair(lastX, lastZ));
  EXPECT_EQ(random.Range(0, 1000), twin.Range(0, 1000));  // nothing drawn beyond the ten
  ExpectNear(at, plane->GetPosition(x, z, 2, 3));

  plane->ResetGrid();
  plane->GetRandomPosition(x, z, 2, 3, random);
  EXPECT_TRUE(plane->IsGridValid(GridLayer::Normal, x, z, 2, 3));
}

TEST_F(PlaneConfigTest, TheCellLinesLeaveOutAuthoredCellsAndShowOnlyWhenAsked) {
  PlaneConfig* plane = MakePlane();
  engine::GameObject* grid = plane->gridObject();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->transform()->parent(), plane->transform());
  EXPECT_FALSE(grid->activeSelf());
  const auto& mesh = grid->GetComponent<engine::MeshFilter>()->mesh();
  EXPECT_EQ(mesh->vertices.size(), 121u);
  EXPECT_EQ(mesh->triangleCount(), 2 * 98);
  EXPECT_EQ(mesh->uv[3 + 2 * 11], engine::Vector2(3, 2));  // one texture repeat per cell
  plane->ShowGrid(true);
  EXPECT_TRUE(grid->activeSelf());
  plane->ShowGrid(false);
  EXPECT_FALSE(grid->activeSelf());
}

TEST_F(PlaneConfigTest, InteriorLookUpsByIndexAndKind) {
  engine::GameObject* room = engine::GameObject::Create("Room");
  auto* indoor = room->AddComponent<IndoorConfig>();
  std::vector<PlaneConfig*> planes;
  for (PlaneType type : {PlaneType::IndoorFloor, PlaneType::Wall, PlaneType::IndoorFloor}) {
    auto* plane = engine::GameObject::Create("Plane", room->transform())->AddComponent<PlaneConfig>();
    plane->m_planeType = type;
    planes.push_back(plane);
    indoor->m_planes.emplace_back(plane);
  }
  planes[2]->SetGridUsed(GridLayer::Normal, 0, 0, 1, 1, true);
  indoor->ResetPlanes();
  EXPECT_EQ(planes[2]->Index(), 2);
  EXPECT_TRUE(planes[2]->IsGridValid(GridLayer::Normal, 0, 0, 1, 1));

  const ScenePlanes lookUps(nullptr, indoor, false);
  EXPECT_EQ(lookUps.GetPlanes(false).size(), 3u);  // an interior's planes whatever the side
  EXPECT_EQ(lookUps.GetPlane(1, true), planes[1]);
  EXPECT_EQ(lookUps.GetPlane(3, true), planes[0]);  // past the end: plane 0
  const std::int32_t wall = static_cast<std::int32_t>(PlaneType::Wall);
  const std::int32_t floor = static_cast<std::int32_t>(PlaneType::IndoorFloor);
  EXPECT_EQ(lookUps.GetNearestPlane(1, wall, true), planes[1]);  // only itself legal: found last
  EXPECT_EQ(lookUps.GetNearestPlane(0, floor, true), planes[2]);
  EXPECT_EQ(lookUps.GetNearestPlane(0, static_cast<std::int32_t>(PlaneType::OutdoorFloor), true), nullptr);
  EXPECT_EQ(ScenePlanes(nullptr, nullptr, true).GetPlane(0, true), nullptr);
}

}  // namespace
}  // namespace game
