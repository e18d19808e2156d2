// The places of the shared outdoor home scene, as its template names them: the houses' anchors on the left
// and the right and where a player figure stands. The role list stages its house and model by them.
#pragma once

#include <string>

#include "engine/component.h"

namespace engine {
class Transform;
}

namespace game {

class OutdoorConfig final : public engine::Cloneable<OutdoorConfig> {
 public:
  engine::Transform* m_leftHouseTrans = nullptr;
  engine::Transform* m_rightHouseTrans = nullptr;
  engine::Transform* m_playerPos = nullptr;

  // The template names the places by the names of nodes under the component's object; they are found when
  // the object first becomes active.
  std::string leftHouseName;
  std::string rightHouseName;
  std::string playerPosName;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace game
