// One frame of the loop over objects of three components each, at several object counts: the time per
// object stays flat as the count grows. The reference is the bare cost of the same virtual calls over a
// plain array, and each row reports its ratio to it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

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

void BM_LoopFrame(benchmark::State& state) {
  int objects = static_cast<int>(state.range(0));
  engine::ManualClock clock;
  engine::Loop loop(clock);
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Object");
    object->AddComponent<Mover>();
    object->AddComponent<Counter>();
    object->AddComponent<Follower>();
  }
  loop.RunFrames(1, 1.0 / 60);  // every component starts in the first frame
  auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) {
    clock.Advance(1.0 / 60);
    loop.Step();
  }
  double loopSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                       static_cast<double>(state.iterations());
  SetPerObject(state, objects);
  state.counters["ratio_to_plain"] = loopSeconds / PlainFrame(objects).SecondsPerFrame();
}

BENCHMARK(BM_ReferencePlainCalls)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoopFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Arg(80000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
