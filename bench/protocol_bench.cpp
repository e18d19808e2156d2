// Decoding and encoding a mix of received messages with our classes, against protoc's standard classes for
// the same schema and the same bodies; the end of the report gives our time over theirs per case (goal: at
// most 1).
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/pair_timing.h"
#include "bench/ratio_reporter.h"
#include "protocol/core/testing/random_message.h"
#include "protocol/msg_factory.h"
#include "protocol/msg_parser.h"

namespace {

using google::protobuf::Message;

struct Sample {
  std::int32_t msgid;
  std::string body;
  const Message* prototype;
};

// Bodies of the messages that arrive most or weigh most: the player snapshot, gear lists, system
// messages, acknowledgements and login results.
std::vector<Sample> MakeSamples(const std::vector<std::string>& classes, int perClass) {
  std::mt19937 random(7);
  std::vector<Sample> samples;
  for (const auto& name : classes) {
    const auto* type =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("pbref." + name);
    const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    std::int32_t msgid = 0;
    for (const auto& info : pb::MsgFactory::Messages()) {
      if (info.name == name) msgid = info.msgid;
    }
    for (int i = 0; i < perClass; ++i) {
      std::unique_ptr<Message> message(prototype->New());
      pb::testing::FillRandom(
          *message, random,
          {.maxDepth = 4, .maxListSize = 6, .undeclaredFields = false, .edgeNumbers = false});
      samples.push_back({msgid, message->SerializeAsString(), prototype});
    }
  }
  return samples;
}

// One case: a pass over its samples, and the bytes of body that a pass covers.
struct Case {
  std::string name;
  std::function<void()> pass;
  std::size_t bytes;
};

std::size_t BodyBytes(const std::vector<Sample>& samples) {
  std::size_t bytes = 0;
  for (const auto& s : samples) bytes += s.body.size();
  return bytes;
}

std::function<void()> DecodeOurs(const std::vector<Sample>& samples) {
  return [&samples] {
    for (const auto& s : samples) benchmark::DoNotOptimize(pb::MsgParser::Parse(s.msgid, s.body));
  };
}

// ParsePartial: like MsgParser, it does not check that the required members arrived.
std::function<void()> DecodeProtoc(const std::vector<Sample>& samples) {
  return [&samples] {
    for (const auto& s : samples) {
      std::unique_ptr<Message> message(s.prototype->New());
      benchmark::DoNotOptimize(message->ParsePartialFromString(s.body));
    }
  };
}

std::function<void()> EncodeOurs(const std::vector<Sample>& samples) {
  auto messages = std::make_shared<std::vector<std::shared_ptr<pb::msg_base>>>();
  for (const auto& s : samples) messages->push_back(pb::MsgParser::Parse(s.msgid, s.body).message());
  return [messages] {
    for (const auto& message : *messages) benchmark::DoNotOptimize(message->Serialize());
  };
}

std::function<void()> EncodeProtoc(const std::vector<Sample>& samples) {
  auto messages = std::make_shared<std::vector<std::unique_ptr<Message>>>();
  for (const auto& s : samples) {
    messages->emplace_back(s.prototype->New());
    messages->back()->ParsePartialFromString(s.body);
  }
  return [messages] {
    for (const auto& message : *messages) benchmark::DoNotOptimize(message->SerializeAsString());
  };
}

void Run(benchmark::State& state, const Case& c) {
  for (auto _ : state) c.pass();
  state.SetBytesProcessed(static_cast<std::int64_t>(c.bytes * state.iterations()));
}

// Kept out of line under its own name, so that callgrind's --toggle-collect counts these passes only.
[[gnu::noinline]] void CountedPasses(const Case& c, int passes) {
  for (int i = 0; i < passes; ++i) c.pass();
}

// Each pair of cases (ours, then protoc's) in turns, over the given number of rounds of slices of about two
// milliseconds a side: the load of a shared machine changes from one second to the next, and both sides of a
// ratio see the same. Prints the median ratio of each pair.
void RunPaired(const std::vector<Case>& cases, const std::string& only, int slices) {
  std::cout << "ratio ours/protoc, median of " << slices << " paired slices (goal: at most 1)\n";
  for (std::size_t i = 0; i + 1 < cases.size(); i += 2) {
    const Case& ours = cases[i];
    const Case& theirs = cases[i + 1];
    if (ours.name.find(only) == std::string::npos) continue;
    const bench::InTurns timed = bench::TimeInTurns(ours.pass, theirs.pass, slices);
    const std::string name = ours.name.substr(0, ours.name.rfind('/'));
    std::cout << "  " << name << ": " << timed.ratio << "\n";
  }
}

}  // namespace

// With --paired=N, each case against protoc's in N alternating slices (see RunPaired).
// With --passes=N the cases whose names contain the text of --case (all without it) run N passes each,
// without timing: the machine's other load does not change an instruction count, so for comparing
//   valgrind --tool=callgrind --toggle-collect='*CountedPasses*' bench_protocol --passes=50 --case=mix/o
// gives the instructions of each case's passes.
int main(int argc, char** argv) {
  const std::vector<std::string> mix = {"SCHumanData", "SCEquipInfo", "SCWeaponInfo",
                                        "SCSysMsg",    "SCMsgACK",    "SCLoginResult"};
  static const auto mixed = MakeSamples(mix, 16);
  static const auto snapshot = MakeSamples({"SCHumanData"}, 16);
  static const auto small = MakeSamples({"SCMsgACK", "SCSysMsg"}, 16);
  const std::pair<const char*, const std::vector<Sample>*> sets[] = {
      {"mix", &mixed}, {"SCHumanData", &snapshot}, {"small", &small}};
  static std::vector<Case> cases;
  for (const auto& [name, samples] : sets) {
    const std::string stem = name;
    const std::size_t bytes = BodyBytes(*samples);
    cases.push_back({"Decode/" + stem + "/ours", DecodeOurs(*samples), bytes});
    cases.push_back({"Decode/" + stem + "/protoc", DecodeProtoc(*samples), bytes});
    cases.push_back({"Encode/" + stem + "/ours", EncodeOurs(*samples), bytes});
    cases.push_back({"Encode/" + stem + "/protoc", EncodeProtoc(*samples), bytes});
  }

  int passes = 0;
  int paired = 0;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--passes=", 0) == 0) passes = std::stoi(arg.substr(9));
    if (arg.rfind("--paired=", 0) == 0) paired = std::stoi(arg.substr(9));
    if (arg.rfind("--case=", 0) == 0) only = arg.substr(7);
  }
  if (paired > 0) {
    RunPaired(cases, only, paired);
    return 0;
  }
  if (passes > 0) {
    for (const auto& c : cases) {
      if (c.name.find(only) == std::string::npos) continue;
      CountedPasses(c, passes);
      std::cout << c.name << ": " << passes << " passes\n";
    }
    return 0;
  }

  for (const auto& c : cases) benchmark::RegisterBenchmark(c.name.c_str(), Run, c);
  benchmark::Initialize(&argc, argv);
  // Each case's time with our classes over its time with protoc's ("<case>/ours" against "<case>/protoc").
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    out << "\nratio ours/protoc (goal: at most 1)\n";
    for (const auto& [name, oursSeconds] : seconds) {
      const auto slash = name.rfind('/');
      if (slash == std::string::npos || name.substr(slash + 1) != "ours") continue;
      const auto theirs = seconds.find(name.substr(0, slash) + "/protoc");
      if (theirs != seconds.end() && theirs->second > 0)
        out << "  " << name.substr(0, slash) << ": " << oursSeconds / theirs->second << "\n";
    }
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
