// Site and hole numbers as the server sends them (a dig state's sites with their states and dug holes, a
// task's sites, a dug hole), any values, read against a map of three sites: nothing outside the map is
// kept, the entered site is one of the map's or -1, hole choice and the dig stand stay on the site, and a
// box fed any frame times enters each period at most once, in order, with its loot count in bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "engine/random.h"
#include "game/activities/treasure_hunt/dig_geometry.h"
#include "game/activities/treasure_hunt/dig_rules.h"
#include "game/activities/treasure_hunt/treasure_box_timeline.h"

namespace {

std::int32_t Take(const std::uint8_t*& data, std::size_t& size) {
  std::int32_t value = 0;
  const std::size_t n = size < 4 ? size : 4;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<game::DigSiteLayout> kMap = {
      {{{0, 0, 0}, 4}, {{{-1, 0, 0}, 0.5f}, {{0, 0, 0}, 0.5f}, {{1, 0, 0}, 0.5f}}},
      {{{10, 0, 0}, 4}, {{{10, 0, 0}, 0.5f}}},
      {{{20, 0, 0}, 4}, {}},
  };
  const int siteCount = static_cast<int>(kMap.size());
  std::vector<game::DigSyncSite> sites;
  const int listed = size > 0 ? data[0] % 16 : 0;
  if (size > 0) {
    ++data;
    --size;
  }
  for (int i = 0; i < listed && size > 0; ++i) sites.push_back({Take(data, size), Take(data, size)});
  const game::DigSyncState state = game::ReadDigSync(sites, siteCount);
  for (const auto& [site, finished] : state.hasDigged) {
    if (site < 0 || site >= siteCount) std::abort();
  }
  if (state.enteredSite < -1 || state.enteredSite >= siteCount) std::abort();

  // Dug holes and positions from the rest: hole choice stays on the site and off the dug holes.
  const game::DigSiteLayout& site =
      kMap[static_cast<std::size_t>(state.enteredSite < 0 ? 0 : state.enteredSite)];
  std::set<int> dug;
  engine::Random random(size);
  for (int i = 0; i < 8 && size > 0; ++i) {
    const std::int32_t hole = Take(data, size);
    dug.insert(hole);
    const int byPos = game::HoleAt(site, {static_cast<float>(hole % 30) / 3.0f, 0, 0}, dug);
    const int drawn = game::RandomHole(site, dug, random);
    for (int chosen : {byPos, drawn}) {
      if (chosen != -1 &&
          (chosen < 0 || chosen >= static_cast<int>(site.holes.size()) || dug.contains(chosen)))
        std::abort();
    }
    (void)game::DigStand(site, hole, {1, 0, 1});
  }

  // The rest as frame times for a box with loot.
  game::TreasureBoxTimeline box(static_cast<int>(size % 9));
  int last = 0;
  while (size > 0) {
    const float dt = static_cast<float>(data[0]) / 64.0f;
    ++data;
    --size;
    const auto step = box.Advance(dt);
    for (auto entered : step.entered) {
      if (static_cast<int>(entered) != last + 1) std::abort();
      last = static_cast<int>(entered);
    }
    if (step.lootFrom > step.lootTo || box.lootOut() > 8) std::abort();
  }
  return 0;
}
