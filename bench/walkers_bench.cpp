// 200 walkers on a town-sized floor with pillars, each walking to a random point and on to the next when it
// arrives, against bare walkers on the navigation library's own queries for the same paths:
//   a frame: the world registry's update and the agents' step (arrival checks, following the corners
//            along the mesh, avoidance) against a Detour walker's step along its corners (one slide along
//            the surface and its height, per walker);
//   planning: 200 paths started by StartPathFinding against Detour's nearest polygons, path and corners
//            for the same 200 pairs.
// The end of the report gives both ratios and the frame in milliseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_detour.h"
#include "engine/transform.h"
#include "game/scene/movable_entity.h"
#include "game/scene/world_module.h"

namespace {

constexpr int kWalkers = 200;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr float kSpeed = 3.5f;
constexpr float kStopDistance = 0.1f;
constexpr float kHalfSize = 30;    // the floor is 60 × 60
constexpr float kCell = 2;         // in cells of 2 × 2,
constexpr int kPillarEvery = 4;    // every fourth cell of every fourth row a pillar
constexpr int kMaxPolygons = 256;  // of a path, as the agents use

using engine::Vector3;

// A walker with a model root of its own, so that no bundle is needed.
class BenchWalker final : public game::MovableEntity {
 public:
  void Place(Vector3 position) {
    engine::GameObject* model = engine::GameObject::Create("Walker");
    model->transform()->setPosition(position);
    m_gameObject = model;
    m_moveSpeedDict[game::MoveLevel::Run] = kSpeed;
    OnLoadedAsset();
  }
};

// A Detour walker: its polygon, place and corners.
struct BareWalker {
  dtPolyRef polygon = 0;
  Vector3 position{0, 0, 0};
  std::vector<Vector3> corners;
  std::size_t next = 0;
};

struct Scene {
  engine::ManualClock clock;
  engine::Loop loop{clock};
  engine::NavMeshSurface* floor = nullptr;
  dtQueryFilter filter;
  std::vector<std::shared_ptr<BenchWalker>> walkers;
  std::vector<BareWalker> bare;
  // One source of points per walker, for each side, so that both walk the same sequence of paths.
  std::vector<std::mt19937> walkerPoints, barePoints;
  std::vector<Vector3> starts, ends;  // the planning pairs

  Scene() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->setLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({2 * kHalfSize, 1, 2 * kHalfSize});
    floor = Floor();
    loop.AddFrameService([] { game::WorldModule::Instance().Update(); });
    std::mt19937 placement(11);
    for (int i = 0; i < kWalkers; ++i) {
      walkerPoints.emplace_back(100 + i);
      barePoints.emplace_back(100 + i);
      const Vector3 start = Point(placement);
      auto walker = std::make_shared<BenchWalker>();
      walker->Init();
      walker->Place(start);
      game::WorldModule::Instance().AddEntity(walker);
      walkers.push_back(walker);
      BareWalker bareWalker;
      bareWalker.position = start;
      bare.push_back(bareWalker);
    }
    for (int i = 0; i < kWalkers; ++i) {
      WalkOn(i);
      BareWalkOn(bare[i], Point(barePoints[i]));
      starts.push_back(Point(placement));
      ends.push_back(Point(placement));
    }
  }

  static engine::NavMeshSurface* Floor() {
    engine::GameObject* object = engine::GameObject::Create("Walkable");
    auto* surface = object->AddComponent<engine::NavMeshSurface>();
    const int cells = static_cast<int>(2 * kHalfSize / kCell);
    for (int row = 0; row < cells; ++row) {
      for (int column = 0; column < cells; ++column) {
        if (row % kPillarEvery == 2 && column % kPillarEvery == 2) continue;
        const float x = -kHalfSize + column * kCell, z = -kHalfSize + row * kCell;
        const int first = static_cast<int>(surface->vertices.size());
        surface->vertices.insert(
            surface->vertices.end(),
            {{x, 0, z}, {x, 0, z + kCell}, {x + kCell, 0, z + kCell}, {x + kCell, 0, z}});
        surface->triangles.insert(surface->triangles.end(),
                                  {first, first + 1, first + 2, first, first + 2, first + 3});
      }
    }
    surface->setEnabled(false);
    surface->setEnabled(true);
    return surface;
  }

  const dtNavMeshQuery& Query() const { return *floor->data()->detour().query; }

  // A walkable point at random.
  Vector3 Point(std::mt19937& random) const {
    std::uniform_real_distribution<float> coordinate(-kHalfSize + 1, kHalfSize - 1);
    const float extents[3] = {kCell, 1, kCell};
    for (;;) {
      const Vector3 wanted(coordinate(random), 0, coordinate(random));
      dtPolyRef polygon = 0;
      Vector3 found;
      if (dtStatusSucceed(Query().findNearestPoly(&wanted.x, extents, &filter, &polygon, &found.x)) &&
          polygon)
        return found;
    }
  }

  void WalkOn(int index) {
    walkers[index]->StartPathFinding(
        Point(walkerPoints[index]), [this, index] { WalkOn(index); }, kStopDistance, game::MoveLevel::Run);
  }

  // Detour's own planning: both ends' polygons, the path, its corners.
  bool Plan(Vector3 start, Vector3 end, dtPolyRef& startPolygon, std::vector<Vector3>& corners) const {
    const float extents[3] = {2, 2, 2};
    dtPolyRef endPolygon = 0;
    Vector3 from, to;
    if (dtStatusFailed(Query().findNearestPoly(&start.x, extents, &filter, &startPolygon, &from.x)) ||
        dtStatusFailed(Query().findNearestPoly(&end.x, extents, &filter, &endPolygon, &to.x)))
      return false;
    dtPolyRef path[kMaxPolygons];
    int pathCount = 0;
    if (dtStatusFailed(Query().findPath(startPolygon, endPolygon, &from.x, &to.x, &filter, path, &pathCount,
                                        kMaxPolygons)))
      return false;
    corners.resize(kMaxPolygons);
    int cornerCount = 0;
    Query().findStraightPath(&from.x, &to.x, path, pathCount, &corners.front().x, nullptr, nullptr,
                             &cornerCount, kMaxPolygons);
    corners.resize(cornerCount);
    return cornerCount > 0;
  }

  void BareWalkOn(BareWalker& walker, Vector3 target) const {
    if (Plan(walker.position, target, walker.polygon, walker.corners)) walker.next = 1;
  }

  void BareStep(int index) {
    BareWalker& walker = bare[index];
    if (walker.next >= walker.corners.size()) {
      BareWalkOn(walker, Point(barePoints[index]));
      return;
    }
    float budget = kSpeed * kFrameSeconds;
    Vector3 target = walker.position;
    while (budget > 0 && walker.next < walker.corners.size()) {
      const Vector3 toCorner = walker.corners[walker.next] - target;
      const float distance = glm::length(toCorner);
      if (distance <= budget) {
        target = walker.corners[walker.next++];
        budget -= distance;
      } else {
        target += toCorner * (budget / distance);
        budget = 0;
      }
    }
    Vector3 result;
    dtPolyRef visited[16];
    int visitedCount = 0;
    if (dtStatusFailed(Query().moveAlongSurface(walker.polygon, &walker.position.x, &target.x, &filter,
                                                &result.x, visited, &visitedCount, 16)) ||
        visitedCount == 0)
      return;
    walker.polygon = visited[visitedCount - 1];
    Query().getPolyHeight(walker.polygon, &result.x, &result.y);
    walker.position = result;
  }
};

Scene& TheScene() {
  static Scene& scene = *new Scene;  // left for the process's end: walkers outlive no loop
  return scene;
}

void WalkersFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    scene.loop.RunFrames(1, kFrameSeconds);
    benchmark::ClobberMemory();
  }
  int moving = 0;
  for (const auto& walker : scene.walkers) moving += walker->IsMoving() ? 1 : 0;
  if (moving < kWalkers * 9 / 10) state.SkipWithError("the walkers stopped walking");
}

void DetourFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    for (int i = 0; i < kWalkers; ++i) scene.BareStep(i);
    benchmark::ClobberMemory();
  }
}

void WalkersPlan(benchmark::State& state) {
  Scene& scene = TheScene();
  std::vector<std::shared_ptr<BenchWalker>> planners;
  for (int i = 0; i < kWalkers; ++i) {
    auto walker = std::make_shared<BenchWalker>();
    walker->Init();
    walker->Place(scene.starts[i]);
    planners.push_back(walker);
  }
  for (auto _ : state) {
    for (int i = 0; i < kWalkers; ++i) {
      benchmark::DoNotOptimize(
          planners[i]->StartPathFinding(scene.ends[i], nullptr, kStopDistance, game::MoveLevel::Run));
    }
  }
  // Out of the way of the walkers' avoidance, without a pool to go back to.
  for (const auto& walker : planners) engine::Object::DestroyImmediate(walker->gameObject());
}

void DetourPlan(benchmark::State& state) {
  Scene& scene = TheScene();
  std::vector<Vector3> corners;
  for (auto _ : state) {
    for (int i = 0; i < kWalkers; ++i) {
      dtPolyRef start = 0;
      benchmark::DoNotOptimize(scene.Plan(scene.starts[i], scene.ends[i], start, corners));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Walkers/frame", WalkersFrame)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Walkers/detour_frame", DetourFrame)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Walkers/plan", WalkersPlan)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Walkers/detour_plan", DetourPlan)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\nratios\n";
    bench::PrintRatio(out, seconds, "Walkers/frame", "Walkers/detour_frame",
                      "a frame of 200 walkers against Detour walkers stepping the same paths");
    bench::PrintRatio(out, seconds, "Walkers/plan", "Walkers/detour_plan",
                      "200 paths started against Detour's queries for the same pairs");
    const auto frame = seconds.find("Walkers/frame");
    if (frame != seconds.end()) out << "  the frame of 200 walkers: " << frame->second / 1000 << " ms\n";
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
