/*
 * Pins down the generated plane mesh by exact numbers: the default quad, the normal and winding
 * under each tested flag, the grid counts with clamping, and the automatic rebuild by platform.
 * Each plane is built with default fields as soon as it is added, so the tests change fields
 * afterwards and then call CreateMesh or step the loop.
 */
#include "framework/input/parametric_plane.h"

#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/singleton.h"
#include "engine/testing/loop_fixture.h"

namespace Quillon {
namespace {

using engine::Vector2;
using engine::Vector3;

class ParametricPlaneTest : public ::testing::Test,
                            public engine::testing::SingletonsReset,
                            public engine::testing::LoopFixture {
 protected:
  // Device facts are set through static calls, so resetting them here also covers a test that an
  // assertion ends early.
  ~ParametricPlaneTest() override { engine::Device::Reset(); }
  ParametricPlane* NewPlane() { return engine::GameObject::Create("Plane")->AddComponent<ParametricPlane>(); }
};

TEST_F(ParametricPlaneTest, DefaultIsAUnitQuadFacingZ) {
  ParametricPlane* plane = NewPlane();
  const engine::Mesh& mesh = *plane->GetComponent<engine::MeshFilter>()->mesh();
  ASSERT_EQ(mesh.vertices.size(), 4u);
  EXPECT_EQ(mesh.triangleCount(), 2);
  EXPECT_EQ(mesh.vertices[0], Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(mesh.uv[0], Vector2(0, 1));
  EXPECT_EQ(mesh.normals[0], Vector3(0, 0, 1));
  // Vertices 0 and 1 form the first row, 2 and 3 the second; the two triangles share the edge
  // between 2 and 1.
  EXPECT_EQ(mesh.triangles, (std::vector<int>{2, 0, 1, 2, 1, 3}));
}

TEST_F(ParametricPlaneTest, AlignmentsAndFlagsGiveTheirNormalsAndWinding) {
  struct Case {
    ParametricPlane::PlaneAlign align;
    bool invert, invertNormal;
    Vector3 normal;
    std::vector<int> firstTriangle;
  };
  using A = ParametricPlane::PlaneAlign;
  // The inverted case keeps the winding 2,0,1 because inverting moves the corners, not the
  // indices; only the flipped normal reorders them.
  for (const Case& c : {Case{A::AlignY, false, false, {0, 1, 0}, {2, 0, 1}},
                        Case{A::AlignX, false, false, {1, 0, 0}, {2, 0, 1}},
                        Case{A::AlignZ, true, false, {0, 0, -1}, {2, 0, 1}},
                        Case{A::AlignZ, false, true, {0, 0, -1}, {2, 1, 0}}}) {
    // Gives each case its own number in a failure message: Z alignment with a flipped normal is 2
    // * 4 + 0 + 1 = 9.
    SCOPED_TRACE(static_cast<int>(c.align) * 4 + c.invert * 2 + c.invertNormal);
    ParametricPlane* plane = NewPlane();
    plane->m_PlaneAlignType = c.align;
    plane->m_Invert = c.invert;
    plane->m_InvertNormal = c.invertNormal;
    plane->CreateMesh();
    const engine::Mesh& mesh = *plane->mesh();
    EXPECT_NEAR(glm::distance(mesh.normals[0], c.normal), 0, 1e-6);
    EXPECT_EQ(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 3), c.firstTriangle);
  }
}

TEST_F(ParametricPlaneTest, SubdivisionsAndClampedSizes) {
  ParametricPlane* plane = NewPlane();
  plane->m_SubdivisionsWidth = 10;
  plane->m_SubdivisionsHeight = 10;
  // Below the minimum of 1, so the build raises it and writes it back to the field.
  plane->m_Width = 0.3f;
  plane->m_Height = 4;
  plane->CreateMesh();
  // Ten cells a side need 11 * 11 = 121 vertices and 10 * 10 * 2 = 200 triangles.
  EXPECT_EQ(plane->mesh()->vertices.size(), 121u);
  EXPECT_EQ(plane->mesh()->triangleCount(), 200);
  EXPECT_EQ(plane->m_Width, 1.0f);
  // The last vertex lies at half the clamped width and half the height of 4.
  EXPECT_EQ(plane->mesh()->vertices.back(), Vector3(-0.5f, -2, 0));
}

TEST_F(ParametricPlaneTest, RebuildsItselfOnlyOffMobilePlatforms) {
  engine::DeviceFacts phone;
  phone.platform = engine::RuntimePlatform::Android;
  engine::Device::Set(phone);
  ParametricPlane* plane = NewPlane();
  plane->m_SubdivisionsWidth = 2;
  loop.Step();
  EXPECT_EQ(plane->mesh()->vertices.size(), 4u);
  engine::Device::Reset();
  loop.Step();
  // Two columns and one row make 3 * 2 = 6 vertices.
  EXPECT_EQ(plane->mesh()->vertices.size(), 6u);
}

}  // namespace
}  // namespace Quillon
