// The name plate over a scene player: its text is the entity's name, it stands at the followed node's
// world position once a frame after every update (only while the overlay's canvas, the node and the main
// camera exist), and Show switches its direct children, leaving its own flag (its pool state) alone.
// The label is the child "txtName".
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace engine {
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class BaseEntity;

class PlayerName final : public engine::Cloneable<PlayerName> {
 public:
  void Init(BaseEntity* entity, engine::Transform* followTrans);
  void UpdatePosition();
  void Show(bool visible);

  BaseEntity* entity() const { return m_entity.lock().get(); }
  engine::ui::Text* txtName() const;

 protected:
  void LateUpdate() override { UpdatePosition(); }

 private:
  std::weak_ptr<BaseEntity> m_entity;
  engine::WeakRef<engine::Transform> m_followTrans;
};

}  // namespace game
