/*
 * Keeps one process-wide list of component types, guarded by a mutex, and tells whether a
 * component's type is on it. Transform is listed from the start.
 */
#include "engine/placement.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/transform.h"

namespace engine::Placements {

namespace {

struct Kinds {
  std::mutex mutex;
  std::vector<std::type_index> list{typeid(Transform)};
};

Kinds& Registered() {
  static Kinds kinds;
  return kinds;
}

}  // namespace

void Register(std::type_index kind) {
  Kinds& kinds = Registered();
  std::lock_guard lock(kinds.mutex);
  // Registering a kind twice has no further effect.
  if (std::find(kinds.list.begin(), kinds.list.end(), kind) == kinds.list.end()) kinds.list.push_back(kind);
}

bool OnlyPlaces(const Component& component) {
  Kinds& kinds = Registered();
  std::lock_guard lock(kinds.mutex);
  // typeid gives the component's dynamic type and the match is exact, so a class derived from a
  // listed kind needs its own registration.
  return std::find(kinds.list.begin(), kinds.list.end(), std::type_index(typeid(component))) !=
         kinds.list.end();
}

}  // namespace engine::Placements
