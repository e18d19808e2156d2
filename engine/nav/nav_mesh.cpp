#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/nav/nav_mesh_detour.h"
#include "engine/singleton.h"
#include "engine/transform.h"

namespace engine {

namespace {

constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxRayPolygons = 256;
constexpr unsigned short kWalkableFlag = 1;  // area 0

template <class T, void (*Free)(T*)>
using Freed = DetourFreed<T, Free>;
using Heightfield = std::unique_ptr<rcHeightfield, Freed<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, Freed<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, Freed<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, Freed<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, Freed<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The filter of the mask last asked for on this thread, made again only when the mask changes: queries ask
// for it every time. Read it before the next call, which may replace it.
const dtQueryFilter& LastFilter(int areaMask) {
  thread_local std::optional<int> mask;
  thread_local dtQueryFilter filter;
  if (!mask || *mask != areaMask) {
    filter = DetourFilter(areaMask);
    mask = areaMask;
  }
  return filter;
}

// The lines of a polygon's edges, or none when it is not convex (a point outside one edge may be inside
// then) or is not ground (a link between meshes has no area).
DetourOutline Outline(const dtMeshTile& tile, const dtPoly& poly) {
  DetourOutline outline;
  const int count = poly.vertCount;
  if (poly.getType() != DT_POLYTYPE_GROUND || count < 3) return outline;
  auto vertex = [&](int j) { return &tile.verts[poly.verts[j] * 3]; };
  double area = 0;  // twice the signed area: which side of an edge is inside
  for (int j = 0, k = count - 1; j < count; k = j++)
    area += double(vertex(k)[0]) * vertex(j)[2] - double(vertex(j)[0]) * vertex(k)[2];
  if (area == 0) return outline;
  for (int j = 0, k = count - 1; j < count; k = j++) {
    const double edgeX = double(vertex(j)[0]) - vertex(k)[0];
    const double edgeZ = double(vertex(j)[2]) - vertex(k)[2];
    const double length = std::sqrt(edgeX * edgeX + edgeZ * edgeZ);
    if (length == 0) continue;
    const double sign = area > 0 ? 1 : -1;
    const double normalX = sign * edgeZ / length;
    const double normalZ = -sign * edgeX / length;
    const double offset = normalX * vertex(k)[0] + normalZ * vertex(k)[2];
    for (int m = 0; m < count; ++m) {
      if (normalX * vertex(m)[0] + normalZ * vertex(m)[2] - offset > 1e-4) return DetourOutline{};
    }
    outline.lines[outline.count++] = {float(normalX), float(normalZ), float(offset)};
  }
  return outline;
}

// Whether the polygon's vertices all lie beyond (or on) one of the outline's edges.
bool Beyond(const DetourOutline& outline, const dtMeshTile& tile, const dtPoly& poly) {
  for (int j = 0; j < outline.count; ++j) {
    const auto& line = outline.lines[j];
    bool all = true;
    for (int m = 0; m < poly.vertCount && all; ++m) {
      const float* vertex = &tile.verts[poly.verts[m] * 3];
      all = line[0] * vertex[0] + line[1] * vertex[2] - line[2] >= -1e-4f;
    }
    if (all) return true;
  }
  return false;
}

// The cells of a grid over the tile that a polygon's box (x, z) meets, clamped to the grid.
struct DetourCells {
  int lowX = 0, highX = -1, lowZ = 0, highZ = -1;
};

DetourCells CellsOf(const dtMeshTile& tile, const dtPoly& poly, const DetourGrid& grid) {
  float minX = FLT_MAX, maxX = -FLT_MAX, minZ = FLT_MAX, maxZ = -FLT_MAX;
  for (int j = 0; j < poly.vertCount; ++j) {
    const float* vertex = &tile.verts[poly.verts[j] * 3];
    minX = std::min(minX, vertex[0]);
    maxX = std::max(maxX, vertex[0]);
    minZ = std::min(minZ, vertex[2]);
    maxZ = std::max(maxZ, vertex[2]);
  }
  const auto cell = [](float at, float origin, float size) {
    return std::clamp(static_cast<int>(std::floor((at - origin) / size)), 0, DetourGrid::kCells - 1);
  };
  return {cell(minX, grid.originX, grid.cellX), cell(maxX, grid.originX, grid.cellX),
          cell(minZ, grid.originZ, grid.cellZ), cell(maxZ, grid.originZ, grid.cellZ)};
}

DetourGrid Grid(const dtMeshTile& tile) {
  DetourGrid grid;
  constexpr int kCells = DetourGrid::kCells;
  const float* low = tile.header->bmin;
  const float* high = tile.header->bmax;
  grid.originX = low[0];
  grid.originZ = low[2];
  grid.cellX = (high[0] - low[0]) / kCells;
  grid.cellZ = (high[2] - low[2]) / kCells;
  if (!(grid.cellX > 0) || !(grid.cellZ > 0)) return DetourGrid{};
  std::vector<std::vector<int>> cells(kCells * kCells);
  for (int i = 0; i < tile.header->polyCount; ++i) {
    const dtPoly& poly = tile.polys[i];
    if (poly.vertCount == 0) continue;
    const DetourCells meets = CellsOf(tile, poly, grid);
    for (int z = meets.lowZ; z <= meets.highZ; ++z) {
      for (int x = meets.lowX; x <= meets.highX; ++x) cells[z * kCells + x].push_back(i);
    }
  }
  grid.first.push_back(0);
  for (const std::vector<int>& cell : cells) {
    grid.polygons.insert(grid.polygons.end(), cell.begin(), cell.end());
    grid.first.push_back(static_cast<int>(grid.polygons.size()));
  }
  return grid;
}

// Only polygons that share a cell of the grid can overlap: one whose box meets no cell of another's lies
// apart from it, and a point well inside that other is clearly off it. So the test is asked of those alone,
// which keeps a large mesh's build from asking every pair.
void MarkAlone(const dtMeshTile& tile, const DetourGrid& grid, std::vector<DetourOutline>& outlines) {
  if (grid.first.empty()) return;  // no grid, no short cut to serve
  const int count = tile.header->polyCount;
  std::vector<int> seenBy(count, -1);  // the polygon whose candidates last took it
  for (int i = 0; i < count; ++i) {
    if (outlines[i].count == 0) continue;
    bool alone = true;
    const DetourCells cells = CellsOf(tile, tile.polys[i], grid);
    for (int z = cells.lowZ; z <= cells.highZ && alone; ++z) {
      for (int x = cells.lowX; x <= cells.highX && alone; ++x) {
        const int cell = z * DetourGrid::kCells + x;
        for (int at = grid.first[cell]; at < grid.first[cell + 1] && alone; ++at) {
          const int other = grid.polygons[at];
          if (other == i || seenBy[other] == i) continue;
          seenBy[other] = i;
          alone = Beyond(outlines[i], tile, tile.polys[other]);
        }
      }
    }
    outlines[i].alone = alone;
  }
}

// Far beyond the rounding of a closest point on an edge, the nearest that a point clearly off can be.
constexpr float kClearly = 1e-3f;

// Whether the point (x, z) is more than `margin` outside one of the outline's edge lines.
bool OutsideBy(const DetourOutline& outline, const float* point, float margin) {
  for (int j = 0; j < outline.count; ++j) {
    const auto& line = outline.lines[j];
    if (line[0] * point[0] + line[1] * point[2] - line[2] > margin) return true;
  }
  return false;
}

// Whether the point (x, z) is more than `margin` inside every one of the outline's edge lines.
bool InsideBy(const DetourOutline& outline, const float* point, float margin) {
  for (int j = 0; j < outline.count; ++j) {
    const auto& line = outline.lines[j];
    if (!(line[0] * point[0] + line[1] * point[2] - line[2] < -margin)) return false;
  }
  return outline.count > 0;
}

// The library's nearest-polygon search: a point over a polygon within the climb is 0 away, else the squared
// distance counts, and of equals the first visited wins. Working out a polygon's closest point is most of the
// search's work, so it is put off where it cannot change the answer: once a polygon is 0 away none later can
// replace it, and one that the centre is clearly off is more than 0 away, so it is asked only when no polygon
// of its batch turns out to be 0 away.
class NearestPolygon final : public dtPolyQuery {
 public:
  NearestPolygon(const NavMeshData::Detour& detour, const float* center)
      : m_detour(detour),
        m_center(center),
        m_rounding(kClearly + 1e-5f * std::max({std::abs(center[0]), std::abs(center[2]),
                                                std::abs(detour.low.x), std::abs(detour.low.z),
                                                std::abs(detour.high.x), std::abs(detour.high.z)})) {}

  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int first = 0; first < count && m_distanceSqr > 0; first += kBatch)
      Batch(tile, polys + first, refs + first, std::min(count - first, kBatch));
  }

  dtPolyRef ref() const { return m_ref; }
  const float* point() const { return m_point; }

 private:
  static constexpr int kBatch = 32;

  void Batch(const dtMeshTile* tile, dtPoly** polys, const dtPolyRef* refs, int count) {
    float closest[kBatch][3];
    float distanceSqr[kBatch];
    bool asked[kBatch] = {};
    for (int i = 0; i < count; ++i) {
      if (Off(tile, polys[i])) continue;
      distanceSqr[i] = Ask(tile, refs[i], closest[i]);
      asked[i] = true;
      // None before it is 0 away (those put off are more), and none after can be nearer.
      if (distanceSqr[i] == 0) return Take(refs[i], closest[i], 0);
    }
    // None is 0 away. A polygon farther than one already asked cannot be the answer, and how far the centre
    // lies outside its edges tells so without asking: so the one least far by its edges is asked first.
    float known = m_distanceSqr;
    float least[kBatch];
    int likely = -1;
    for (int i = 0; i < count; ++i) {
      if (asked[i]) {
        known = std::min(known, distanceSqr[i]);
        continue;
      }
      least[i] = LeastSqr(tile, polys[i]);
      if (likely < 0 || least[i] < least[likely]) likely = i;
    }
    if (likely >= 0) {
      distanceSqr[likely] = Ask(tile, refs[likely], closest[likely]);
      asked[likely] = true;
      known = std::min(known, distanceSqr[likely]);
    }
    for (int i = 0; i < count; ++i) {
      if (!asked[i]) {
        if (least[i] > known) continue;
        distanceSqr[i] = Ask(tile, refs[i], closest[i]);
        known = std::min(known, distanceSqr[i]);
      }
      if (distanceSqr[i] < m_distanceSqr) Take(refs[i], closest[i], distanceSqr[i]);
    }
  }

  // Less than the library's squared distance to the polygon: the centre's distance outside the farthest of
  // its edge lines, less the rounding of both. 0 where nothing is known.
  float LeastSqr(const dtMeshTile* tile, const dtPoly* poly) const {
    if (tile != m_detour.tile || !(m_rounding < FLT_MAX)) return 0;
    const DetourOutline& outline = m_detour.outlines[poly - tile->polys];
    float outside = 0;
    for (int j = 0; j < outline.count; ++j) {
      const auto& line = outline.lines[j];
      outside = std::max(outside, line[0] * m_center[0] + line[1] * m_center[2] - line[2]);
    }
    outside -= m_rounding;
    return outside > 0 ? outside * outside : 0;
  }

  // The centre (x, z) is clearly outside one of the polygon's edges, so, the polygon being convex, clearly
  // off it: not over it, and away from its closest point.
  bool Off(const dtMeshTile* tile, const dtPoly* poly) const {
    return tile == m_detour.tile && OutsideBy(m_detour.outlines[poly - tile->polys], m_center, kClearly);
  }

  float Ask(const dtMeshTile* tile, dtPolyRef ref, float* closest) const {
    bool overPolygon = false;
    m_detour.query->closestPointOnPoly(ref, m_center, closest, &overPolygon);
    float diff[3];
    dtVsub(diff, m_center, closest);
    if (!overPolygon) return dtVlenSqr(diff);
    const float above = dtAbs(diff[1]) - tile->header->walkableClimb;
    return above > 0 ? above * above : 0;
  }

  void Take(dtPolyRef ref, const float* closest, float distanceSqr) {
    dtVcopy(m_point, closest);
    m_distanceSqr = distanceSqr;
    m_ref = ref;
  }

  const NavMeshData::Detour& m_detour;
  const float* m_center;
  const float m_rounding;  // of a distance worked out near the centre and the tile; not finite: unknown
  float m_distanceSqr = FLT_MAX;
  dtPolyRef m_ref = 0;
  float m_point[3] = {0, 0, 0};
};

// The library's height of a point over a ground polygon: that of the first detail triangle under it, asked
// in the library's order with its own test. False when none is (a point on a triangle's edge, where the
// library falls back to the nearest detail edge, which the caller leaves to it).
bool DetailHeight(const dtMeshTile& tile, const dtPoly& poly, Vector3 point, float& height) {
  const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
  for (unsigned int j = 0; j < detail.triCount; ++j) {
    const unsigned char* corners = &tile.detailTris[(detail.triBase + j) * 4];
    const float* vertex[3];
    for (int k = 0; k < 3; ++k) {
      vertex[k] = corners[k] < poly.vertCount
                      ? &tile.verts[poly.verts[corners[k]] * 3]
                      : &tile.detailVerts[(detail.vertBase + corners[k] - poly.vertCount) * 3];
    }
    if (dtClosestHeightPointTriangle(&point.x, vertex[0], vertex[1], vertex[2], height)) return true;
  }
  return false;
}

// Whether the tile lies within 256 of the origin (x, z), where the rounding of the library's inside test (a
// few parts in ten million of the coordinates) is far below kClearly.
bool NearOrigin(const NavMeshData::Detour& detour) {
  constexpr float kNear = 256;
  return std::max({std::abs(detour.low.x), std::abs(detour.low.z), std::abs(detour.high.x),
                   std::abs(detour.high.z)}) < kNear;
}

// The search's answer without the search, for a point well inside a polygon that no other overlaps, over it
// within the climb and within the search box's height: that polygon is 0 away and every other is more (and
// the search visits it, the box reaching its height). Otherwise false, and the search must run.
bool StandingIn(const NavMeshData::Detour& detour, Vector3 source, float maxDistance,
                const dtQueryFilter& filter, Vector3& point) {
  const DetourGrid& grid = detour.grid;
  // The search refuses an endless box, so the answer must come from it.
  if (grid.first.empty() || !(maxDistance <= FLT_MAX)) return false;
  const float cellX = std::floor((source.x - grid.originX) / grid.cellX);
  const float cellZ = std::floor((source.z - grid.originZ) / grid.cellZ);
  if (!(cellX >= 0 && cellX < DetourGrid::kCells && cellZ >= 0 && cellZ < DetourGrid::kCells)) return false;
  const int cell = static_cast<int>(cellZ) * DetourGrid::kCells + static_cast<int>(cellX);
  const dtMeshTile& tile = *detour.tile;
  for (int at = grid.first[cell]; at < grid.first[cell + 1]; ++at) {
    const int index = grid.polygons[at];
    const DetourOutline& outline = detour.outlines[index];
    if (!outline.alone || !InsideBy(outline, &source.x, kClearly)) continue;
    // Well inside it, so clearly off every other polygon: this one or the search decides.
    const dtPoly& poly = tile.polys[index];
    // The filter's own test (the library keeps it out of line).
    const unsigned short flags = poly.flags;
    if (!(flags & filter.getIncludeFlags()) || (flags & filter.getExcludeFlags())) return false;
    // The library's closest point for a point over the polygon is the point at the polygon's height there;
    // one not over it is not standing in it. Near the origin the library's inside test cannot err by the
    // margin a point well inside keeps from every edge, so it is asked only farther out.
    if (!NearOrigin(detour) && !DetourInside(source, tile, poly)) return false;
    if (const float level = detour.levels[index]; !std::isnan(level)) {
      point = Vector3(source.x, level, source.z);
    } else if (!DetailHeight(tile, poly, source, point.y)) {
      const dtPolyRef ref = detour.mesh->getPolyRefBase(&tile) | static_cast<dtPolyRef>(index);
      bool overPolygon = false;
      if (dtStatusFailed(detour.query->closestPointOnPoly(ref, &source.x, &point.x, &overPolygon)) ||
          !overPolygon)
        return false;
    } else {
      point.x = source.x;
      point.z = source.z;
    }
    const float above = std::abs(source.y - point.y);
    return above <= tile.header->walkableClimb && above < maxDistance - kClearly;
  }
  return false;
}

}  // namespace

NavMeshData::NavMeshData(std::unique_ptr<Detour> detour) : m_detour(std::move(detour)) {}
NavMeshData::~NavMeshData() = default;

std::shared_ptr<NavMeshData> NavMeshData::Build(const std::vector<Vector3>& vertices,
                                                const std::vector<int>& triangles,
                                                const NavMeshBuildSettings& settings) {
  const int vertexCount = static_cast<int>(vertices.size());
  const int triangleCount = static_cast<int>(triangles.size() / 3);
  auto empty = [] { return std::shared_ptr<NavMeshData>(new NavMeshData(std::make_unique<Detour>())); };
  if (vertexCount == 0 || triangleCount == 0) return empty();
  for (int index : triangles) {
    if (index < 0 || index >= vertexCount) return empty();
  }
  const float* points = &vertices.front().x;

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.agentSlope;
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(12 / config.cs);
  config.maxSimplificationError = 1.3f;
  config.minRegionArea = 0;  // keep small islands: a scene's authored surfaces are all meant
  config.mergeRegionArea = 400;
  config.maxVertsPerPoly = 6;
  config.detailSampleDist = 6 * config.cs;
  config.detailSampleMaxError = config.ch;
  rcCalcBounds(points, vertexCount, config.bmin, config.bmax);
  config.bmax[1] += settings.agentHeight;  // room above a flat surface
  // A cell of margin on x and z: triangles that span no width on an axis would give a grid without cells.
  config.bmin[0] -= config.cs;
  config.bmin[2] -= config.cs;
  config.bmax[0] += config.cs;
  config.bmax[2] += config.cs;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  rcContext context(false);
  Heightfield solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax, config.cs,
                           config.ch))
    return empty();
  std::vector<unsigned char> areas(triangleCount, 0);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, points, vertexCount, triangles.data(),
                          triangleCount, areas.data());
  if (!rcRasterizeTriangles(&context, points, vertexCount, triangles.data(), areas.data(), triangleCount,
                            *solid, config.walkableClimb))
    return empty();
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfield compact(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact))
    return empty();
  if (config.walkableRadius > 0 && !rcErodeWalkableArea(&context, config.walkableRadius, *compact))
    return empty();
  if (!rcBuildDistanceField(&context, *compact)) return empty();
  if (!rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) return empty();
  ContourSet contours(rcAllocContourSet());
  if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours))
    return empty();
  PolyMesh polygons(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons) || polygons->npolys == 0)
    return empty();
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                             config.detailSampleMaxError, *detail))
    return empty();
  for (int i = 0; i < polygons->npolys; ++i) {
    polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    polygons->areas[i] = 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.agentClimb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* bytes = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &bytes, &size)) return empty();

  auto detour = std::make_unique<Detour>();
  detour->mesh.reset(dtAllocNavMesh());
  if (dtStatusFailed(detour->mesh->init(bytes, size, DT_TILE_FREE_DATA))) {
    dtFree(bytes);
    return empty();
  }
  detour->query.reset(dtAllocNavMeshQuery());
  if (dtStatusFailed(detour->query->init(detour->mesh.get(), kMaxQueryNodes))) return empty();
  detour->polygons = polygons->npolys;
  const dtMeshTile& tile = *static_cast<const dtNavMesh&>(*detour->mesh).getTile(0);
  detour->tile = &tile;
  detour->outlines.reserve(tile.header->polyCount);
  for (int i = 0; i < tile.header->polyCount; ++i) detour->outlines.push_back(Outline(tile, tile.polys[i]));
  detour->grid = Grid(tile);
  MarkAlone(tile, detour->grid, detour->outlines);
  const dtMeshHeader& header = *tile.header;
  detour->low = Vector3(header.bmin[0], header.bmin[1], header.bmin[2]);
  detour->high = Vector3(header.bmax[0], header.bmax[1], header.bmax[2]);
  detour->levels.reserve(tile.header->polyCount);
  for (int i = 0; i < tile.header->polyCount; ++i) {
    float level = 0;
    detour->levels.push_back(
        DetourFlatHeight(tile, tile.polys[i], level) ? level : std::numeric_limits<float>::quiet_NaN());
  }
  return std::shared_ptr<NavMeshData>(new NavMeshData(std::move(detour)));
}

int NavMeshData::polygonCount() const { return m_detour->polygons; }

std::optional<NavMeshHit> NavMeshData::SamplePosition(Vector3 source, float maxDistance, int areaMask) const {
  if (!m_detour->query || !(maxDistance >= 0)) return std::nullopt;
  // The library's search box misses the mesh's box by more than its rounding: it would find nothing.
  constexpr float kMargin = 0.5f;
  const Vector3 reach(maxDistance + kMargin);
  if (glm::any(glm::lessThan(source + reach, m_detour->low)) ||
      glm::any(glm::greaterThan(source - reach, m_detour->high)))
    return std::nullopt;
  const dtQueryFilter& filter = LastFilter(areaMask);
  Vector3 point;
  if (!StandingIn(*m_detour, source, maxDistance, filter, point)) {
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    NearestPolygon nearest(*m_detour, &source.x);
    if (dtStatusFailed(m_detour->query->queryPolygons(&source.x, extents, &filter, &nearest)) ||
        nearest.ref() == 0)
      return std::nullopt;
    point = Vector3(nearest.point()[0], nearest.point()[1], nearest.point()[2]);
  }
  // The search is a box; a sample is within a sphere.
  const float distance = glm::length(point - source);
  if (distance > maxDistance) return std::nullopt;
  return NavMeshHit{point, {0, 1, 0}, distance, true};
}

NavMeshHit NavMeshData::Raycast(Vector3 source, Vector3 target, int areaMask) const {
  NavMeshHit blockedAtStart{source, {0, 0, 0}, 0, true};
  if (!m_detour->query) return blockedAtStart;
  const dtQueryFilter& filter = LastFilter(areaMask);
  const float extents[3] = {0.5f, 1.0f, 0.5f};
  dtPolyRef start = 0;
  Vector3 onMesh;
  if (dtStatusFailed(m_detour->query->findNearestPoly(&source.x, extents, &filter, &start, &onMesh.x)) ||
      start == 0)
    return blockedAtStart;
  float t = 0;
  Vector3 normal{0, 0, 0};
  dtPolyRef path[kMaxRayPolygons];
  int pathCount = 0;
  if (dtStatusFailed(m_detour->query->raycast(start, &onMesh.x, &target.x, &filter, &t, &normal.x, path,
                                              &pathCount, kMaxRayPolygons)))
    return blockedAtStart;
  if (t == FLT_MAX) return NavMeshHit{target, {0, 0, 0}, glm::length(target - onMesh), false};
  Vector3 point = onMesh + (target - onMesh) * t;
  // The ray runs in the plane; the height of the blocking point is the mesh's under it.
  const float heightExtents[3] = {0.1f, 2.0f, 0.1f};
  dtPolyRef under = 0;
  Vector3 snapped;
  if (dtStatusSucceed(
          m_detour->query->findNearestPoly(&point.x, heightExtents, &filter, &under, &snapped.x)) &&
      under != 0)
    point.y = snapped.y;
  return NavMeshHit{point, normal, glm::length(point - onMesh), true};
}

namespace {

// Numbers the enabled meshes' changes over the process, so that no two lists share one.
std::uint64_t NextMeshesVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

// The meshes of the enabled surfaces; a singleton, so that a test's reset forgets them.
struct EnabledMeshes {
  std::vector<std::shared_ptr<NavMeshData>> meshes;
  std::uint64_t version = NextMeshesVersion();  // a reset one starts at a number of its own
};

EnabledMeshes& Enabled() { return Singleton<EnabledMeshes>::Instance(); }
std::vector<std::shared_ptr<NavMeshData>>& EnabledList() { return Enabled().meshes; }

}  // namespace

void NavMesh::Add(const std::shared_ptr<NavMeshData>& data) {
  if (!data) return;
  EnabledList().push_back(data);
  Enabled().version = NextMeshesVersion();
}

void NavMesh::Remove(const std::shared_ptr<NavMeshData>& data) {
  auto& meshes = EnabledList();
  meshes.erase(std::remove(meshes.begin(), meshes.end(), data), meshes.end());
  Enabled().version = NextMeshesVersion();
}

std::uint64_t NavMesh::MeshesVersion() { return Enabled().version; }

std::size_t NavMesh::count() { return EnabledList().size(); }

const std::vector<std::shared_ptr<NavMeshData>>& NavMesh::Meshes() { return EnabledList(); }

std::optional<NavMeshHit> NavMesh::SamplePosition(Vector3 source, float maxDistance, int areaMask) {
  std::optional<NavMeshHit> nearest;
  for (const auto& mesh : EnabledList()) {
    auto hit = mesh->SamplePosition(source, maxDistance, areaMask);
    if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
  }
  return nearest;
}

NavMeshHit NavMesh::Raycast(Vector3 source, Vector3 target, int areaMask) {
  // The mesh under the start walks the ray; off every mesh the ray is blocked where it starts.
  std::optional<NavMeshHit> best;
  float bestStart = FLT_MAX;
  for (const auto& mesh : EnabledList()) {
    auto under = mesh->SamplePosition(source, 1.0f, areaMask);
    if (!under || under->distance >= bestStart) continue;
    bestStart = under->distance;
    best = mesh->Raycast(source, target, areaMask);
  }
  return best.value_or(NavMeshHit{source, {0, 0, 0}, 0, true});
}

void NavMeshSurface::SetRectangle(float sizeX, float sizeZ) {
  const float x = sizeX / 2;
  const float z = sizeZ / 2;
  vertices = {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}};
  // Wound so that the face points up.
  triangles = {0, 1, 2, 0, 2, 3};
}

void NavMeshSurface::OnEnable() {
  std::vector<Vector3> world;
  world.reserve(vertices.size());
  for (const Vector3& vertex : vertices) world.push_back(transform()->TransformPoint(vertex));
  m_data = NavMeshData::Build(world, triangles, settings);
  NavMesh::Add(m_data);
}

void NavMeshSurface::OnDisable() {
  NavMesh::Remove(m_data);
  m_data.reset();
}

}  // namespace engine
