// A position list of any length and values, as a furniture record or a house carries it, read and laid on a
// 10 × 10 plane with blocked cells: a list that is not five numbers reads as not placed; a placed one is
// looked up, tested, marked and unmarked without leaving the grid changed or reading outside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/clock.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "engine/random.h"
#include "game/home/placement/plane_config.h"
#include "protocol/cards/home_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::ManualClock clock;
  static engine::Loop loop(clock);
  static game::PlaneConfig* plane = [] {
    auto* config = engine::GameObject::Create("Plane")->AddComponent<game::PlaneConfig>();
    for (int cell : {0, 11, 55, 99}) config->m_grid[static_cast<std::size_t>(cell)] = 1;
    return config;
  }();
  if (size < 2) return 0;
  // The footprint comes from the model, a few cells each way; the list from the server.
  const int sizeX = data[0] % 8;
  const int sizeZ = data[1] % 8;
  std::vector<std::int32_t> list((size - 2) / 4);
  if (!list.empty()) std::memcpy(list.data(), data + 2, list.size() * 4);

  const pb::HomePosRead read = pb::HomePosRead::From(list);
  if (read.placed() != (list.size() == pb::HomePos::kLength) || (read.refused() && read.error().empty()) ||
      (read.stored() && !list.empty())) {
    std::abort();
  }
  if (!read.placed()) return 0;
  const pb::HomePos& pos = *read.pos();
  const std::vector<std::int32_t> before = plane->m_grid;
  const int footX = pos.SwapsExtents() ? sizeZ : sizeX;
  const int footZ = pos.SwapsExtents() ? sizeX : sizeZ;
  const bool valid = plane->IsGridValid(game::GridLayer::Normal, pos.cellX, pos.cellZ, footX, footZ);
  (void)plane->GetPosition(pos.cellX, pos.cellZ, footX, footZ);
  (void)plane->GetRotation(static_cast<float>(pos.angle), pos.plane % 2 != 0);
  if (valid) {
    plane->SetGridUsed(game::GridLayer::Normal, pos.cellX, pos.cellZ, footX, footZ, true);
    if (footX > 0 && footZ > 0 &&
        plane->IsGridValid(game::GridLayer::Normal, pos.cellX, pos.cellZ, footX, footZ))
      std::abort();
  }
  int x = 0;
  int z = 0;
  plane->GetPosIndex(plane->GetPosition(pos.cellX, pos.cellZ, footX, footZ), x, z, footX, footZ, true);
  engine::Random random(static_cast<std::uint64_t>(pos.angle));
  plane->GetRandomPosition(x, z, footX, footZ, random);
  plane->SetGridUsed(game::GridLayer::Normal, pos.cellX, pos.cellZ, footX, footZ, false);
  if (plane->m_grid != before) std::abort();
  return 0;
}
