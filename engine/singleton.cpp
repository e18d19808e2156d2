#include "engine/singleton.h"

namespace engine {

namespace {

struct Registry {
  std::mutex sync;
  std::vector<void (*)()> resets;  // in the order the instances were made
};

Registry& TheRegistry() {
  static Registry* const registry = new Registry();
  return *registry;
}

}  // namespace

void detail::RegisterSingletonReset(void (*reset)()) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.sync);
  registry.resets.push_back(reset);
}

void ResetAllSingletons() {
  std::vector<void (*)()> resets;
  {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.sync);
    resets = registry.resets;
  }
  // A reset may make an instance it depends on; that one is reset by its own entry, or is new.
  for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine
