// The two models of the role-creation scene: the male body (player row 1) at the scene's male place and the
// female body (row 2) at the female place, each attached to its place, with the screen's animator controller
// in its sex variant, registered with the world while the screen shows. The look is applied to them as the
// player chooses it; the drag turns the current sex's model; the lights follow the sex.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/shell/screens/create_role_appearances.h"

namespace engine {
class Transform;
}

namespace game {

class CreateRoleInfo;
class DragRotate;
class ShowEntity;

class CreateRoleModels {
 public:
  static constexpr const char* kSceneName = "Createrole";

  // The scene's places; the models at them. Nothing without the scene's CreateRoleInfo.
  void CreateEntities(const std::string& animCtrlName);
  // Both models leave the world (queued) and the scene's places are forgotten.
  void RemoveEntities();
  // Both models and every part of them have loaded.
  bool IsAllAssetLoaded() const;

  void ChangeSkin(bool isMale, std::int32_t skinSn);
  void ChangeBodyPart(bool isMale, EntitySkinType part, std::int32_t bodyPartSn);
  void ShowCap(bool show);
  void ResetRotation();
  void ShowLights(bool isMale);
  // The drag of the screen turns this sex's model.
  void SetDragModel(bool isMale);
  void setDragRotate(DragRotate* dragRotate) { m_dragRotate = dragRotate; }

  // The scene's camera, when the scene has one.
  engine::Transform* CameraTransform() const;
  CreateRoleInfo* info() const { return m_createRoleInfo; }
  ShowEntity* entity(bool isMale) const { return m_entities[isMale ? 0 : 1].get(); }

 private:
  std::array<std::shared_ptr<ShowEntity>, 2> m_entities;
  CreateRoleInfo* m_createRoleInfo = nullptr;
  DragRotate* m_dragRotate = nullptr;
};

}  // namespace game
