// The library's objects behind a baked NavMeshData, for code that calls Detour itself (the benchmark's
// reference). Everything else goes through nav_mesh.h.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/nav/nav_mesh.h"

namespace engine {

template <class T, void (*Free)(T*)>
struct DetourFreed {
  void operator()(T* pointer) const { Free(pointer); }
};

// The polygons of an area mask: every walkable polygon is area 0, flagged 1.
inline dtQueryFilter DetourFilter(int areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  return filter;
}

// The library's inside test (dtPointInPolygon) to the bit, on a polygon's corners where its tile keeps them
// rather than gathered into a row first.
bool DetourInside(const Vector3& point, const dtMeshTile& tile, const dtPoly& poly);

// True, with the height, when the polygon is ground and every corner of its detail triangles stands at one
// finite height that is not -0, within the range where the library's products cannot overflow: there the
// library's height of a point inside it is that one to the bit, since each triangle adds a zero slope to
// its first corner and the fallback to the nearest detail edge adds a zero rise to its start.
bool DetourFlatHeight(const dtMeshTile& tile, const dtPoly& poly, float& height);

// A polygon's edges as lines in the plane (x, z): a unit normal pointing out and its offset, so that
// normal · (x, z) - offset is how far a point is outside the edge. None for a polygon that is not convex.
struct DetourOutline {
  std::array<std::array<float, 3>, DT_VERTS_PER_POLYGON> lines{};
  int count = 0;
  // Every other polygon of the tile lies beyond one of its edges: a point well inside it is off them all.
  bool alone = false;
};

// The polygons whose box (x, z) meets each cell of a grid over the tile, so that a sample finds the polygon
// it stands in without a search.
struct DetourGrid {
  static constexpr int kCells = 16;  // on each side
  float originX = 0;
  float originZ = 0;
  float cellX = 0;
  float cellZ = 0;
  std::vector<int> first;     // kCells * kCells + 1 offsets into polygons
  std::vector<int> polygons;  // indices into the tile's polygons
};

struct NavMeshData::Detour {
  std::unique_ptr<dtNavMesh, DetourFreed<dtNavMesh, dtFreeNavMesh>> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourFreed<dtNavMeshQuery, dtFreeNavMeshQuery>> query;
  int polygons = 0;
  // The box the mesh's tile fills, so that a search far from it need not ask the library.
  Vector3 low{0, 0, 0};
  Vector3 high{0, 0, 0};
  // Of each polygon of the mesh's one tile, by index, so that a search skips those a point is clearly off.
  const dtMeshTile* tile = nullptr;
  std::vector<DetourOutline> outlines;
  // The one height a point over the polygon has wherever it stands (DetourFlatHeight), or NaN.
  std::vector<float> levels;
  DetourGrid grid;
};

}  // namespace engine
