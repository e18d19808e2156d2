// Components that only place their object (the UI's rect transform beside the transform): such a component
// gives its object no reason of its own to stay a scene node, so a collapsing skeleton (engine/anim)
// removes a bone that carries one like any other bone.
#pragma once

#include "engine/component.h"

namespace engine {

class Placement : public Component {
 protected:
  Placement() = default;
};

}  // namespace engine
