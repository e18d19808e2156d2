/*
 * Turns pointer movement into yaw and keeps a decaying turn going after release. OnDrag turns the
 * model and leaves the angle for LateUpdate. While dragging, LateUpdate blends that angle into a
 * velocity; afterwards it spends the velocity.
 */
#include "game/scene/drag_rotate.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/transform.h"

namespace game {

namespace {

void TurnYaw(engine::Transform& model, float degrees) {
  engine::Vector3 angles = model.localEulerAngles();
  angles.y += degrees;
  model.setLocalEulerAngles(angles);
}

}  // namespace

void DragRotate::OnBeginDrag(const PointerEventData& eventData) {
  m_isDragging = true;
  m_lastPointerX = eventData.position.x;
}

void DragRotate::OnDrag(const PointerEventData& eventData) {
  // The pointer's move since the last event.
  const float deltaX = eventData.position.x - m_lastPointerX;
  m_lastPointerX = eventData.position.x;
  if (!model) return;
  const float x = deltaX * speed;
  m_deltaAngle = -x;
  TurnYaw(*model, -x);
}

void DragRotate::OnEndDrag(const PointerEventData& eventData) {
  (void)eventData;
  m_isDragging = false;
}

void DragRotate::LateUpdate() {
  if (!model || !m_inertia) return;
  const float dt = engine::Time::unscaledDeltaTime();
  if (dt == 0) return;
  if (m_isDragging) {
    // A move of -20 degrees in a 0.1 s frame is -200 a second, taken whole because the factor is
    // 1; at 0.02 s only a fifth is blended in.
    m_velocity += (m_deltaAngle / dt - m_velocity) * std::clamp(dt * 10, 0.0f, 1.0f);
    // Zeroed so that holding still pulls the velocity towards zero before the release.
    m_deltaAngle = 0;
    return;
  }
  if (m_velocity == 0) return;
  m_velocity *= std::pow(m_decelerationRate, dt);
  if (std::fabs(m_velocity) < 10) m_velocity = 0;
  TurnYaw(*model, dt * m_velocity);
}

}  // namespace game
