#include "engine/nav/nav_mesh_agent.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/nav/nav_mesh_detour.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {

namespace {

constexpr int kMaxPathPolygons = 256;
constexpr int kMaxSlidePolygons = 16;
// The share of an overlap one step resolves, by avoidance quality.
constexpr std::array<float, 5> kAvoidShare = {0, 0.25f, 0.5f, 0.75f, 1};

struct AgentState {
  // In creation order. Plain pointers, so that a step reads no liveness blocks: an agent leaves the list
  // when it is destroyed, and at the latest when it is freed.
  std::vector<NavMeshAgent*> agents;
  std::vector<NavMeshAgent*> stepping;  // the agents of the running step; a leaving one becomes null
  std::vector<WeakRef<NavMeshObstacle>> obstacles;
  std::uint64_t attachedLoop = 0;
};

AgentState& State() { return Singleton<AgentState>::Instance(); }

void AttachToCurrentLoop() {
  Loop* loop = Loop::Current();
  if (!loop || State().attachedLoop == loop->serial()) return;
  State().attachedLoop = loop->serial();
  loop->AddFrameService([] { NavMeshAgent::StepAll(Time::deltaTime()); });
}

template <class T>
void Forget(std::vector<WeakRef<T>>& list, const T* item) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [item](const WeakRef<T>& ref) { return !ref || ref.Get() == item; }),
             list.end());
}

Vector3 Flat(Vector3 vector) { return {vector.x, 0, vector.z}; }

// Equal to the bit (one zero is not the other): a remembered result stands only for the very same input.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// QuaternionEuler({0, yaw, 0}) to the bit, without the sine and cosine of the two zero angles: each of
// those turns is exactly the identity it is multiplied by here.
Quaternion YawRotation(float yaw) {
  const Quaternion none(1, 0, 0, 0);
  return glm::angleAxis(glm::radians(yaw), Vector3(0, 1, 0)) * none * none;
}

// The library's filter of an area mask, made again only when the mask changes: every agent of the usual
// mask shares one.
const dtQueryFilter& FilterFor(int areaMask) {
  static int mask = NavMesh::AllAreas;
  static dtQueryFilter filter = DetourFilter(NavMesh::AllAreas);
  if (areaMask != mask) {
    filter = DetourFilter(areaMask);
    mask = areaMask;
  }
  return filter;
}

// Beyond, the library's products in a height may overflow, so it is asked itself.
constexpr float kFar = 1e15f;

// What a walker knows of the polygon it last stood on: whether the library's height on it is one height,
// and if so where the mesh keeps it. A baked mesh never changes, so while the walker stays on the polygon
// none of this needs looking up again. Its corners are read in the mesh rather than copied here: the slide
// has just read them there, while a copy would cost the walk a cache line.
struct FlatPolygon {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  dtPolyRef polygon = 0;
  float height = 0;
  bool flat = false;
};

}  // namespace

bool DetourFlatHeight(const dtMeshTile& tile, const dtPoly& poly, float& height) {
  if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3) return false;
  const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
  if (detail.triCount == 0) return false;
  const float level = tile.verts[poly.verts[0] * 3 + 1];
  if (!std::isfinite(level) || (level == 0 && std::signbit(level))) return false;
  for (int i = 0; i < poly.vertCount; ++i) {
    if (!SameBits(tile.verts[poly.verts[i] * 3 + 1], level)) return false;
  }
  for (unsigned int j = 0; j < detail.triCount; ++j) {
    const unsigned char* corners = &tile.detailTris[(detail.triBase + j) * 4];
    for (int k = 0; k < 3; ++k) {
      const float* vertex = corners[k] < poly.vertCount
                                ? &tile.verts[poly.verts[corners[k]] * 3]
                                : &tile.detailVerts[(detail.vertBase + corners[k] - poly.vertCount) * 3];
      if (!SameBits(vertex[1], level) || !(std::fabs(vertex[0]) < kFar && std::fabs(vertex[2]) < kFar))
        return false;
    }
  }
  height = level;
  return true;
}

namespace {

// The library's getPolyHeight to the bit: true with the height where it succeeds. On a flat polygon only
// its inside test is left to ask, so a walker crossing one pays for the triangles once.
bool PolygonHeight(const dtNavMeshQuery& query, dtPolyRef polygon, const Vector3& point, FlatPolygon& known,
                   float& height) {
  if (std::fabs(point.x) < kFar && std::fabs(point.z) < kFar) {
    if (known.polygon != polygon) {
      // A ref the library rejects is left to it, and forgets nothing.
      const dtMeshTile* tile = nullptr;
      const dtPoly* poly = nullptr;
      if (dtStatusFailed(query.getAttachedNavMesh()->getTileAndPolyByRef(polygon, &tile, &poly)))
        return dtStatusSucceed(query.getPolyHeight(polygon, &point.x, &height));
      known.polygon = polygon;
      known.flat = DetourFlatHeight(*tile, *poly, known.height);
      known.tile = tile;
      known.poly = poly;
    }
    if (known.flat) {
      if (!DetourInside(point, *known.tile, *known.poly)) return false;
      height = known.height;
      return true;
    }
  }
  return dtStatusSucceed(query.getPolyHeight(polygon, &point.x, &height));
}

}  // namespace

bool DetourInside(const Vector3& point, const dtMeshTile& tile, const dtPoly& poly) {
  bool inside = false;
  if (poly.vertCount == 0) return inside;
  // Each corner is the next one's "before", its index and side read once.
  const float* before = &tile.verts[poly.verts[poly.vertCount - 1] * 3];
  bool beforeAbove = before[2] > point.z;
  for (int i = 0; i < poly.vertCount; ++i) {
    const float* at = &tile.verts[poly.verts[i] * 3];
    const bool above = at[2] > point.z;
    if (above != beforeAbove &&
        point.x < (before[0] - at[0]) * (point.z - at[2]) / (before[2] - at[2]) + at[0])
      inside = !inside;
    before = at;
    beforeAbove = above;
  }
  return inside;
}

struct NavMeshAgent::Binding {
  // The object's world version and the meshes' version when the binding was last found to hold; while
  // neither changes it still does. 0 for none (both count from 1). First, and the point after them, so
  // that they share the walk's first line with the distance left, which is all the arrival check reads.
  std::uint64_t poseVersion = 0;
  std::uint64_t meshesVersion = 0;
  Vector3 point{0, 0, 0};  // the bound point on the mesh
  dtPolyRef polygon = 0;
  const NavMeshData* meshData = nullptr;  // the same mesh, read without locking it
  FlatPolygon flat;                       // of this mesh
  Vector3 seen{0, 0, 0};                  // where the object stood when it was bound
  bool bound = false;
  std::weak_ptr<NavMeshData> mesh;

  void Unbind() {
    mesh.reset();
    meshData = nullptr;
    polygon = 0;
    point = seen = Vector3(0, 0, 0);
    bound = false;
    flat = FlatPolygon();
    poseVersion = meshesVersion = 0;
  }
  // After the object was placed at seen: the binding holds as long as neither version moves on. Not for a
  // place that is unequal to itself, which the full check never finds where it was.
  void Holds(const Transform& placement) {
    if (seen == seen) poseVersion = placement.worldVersion();
  }
  // The bound mesh while it lives and is enabled, else null. A mesh that has not expired cannot share its
  // address with another, so the address finds it among the enabled ones.
  const NavMeshData* EnabledMesh() const {
    if (mesh.expired()) return nullptr;
    const auto& meshes = NavMesh::Meshes();
    const auto found = std::find_if(meshes.begin(), meshes.end(),
                                    [this](const auto& enabled) { return enabled.get() == meshData; });
    return found == meshes.end() ? nullptr : found->get();
  }
};

// On whole cache lines, the fields in the order a frame reads them: the arrival check reads the first line
// only, the step the rest.
struct alignas(64) NavMeshAgent::Walk {
  Remaining remaining;
  std::size_t nextCorner = 0;
  Binding binding;
  float currentSpeed = 0;
  Vector3 velocity{0, 0, 0};
  // The world rotation read back after the last rotation the walker wrote: while it stands in it (or in
  // none), a rotation about the vertical, it turns by its heading as a vector, a half-angle rotation
  // composed onto the one it stands in, without measuring an angle.
  Quaternion placed{1, 0, 0, 0};
  std::uint32_t slot = 0;  // in the pool

  // Slots in chunks that never move, so that a walk stays where it is while the pool grows. The pool is
  // kept across resets: an agent gives its slot back when it is freed, whenever that is.
  struct Pool {
    using KeptByResetAll = void;
    static constexpr std::uint32_t kChunk = 256;
    std::vector<std::unique_ptr<Walk[]>> chunks;
    std::vector<std::uint32_t> unused;  // given back, the latest last
    std::uint32_t size = 0;

    Walk& operator[](std::uint32_t slot) const { return chunks[slot / kChunk][slot % kChunk]; }
  };
  static Pool& ThePool() { return Singleton<Pool>::Instance(); }
  static Walk* Take() {
    // A step reads every line of its walk, and a large crowd's walks do not stay in the caches.
    static_assert(sizeof(Walk) == 3 * 64);
    Pool& pool = ThePool();
    std::uint32_t slot;
    if (!pool.unused.empty()) {
      slot = pool.unused.back();
      pool.unused.pop_back();
    } else {
      if (pool.size % Pool::kChunk == 0) pool.chunks.push_back(std::make_unique<Walk[]>(Pool::kChunk));
      slot = pool.size++;
    }
    Walk& walk = pool[slot];
    walk.slot = slot;
    return &walk;
  }
  static void Give(Walk* walk) {
    const std::uint32_t slot = walk->slot;
    *walk = Walk();
    walk->slot = slot;
    ThePool().unused.push_back(slot);
  }
};

// The footprints in cells of the ground, sorted where the agents stood when the step began: an agent
// that moved less than the slack since is still found among the nine cells around a point. The cells are
// a dense grid over the crowd's extent, column by column, so that the three cells of a column around a
// point are one run of footprints; a crowd spread too thinly for a grid falls back to a hash of the cells.
// Either way a query costs the same whatever the crowd's size, and meets the footprints in one order:
// column by column, each column's rows upwards, each cell's footprints in footprint order.
struct NavMeshAgent::Crowd {
  struct Footprint {
    Vector3 position;
    float radius;
    float height;
  };
  struct Entry {
    std::uint64_t cell;
    std::size_t footprint;
  };
  std::vector<Footprint> footprints;
  float cellSize = 1;
  bool dense = false;
  // The grid: cells (column - lowColumn) * rows + (row - lowRow), each one's footprints in order.
  std::int64_t lowColumn = 0, highColumn = -1, lowRow = 0, highRow = -1, rows = 0;
  std::vector<std::uint32_t> cellStarts;  // a cell's first footprint in sorted; one more at the end
  std::vector<std::uint32_t> sorted;
  std::vector<std::int64_t> columnOf, rowOf;  // by footprint
  // The hash: entries by bucket, each bucket in footprint order.
  std::vector<Entry> entries;
  std::vector<std::size_t> bucketStarts;  // a bucket's first entry; one more at the end
  int bucketBits = 0;

  static std::uint64_t Key(std::int64_t column, std::int64_t row) {
    constexpr std::int64_t kMiddle = std::int64_t{1} << 31;
    return (static_cast<std::uint64_t>(column + kMiddle) << 32) | static_cast<std::uint32_t>(row + kMiddle);
  }
  std::int64_t Cell(float coordinate) const {
    return static_cast<std::int64_t>(std::floor(coordinate / cellSize));
  }
  std::size_t Bucket(std::uint64_t cell) const {
    return static_cast<std::size_t>((cell * 0x9E3779B97F4A7C15ull) >> (64 - bucketBits));
  }
  void Sort() {
    float widest = 0;
    for (const Footprint& footprint : footprints) widest = std::max(widest, footprint.radius);
    cellSize = 2 * widest + kCrowdSlack;
    const std::size_t count = footprints.size();
    columnOf.resize(count);
    rowOf.resize(count);
    lowColumn = lowRow = INT64_MAX;
    highColumn = highRow = INT64_MIN;
    for (std::size_t i = 0; i < count; ++i) {
      columnOf[i] = Cell(footprints[i].position.x);
      rowOf[i] = Cell(footprints[i].position.z);
      lowColumn = std::min(lowColumn, columnOf[i]);
      highColumn = std::max(highColumn, columnOf[i]);
      lowRow = std::min(lowRow, rowOf[i]);
      highRow = std::max(highRow, rowOf[i]);
    }
    // A grid of at most a few cells a footprint: beyond that the hash is smaller.
    const std::uint64_t most = 8 * static_cast<std::uint64_t>(count) + 256;
    const auto span = [](std::int64_t low, std::int64_t high) {
      return static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1;
    };
    dense = count == 0 || (span(lowColumn, highColumn) <= most && span(lowRow, highRow) <= most &&
                           span(lowColumn, highColumn) * span(lowRow, highRow) <= most);
    if (dense) {
      SortDense();
    } else {
      SortHashed();
    }
  }
  // A counting sort of the footprints into slots that keeps footprint order within each: starts[s] is the
  // first place of slot s (one more at the end), and place(at, footprint) puts a footprint there.
  template <class Start, class SlotOf, class Place>
  void SortInto(std::vector<Start>& starts, std::size_t slots, SlotOf slotOf, Place place) const {
    starts.assign(slots + 1, 0);
    for (std::size_t i = 0; i < footprints.size(); ++i) ++starts[slotOf(i)];
    for (std::size_t s = 1; s <= slots; ++s) starts[s] += starts[s - 1];  // each slot's end
    // Placed from the last footprint back, each slot's end moving down to its start.
    for (std::size_t i = footprints.size(); i-- > 0;) place(--starts[slotOf(i)], i);
  }
  void SortDense() {
    if (footprints.empty()) {
      lowColumn = lowRow = 0;
      highColumn = highRow = -1;
      rows = 0;
      cellStarts.assign(1, 0);
      return;
    }
    rows = highRow - lowRow + 1;
    sorted.resize(footprints.size());
    SortInto(
        cellStarts, static_cast<std::size_t>((highColumn - lowColumn + 1) * rows),
        [this](std::size_t i) {
          return static_cast<std::size_t>((columnOf[i] - lowColumn) * rows + (rowOf[i] - lowRow));
        },
        [this](std::uint32_t at, std::size_t i) { sorted[at] = static_cast<std::uint32_t>(i); });
  }
  void SortHashed() {
    // About two buckets a footprint, so that few cells share one.
    bucketBits = 4;
    while ((std::size_t{1} << bucketBits) < 2 * footprints.size()) ++bucketBits;
    entries.resize(footprints.size());
    SortInto(
        bucketStarts, std::size_t{1} << bucketBits,
        [this](std::size_t i) { return Bucket(Key(columnOf[i], rowOf[i])); },
        [this](std::size_t at, std::size_t i) {
          entries[at] = {Key(columnOf[i], rowOf[i]), i};
        });
  }
  // Calls visit with every footprint that may stand within a cell of position.
  template <class Visit>
  void ForNear(Vector3 position, Visit visit) const {
    const std::int64_t column = Cell(position.x), row = Cell(position.z);
    if (dense) {
      const std::int64_t firstRow = std::max(row - 1, lowRow), lastRow = std::min(row + 1, highRow);
      if (firstRow > lastRow) return;
      for (std::int64_t near = std::max(column - 1, lowColumn); near <= std::min(column + 1, highColumn);
           ++near) {
        const std::int64_t base = (near - lowColumn) * rows - lowRow;
        const std::uint32_t end = cellStarts[static_cast<std::size_t>(base + lastRow + 1)];
        for (std::uint32_t s = cellStarts[static_cast<std::size_t>(base + firstRow)]; s < end; ++s)
          visit(sorted[s]);
      }
      return;
    }
    for (std::int64_t near = column - 1; near <= column + 1; ++near) {
      for (std::int64_t nearRow = row - 1; nearRow <= row + 1; ++nearRow) {
        const std::uint64_t cell = Key(near, nearRow);
        const std::size_t bucket = Bucket(cell);
        for (std::size_t e = bucketStarts[bucket]; e < bucketStarts[bucket + 1]; ++e) {
          if (entries[e].cell == cell) visit(entries[e].footprint);
        }
      }
    }
  }
};

NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Cloneable(other),
      radius(other.radius),
      height(other.height),
      baseOffset(other.baseOffset),
      stoppingDistance(other.stoppingDistance),
      obstacleAvoidanceType(other.obstacleAvoidanceType),
      angularSpeed(other.angularSpeed),
      acceleration(other.acceleration),
      speed(other.speed),
      areaMask(other.areaMask) {}

NavMeshAgent::NavMeshAgent() = default;
NavMeshAgent::~NavMeshAgent() {
  Unregister();
  if (m_walk) Walk::Give(m_walk);
}

Vector3 NavMeshAgent::velocity() const {
  const Walk* state = walk();
  return state ? state->velocity : Vector3(0, 0, 0);
}

void NavMeshAgent::Awake() {
  if (!m_walk) m_walk = Walk::Take();
  State().agents.push_back(this);
  AttachToCurrentLoop();
}

void NavMeshAgent::OnDestroy() { Unregister(); }

void NavMeshAgent::Unregister() {
  // The state may have been reset since the agent joined, so it is looked for rather than assumed.
  AgentState& state = State();
  std::erase(state.agents, this);
  std::replace(state.stepping.begin(), state.stepping.end(), this, static_cast<NavMeshAgent*>(nullptr));
}

std::size_t NavMeshAgent::count() { return State().agents.size(); }

Vector3 NavMeshAgent::OffsetAbove() const { return {0, baseOffset * transform()->lossyScale().y, 0}; }

bool NavMeshAgent::Refresh() const {
  Walk* state = walk();
  if (!state) return false;
  Binding& binding = state->binding;
  const Transform& placement = *transform();
  // Most calls come between two that found the binding holding, with nothing moved: the arrival check's and
  // the step's in one frame.
  const std::uint64_t meshesVersion = NavMesh::MeshesVersion();
  if (binding.poseVersion != 0 && binding.poseVersion == placement.worldVersion() &&
      binding.meshesVersion == meshesVersion)
    return true;
  return Rebind(meshesVersion);
}

bool NavMeshAgent::Rebind(std::uint64_t meshesVersion) const {
  Binding& binding = walk()->binding;
  const Transform& placement = *transform();
  const Vector3 position = placement.position();
  const NavMeshData* mesh = binding.bound && position == binding.seen ? binding.EnabledMesh() : nullptr;
  // A baked mesh never changes, so a polygon found on it stays valid while it lives.
  if (mesh) {
    binding.Holds(placement);
    binding.meshesVersion = meshesVersion;
    return true;
  }
  binding.Unbind();
  binding.seen = position;
  const Vector3 source = position - OffsetAbove();
  const dtQueryFilter& filter = FilterFor(areaMask);
  const float extents[3] = {kBindDistance, kBindDistance, kBindDistance};
  float nearest = kBindDistance;
  for (const auto& candidate : NavMesh::Meshes()) {
    const auto& query = candidate->detour().query;
    if (!query) continue;
    dtPolyRef polygon = 0;
    Vector3 point;
    if (dtStatusFailed(query->findNearestPoly(&source.x, extents, &filter, &polygon, &point.x)) ||
        polygon == 0)
      continue;
    const float distance = glm::length(point - source);
    if (distance > nearest) continue;
    nearest = distance;
    binding.mesh = candidate;
    binding.meshData = candidate.get();
    binding.polygon = polygon;
    binding.point = point;
    binding.bound = true;
  }
  if (binding.bound) {
    binding.Holds(placement);
    binding.meshesVersion = meshesVersion;
  }
  return binding.bound;
}

bool NavMeshAgent::isOnNavMesh() const { return Refresh(); }

bool NavMeshAgent::SlideTo(Vector3 target) {
  if (!Slide(target)) return false;
  Place(nullptr);
  return true;
}

bool NavMeshAgent::Slide(Vector3 target) {
  Binding& binding = walk()->binding;
  const NavMeshData* mesh = binding.meshData;  // every caller has just bound the agent
  const dtNavMeshQuery& query = *mesh->detour().query;
  const dtQueryFilter& filter = FilterFor(areaMask);
  Vector3 result;
  dtPolyRef visited[kMaxSlidePolygons];
  int visitedCount = 0;
  if (dtStatusFailed(query.moveAlongSurface(binding.polygon, &binding.point.x, &target.x, &filter, &result.x,
                                            visited, &visitedCount, kMaxSlidePolygons)) ||
      visitedCount == 0)
    return false;
  const dtPolyRef polygon = visited[visitedCount - 1];
  float ground = result.y;
  if (PolygonHeight(query, polygon, result, binding.flat, ground)) result.y = ground;
  binding.polygon = polygon;
  binding.point = result;
  return true;
}

void NavMeshAgent::Place(const Quaternion* rotation) {
  Binding& binding = walk()->binding;
  Transform& placement = *transform();
  const Vector3 position = binding.point + OffsetAbove();
  if (rotation) {
    placement.SetPositionAndRotation(position, *rotation);
  } else {
    placement.setPosition(position);
  }
  // A root stands exactly where it was placed.
  binding.seen = placement.parent() ? placement.position() : position;
  binding.Holds(placement);
}

void NavMeshAgent::Move(Vector3 offset) {
  if (!isActiveAndEnabled() || !Refresh()) return;
  SlideTo(walk()->binding.point + offset);
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
  if (!Refresh()) return false;
  Binding& binding = walk()->binding;
  const NavMeshData* mesh = binding.meshData;  // every caller has just bound the agent
  const dtNavMeshQuery& query = *mesh->detour().query;
  const dtQueryFilter& filter = FilterFor(areaMask);
  const float extents[3] = {kBindDistance, kBindDistance, kBindDistance};
  dtPolyRef end = 0;
  Vector3 endPoint;
  if (dtStatusFailed(query.findNearestPoly(&target.x, extents, &filter, &end, &endPoint.x)) || end == 0 ||
      glm::length(endPoint - target) > kBindDistance)
    return false;
  dtPolyRef polygons[kMaxPathPolygons];
  int polygonCount = 0;
  const dtStatus found = query.findPath(binding.polygon, end, &binding.point.x, &endPoint.x, &filter,
                                        polygons, &polygonCount, kMaxPathPolygons);
  // A partial path (another island, or out of search nodes) does not reach the target.
  if (dtStatusFailed(found) || (found & DT_PARTIAL_RESULT) || polygonCount == 0 ||
      polygons[polygonCount - 1] != end)
    return false;
  std::vector<Vector3> corners(kMaxPathPolygons);
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(&binding.point.x, &endPoint.x, polygons, polygonCount,
                                            &corners.front().x, nullptr, nullptr, &cornerCount,
                                            kMaxPathPolygons)) ||
      cornerCount == 0)
    return false;
  corners.resize(cornerCount);
  path.corners = std::move(corners);
  return true;
}

bool NavMeshAgent::SetPath(const NavMeshPath& path) {
  if (path.corners.empty() || !Refresh()) return false;
  m_corners = path.corners;
  Walk& state = *walk();  // bound, so awoken
  state.nextCorner = 1;   // the first corner is where the path starts
  state.remaining.known = false;
  return true;
}

void NavMeshAgent::ResetPath() {
  m_corners.clear();
  if (Walk* state = walk()) {
    state->nextCorner = 0;
    state->currentSpeed = 0;
    state->remaining.known = false;
  }
}

float NavMeshAgent::remainingDistance() const {
  // A distance measured is kept only along a path (setting or resetting one forgets it), so with one the
  // corners need no reading to know there is a path.
  const Walk* state = walk();
  if (!(state && state->remaining.known) && !hasPath()) return 0;
  return RemainingFrom(Refresh() ? walk()->binding.point : transform()->position() - OffsetAbove());
}

namespace {

// Apart from the remembered distance it replaces: two of a step's three reads find that one, and they
// should not pay for the loop's registers.
[[gnu::noinline]] float SumAlong(const std::vector<Vector3>& corners, std::size_t next, Vector3 from) {
  float distance = 0;
  for (std::size_t i = next; i < corners.size(); ++i) {
    distance += glm::length(corners[i] - from);
    from = corners[i];
  }
  return distance;
}

}  // namespace

float NavMeshAgent::RemainingFrom(Vector3 from) const {
  // With a path, so awoken.
  const std::size_t next = walk()->nextCorner;
  Remaining& remaining = walk()->remaining;
  if (remaining.known && remaining.nextCorner == next && SameBits(remaining.from, from))
    return remaining.distance;
  remaining.from = from;
  remaining.nextCorner = static_cast<std::uint32_t>(next);
  remaining.distance = SumAlong(m_corners, next, from);
  remaining.known = true;
  return remaining.distance;
}

std::vector<Vector3> NavMeshAgent::corners() const {
  if (!hasPath()) return {};
  std::vector<Vector3> ahead;
  ahead.push_back(Refresh() ? walk()->binding.point : transform()->position() - OffsetAbove());
  ahead.insert(ahead.end(), m_corners.begin() + static_cast<std::ptrdiff_t>(walk()->nextCorner),
               m_corners.end());
  return ahead;
}

Vector3 NavMeshAgent::WalkPath(Vector3 start, float deltaTime) {
  // The step has just bound the agent at start, so the distance left is read from there.
  const float allowed = RemainingFrom(start) - stoppingDistance;
  Walk& state = *walk();
  if (allowed <= 0) {
    state.currentSpeed = 0;
    return start;
  }
  state.currentSpeed = std::min(speed, state.currentSpeed + acceleration * deltaTime);
  float budget = std::min(state.currentSpeed * deltaTime, allowed);
  Vector3 position = start;
  while (budget > 0 && state.nextCorner < m_corners.size()) {
    const Vector3 toCorner = m_corners[state.nextCorner] - position;
    const float distance = glm::length(toCorner);
    if (distance <= budget) {
      position = m_corners[state.nextCorner++];
      budget -= distance;
    } else {
      position += toCorner * (budget / distance);
      budget = 0;
    }
  }
  return position;
}

Vector3 NavMeshAgent::Avoid(Vector3 position, const Crowd& crowd, std::size_t self) const {
  const auto quality = static_cast<std::size_t>(obstacleAvoidanceType);
  const float share = quality < kAvoidShare.size() ? kAvoidShare[quality] : 1.0f;
  if (share == 0) return position;
  Vector3 push{0, 0, 0};
  crowd.ForNear(position, [&](std::size_t i) {
    const Crowd::Footprint& other = crowd.footprints[i];
    if (i == self || std::fabs(other.position.y - position.y) > (height + other.height) / 2) return;
    const Vector3 apart = Flat(position - other.position);
    const float reach = radius + other.radius;
    const float squared = glm::dot(apart, apart);
    if (squared >= reach * reach) return;
    const float distance = std::sqrt(squared);
    // Two on one spot part along x, so that the push has a way.
    // apart / distance, without the division of its zero height, which is exactly zero again.
    const Vector3 away =
        distance > 1e-5f ? Vector3(apart.x / distance, 0, apart.z / distance) : Vector3(1, 0, 0);
    push += away * (reach - distance);
  });
  for (const WeakRef<NavMeshObstacle>& ref : State().obstacles) {
    if (const NavMeshObstacle* obstacle = ref.Get()) push += obstacle->PushOut(position, radius, height);
  }
  return position + push * share;
}

namespace {

// The half angle (in radians, about its sine) of a yaw so close to 0 or a whole turn that in degrees it
// wraps to 0.
constexpr float kHalfOfAWholeTurn = 1.5e-7f;

// The turn of a walker standing in the rotation about the vertical `current` towards the ground way
// (x, z) of length `length`, at most `most` degrees (0 < most), with that rate's half-angle cosine and
// sine: the rotation to write, not of unit length (the transform normalises it), once normalised the same
// as turning by angles up to rounding, including its sign (the half angle of a yaw within one revolution,
// plus the turn). False where the way is all but behind, where which side it turns to is up to the
// rounding of the angles.
bool TurnByHeading(Quaternion current, float x, float z, float length, float most, float rateCos,
                   float rateSin, Quaternion& rotation) {
  float w = current.w, y = current.y;
  if (std::fabs(y) < kHalfOfAWholeTurn ? w < 0 : y < 0) {
    w = -w;
    y = -y;
  }
  const float headingX = 2 * w * y, headingZ = w * w - y * y;
  // The sine and cosine of the angle from the heading to the way, times the way's length.
  const float sine = x * headingZ - z * headingX;
  const float cosine = x * headingX + z * headingZ;
  if (cosine < 0 && std::fabs(sine) < 1e-3f * length) return false;
  float halfCos, halfSin;  // of the turn, in proportion
  if (most >= 180 || cosine >= length * (rateCos * rateCos - rateSin * rateSin)) {
    // Within the rate, all the way to the way: half that angle is along (1 + cos, sin).
    halfCos = length + cosine;
    halfSin = sine;
    if (!(halfCos > 2e-6f * length)) return false;
  } else {
    halfCos = rateCos;
    halfSin = sine > 0 ? rateSin : -rateSin;
  }
  rotation = Quaternion(w * halfCos - y * halfSin, 0, y * halfCos + w * halfSin, 0);
  return true;
}

}  // namespace

bool NavMeshAgent::TurnTowards(Vector3 direction, float deltaTime, Quaternion& rotation) {
  direction = Flat(direction);
  const float length = glm::length(direction);
  if (length < 1e-6f) return false;
  const Quaternion current = transform()->rotation();
  const float most = angularSpeed * deltaTime;
  if (most > 0 && SameBits(walk()->placed, current)) {
    // The cosine and sine of half a turn at the full rate, for the rate last asked on this thread: walkers
    // mostly share it, and worlds may walk on threads of their own.
    static thread_local constinit float rate = 0, rateCos = 1, rateSin = 0;
    if (!SameBits(rate, most)) {
      rate = most;
      rateCos = std::cos(glm::radians(most) / 2);
      rateSin = std::sin(glm::radians(most) / 2);
    }
    if (TurnByHeading(current, direction.x, direction.z, length, most, rateCos, rateSin, rotation))
      return true;
  }
  const float yaw = EulerYaw(current);
  // fmod leaves a difference within one turn as it is, to the bit, and two yaws are seldom further apart.
  float delta = glm::degrees(std::atan2(direction.x, direction.z)) - yaw;
  if (!(std::fabs(delta) < 360.0f)) delta = std::fmod(delta, 360.0f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  rotation = YawRotation(yaw + std::clamp(delta, -most, most));
  return true;
}

void NavMeshAgent::Turned() {
  // Always a rotation about the vertical: both ways of turning write one.
  walk()->placed = transform()->rotation();
}

void NavMeshAgent::Step(float deltaTime, Crowd& crowd, std::size_t self) {
  Walk* state = walk();
  if (state) state->velocity = {0, 0, 0};
  if (!gameObject()->activeInHierarchy() || !Refresh() || deltaTime <= 0) return;
  Binding& binding = state->binding;
  const Vector3 start = binding.point;
  Vector3 target = hasPath() ? WalkPath(start, deltaTime) : start;
  const Vector3 walked = target - start;
  if (self < crowd.footprints.size()) target = Avoid(target, crowd, self);
  if (target == start || !Slide(target)) return;
  state->velocity = (binding.point - start) / deltaTime;
  if (self < crowd.footprints.size()) crowd.footprints[self].position = binding.point;
  // The turn reads nothing the new place changes, so both are written as one change of the pose.
  Quaternion rotation;
  const bool turning = hasPath() && TurnTowards(walked, deltaTime, rotation);
  Place(turning ? &rotation : nullptr);
  if (turning) Turned();
  if (!hasPath()) return;
  // Measured now, while the corners are at hand: the arrival check and the next step read it from here.
  RemainingFrom(binding.point);
}

void NavMeshAgent::PrefetchPlacement() const {
  __builtin_prefetch(transform());
  __builtin_prefetch(gameObject());
}

void NavMeshAgent::PrefetchWalk() const {
  PrefetchPlacement();
  if (const Walk* state = walk()) {
    // The step reads every line of the walk.
    const auto* lines = reinterpret_cast<const char*>(state);
    for (std::size_t at = 0; at < sizeof(Walk); at += 64) __builtin_prefetch(lines + at);
    if (state->nextCorner < m_corners.size()) __builtin_prefetch(m_corners.data() + state->nextCorner);
  }
}

void NavMeshAgent::StepAll(float deltaTime) {
  // Kept from step to step, so that a frame allocates nothing once the crowd has stood at its largest.
  static Crowd crowd;
  static std::vector<std::size_t> places;
  AgentState& state = State();
  // A copy: a step may add or destroy agents through the object model's hooks. One that is destroyed
  // meanwhile is nulled in it; one that is added waits for the next step.
  std::vector<NavMeshAgent*>& agents = state.stepping;
  agents = state.agents;
  // The enabled agents' footprints, read once and kept up to date as each one moves.
  crowd.footprints.clear();
  places.assign(agents.size(), SIZE_MAX);
  // Each agent's blocks are asked for a few agents ahead, so that their misses overlap: the agent itself
  // further ahead, since the blocks' addresses are read from it.
  constexpr std::size_t kAhead = 4;
  for (std::size_t i = 0; i < agents.size(); ++i) {
    if (i + 2 * kAhead < agents.size()) __builtin_prefetch(agents[i + 2 * kAhead]);
    if (i + kAhead < agents.size()) agents[i + kAhead]->PrefetchPlacement();
    const NavMeshAgent* agent = agents[i];
    if (agent->destroyPending() || !agent->isActiveAndEnabled()) continue;
    places[i] = crowd.footprints.size();
    crowd.footprints.push_back(
        {agent->transform()->position() - agent->OffsetAbove(), agent->radius, agent->height});
  }
  crowd.Sort();
  for (std::size_t i = 0; i < agents.size(); ++i) {
    if (i + 2 * kAhead < agents.size() && agents[i + 2 * kAhead]) {
      __builtin_prefetch(agents[i + 2 * kAhead]);
      __builtin_prefetch(reinterpret_cast<const char*>(agents[i + 2 * kAhead]) + 64);
    }
    if (i + kAhead < agents.size() && agents[i + kAhead]) agents[i + kAhead]->PrefetchWalk();
    if (NavMeshAgent* agent = agents[i]; agent && !agent->destroyPending())
      agent->Step(deltaTime, crowd, places[i]);
  }
  agents.clear();  // holds no agent past the step
}

void NavMeshObstacle::OnEnable() { State().obstacles.emplace_back(this); }

void NavMeshObstacle::OnDisable() { Forget(State().obstacles, this); }

std::size_t NavMeshObstacle::count() {
  Forget<NavMeshObstacle>(State().obstacles, nullptr);
  return State().obstacles.size();
}

Vector3 NavMeshObstacle::PushOut(Vector3 position, float agentRadius, float agentHeight) const {
  const Transform* placement = transform();
  if (shape == NavMeshObstacleShape::Capsule) {
    const Vector3 scale = placement->lossyScale();
    const Vector3 centre = placement->TransformPoint(center);
    const float worldHeight = height * std::fabs(scale.y);
    if (std::fabs(centre.y - position.y) > (worldHeight + agentHeight) / 2) return {0, 0, 0};
    const Vector3 apart = Flat(position - centre);
    const float distance = glm::length(apart);
    const float overlap = radius * std::max(std::fabs(scale.x), std::fabs(scale.z)) + agentRadius - distance;
    if (overlap <= 0) return {0, 0, 0};
    return (distance > 1e-5f ? apart / distance : Vector3(1, 0, 0)) * overlap;
  }
  // The box in its own space, grown by the agent's radius and height; out along its nearer side.
  const Vector3 scale = glm::max(glm::abs(placement->lossyScale()), Vector3(1e-5f));
  const Vector3 local = placement->InverseTransformPoint(position) - center;
  const Vector3 half =
      size / 2.0f + Vector3(agentRadius / scale.x, agentHeight / 2 / scale.y, agentRadius / scale.z);
  if (std::fabs(local.x) >= half.x || std::fabs(local.y) >= half.y || std::fabs(local.z) >= half.z)
    return {0, 0, 0};
  Vector3 pushed = local;
  const float outX = half.x - std::fabs(local.x);
  const float outZ = half.z - std::fabs(local.z);
  if (outX * scale.x <= outZ * scale.z) {
    pushed.x = local.x >= 0 ? half.x : -half.x;
  } else {
    pushed.z = local.z >= 0 ? half.z : -half.z;
  }
  return Flat(placement->TransformPoint(pushed + center) - position);
}

}  // namespace engine
