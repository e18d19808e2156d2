#include "engine/nav/nav_mesh.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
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
  const dtMeshHeader& header = *static_cast<const dtNavMesh&>(*detour->mesh).getTile(0)->header;
  detour->low = Vector3(header.bmin[0], header.bmin[1], header.bmin[2]);
  detour->high = Vector3(header.bmax[0], header.bmax[1], header.bmax[2]);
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
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef nearest = 0;
  Vector3 point;
  if (dtStatusFailed(m_detour->query->findNearestPoly(&source.x, extents, &filter, &nearest, &point.x)) ||
      nearest == 0)
    return std::nullopt;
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

// The meshes of the enabled surfaces; a singleton, so that a test's reset forgets them.
std::uint64_t NextMeshesVersion() {
  static std::uint64_t last = 0;
  return ++last;
}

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
