// Spins a displayed model about its own vertical axis while the player drags across the element this sits
// on, and lets it coast after a quick drag, slowing down until it turns slower than 10 degrees a second.
// Runs on unscaled time, after all updates.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Transform;
}

namespace game {

class DragRotate final : public engine::Cloneable<DragRotate>,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
 public:
  using PointerEventData = engine::ui::PointerEventData;

  engine::Transform* model = nullptr;  // the object spun, or none
  float speed = 0.5f;                  // degrees per pixel
  bool m_inertia = true;
  float m_decelerationRate = 0.01f;  // the part of the speed left after one second

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

  float velocity() const { return m_velocity; }

 protected:
  void LateUpdate() override;
  void OnDisable() override { m_velocity = 0; }

 private:
  bool m_isDragging = false;
  float m_velocity = 0;  // degrees per second
  float m_deltaAngle = 0;
  float m_lastPointerX = 0;
};

}  // namespace game
