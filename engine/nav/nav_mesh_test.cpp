#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/nav/nav_mesh_detour.h"
#include "engine/testing/loop_fixture.h"
#include "engine/transform.h"

namespace engine {
namespace {

class NavMeshTest : public ::testing::Test, public testing::SingletonsReset, public testing::LoopFixture {
 protected:
  // A walkable rectangle centred at (x, height, z).
  NavMeshSurface* Surface(Vector3 centre, float sizeX, float sizeZ) {
    GameObject* object = GameObject::Create("Walkable");
    object->transform()->setPosition(centre);
    auto* surface = object->AddComponent<NavMeshSurface>();
    surface->SetRectangle(sizeX, sizeZ);
    // Enabled again so that it bakes at its place.
    surface->setEnabled(false);
    surface->setEnabled(true);
    return surface;
  }
};

TEST_F(NavMeshTest, SamplingFindsTheNearestWalkablePointWithinTheDistanceOnAnyEnabledSurface) {
  NavMeshSurface* west = Surface({-6, 0, 0}, 10, 10);  // x from -11 to -1
  Surface({6, 2, 0}, 10, 10);                          // x from 1 to 11, 2 up
  ASSERT_GT(west->data()->polygonCount(), 0);
  ASSERT_EQ(NavMesh::count(), 2u);
  struct Case {
    const char* name;
    Vector3 source;
    float maxDistance;
    std::optional<Vector3> found;
  };
  const Case cases[] = {
      {"on the west surface", {-6, 0.3f, 3}, 1, Vector3(-6, 0, 3)},
      {"above the east one", {6, 2.5f, -2}, 1, Vector3(6, 2, -2)},
      {"in the gap, near the west edge", {-0.5f, 0, 0}, 1, Vector3(-1, 0, 0)},
      {"in the gap, too far from both", {0, 0, 0}, 0.5f, std::nullopt},
      {"far above", {-6, 5, 0}, 1, std::nullopt},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    auto hit = NavMesh::SamplePosition(row.source, row.maxDistance, NavMesh::AllAreas);
    ASSERT_EQ(hit.has_value(), row.found.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->position.x, row.found->x, 0.15f);
    EXPECT_NEAR(hit->position.y, row.found->y, 0.15f);
    EXPECT_NEAR(hit->position.z, row.found->z, 0.15f);
  }
  EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, 0}, 1, 0));  // no area in the mask

  west->gameObject()->SetActive(false);
  EXPECT_EQ(NavMesh::count(), 1u);
  EXPECT_FALSE(NavMesh::SamplePosition({-6, 0, 0}, 1, NavMesh::AllAreas));
}

// The sample skips polygons it need not ask; the answer must stay the library's own, to the bit, wherever the
// point is: over a polygon or off all of them, on shared edges and corners, above the climb, on a slope.
TEST_F(NavMeshTest, SamplingGivesTheLibrarysOwnNearestPointOnEveryPolygonLayout) {
  NavMeshSurface* street = Surface({-16, 0, 0}, 28, 20);  // several polygons, corners on whole numbers
  NavMeshSurface* ramp = Surface({24, 1, 0}, 30, 14);
  ramp->transform()->setEulerAngles({15, 30, 0});
  ramp->setEnabled(false);
  ramp->setEnabled(true);
  // Two storeys: a bridge 3 above a yard, their polygons one over the other.
  NavMeshSurface* storeys = Surface({0, 0, 40}, 16, 12);
  storeys->vertices.insert(storeys->vertices.end(), {{-8, 3, -2}, {-8, 3, 2}, {8, 3, 2}, {8, 3, -2}});
  storeys->triangles.insert(storeys->triangles.end(), {4, 5, 6, 4, 6, 7});
  storeys->setEnabled(false);
  storeys->setEnabled(true);
  // Far from the origin, where a point's rounding is coarser.
  NavMeshSurface* far = Surface({3000, 5, -2000}, 28, 20);
  for (NavMeshSurface* surface : {street, ramp, storeys, far}) {
    const NavMeshData::Detour& detour = surface->data()->detour();
    ASSERT_GT(detour.polygons, 3);
    const dtQueryFilter filter = DetourFilter(NavMesh::AllAreas);
    int compared = 0;
    for (float x = detour.low.x - 1; x <= detour.high.x + 1; x += 0.5f) {
      for (float z = detour.low.z - 1; z <= detour.high.z + 1; z += 0.5f) {
        for (float y : {0.2f, 0.35f, 1.0f, 2.5f, 3.2f}) {
          for (float maxDistance : {0.2f, 0.5f, 1.0f, 4.0f}) {
            const Vector3 source(x, detour.low.y + y, z);
            const float extents[3] = {maxDistance, maxDistance, maxDistance};
            dtPolyRef ref = 0;
            Vector3 nearest;
            detour.query->findNearestPoly(&source.x, extents, &filter, &ref, &nearest.x);
            const bool within = ref != 0 && glm::length(nearest - source) <= maxDistance;
            const auto hit = surface->data()->SamplePosition(source, maxDistance, NavMesh::AllAreas);
            ASSERT_EQ(hit.has_value(), within)
                << x << " " << source.y << " " << z << " within " << maxDistance;
            if (!hit) continue;
            ASSERT_EQ(hit->position, nearest)
                << x << " " << source.y << " " << z << " within " << maxDistance;
            ++compared;
          }
        }
      }
    }
    EXPECT_GT(compared, 1000);
  }
  // The library refuses an endless search box, even for a point standing on a polygon.
  EXPECT_FALSE(street->data()->SamplePosition({-16, 0.2f, 0}, INFINITY, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, TheInsideTestOnATilesCornersAnswersAsTheLibrarysOnGatheredCorners) {
  NavMeshSurface* ramp = Surface({0, 1, 0}, 9, 7);
  ramp->transform()->setEulerAngles({0, 30, 0});  // no edge along an axis
  ramp->setEnabled(false);
  ramp->setEnabled(true);
  const NavMeshData::Detour& detour = ramp->data()->detour();
  ASSERT_GT(detour.polygons, 1);
  const dtMeshTile& tile = *detour.tile;
  int inside = 0, outside = 0;
  for (int p = 0; p < tile.header->polyCount; ++p) {
    const dtPoly& poly = tile.polys[p];
    float corners[DT_VERTS_PER_POLYGON * 3];
    for (int i = 0; i < poly.vertCount; ++i) dtVcopy(&corners[i * 3], &tile.verts[poly.verts[i] * 3]);
    std::vector<Vector3> points;
    for (float x = detour.low.x - 1; x <= detour.high.x + 1; x += 0.25f) {
      for (float z = detour.low.z - 1; z <= detour.high.z + 1; z += 0.25f) points.emplace_back(x, 0, z);
    }
    // On the corners and the edges, where the comparisons decide.
    for (int i = 0; i < poly.vertCount; ++i) {
      const Vector3 at(corners[i * 3], 0, corners[i * 3 + 2]);
      const int next = (i + 1) % poly.vertCount;
      const Vector3 to(corners[next * 3], 0, corners[next * 3 + 2]);
      for (float share : {0.0f, 0.25f, 0.5f}) points.push_back(at + (to - at) * share);
    }
    for (const Vector3& point : points) {
      const bool expected = dtPointInPolygon(&point.x, corners, poly.vertCount);
      ASSERT_EQ(DetourInside(point, tile, poly), expected) << p << ": " << point.x << " " << point.z;
      ++(expected ? inside : outside);
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_GT(outside, 100);
}

TEST_F(NavMeshTest, ARayAlongTheMeshIsBlockedAtTheEdgeItCannotCross) {
  Surface({0, 0, 0}, 10, 4);  // x from -5 to 5, z from -2 to 2
  NavMeshHit clear = NavMesh::Raycast({-3, 0, 0}, {3, 0, 1}, NavMesh::AllAreas);
  EXPECT_FALSE(clear.hit);
  EXPECT_EQ(clear.position, Vector3(3, 0, 1));

  NavMeshHit blocked = NavMesh::Raycast({0, 0, 0}, {0, 0, 6}, NavMesh::AllAreas);
  ASSERT_TRUE(blocked.hit);
  EXPECT_NEAR(blocked.position.z, 2, 0.15f);
  EXPECT_NEAR(blocked.distance, 2, 0.15f);
  EXPECT_NEAR(blocked.normal.z, -1, 0.01f);  // the edge faces back along the ray

  NavMeshHit offMesh = NavMesh::Raycast({20, 0, 0}, {0, 0, 0}, NavMesh::AllAreas);
  EXPECT_TRUE(offMesh.hit);
  EXPECT_EQ(offMesh.position, Vector3(20, 0, 0));
}

TEST_F(NavMeshTest, TrianglesWithoutAWalkableFaceOrWithBadIndicesBakeNothing) {
  EXPECT_EQ(NavMeshData::Build({}, {}, {})->polygonCount(), 0);
  EXPECT_EQ(NavMeshData::Build({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 7}, {})->polygonCount(), 0);
  // A wall: its face is vertical.
  EXPECT_EQ(NavMeshData::Build({{0, 0, 0}, {0, 3, 0}, {3, 3, 0}}, {0, 1, 2}, {})->polygonCount(), 0);
  EXPECT_FALSE(NavMeshData::Build({{0, 0, 0}, {0, 3, 0}, {3, 3, 0}}, {0, 1, 2}, {})
                   ->SamplePosition({0, 0, 0}, 5, NavMesh::AllAreas));
}

}  // namespace
}  // namespace engine
