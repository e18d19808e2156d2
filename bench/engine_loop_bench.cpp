// One frame of the loop over objects of three components each, at several object counts: the time per
// object stays flat as the count grows. The reference is the bare cost of the same virtual calls over a
// plain array, and each row reports its ratio to it. The end of the report gives the cost per object at the
// largest count against the smallest, from the table and again with the two frames timed in turns.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "bench/pair_timing.h"
#include "bench/ratio_reporter.h"
#include "engine/game_object.h"
#include "engine/loop.h"

namespace {

class Mover : public engine::Component {
 protected:
  void Update() override {
    transform()->setLocalPosition(transform()->localPosition() + engine::Vector3(0, 0, 0.01f));
  }
};

class Counter : public engine::Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

class Follower : public engine::Component {
 public:
  float lastZ = 0;

 protected:
  void LateUpdate() override { lastZ = transform()->localPosition().z; }
};

// The same work without the engine: three virtual calls per element.
struct Plain {
  virtual ~Plain() = default;
  virtual void Update() = 0;
  virtual void LateUpdate() {}
};
struct PlainMover : Plain {
  engine::Vector3* position;
  explicit PlainMover(engine::Vector3* p) : position(p) {}
  void Update() override { *position += engine::Vector3(0, 0, 0.01f); }
};
struct PlainCounter : Plain {
  int updates = 0;
  void Update() override { ++updates; }
};
struct PlainFollower : Plain {
  engine::Vector3* position;
  float lastZ = 0;
  explicit PlainFollower(engine::Vector3* p) : position(p) {}
  void Update() override {}
  void LateUpdate() override { lastZ = position->z; }
};

void SetPerObject(benchmark::State& state, int objects) {
  state.counters["objects"] = objects;
  state.counters["per_object"] = benchmark::Counter(
      objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The plain calls for the same number of objects.
class PlainFrame {
 public:
  explicit PlainFrame(int objects) : m_positions(objects) {
    for (int i = 0; i < objects; ++i) {
      m_parts.push_back(std::make_unique<PlainMover>(&m_positions[i]));
      m_parts.push_back(std::make_unique<PlainCounter>());
      m_parts.push_back(std::make_unique<PlainFollower>(&m_positions[i]));
    }
  }
  void Run() {
    for (auto& part : m_parts) part->Update();
    for (auto& part : m_parts) part->LateUpdate();
    benchmark::ClobberMemory();
  }
  // Seconds per frame, measured over enough frames to be steady.
  double SecondsPerFrame() {
    constexpr int kFrames = 200;
    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) Run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / kFrames;
  }

 private:
  std::vector<engine::Vector3> m_positions;
  std::vector<std::unique_ptr<Plain>> m_parts;
};

void BM_ReferencePlainCalls(benchmark::State& state) {
  int objects = static_cast<int>(state.range(0));
  PlainFrame plain(objects);
  for (auto _ : state) plain.Run();
  SetPerObject(state, objects);
}

// A loop of its own over objects of the three components, each of which has started.
class LoopScene {
 public:
  explicit LoopScene(int objects) : m_loop(m_clock) {
    for (int i = 0; i < objects; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Object");
      object->AddComponent<Mover>();
      object->AddComponent<Counter>();
      object->AddComponent<Follower>();
    }
    m_loop.RunFrames(1, 1.0 / 60);  // every component starts in the first frame
  }
  void Frame() {
    m_clock.Advance(1.0 / 60);
    m_loop.Step();
  }

 private:
  engine::ManualClock m_clock;
  engine::Loop m_loop;
};

void BM_LoopFrame(benchmark::State& state, int objects) {
  LoopScene scene(objects);
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) scene.Frame();
  double loopSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                       static_cast<double>(state.iterations());
  SetPerObject(state, objects);
  state.counters["ratio_to_plain"] = loopSeconds / PlainFrame(objects).SecondsPerFrame();
}

constexpr int kFewest = 1000;
constexpr int kMost = 80000;

std::string FrameName(int objects) { return "BM_LoopFrame/" + std::to_string(objects); }

// The frames of the most and the fewest objects timed in turns, each over slices of many frames, so that a
// burst of load, or a busy neighbour of the core, falls on both sides of most rounds. Both loops stand at
// once: the second made is the current one, and each frame steps only its own loop's world.
void PrintInTurns(std::ostream& out) {
  constexpr int kRounds = 15;
  constexpr double kSliceSeconds = 0.02;
  LoopScene fewest(kFewest);
  LoopScene most(kMost);
  const bench::InTurns turns =
      bench::TimeInTurns([&most] { most.Frame(); }, [&fewest] { fewest.Frame(); }, kRounds, kSliceSeconds);
  out << "in turns, medians of " << kRounds << " rounds of " << kSliceSeconds * 1e3 << " ms slices\n"
      << "  cost per object at " << kMost << " against " << kFewest << ": " << turns.ratio * kFewest / kMost
      << " (" << turns.seconds / kMost * 1e9 << " ns against " << turns.referenceSeconds / kFewest * 1e9
      << " ns an object)\n";
}

BENCHMARK(BM_ReferencePlainCalls)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Registered by name, as the report finds each count's row by it.
  for (const int objects : {kFewest, 10000, 20000, 40000, kMost})
    benchmark::RegisterBenchmark(FrameName(objects).c_str(), BM_LoopFrame, objects)
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    const auto fewest = seconds.find(FrameName(kFewest));
    const auto most = seconds.find(FrameName(kMost));
    if (fewest == seconds.end() || most == seconds.end() || fewest->second <= 0) return;
    out << "\nratios\n  cost per object at " << kMost << " against " << kFewest << ": "
        << (most->second / kMost) / (fewest->second / kFewest) << " (goal at most 1.5)\n";
    PrintInTurns(out);
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
