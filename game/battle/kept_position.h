// The world position of the transform that a widget follows, kept while the transform's world version stands
// still. Working the position out multiplies the local poses of the whole chain above it (a bone's is long),
// which a widget placed every frame would pay every frame; the version reads one number per ancestor. The
// widget forgets it whenever it is given another transform to follow.
#pragma once

#include <cstdint>

#include "engine/transform.h"
#include "engine/value_types.h"

namespace game {

class KeptPosition {
 public:
  engine::Vector3 Of(const engine::Transform& transform) const {
    const std::uint64_t version = transform.worldVersion();
    if (version != m_version) {
      m_position = transform.position();
      m_version = version;
    }
    return m_position;
  }
  // Versions start at 1.
  void Forget() { m_version = 0; }

 private:
  mutable std::uint64_t m_version = 0;
  mutable engine::Vector3 m_position{0, 0, 0};
};

}  // namespace game
