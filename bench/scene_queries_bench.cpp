// The scene's ground and walkable-point queries against the navigation library's own calls on the same
// mesh: 1,000 nearest-point samples through NavMesh against Detour's findNearestPoly, and 1,000 valid
// positions (a sample within 1 and the ground ray) through SceneUtils against the same Detour calls. The
// search on one street fails at once for the points over the other, which a sample over the scene cannot
// skip, so the same search on both streets is measured too. The end of the report gives the ratios, then
// the same ratios with each side timed in turns.
#include <benchmark/benchmark.h>

#include <cstdio>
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
void DetourNearestPass(const Scene& scene) {
  const engine::NavMeshData::Detour& detour = scene.west->data()->detour();
  dtQueryFilter filter;
  const float extents[3] = {1, 1, 1};
  for (const engine::Vector3& point : scene.points) {
    dtPolyRef nearest = 0;
    float found[3];
    detour.query->findNearestPoly(&point.x, extents, &filter, &nearest, found);
    benchmark::DoNotOptimize(nearest);
  }
}

// The same search on each street in turn, as a sample over the whole scene must.
void DetourNearestBothPass(const Scene& scene) {
  const engine::NavMeshData::Detour* streets[] = {&scene.west->data()->detour(),
                                                  &scene.east->data()->detour()};
  dtQueryFilter filter;
  const float extents[3] = {1, 1, 1};
  for (const engine::Vector3& point : scene.points) {
    for (const engine::NavMeshData::Detour* street : streets) {
      dtPolyRef nearest = 0;
      float found[3];
      street->query->findNearestPoly(&point.x, extents, &filter, &nearest, found);
      benchmark::DoNotOptimize(nearest);
    }
  }
}

void NavMeshSamplePass(const Scene& scene) {
  for (const engine::Vector3& point : scene.points)
    benchmark::DoNotOptimize(engine::NavMesh::SamplePosition(point, 1, engine::NavMesh::AllAreas));
}

void ValidPositionPass(const Scene& scene) {
  for (const engine::Vector3& point : scene.points)
    benchmark::DoNotOptimize(game::SceneUtils::GetValidPosition(point));
}

template <void (*Pass)(const Scene&)>
void Timed(benchmark::State& state) {
  const Scene& scene = TheScene();
  for (auto _ : state) Pass(scene);
}

// Each ratio again with both sides timed in turns, after the table has built the scene.
void PrintInTurns(std::ostream& out) {
  constexpr int kRounds = 15;
  constexpr double kSliceSeconds = 0.005;  // tens of passes of either side
  const Scene& scene = TheScene();
  out << "in turns, medians of " << kRounds << " rounds of " << kSliceSeconds * 1e3
      << " ms slices: ratio, µs a pass (ours / Detour's)\n";
  const auto print = [&](const char* what, void (*ours)(const Scene&), void (*theirs)(const Scene&)) {
    const bench::InTurns turns =
        bench::TimeInTurns([&] { ours(scene); }, [&] { theirs(scene); }, kRounds, kSliceSeconds);
    out << "  " << what << ": " << turns.ratio << ", " << turns.seconds * 1e6 << " / "
        << turns.referenceSeconds * 1e6 << "\n";
  };
  print("samples against Detour's search on one street", NavMeshSamplePass, DetourNearestPass);
  print("valid positions against Detour's search on one street", ValidPositionPass, DetourNearestPass);
  print("samples against Detour's search on both streets", NavMeshSamplePass, DetourNearestBothPass);
  print("valid positions against Detour's search on both streets", ValidPositionPass, DetourNearestBothPass);
}

// A hash of every sample and valid position, over the benchmark's points and over points spread wider and
// higher (off the streets, off the ground, above the climb), so that two builds can be shown to answer the
// same, to the bit.
unsigned long long Fingerprint() {
  const Scene& scene = TheScene();
  bench::Fingerprint hash;
  std::vector<engine::Vector3> points = scene.points;
  std::mt19937 random(11);
  std::uniform_real_distribution<float> x(-60, 60), y(-3, 3), z(-14, 14);
  for (int i = 0; i < 4 * kQueries; ++i) points.emplace_back(x(random), y(random), z(random));
  for (const engine::Vector3& point : points) {
    for (const float distance : {0.25f, 1.0f, 2.5f}) {
      const auto sample = engine::NavMesh::SamplePosition(point, distance, engine::NavMesh::AllAreas);
      hash.Mix(sample.has_value());
      if (sample) {
        hash.Mix(sample->position);
        hash.Mix(sample->distance);
      }
    }
    hash.Mix(game::SceneUtils::GetValidPosition(point));
  }
  return hash.value();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--fingerprint") {
    std::printf("%016llx\n", Fingerprint());
    return 0;
  }
  benchmark::RegisterBenchmark("Nav/detour_find_nearest", Timed<DetourNearestPass>)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Nav/detour_find_nearest_both", Timed<DetourNearestBothPass>)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Nav/navmesh_sample", Timed<NavMeshSamplePass>)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Nav/scene_valid_position", Timed<ValidPositionPass>)
      ->Unit(benchmark::kMicrosecond);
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
    if (seconds.count("Nav/scene_valid_position")) PrintInTurns(out);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
