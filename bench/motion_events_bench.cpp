// The animator-state event emitter at its hot path, against a reference in the same run: a frame of 100
// emitters on animators of four layers (each layer in a looping state with three events that set an animator
// parameter) against a plain walk that reads and keeps the same per-layer snapshots. The end of the report
// gives the ratio.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/anim/animator.h"
#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "game/act/motion/motion_event_emitter.h"

namespace {

constexpr int kEmitters = 100;
constexpr int kLayers = 4;
constexpr float kFrameSeconds = 1.0f / 60;

// Makes Update() callable from the benchmark, which drives each emitter by hand right after its
// animator.
class BenchEmitter final : public Quillon::MotionEventEmitter {
 public:
  void Frame() { Update(); }
};

// Builds the state data as text: one state per layer, each with events at normalized times 0.25,
// 0.5 and 0.75 that carry floatParam 1, 2 and 3. The hash is taken from the layer and state names
// joined by a dot, such as "Layer2.run", so these names must stay in step with the ones Scene
// gives its controller.
std::string StateJson() {
  std::string text = "{\"states\": [";
  for (int layer = 0; layer < kLayers; ++layer) {
    const std::string name = "Layer" + std::to_string(layer) + ".run";
    text += std::string(layer ? ", " : "") +
            "{\"name\": \"run\", \"stateNameHash\": " + std::to_string(engine::Animator::StringToHash(name)) +
            ", \"events\": [";
    for (int event = 1; event <= 3; ++event) {
      text += std::string(event > 1 ? ", " : "") +
              "{\"$type\": \"Quillon.AnimatorParamEvent, game_act_motion\", \"parameter\": \"Step\", "
              "\"floatParam\": " +
              std::to_string(event) + ", \"normalizedTime\": " + std::to_string(event * 0.25) + "}";
    }
    text += "]}";
  }
  return text + "]}";
}

struct Scene {
  Scene() {
    auto controller = std::make_shared<engine::AnimatorController>("Runner");
    controller->AddParameter({"Step"});
    for (int layer = 0; layer < kLayers; ++layer)
      controller->AddLayer("Layer" + std::to_string(layer)).AddState("run", 0.8f + 0.1f * layer, true);
    auto data = std::make_shared<Quillon::MotionEventAsset>("Runner");
    data->stateJson = StateJson();
    data->variableJson = "[]";
    for (int i = 0; i < kEmitters; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Runner");
      // Inactive until dataSource is set, so that whatever runs on activation already finds the
      // data.
      object->SetActive(false);
      auto* animator = object->AddComponent<engine::Animator>();
      animator->setRuntimeAnimatorController(controller);
      // Start offsets run from 0 to 0.99 s, which spreads the events over frames instead of having
      // all emitters reach them in the same one.
      animator->Update(0.01f * i);  // out of step with each other
      auto* emitter = object->AddComponent<BenchEmitter>();
      emitter->dataSource = data;
      object->SetActive(true);
      animators.push_back(animator);
      emitters.push_back(emitter);
    }
    last.resize(kEmitters * kLayers);
  }
  engine::ManualClock clock;
  // Takes the clock, so it must be declared after it: members are built in declaration order, and
  // both exist before the constructor body creates objects.
  engine::Loop loop{clock};
  std::vector<engine::Animator*> animators;
  std::vector<BenchEmitter*> emitters;
  std::vector<engine::AnimatorStateInfo> last;  // the plain walk's snapshots
};

// Built once, by the first benchmark to call it and before its timed loop. Later runs share it and
// carry on from where the animators stand.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// What every emitter must do at least: read each layer's current and next state and keep them.
void PlainSnapshotWalk(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.animators.size(); ++i) {
      engine::Animator* animator = scene.animators[i];
      animator->Update(kFrameSeconds);
      for (int layer = 0; layer < animator->layerCount(); ++layer) {
        const engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(layer);
        // One slot per animator and layer: animator 2, layer 3 is slot 2 * 4 + 3 = 11. This relies
        // on layerCount() being no more than kLayers, or the index would run into the next
        // animator's slots and past the end for the last one.
        engine::AnimatorStateInfo& kept = scene.last[i * kLayers + layer];
        benchmark::DoNotOptimize(current.fullPathHash == kept.fullPathHash);
        if (animator->IsInTransition(layer))
          benchmark::DoNotOptimize(animator->GetNextAnimatorStateInfo(layer));
        // Overwritten only after the comparison above, which needs the previous frame's snapshot.
        kept = current;
      }
    }
    benchmark::ClobberMemory();
  }
}

void EmitterFrame(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) {
    for (std::size_t i = 0; i < scene.animators.size(); ++i) {
      // The plain walk pays for this same update, so the ratio covers update plus emitter, not the
      // emitter alone: with an update of 3 units, a walk of 1 and an emitter of 2, it is 5 / 4 =
      // 1.25, not 2.
      scene.animators[i]->Update(kFrameSeconds);
      scene.emitters[i]->Frame();
    }
    benchmark::ClobberMemory();
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("MotionEvents/plain_snapshot_walk", PlainSnapshotWalk)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("MotionEvents/emitter_frame", EmitterFrame)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    const auto measured = seconds.find("MotionEvents/emitter_frame");
    const auto reference = seconds.find("MotionEvents/plain_snapshot_walk");
    // The names looked up must match the registered ones exactly. When a filter leaves either
    // benchmark out, no ratio is printed.
    if (measured == seconds.end() || reference == seconds.end() || reference->second <= 0) return;
    out << "\nratios\n  a frame of 100 emitters of four layers against a plain walk of the same snapshots: "
        << measured->second / reference->second << "\n";
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
