// Acts at their hot paths, each against a reference in the same run: a frame of 1,000 playing acts of 10
// events each against a plain loop making the same virtual calls on the same events, and reading an act file
// against the JSON library parsing the same text alone. The end of the report gives both ratios, from the
// table and again with each case and its reference timed in turns.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/pair_timing.h"
#include "bench/ratio_reporter.h"
#include "framework/assets/ab_object.h"
#include "game/act/act_file.h"
#include "game/act/act_object.h"

namespace {

constexpr int kActs = 1000;
constexpr int kEventsPerAct = 10;
constexpr float kFrameSeconds = 1.0f / 60;
constexpr int kRounds = 15;

// An event that runs for the whole measurement and does a little work per update.
class TickEvent final : public game::ActEvent {
 public:
  float m_weight = 1;
  engine::Vector3 m_offset{0, 0, 0};
  engine::Color m_color;
  engine::AnimationCurve m_curve;
  Quillon::ABObject m_effect;
  float accumulated = 0;

  void OnTrigger() override {}
  void OnUpdate(float deltaTime) override { accumulated += deltaTime * m_weight; }
  void VisitFields(game::FieldVisitor& visitor) override {
    ActEvent::VisitFields(visitor);
    visitor.Field("m_weight", m_weight);
    visitor.Field("m_offset", m_offset);
    visitor.Field("m_color", m_color);
    visitor.Field("m_curve", m_curve);
    visitor.Field("m_effect", m_effect);
  }
};

std::string ActText(int events) {
  std::string text = "[";
  for (int i = 0; i < events; ++i) {
    text +=
        std::string(i ? ",\n" : "\n") + R"(  {"$type": "Bench.TickEvent, game_act", "m_triggerTime": )" +
        std::to_string(i * 0.1) +
        R"(, "m_duration": 1.5, "m_isLoop": true, "m_canInterrupt": true, "m_enable": true, "m_weight": 0.5,
   "m_offset": "0,1.5,-2", "m_color": {"$type": "engine.Color, engine", "r": 1, "g": 0.5, "b": 0, "a": 1},
   "m_curve": "2,2|0,0,0,1,0@0.5,1,0,0,0@1,0,-1,0,0", "m_effect": {"assetPath": "effect.bundle,Fire"}})";
  }
  return text + "\n]";
}

struct Acts {
  Acts() {
    game::ActFile::Register<TickEvent>("Bench.TickEvent");
    const std::string text = ActText(kEventsPerAct);
    for (int i = 0; i < kActs; ++i) {
      auto act = std::make_unique<game::ActObject>();
      if (!act->Init("Bench", nullptr, text, nullptr)) std::abort();
      act->Play(1, nullptr);
      act->Update(1);  // every event has triggered
      for (const auto& event : act->EventList()) events.push_back(event.get());
      acts.push_back(std::move(act));
    }
  }
  std::vector<std::unique_ptr<game::ActObject>> acts;
  std::vector<game::ActEvent*> events;
};

Acts& TheActs() {
  static Acts acts;
  return acts;
}

// The virtual calls an act frame makes on each event, without the act: the resource check, the update, the
// finished check.
void PlainEventPass() {
  for (game::ActEvent* event : TheActs().events) {
    if (event->IsResReady()) event->OnUpdate(kFrameSeconds);
    benchmark::DoNotOptimize(event->IsFinished());
  }
  benchmark::ClobberMemory();
}

void ActFramePass() {
  for (auto& act : TheActs().acts) act->Update(kFrameSeconds);
  benchmark::ClobberMemory();
}

const std::string& TheActText() {
  static const std::string text = ActText(kEventsPerAct);
  return text;
}

void JsonParsePass() { benchmark::DoNotOptimize(nlohmann::json::parse(TheActText())); }

void ActFileReadPass() {
  auto read = game::ActFile::Read(TheActText());
  if (!read) std::abort();  // every act here reads
  benchmark::DoNotOptimize(read);
}

void PlainEventLoop(benchmark::State& state) {
  for (auto _ : state) PlainEventPass();
}

void ActFrame(benchmark::State& state) {
  for (auto _ : state) ActFramePass();
  for (auto& act : TheActs().acts) {
    if (!act->Enable()) state.SkipWithError("an act finished during the measurement");
  }
}

void ParseJsonAlone(benchmark::State& state) {
  for (auto _ : state) JsonParsePass();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheActText().size()));
}

void ReadActFile(benchmark::State& state) {
  TheActs();  // registers the event class
  for (auto _ : state) ActFileReadPass();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * TheActText().size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Acts/plain_event_loop", PlainEventLoop)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Acts/act_frame", ActFrame)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Acts/json_parse", ParseJsonAlone)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Acts/act_file_read", ReadActFile)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\nratios\n";
    bench::PrintRatio(out, seconds, "Acts/act_frame", "Acts/plain_event_loop",
                      "a frame of 1,000 acts of 10 events against the plain loop of their virtual calls");
    bench::PrintRatio(out, seconds, "Acts/act_file_read", "Acts/json_parse",
                      "reading an act file of 10 events against parsing its JSON");
    // The same ratios with both sides timed in turns, which a shared machine's bursts of load disturb less
    // than two measurements seconds apart.
    out << "paired, medians of " << kRounds << " rounds\n";
    if (seconds.count("Acts/act_frame") && seconds.count("Acts/plain_event_loop"))
      out << "  the frame against the plain loop: "
          << bench::TimeInTurns(ActFramePass, PlainEventPass, kRounds).ratio << "\n";
    if (seconds.count("Acts/act_file_read") && seconds.count("Acts/json_parse")) {
      TheActs();
      out << "  the act file read against its JSON parse: "
          << bench::TimeInTurns(ActFileReadPass, JsonParsePass, kRounds).ratio << "\n";
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
