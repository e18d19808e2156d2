// Kinds of component that only place their object (the transform, and the UI's rect transform beside it):
// such a component gives its object no reason of its own to stay a scene node when a skeleton collapses
// (engine/anim). A kind outside the core registers itself once, at start-up, from its own source.
#pragma once

#include <typeindex>

namespace engine {

class Component;

namespace Placements {
void Register(std::type_index kind);
bool OnlyPlaces(const Component& component);
}  // namespace Placements

}  // namespace engine
