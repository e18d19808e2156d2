// Walkers on a town-sized floor with pillars, each walking to a random point and on to the next when it
// arrives, against bare walkers on the navigation library's own queries for the same paths:
//   a frame: the world registry's update and the agents' step (arrival checks, following the corners
//            along the mesh, avoidance) against a Detour walker's step along its corners (one slide along
//            the surface and its height, per walker), for 50, 200 and 800 walkers; the floor grows with
//            the crowd (60 × 60 for 200), so that a walker meets as many others at every size;
//   planning: 200 paths started by StartPathFinding against Detour's nearest polygons, path and corners
//            for the same 200 pairs.
// The end of the report gives the ratios, the frame of 200 in milliseconds and the cost per walker, then each
// crowd's ratio and costs again with both sides timed in turns.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "bench/fingerprint.h"
#include "bench/pair_timing.h"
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

constexpr int kPlanners = 200;
constexpr int kCrowds[] = {50, 200, 800};
constexpr float kFrameSeconds = 1.0f / 60;
constexpr float kSpeed = 3.5f;
constexpr float kStopDistance = 0.1f;
constexpr float kLargestHalfSize = 60;  // the ground under the largest floor
constexpr float kCell = 2;              // floors in cells of 2 × 2,
constexpr int kPillarEvery = 4;         // every fourth cell of every fourth row a pillar
constexpr int kMaxPolygons = 256;       // of a path, as the agents use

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

// The floor's half side for a crowd: 30 for 200 walkers, in whole cells.
float HalfSizeFor(int walkers) { return kCell * std::round(30 / kCell * std::sqrt(walkers / 200.0f)); }

// The ground, which every crowd's floor stands on and the walkers' arrival rays meet.
void MakeGround() {
  static const bool made = [] {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->setLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({2 * kLargestHalfSize, 1, 2 * kLargestHalfSize});
    return true;
  }();
  (void)made;
}

struct Scene {
  const int count;
  const float halfSize;
  engine::ManualClock clock;
  engine::Loop loop{clock};
  engine::NavMeshSurface* floor = nullptr;
  dtQueryFilter filter;
  std::vector<std::shared_ptr<BenchWalker>> walkers;
  std::vector<BareWalker> bare;
  // One source of points per walker, for each side, so that both walk the same sequence of paths.
  std::vector<std::mt19937> walkerPoints, barePoints;
  std::vector<Vector3> starts, ends;  // the planning pairs

  explicit Scene(int walkerCount) : count(walkerCount), halfSize(HalfSizeFor(walkerCount)) {
    MakeGround();
    floor = Floor();
    loop.AddFrameService([] { game::WorldModule::Instance().Update(); });
    std::mt19937 placement(11);
    for (int i = 0; i < count; ++i) {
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
    for (int i = 0; i < count; ++i) {
      WalkOn(i);
      BareWalkOn(bare[i], Point(barePoints[i]));
    }
    for (int i = 0; i < kPlanners; ++i) {
      starts.push_back(Point(placement));
      ends.push_back(Point(placement));
    }
  }
  // Out of the way of the next crowd: the walkers, their registry entries and the floor.
  ~Scene() {
    for (const auto& walker : walkers) game::WorldModule::Instance().RemoveEntityImmediate(walker.get());
    engine::Object::DestroyImmediate(floor->gameObject());
  }

  engine::NavMeshSurface* Floor() const {
    engine::GameObject* object = engine::GameObject::Create("Walkable");
    auto* surface = object->AddComponent<engine::NavMeshSurface>();
    const int cells = static_cast<int>(2 * halfSize / kCell);
    for (int row = 0; row < cells; ++row) {
      for (int column = 0; column < cells; ++column) {
        if (row % kPillarEvery == 2 && column % kPillarEvery == 2) continue;
        const float x = -halfSize + column * kCell, z = -halfSize + row * kCell;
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
    std::uniform_real_distribution<float> coordinate(-halfSize + 1, halfSize - 1);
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

// One crowd at a time: every agent of the world steps in a frame, so the last crowd goes before the next.
Scene& TheScene(int walkers) {
  static std::unique_ptr<Scene> scene;
  if (!scene || scene->count != walkers) {
    scene.reset();
    scene = std::make_unique<Scene>(walkers);
  }
  return *scene;
}

void WalkersPass(Scene& scene) {
  scene.loop.RunFrames(1, kFrameSeconds);
  benchmark::ClobberMemory();
}

void DetourPass(Scene& scene) {
  for (int i = 0; i < scene.count; ++i) scene.BareStep(i);
  benchmark::ClobberMemory();
}

bool StillWalking(const Scene& scene) {
  int moving = 0;
  for (const auto& walker : scene.walkers) moving += walker->IsMoving() ? 1 : 0;
  return moving >= scene.count * 9 / 10;
}

void WalkersFrame(benchmark::State& state, int walkers) {
  Scene& scene = TheScene(walkers);
  for (auto _ : state) WalkersPass(scene);
  if (!StillWalking(scene)) state.SkipWithError("the walkers stopped walking");
}

void DetourFrame(benchmark::State& state, int walkers) {
  Scene& scene = TheScene(walkers);
  for (auto _ : state) DetourPass(scene);
}

// Each crowd's frame and the Detour walkers' in turns (after the table, whose runs build each crowd once).
void PrintInTurns(std::ostream& out) {
  constexpr int kRounds = 15;
  constexpr double kSliceSeconds = 0.01;  // tens of frames of the largest crowd
  out << "in turns, medians of " << kRounds << " rounds of " << kSliceSeconds * 1e3
      << " ms slices: ratio, µs a walker (ours / Detour's)\n";
  for (const int walkers : kCrowds) {
    Scene& scene = TheScene(walkers);
    const bench::InTurns turns = bench::TimeInTurns([&scene] { WalkersPass(scene); },
                                                    [&scene] { DetourPass(scene); }, kRounds, kSliceSeconds);
    out << "  " << walkers << ": " << turns.ratio << ", " << turns.seconds * 1e6 / walkers << " / "
        << turns.referenceSeconds * 1e6 / walkers << (StillWalking(scene) ? "" : " (the walkers stopped)")
        << "\n";
  }
}

void WalkersPlan(benchmark::State& state) {
  Scene& scene = TheScene(kPlanners);
  std::vector<std::shared_ptr<BenchWalker>> planners;
  for (int i = 0; i < kPlanners; ++i) {
    auto walker = std::make_shared<BenchWalker>();
    walker->Init();
    walker->Place(scene.starts[i]);
    planners.push_back(walker);
  }
  for (auto _ : state) {
    for (int i = 0; i < kPlanners; ++i) {
      benchmark::DoNotOptimize(
          planners[i]->StartPathFinding(scene.ends[i], nullptr, kStopDistance, game::MoveLevel::Run));
    }
  }
  // Out of the way of the walkers' avoidance, without a pool to go back to.
  for (const auto& walker : planners) engine::Object::DestroyImmediate(walker->gameObject());
}

void DetourPlan(benchmark::State& state) {
  Scene& scene = TheScene(kPlanners);
  std::vector<Vector3> corners;
  for (auto _ : state) {
    for (int i = 0; i < kPlanners; ++i) {
      dtPolyRef start = 0;
      benchmark::DoNotOptimize(scene.Plan(scene.starts[i], scene.ends[i], start, corners));
    }
  }
}

unsigned long long Fingerprint(int walkers) {
  Scene& scene = TheScene(walkers);
  bench::Fingerprint hash;
  for (int frame = 0; frame < 3000; ++frame) {
    scene.loop.RunFrames(1, kFrameSeconds);
    for (const auto& walker : scene.walkers) {
      hash.Mix(walker->gameObject()->transform()->position());
      hash.Mix(walker->gameObject()->transform()->rotation());
    }
  }
  return hash.value();
}

std::string FrameName(const char* side, int walkers) {
  return std::string("Walkers/") + side + "/" + std::to_string(walkers);
}

}  // namespace

int main(int argc, char** argv) {
  // --fingerprint: a hash of every walker's place and rotation over 3,000 frames of each crowd, so that two
  // builds can be shown to walk the same, to the bit.
  if (argc > 1 && std::string(argv[1]) == "--fingerprint") {
    for (const int walkers : kCrowds) std::printf("%d %016llx\n", walkers, Fingerprint(walkers));
    return 0;
  }
  // Each crowd's two sides one after the other, so that a crowd is built once.
  for (const int walkers : kCrowds) {
    benchmark::RegisterBenchmark(FrameName("frame", walkers).c_str(), [walkers](benchmark::State& state) {
      WalkersFrame(state, walkers);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(FrameName("detour_frame", walkers).c_str(), [walkers](
                                                                                 benchmark::State& state) {
      DetourFrame(state, walkers);
    })->Unit(benchmark::kMicrosecond);
    if (walkers != kPlanners) continue;
    benchmark::RegisterBenchmark("Walkers/plan", WalkersPlan)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Walkers/detour_plan", DetourPlan)->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\nratios\n";
    for (const int walkers : kCrowds) {
      const std::string what =
          "a frame of " + std::to_string(walkers) + " walkers against Detour walkers stepping the same paths";
      bench::PrintRatio(out, seconds, FrameName("frame", walkers).c_str(),
                        FrameName("detour_frame", walkers).c_str(), what.c_str());
    }
    bench::PrintRatio(out, seconds, "Walkers/plan", "Walkers/detour_plan",
                      "200 paths started against Detour's queries for the same pairs");
    const auto frame = seconds.find("Walkers/frame/200");
    if (frame != seconds.end()) out << "  the frame of 200 walkers: " << frame->second / 1000 << " ms\n";
    out << "cost per walker, µs (ours / Detour's)\n";
    for (const int walkers : kCrowds) {
      const auto ours = seconds.find(FrameName("frame", walkers));
      const auto theirs = seconds.find(FrameName("detour_frame", walkers));
      if (ours == seconds.end() || theirs == seconds.end()) continue;
      out << "  " << walkers << ": " << ours->second / walkers << " / " << theirs->second / walkers << "\n";
    }
    if (seconds.count(FrameName("frame", kCrowds[0]))) PrintInTurns(out);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
