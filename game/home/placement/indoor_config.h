// The placement planes of a house's interior, as its scene's template names them; the home numbers and
// clears them with ResetPlanes once the scene has loaded.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace game {

class PlaneConfig;

class IndoorConfig final : public engine::Cloneable<IndoorConfig> {
 public:
  std::vector<engine::WeakRef<PlaneConfig>> m_planes;
  std::vector<std::string> planeNames;  // found under the object when it first wakes

  void ResetPlanes();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace game
