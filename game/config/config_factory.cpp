#include "game/config/config_factory.h"

#include "framework/core/logger.h"
#include "game/config/config_tables.h"

namespace game {

void ConfigFactory::LoadAsync() {
  const std::vector<ConfigTable>& tables = ConfigTables();
  if (tables.empty()) return;
  tables.front().LoadAsset();  // Languages
  // The game's loading channel (its shell logs the phases there too).
  static const Quillon::Logger logic("Logic");
  logic.Debug("ConfigFactory.LoadAsync: Languages read with {0} rows, {1} more tables requested",
              tables.front().Count(), tables.size() - 1);
  for (std::size_t i = 1; i < tables.size(); ++i) tables[i].LoadAssetAsync();
}

void ConfigFactory::Load() {
  for (const ConfigTable& table : ConfigTables()) table.LoadAsset();
}

}  // namespace game
