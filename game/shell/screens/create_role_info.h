// The role-creation scene's component: the places of the two models and the lights shown for each sex.
// Objects of the scene named "maleTrans", "femaleTrans", "m_maleLightGo" and "m_femaleLightGo" fill the
// fields that are not set when it wakes.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class CreateRoleInfo final : public engine::Cloneable<CreateRoleInfo> {
 public:
  engine::Transform* maleTrans = nullptr;
  engine::Transform* femaleTrans = nullptr;
  engine::GameObject* m_maleLightGo = nullptr;
  engine::GameObject* m_femaleLightGo = nullptr;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

}  // namespace game
