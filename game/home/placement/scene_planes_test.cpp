/*
 * Exercises ScenePlanes, the plane configs behind it and the item footprint grid, on scenes built
 * from UI templates. The fixture registers the template kinds, builds a small outdoor scene and
 * keeps its root and OutdoorConfig for the tests. The tests cover side selection, ray look-ups and
 * footprint materials, and the last one loads the sample scenes from the content folder.
 * ResetPlanes has to run before a test relies on a plane's side or index, since the look-ups by
 * ray read the side from the plane itself.
 */
#include "game/home/placement/scene_planes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/media/render.h"
#include "engine/media/renderer.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/ui_template.h"
#include "game/home/placement/grid_material.h"
#include "game/home/placement/grid_root.h"
#include "game/home/placement/indoor_config.h"
#include "game/home/placement/item_grid.h"
#include "game/home/placement/placement_install.h"
#include "game/home/placement/plane_config.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/scene_kinds.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

// The shared outdoor scene: two planes on the left (a floor and a wall), one on the right.
constexpr const char* kOutdoor =
    R"(Outdoor outdoorconfig lefthouse=LeftHouse righthouse=RightHouse leftplanes=L0|L1 rightplanes=R0 smallmap=MapCamera
  LeftHouse node pos=-5,0,0
  RightHouse node pos=5,0,0
  MapCamera camera
  L0 planeconfig type=2 x=8 z=8 pos=-6,0,-1 blocked=0,0;7,7
  L1 planeconfig type=4 x=4 z=4 pos=-6,0,4
  R0 planeconfig type=2 x=8 z=8 pos=4,0,-1
)";

class ScenePlanesTest : public testing::GameTest {
 protected:
  // The kinds are registered before Build because the template text names them, outdoorconfig and
  // planeconfig among them.
  ScenePlanesTest() {
    RegisterSceneTemplateKinds();
    RegisterPlacementKinds();
    auto built = engine::ui::UiTemplate::Build(kOutdoor);
    EXPECT_TRUE(built) << built.error();
    m_scene = built.value();
    m_scene->SetActive(true);
    m_outdoor = m_scene->GetComponent<OutdoorConfig>();
  }
  // Looks a plane up by its node name in the template, such as L0, independently of the lists
  // under test.
  PlaneConfig* Plane(const char* name) const {
    return FindDescendantComponent<PlaneConfig>(m_scene->transform(), name);
  }

  engine::GameObject* m_scene = nullptr;
  OutdoorConfig* m_outdoor = nullptr;
  // The look-ups take the kind as a plain integer, hence the cast from the enum.
  static constexpr std::int32_t kOutdoorFloor = static_cast<std::int32_t>(PlaneType::OutdoorFloor);
};

// Checks that a reset assigns side and index, and that the same config answers differently for a
// player on the left and on the right.
TEST_F(ScenePlanesTest, TheOutdoorPlanesAreNumberedAndSidedByTheChosenSide) {
  ASSERT_EQ(m_outdoor->m_leftPlanes.size(), 2u);
  ASSERT_EQ(m_outdoor->m_rightPlanes.size(), 1u);
  EXPECT_NE(m_outdoor->m_smallMapCamera, nullptr);
  EXPECT_EQ(Plane("L0")->m_gridCountX, 8);
  EXPECT_FALSE(Plane("L0")->IsGridValid(GridLayer::Normal, 7, 7, 1, 1));  // authored
  // Occupies a 2 by 2 block that the reset below must free again, while the authored blocked cell
  // 7,7 has to survive it.
  Plane("R0")->SetGridUsed(GridLayer::Normal, 2, 2, 2, 2, true);

  m_outdoor->ResetPlanes(false);  // the player's house stands on the right
  EXPECT_FALSE(Plane("L0")->IsSelf());
  // The index is the position in the plane's own side list, so L1 is 1 as the second left plane.
  EXPECT_EQ(Plane("L1")->Index(), 1);
  EXPECT_TRUE(Plane("R0")->IsSelf());
  EXPECT_TRUE(Plane("R0")->IsGridValid(GridLayer::Normal, 2, 2, 2, 2));
  EXPECT_FALSE(Plane("L0")->IsGridValid(GridLayer::Normal, 7, 7, 1, 1));

  const ScenePlanes onTheRight(m_outdoor, nullptr, false);
  // isSelf true with isLeft false selects the right list, which holds R0 alone.
  EXPECT_EQ(onTheRight.GetPlanes(true).front(), Plane("R0"));
  EXPECT_EQ(onTheRight.GetPlanes(false).size(), 2u);
  EXPECT_EQ(onTheRight.GetDefaultHosueTrans(true), m_outdoor->m_rightHouseTrans);
  const ScenePlanes onTheLeft(m_outdoor, nullptr, true);
  EXPECT_EQ(onTheLeft.GetPlanes(true).front(), Plane("L0"));
  // The partner of a player on the left lives on the right, so isSelf false returns the right
  // house.
  EXPECT_EQ(onTheLeft.GetDefaultHosueTrans(false), m_outdoor->m_rightHouseTrans);
  // The nearest legal plane by its centre cell.
  EXPECT_EQ(onTheLeft.GetNearestPlane(engine::Vector3(-5, 0, 5), kOutdoorFloor, true), Plane("L0"));
  // Shows the grids of the left side alone, so R0 must stay hidden.
  onTheLeft.ShowAllPlaneGrid(true);
  EXPECT_TRUE(Plane("L0")->gridObject()->activeSelf());
  EXPECT_FALSE(Plane("R0")->gridObject()->activeSelf());
}

// The last case starts the ray at height 1001, one unit beyond the 1000 unit ray length, so the
// plane at height 0 is out of reach.
TEST_F(ScenePlanesTest, ARayFindsThePlaneUnderItOnlyForItsSideAndKind) {
  // Marks the left planes as the player's. GetPlaneByRay compares IsSelf on the plane it hits and
  // does not consult the isLeft given to ScenePlanes.
  m_outdoor->ResetPlanes(true);
  const ScenePlanes lookUps(m_outdoor, nullptr, true);
  // Starts away from zero so that a look-up which forgot to write the point would show.
  engine::Vector3 hit(9, 9, 9);
  const engine::Ray down{{-5, 10, 0}, {0, -1, 0}};
  EXPECT_EQ(lookUps.GetPlaneByRay(down, kOutdoorFloor, true, hit), Plane("L0"));
  EXPECT_NEAR(glm::length(hit - engine::Vector3(-5, 0, 0)), 0, 0.01f);  // on the collider's face
  // The partner's side or a wall-only piece: the point is found, the plane is not.
  EXPECT_EQ(lookUps.GetPlaneByRay(down, kOutdoorFloor, false, hit), nullptr);
  // Height 0 is the plane's surface, so the point comes from the hit even though the result is
  // null.
  EXPECT_NEAR(hit.y, 0, 0.01f);
  EXPECT_EQ(lookUps.GetPlaneByRay(down, static_cast<std::int32_t>(PlaneType::Wall), true, hit), nullptr);
  // Nothing lies under z = 40, so the point from the earlier hits must be cleared to zero.
  EXPECT_EQ(lookUps.GetPlaneByRay({{-5, 10, 40}, {0, -1, 0}}, kOutdoorFloor, true, hit), nullptr);
  EXPECT_EQ(hit, engine::Vector3(0, 0, 0));
  // Too far away.
  EXPECT_EQ(lookUps.GetPlaneByRay({{-5, 1001, 0}, {0, -1, 0}}, kOutdoorFloor, true, hit), nullptr);
}

// Walks a grid through Init without materials, Init with them, material switching and DeInit,
// checking that the shared materials are left untouched throughout.
TEST_F(ScenePlanesTest, AFootprintCopiesTheSharedMaterialsAndLiesFlatUnderItsModel) {
  engine::GameObject* model = engine::GameObject::Create("Sofa");
  // A quarter turn makes the model's right differ from the world's, so the width check below
  // cannot pass by accident.
  model->transform()->setEulerAngles({0, 90, 0});
  Home::ItemGrid grid;
  grid.Init(3, 2, false, model->transform(), true);  // materials not loaded: no copies
  EXPECT_EQ(grid.usedMtrl(), nullptr);
  ASSERT_NE(grid.quad(), nullptr);
  // The quad hangs under the common grid root and not under the model, so its orientation has to
  // be matched to the model explicitly.
  EXPECT_EQ(grid.quad()->parent(), Home::GridRoot::Get());
  EXPECT_FALSE(grid.quad()->gameObject()->activeSelf());
  // Each cell is 0.25 units: 3 cells give 0.75 and 2 give 0.5.
  EXPECT_EQ(grid.quad()->localScale(), engine::Vector3(0.75f, 0.5f, 1));
  // The quad's face (−z) looks up and its width runs along the model's right.
  EXPECT_NEAR(glm::length(grid.quad()->forward() - engine::Vector3(0, -1, 0)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(grid.quad()->right() - model->transform()->right()), 0, 1e-4f);
  grid.ChangeMaterial(true, false);  // nothing to show yet, nothing breaks

  // Once the shared materials are in, each item gets its own copies, one texture repeat per cell.
  auto shared = std::make_shared<engine::Material>(engine::Shader::Load("Unlit"));
  Home::GridMaterial::Store(Home::GridMaterial::kValid, shared);
  // One material serves both slots, and the invalid one is left empty on purpose to check that a
  // missing material yields no copy.
  Home::GridMaterial::Store(Home::GridMaterial::kUsed, shared);
  grid.Init(3, 2, true, model->transform(), true);
  ASSERT_NE(grid.validMtrl(), nullptr);
  EXPECT_NE(grid.validMtrl(), shared);
  // The 3 by 2 footprint sets the repeat on the copy, while the shared material keeps 1 by 1.
  EXPECT_EQ(grid.validMtrl()->mainTextureScale(), engine::Vector2(3, 2));
  EXPECT_EQ(shared->mainTextureScale(), engine::Vector2(1, 1));
  EXPECT_EQ(grid.invalidMtrl(), nullptr);
  auto* renderer = grid.quad()->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial(), grid.usedMtrl());
  // With the second argument true, the first chooses between the valid material and the used one.
  grid.ChangeMaterial(true, true);
  EXPECT_EQ(renderer->sharedMaterial(), grid.validMtrl());
  grid.ChangeMaterial(false, true);
  EXPECT_EQ(renderer->sharedMaterial(), grid.usedMtrl());
  // Holding a reference keeps the copy readable after DeInit, so its destroyed flag can be
  // checked.
  const std::shared_ptr<engine::Material> copy = grid.usedMtrl();
  grid.DeInit();
  EXPECT_TRUE(copy->destroyed());
  EXPECT_FALSE(shared->destroyed());
  // The store is reached through static calls and outlives the grid, so it is emptied here to keep
  // the materials out of later tests.
  Home::GridMaterial::Clear();
  EXPECT_EQ(Home::GridMaterial::ValidMtrl(), nullptr);
}

// Guards the plane lists of the sample content: two per side outdoors and three indoors.
TEST_F(ScenePlanesTest, TheSampleHomeScenesListTheirPlanes) {
  const std::filesystem::path scenes =
      std::filesystem::path(build_paths::kProjectSourceDir) / "content" / "scene";
  // These kinds get builders that do nothing, so the sample files can be built without their real
  // components. A kind that is already registered keeps its builder.
  for (const char* kind : {"gamecamera", "ground", "navmesh", "smallcamera", "sceneitem"}) {
    if (!engine::ui::UiTemplate::HasKind(kind))
      engine::ui::UiTemplate::RegisterKind(kind, [](engine::GameObject&, const auto&) {});
  }
  // Returns null on a failed build and leaves the fatal check to the caller, because the ASSERT
  // macros cannot be used in a lambda that returns a value.
  auto build = [&scenes](const char* file) -> engine::GameObject* {
    std::ifstream in(scenes / file);
    std::stringstream text;
    text << in.rdbuf();
    auto built = engine::ui::UiTemplate::Build(text.str());
    EXPECT_TRUE(built) << file << ": " << built.error();
    if (!built) return nullptr;
    built.value()->SetActive(true);
    return built.value();
  };
  engine::GameObject* outdoor = build("Home outdoor.ui");
  ASSERT_NE(outdoor, nullptr);
  auto* config = outdoor->GetComponent<OutdoorConfig>();
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->m_leftPlanes.size(), 2u);
  EXPECT_EQ(config->m_rightPlanes.size(), 2u);
  EXPECT_NE(config->m_leftHouseTrans, nullptr);
  config->ResetPlanes(true);
  EXPECT_EQ(ScenePlanes(config, nullptr, true).GetPlanes(true).size(), 2u);

  engine::GameObject* indoor = build("Home indoor.ui");
  ASSERT_NE(indoor, nullptr);
  auto* rooms = indoor->GetComponent<IndoorConfig>();
  ASSERT_NE(rooms, nullptr);
  // Fatal on a mismatch, since the lines below index the list up to 2.
  ASSERT_EQ(rooms->m_planes.size(), 3u);
  rooms->ResetPlanes();
  EXPECT_EQ(rooms->m_planes[2]->Index(), 2);
  EXPECT_FALSE(rooms->m_planes[0]->IsGridValid(GridLayer::Normal, 0, 0, 2, 2));  // authored corner
}

}  // namespace
}  // namespace game
