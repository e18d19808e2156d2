// A chat message (1502) of 20 lines the world channel already holds, into a channel of 10,000 lines: the
// store's repeat check walks the channel for each line. Against the same check as a lookup in a hash set of
// the channel's (time, uuid) pairs. Reports the ratio.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <unordered_set>

#include "bench/ratio_reporter.h"
#include "game/social/chat/chat_module.h"
#include "protocol/social/chat.msg.h"

namespace {

constexpr int kHeld = 10'000;
constexpr int kRepeats = 20;
constexpr std::int64_t kFirstTime = 1'767'254'400'000;

std::shared_ptr<pb::DChat> Line(int i) {
  auto line = std::make_shared<pb::DChat>();
  line->setType(pb::EChannel::ChannelWorld);
  line->setContent("line " + std::to_string(i));
  line->setTime(kFirstTime + i * 1000);
  line->setUuid(i);
  return line;
}

// The newest lines again, as a server resends what a client may have missed.
pb::SCChat Repeats() {
  pb::SCChat message;
  for (int i = kHeld - kRepeats; i < kHeld; ++i) message.chat().push_back(Line(i));
  return message;
}

void ChatStore(benchmark::State& state) {
  game::ChatModule& chat = game::ChatModule::Instance();
  pb::SCChat held;
  for (int i = 0; i < kHeld; ++i) held.chat().push_back(Line(i));
  chat.OnSCChat(held);
  const pb::SCChat repeats = Repeats();
  for (auto _ : state) chat.OnSCChat(repeats);
  if (chat.GetChatByType(pb::EChannel::ChannelWorld).size() != kHeld)
    state.SkipWithError("a repeat was kept");
  state.SetItemsProcessed(state.iterations() * kRepeats);
}

struct KeyHash {
  std::size_t operator()(const std::pair<std::int64_t, std::int32_t>& key) const {
    return std::hash<std::int64_t>()(key.first * 31 + key.second);
  }
};

void HashSet(benchmark::State& state) {
  std::unordered_set<std::pair<std::int64_t, std::int32_t>, KeyHash> keys;
  for (int i = 0; i < kHeld; ++i) keys.emplace(kFirstTime + i * 1000, i);
  const pb::SCChat repeats = Repeats();
  for (auto _ : state) {
    int kept = 0;
    for (const auto& line : repeats.chat()) kept += keys.emplace(line->time(), line->uuid()).second ? 1 : 0;
    benchmark::DoNotOptimize(kept);
  }
  state.SetItemsProcessed(state.iterations() * kRepeats);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("Repeats/ChatModule", ChatStore);
  benchmark::RegisterBenchmark("Repeats/hash_set", HashSet);
  benchmark::Initialize(&argc, argv);
  bench::RatioReporter reporter([](std::ostream& out, const bench::RatioReporter::Seconds& seconds) {
    const auto ours = seconds.find("Repeats/ChatModule");
    const auto reference = seconds.find("Repeats/hash_set");
    if (ours != seconds.end() && reference != seconds.end() && reference->second > 0)
      out << "\nratio ChatModule/hash_set, " << kRepeats << " repeated lines into " << kHeld
          << " held: " << ours->second / reference->second << "\n";
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
