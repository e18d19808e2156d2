/*
 * Supplies the tables that pair enumeration numbers with their JSON names, and looks up the object
 * and state names of whichever emitter is current at the moment of the call.
 */
#include "game/act/motion/motion_fields.h"

#include <vector>

#include "framework/tween/easing_curve.h"
#include "game/act/motion/motion_event_emitter.h"

namespace Quillon {
namespace {

constexpr game::EnumName kMountSpaceNames[] = {{0, "World"}, {1, "Scene"}, {2, "Self"}, {3, "Follow"}};

}  // namespace

std::span<const game::EnumName> EaseNames() {
  // Built on the first call and kept until the program ends, so the returned span stays valid for
  // callers that hold on to it.
  static const std::vector<game::EnumName> names = [] {
    std::vector<game::EnumName> made;
    for (const auto& entry : EnumTable<EaseType>::Entries)
      made.push_back({static_cast<int>(entry.value), entry.name});
    return made;
  }();
  return names;
}

std::span<const game::EnumName> MountSpaceNames() { return kMountSpaceNames; }

std::string FiringEmitterName() {
  MotionEventEmitter* emitter = MotionEventEmitter::current();
  return emitter ? emitter->gameObject()->name() : std::string();
}

std::string FiringStateName() {
  MotionEventEmitter* emitter = MotionEventEmitter::current();
  return emitter ? emitter->firingStateName() : std::string();
}

}  // namespace Quillon
