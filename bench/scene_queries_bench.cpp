// The scene's ground and walkable-point queries against the navigation library's own calls on the same
// mesh: 1,000 nearest-point samples through NavMesh against Detour's findNearestPoly, and 1,000 valid
// positions (a sample within 1 and the ground ray) through SceneUtils against the same Detour calls. The
// search on one street fails at once for the points over the other, which a sample over the scene cannot
// skip, so the same search on both streets is measured too. The end of the report gives the ratios.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_detour.h"
#include "engine/transform.h"
#include "game/scene/scene_utils.h"

namespace {

constexpr int kQueries = 1000;

// A town-sized scene: a ground slab, and a walkable street of 60 by 20 with a gap across it.
struct Scene {
  engine::ManualClock clock;
  engine::Loop loop{clock};
  std::vector<engine::Vector3> points;
  engine::NavMeshSurface* west = nullptr;
  engine::NavMeshSurface* east = nullptr;

  Scene() {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->setLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->setSize({100, 1, 100});
    west = Street(-16, 28);
    east = Street(16, 28);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-32, 32), z(-11, 11);
    for (int i = 0; i < kQueries; ++i) points.emplace_back(x(random), 0.2f, z(random));
  }
  engine::NavMeshSurface* Street(float centreX, float width) {
    engine::GameObject* object = engine::GameObject::Create("Street");
    object->transform()->setPosition({centreX, 0, 0});
    auto* surface = object->AddComponent<engine::NavMeshSurface>();
    surface->SetRectangle(width, 20);
    surface->setEnabled(false);
    surface->setEnabled(true);
    return surface;
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Detour's own nearest-point search on the west street, with the same box the engine's sample uses.
void DetourNearest(benchmark::State& state) {
  Scene& scene = TheScene();
  const engine::NavMeshData::Detour& detour = scene.west->data()->detour();
  dtQueryFilter filter;
  const float extents[3] = {1, 1, 1};
  for (auto _ : state) {
    for (const engine::Vector3& point : scene.points) {
      dtPolyRef nearest = 0;
      float found[3];
      detour.query->findNearestPoly(&point.x, extents, &filter, &nearest, found);
      benchmark::DoNotOptimize(nearest);
    }
  }
}

// The same search on each street in turn, as a sample over the whole scene must.
void DetourNearestBoth(benchmark::State& state) {
  Scene& scene = TheScene();
  const engine::NavMeshData::Detour* streets[] = {&scene.west->data()->detour(),
                                                  &scene.east->data()->detour()};
  dtQueryFilter filter;
  const float extents[3] = {1, 1, 1};
  for (auto _ : state) {
    for (const engine::Vector3& point : scene.points) {
      for (const engine::NavMeshData::Detour* street : streets) {
        dtPolyRef nearest = 0;
        float found[3];
        street->query->findNearestPoly(&point.x, extents, &filter, &nearest, found);
        benchmark::DoNotOptimize(nearest);
      }
    }
  }
}

void NavMeshSample(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    for (const engine::Vector3& point : scene.points)
      benchmark::DoNotOptimize(engine::NavMesh::SamplePosition(point, 1, engine::NavMesh::AllAreas));
  }
}

void ValidPosition(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    for (const engine::Vector3& point : scene.points)
      benchmark::DoNotOptimize(game::SceneUtils::GetValidPosition(point));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Nav/detour_find_nearest", DetourNearest)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Nav/detour_find_nearest_both", DetourNearestBoth)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Nav/navmesh_sample", NavMeshSample)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Nav/scene_valid_position", ValidPosition)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\nratios\n";
    bench::PrintRatio(out, seconds, "Nav/navmesh_sample", "Nav/detour_find_nearest",
                      "1,000 samples within 1 over both streets against Detour's search on one");
    bench::PrintRatio(out, seconds, "Nav/scene_valid_position", "Nav/detour_find_nearest",
                      "1,000 valid positions (sample and ground ray) against Detour's search");
    bench::PrintRatio(out, seconds, "Nav/navmesh_sample", "Nav/detour_find_nearest_both",
                      "1,000 samples against Detour's search on both streets");
    bench::PrintRatio(out, seconds, "Nav/scene_valid_position", "Nav/detour_find_nearest_both",
                      "1,000 valid positions against Detour's search on both streets");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
