// Every config table of the schema, in load order (Languages first, then the others by name without regard
// to letter case). The list is written with the record classes at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "game/config/conf_visitor.h"

namespace game {

struct ConfigTable {
  std::string_view name;
  void (*LoadAsset)();
  void (*LoadAssetAsync)();
  engine::Result<> (*ReadBytes)(std::span<const std::uint8_t> bytes);
  std::size_t (*Count)();  // the records of its last load
  // The columns of the record at `index` of its last load, in file order; nothing past the end.
  void (*VisitRow)(std::size_t index, ConfVisitor& visitor);
};

const std::vector<ConfigTable>& ConfigTables();

}  // namespace game
