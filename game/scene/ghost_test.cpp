/*
 * Checks Ghost from both sides: the static CreateGhost, called directly with a fixed renderer
 * list, and the component, which leaves ghosts by itself as frames pass. The fixture builds one
 * hero whose three child renderers each take a different path through the copying. Each test
 * decides when the ghost shader is loaded, because creation fails without it. Time moves only
 * through Frames, given a frame count and the seconds per frame, so fades and intervals can be
 * worked out exactly.
 */
#include "game/scene/ghost.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/mesh.h"
#include "engine/media/render.h"
#include "engine/media/texture.h"
#include "engine/scene.h"
#include "engine/testing/loop_fixture.h"
#include "engine/time.h"
#include "engine/world.h"
#include "framework/core/log_capture.h"

namespace game {
namespace {

// The children differ on purpose: Body has a mesh filter, a material and a doubled scale, Skin has
// a skinned mesh and no material, and Bare has a renderer with neither mesh nor material.
class GhostTest : public ::testing::Test,
                  public engine::testing::SingletonsReset,
                  public engine::testing::LoopFixture {
 protected:
  GhostTest() {
    hero = engine::GameObject::Create("Hero");
    hero->transform()->setPosition({1, 0, 2});
    body = engine::GameObject::Create("Body", hero->transform());
    body->transform()->setLocalScale({2, 2, 2});
    body->AddComponent<engine::MeshFilter>()->setMesh(mesh);
    auto* bodyRenderer = body->AddComponent<engine::MeshRenderer>();
    auto skinMaterial = std::make_shared<engine::Material>(engine::Shader::Load("Hero/Body"));
    skinMaterial->SetTexture("_MainTex", texture);
    bodyRenderer->setSharedMaterial(skinMaterial);
    skin = engine::GameObject::Create("Skin", hero->transform());
    skin->AddComponent<engine::SkinnedMeshRenderer>()->sharedMesh = mesh;
    bare = engine::GameObject::Create("Bare", hero->transform());
    bare->AddComponent<engine::MeshRenderer>();
  }

  // Kept out of the constructor so that a test can try creation before the shader exists.
  static void LoadShader() { engine::Shader::Load(Ghost::kShaderName); }
  // Ghosts are counted by exact name among the active scene's root objects, so one parented under
  // another object would not be counted.
  static std::size_t Roots(std::string_view name) {
    std::size_t count = 0;
    for (engine::GameObject* root : engine::World::Require().activeScene()->GetRootGameObjects())
      count += root->name() == name;
    return count;
  }
  // The order here fixes the order of the ghost's children, which the row table in the first test
  // relies on. The null in third place stands for a renderer that has gone.
  std::vector<engine::WeakRef<engine::Renderer>> Renderers() const {
    return {body->GetComponent<engine::Renderer>(), skin->GetComponent<engine::Renderer>(), nullptr,
            bare->GetComponent<engine::Renderer>()};
  }
  engine::GameObject* Create() const {
    return Ghost::CreateGhost("Hero", Renderers(), 1, {0, 1, 1, 0.8f}, {0, 0.75f, 1, 1},
                              engine::AnimationCurve::Linear(0, 0, 1, 1));
  }

  // Tests compare mesh pointers and never geometry, so a single point is enough.
  std::shared_ptr<engine::Mesh> mesh = std::make_shared<engine::Mesh>(engine::Mesh{{{0, 0, 0}}, {}, {}, {}});
  std::shared_ptr<engine::Texture> texture = std::make_shared<engine::SizedTexture>("skin", 4, 4);
  engine::GameObject* hero = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* skin = nullptr;
  engine::GameObject* bare = nullptr;
};

TEST_F(GhostTest, CopiesEachMeshRendererWithoutACameraWhereTheSourceStands) {
  LoadShader();
  engine::GameObject* ghost = Create();
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->name(), "Hero(ghost)");
  ASSERT_EQ(ghost->transform()->childCount(), 3) << "the missing renderer is skipped";
  // What each copied child should look like. Bare still gets a mesh filter, but the mesh in it is
  // null.
  struct Row {
    const char* name;
    bool sharesMesh;
    bool hasMesh;
    engine::Vector3 scale;
  };
  const Row rows[] = {
      {"Body", true, true, {2, 2, 2}}, {"Skin", false, true, {1, 1, 1}}, {"Bare", false, false, {1, 1, 1}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].name);
    engine::Transform* copy = ghost->transform()->GetChild(i);
    EXPECT_EQ(copy->gameObject()->name(), rows[i].name);
    // The hero stands at (1, 0, 2) and its children have no offset of their own, so all three
    // copies share that world position.
    EXPECT_EQ(copy->position(), engine::Vector3(1, 0, 2));
    EXPECT_EQ(copy->localScale(), rows[i].scale);
    const auto& copied = copy->gameObject()->GetComponent<engine::MeshFilter>()->mesh();
    EXPECT_EQ(copied != nullptr, rows[i].hasMesh);
    EXPECT_EQ(copied == mesh, rows[i].sharesMesh) << "a skinned mesh is baked into a mesh of its own";
    auto material = copy->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shader()->name(), Ghost::kShaderName);
    EXPECT_EQ(material->GetColor("_Color"), engine::Color(0, 1, 1, 0.8f));
    EXPECT_EQ(material->GetColor("_RimColor"), engine::Color(0, 0.75f, 1, 1));
    // Only Body's source material carries a texture, so only the first copy may have one.
    EXPECT_EQ(material->GetTexture("_MainTex") == texture, i == 0);
  }
}

TEST_F(GhostTest, StandsAlongTheFlattenedCameraForwardFadesAndGoesAfterItsDuration) {
  LoadShader();
  engine::GameObject* cameraNode = engine::GameObject::Create("Camera");
  cameraNode->setTag(engine::Camera::kMainCameraTag);
  cameraNode->AddComponent<engine::Camera>();
  // With the pitch removed the forward is (1, 0, 0), and a step of 0.1 takes x from 1 to 1.1 while
  // y stays 0. A forward flattened but not brought back to unit length would give only about 1.07.
  cameraNode->transform()->setEulerAngles({45, 90, 0});  // looking down along +x
  engine::GameObject* ghost = Create();
  ASSERT_NE(ghost, nullptr);
  engine::Vector3 at = ghost->transform()->GetChild(0)->position();
  EXPECT_NEAR(at.x, 1.1f, 1e-5f);
  EXPECT_NEAR(at.y, 0, 1e-5f);
  EXPECT_NEAR(at.z, 2, 1e-5f);

  // Holding the material here keeps it readable after the ghost is destroyed, which the last
  // transparency check needs.
  auto material =
      ghost->transform()->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial();
  EXPECT_EQ(material->GetFloat("_Transparency"), 1) << "the template starts fully shown";
  engine::WeakRef<engine::GameObject> alive = ghost;
  // Half of the one-second duration on a linear curve leaves 0.5; the second half brings it to 0
  // and ends the ghost.
  Frames(1, 0.5);
  EXPECT_NEAR(material->GetFloat("_Transparency"), 0.5f, 1e-5f);
  Frames(1, 0.5);
  EXPECT_EQ(material->GetFloat("_Transparency"), 0);
  EXPECT_FALSE(alive) << "gone after its duration";
}

TEST_F(GhostTest, TheComponentLeavesOneEachIntervalOfGameTime) {
  LoadShader();
  auto* component = hero->AddComponent<Ghost>();
  // Far longer than the test runs, so ghosts pile up and the root count equals the number made.
  component->m_duration = 100;
  component->m_interval = 0.25f;  // clear of the frames' rounding
  Frames(1, 0.1);                 // starts and gathers the three renderers
  auto ghosts = [] { return Roots("Hero(ghost)"); };
  // Three frames add 0.3 s, past the 0.25 s interval, so one ghost is due; 0.2 s would not be
  // enough.
  Frames(3, 0.1);
  EXPECT_EQ(ghosts(), 1u);
  engine::Time::setTimeScale(0);
  // At normal speed these ten frames would last a full second, enough for several more ghosts.
  Frames(10, 0.1);
  EXPECT_EQ(ghosts(), 1u) << "a stopped game clock stops the trail";
  engine::Time::setTimeScale(1);
  Frames(3, 0.1);
  EXPECT_EQ(ghosts(), 2u);

  // An object with no renderers must not leave even an empty ghost root.
  engine::GameObject* empty = engine::GameObject::Create("Empty");
  empty->AddComponent<Ghost>();
  Frames(10, 0.1);
  EXPECT_EQ(Roots("Empty(ghost)"), 0u);
}

// Needs the shader to be absent at the start, so nothing loaded by another test may linger. The
// failure is reported once but not remembered as final, since creation works after loading.
TEST_F(GhostTest, WithoutItsShaderMakesNothingAndLogsOnce) {
  Quillon::LogCapture log;
  EXPECT_EQ(Create(), nullptr);
  EXPECT_EQ(Create(), nullptr);
  EXPECT_EQ(log.Messages(Quillon::LogLevel::Error).size(), 1u);
  LoadShader();
  EXPECT_NE(Create(), nullptr) << "made once the shader is there";
}

}  // namespace
}  // namespace game
