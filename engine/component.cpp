/*
 * Forwards a component's queries and routine calls to its object and that object's world. The
 * object is dereferenced without a check, so a component must be attached first.
 */
#include "engine/component.h"

#include <stdexcept>

#include "engine/game_object.h"
#include "engine/world.h"

namespace engine {
namespace {

// A small field of a subclass goes into the padding after the flags (see the members' comment).
struct WithAnInt : Component {
  int value;
};
// Equal sizes prove the int fits in the padding; a new member that fills it stops the build.
static_assert(sizeof(WithAnInt) == sizeof(Component), "the slot and flags no longer leave room for an int");

}  // namespace

const std::string& Component::name() const { return gameObject()->name(); }
const std::string& Component::tag() const { return gameObject()->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject()->CompareTag(tag); }

void Component::setEnabled(bool enabled) { gameObject()->world().SetEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return m_enabled && gameObject()->activeInHierarchy(); }

bool Component::destroyPending() const { return m_destroyPending || gameObject()->destroyPending(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Covers a pending object as well as the component itself, and the empty handle tells the caller
  // nothing was started.
  if (destroyPending()) return {};
  return gameObject()->world().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle routine) { gameObject()->world().routines().Stop(routine); }

void Component::StopAllRoutines() { gameObject()->world().routines().StopAll(this); }

}  // namespace engine
