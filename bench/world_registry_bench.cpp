// A frame of the world registry over 10,000 registered entities (every tenth paused) against a plain loop
// making the same entity updates over the same entities: the ratio is what the registry's walk adds (the
// pause test, the re-read count, the act manager's turn, the empty removal queue). The frame's goal is
// below 0.5 ms; the end of the report gives both the ratio and the frame in milliseconds.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/ratio_reporter.h"
#include "game/scene/base_entity.h"
#include "game/scene/world_module.h"

namespace {

constexpr int kEntities = 10000;
constexpr float kFrameSeconds = 1.0f / 60;

struct Entities {
  Entities() {
    for (int i = 0; i < kEntities; ++i) {
      auto entity = std::make_shared<game::BaseEntity>();
      entity->Init();
      entity->ID = i;
      entity->setIsPause(i % 10 == 0);
      game::WorldModule::Instance().AddEntity(entity);
      list.push_back(std::move(entity));
    }
  }
  std::vector<std::shared_ptr<game::BaseEntity>> list;
};

Entities& TheEntities() {
  static Entities entities;
  return entities;
}

void PlainLoop(benchmark::State& state) {
  const auto& entities = TheEntities().list;
  for (auto _ : state) {
    for (const auto& entity : entities) entity->Update(entity->IsPause() ? 0.0f : kFrameSeconds);
    benchmark::ClobberMemory();
  }
}

void RegistryFrame(benchmark::State& state) {
  TheEntities();
  game::WorldModule& world = game::WorldModule::Instance();
  for (auto _ : state) {
    world.Update();
    benchmark::ClobberMemory();
  }
  if (world.EntityList().size() != static_cast<std::size_t>(kEntities))
    state.SkipWithError("the registry lost entities during the measurement");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("World/plain_loop", PlainLoop)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("World/registry_frame", RegistryFrame)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  // The times come in the runs' unit, microseconds.
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    const auto frame = seconds.find("World/registry_frame");
    const auto plain = seconds.find("World/plain_loop");
    if (frame == seconds.end() || plain == seconds.end() || plain->second <= 0) return;
    out << "\nratios\n  a registry frame of 10,000 entities against the plain loop of their updates: "
        << frame->second / plain->second << "\n  the registry frame: " << frame->second / 1000
        << " ms (goal below 0.5 ms)\n";
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
