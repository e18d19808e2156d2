// Loads every config table: Languages first and synchronously, since every other table resolves its
// localised columns through it while its rows are read, then the others asynchronously in load order (a
// table whose asset is cached is read at once, inside the call; the rest as their assets arrive). Callers
// see completion through the asset loader: right after LoadAsync, AssetLoader::BeginProgress, then wait while
// AssetLoader::CurrentProgress is below 1. Run at every preload and again when the language changes; a table
// whose asset fails keeps its records and the others load. Main thread only.
#pragma once

namespace game {

class ConfigFactory {
 public:
  static void LoadAsync();
  // Every table synchronously, in the same order.
  static void Load();
};

}  // namespace game
