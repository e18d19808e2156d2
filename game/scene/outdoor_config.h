// The places of the shared outdoor home scene, as its template names them: the houses' anchors on the left
// and the right, where a player figure stands, the placement planes of each house's ground and the camera of
// the scene's small map. The role list stages its house and model by the anchors; the home numbers and
// clears the planes with ResetPlanes once the scene has loaded and whenever the player's side changes.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// A placement plane as a home scene's configs list it; the home's grid gives it its cells.
class HomePlaneSlot : public engine::Component {
 public:
  // Numbered by its place in its list, every placed mark cleared, and told whose side it lies on.
  virtual void ResetAs(int index, bool isSelf) = 0;

 protected:
  HomePlaneSlot() = default;
  HomePlaneSlot(const HomePlaneSlot&) = default;
};

class OutdoorConfig final : public engine::Cloneable<OutdoorConfig> {
 public:
  engine::Transform* m_leftHouseTrans = nullptr;
  engine::Transform* m_rightHouseTrans = nullptr;
  engine::Transform* m_playerPos = nullptr;
  std::vector<engine::WeakRef<HomePlaneSlot>> m_leftPlanes;
  std::vector<engine::WeakRef<HomePlaneSlot>> m_rightPlanes;
  engine::Camera* m_smallMapCamera = nullptr;

  // The template names the places by the names of nodes under the component's object; they are found when
  // the object first becomes active.
  std::string leftHouseName;
  std::string rightHouseName;
  std::string playerPosName;
  std::vector<std::string> leftPlaneNames;
  std::vector<std::string> rightPlaneNames;
  std::string smallMapCameraName;

  // The left planes are the player's when leftIsSelf, the right ones the partner's, and the other way round.
  void ResetPlanes(bool leftIsSelf);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace game
