/*
 * Takes over the scene's game camera while enabled and gives it back when disabled. Prepare finds
 * the look-at points and the camera once; OnEnable saves the camera's target and smoothing before
 * overwriting them, and OnDisable restores them. In between, the swipe handlers move only the
 * current look-at point, and the camera follows because that point is its target. The target index
 * and yaw are read when the component is enabled, so set them before that.
 */
#include "game/home/placement/home_camera_controller.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/scene/game_camera.h"
#include "game/scene/scene_kinds.h"
#include "game/ui/cameras/ui_tools.h"

namespace game {

using Quillon::TouchInput;

// Only authored values are copied. The swipe connections, saved camera state and m_awoken start at
// their defaults, so the copy runs its own Prepare.
HomeCameraController::HomeCameraController(const HomeCameraController& other)
    : engine::Cloneable<HomeCameraController>(other),
      m_targetTransArr(other.m_targetTransArr),
      m_swipeSpeedRange(other.m_swipeSpeedRange),
      m_swipeSpeedRangeWithoutFurniture(other.m_swipeSpeedRangeWithoutFurniture),
      m_distInEdit(other.m_distInEdit),
      m_pitchInEdit(other.m_pitchInEdit),
      m_yawInEdit(other.m_yawInEdit),
      targetNames(other.targetNames) {
  std::copy(std::begin(other.m_triggerArea), std::end(other.m_triggerArea), std::begin(m_triggerArea));
}

void HomeCameraController::Awake() { Prepare(); }

void HomeCameraController::Prepare() {
  // Awake, OnEnable and outside callers may all come here; a second run would zero the pan offsets
  // and reset a yaw set in the meantime.
  if (m_awoken) return;
  m_awoken = true;
  engine::Transform* root = transform()->root();
  if (m_targetTransArr.empty()) {
    for (const std::string& name : targetNames) {
      if (engine::Transform* point = FindDescendant(root, name)) m_targetTransArr.push_back(point);
    }
  }
  auto* camera = gameObject()->GetComponent<GameCamera>();
  if (!camera) camera = root->gameObject()->GetComponentInChildren<GameCamera>(true);
  m_gameCamera = camera;
  for (engine::Transform* point : m_targetTransArr) {
    if (point) point->setLocalPosition({0, 0, 0});
  }
  m_yawAngle = m_yawInEdit;
}

void HomeCameraController::OnEnable() {
  Prepare();
  using Swipe = TouchInput::SwipeEvent::Listener;
  m_swipeStartHeard = TouchInput::OnSwipeStart.Add(Swipe(this, &HomeCameraController::OnSwipeStart));
  m_swipeHeard = TouchInput::OnSwipe.Add(Swipe(this, &HomeCameraController::OnSwipe));
  m_swipeEndHeard = TouchInput::OnSwipeEnd.Add(Swipe(this, &HomeCameraController::OnSwipeEnd));
  GameCamera* camera = m_gameCamera.Get();
  if (!camera) return;
  m_prevTarget = camera->TargetTransform();
  m_prevSmooth = camera->isSmooth;
  camera->SetTargetTransform(CurrentTarget());
  camera->isSmooth = false;
  camera->m_allowSwipe = false;
  camera->m_detectCollision = false;
  camera->distance = m_distInEdit;
  camera->pitchAngle = m_pitchInEdit;
  camera->yawAngle = m_yawAngle;
  // Applies the new pose at once rather than gliding over from the player's view.
  camera->SkipSmoothProcess();
}

void HomeCameraController::OnDisable() {
  m_swipeStartHeard = {};
  m_swipeHeard = {};
  m_swipeEndHeard = {};
  // A swipe cut off by disabling must not go on panning after the next enable.
  m_isSwiping = false;
  GameCamera* camera = m_gameCamera.Get();
  if (!camera) return;
  // The authored distance, angles and switches, then the target and the smoothing the camera had.
  camera->RevertOriginValues();
  camera->SetTargetTransform(m_prevTarget);
  camera->isSmooth = m_prevSmooth;
  m_prevTarget = nullptr;
  camera->SkipSmoothProcess();
}

engine::Transform* HomeCameraController::CurrentTarget() const {
  // An index out of range, or an empty list, gives null; the pan methods then do nothing.
  if (m_targetIndex < 0 || static_cast<std::size_t>(m_targetIndex) >= m_targetTransArr.size()) return nullptr;
  return m_targetTransArr[static_cast<std::size_t>(m_targetIndex)];
}

void HomeCameraController::OnSwipeStart(int, engine::Vector2, engine::Vector2 position, TouchInput::SwipeType,
                                        float, engine::Vector2) {
  // Decided once per swipe: one that starts over the UI pans nothing, even if the finger later
  // leaves it.
  m_isSwiping = gameObject()->activeInHierarchy() && !UITools::IsPointerOverUIObject(position);
}

void HomeCameraController::OnSwipeEnd(int, engine::Vector2, engine::Vector2, TouchInput::SwipeType, float,
                                      engine::Vector2) {
  m_isSwiping = false;
}

void HomeCameraController::OnSwipe(int, engine::Vector2, engine::Vector2, TouchInput::SwipeType, float,
                                   engine::Vector2 vector) {
  if (!m_isSwiping || m_isDragFurniture) return;
  GameCamera* camera = m_gameCamera.Get();
  engine::Transform* point = CurrentTarget();
  if (!camera || !point) return;
  // The swipe is negated and read along the camera's axes, then turned into the parent's space,
  // where localPosition is measured. Dropping y keeps the point at its height.
  engine::Vector3 direction = camera->transform()->TransformDirection({-vector.x, -vector.y, 0});
  if (engine::Transform* parent = point->parent()) direction = parent->InverseTransformDirection(direction);
  direction.y = 0;
  // Normalising a zero vector would give NaN and spoil the point's position.
  if (glm::length(direction) <= 0) return;
  const engine::Vector2 range = camera->m_distanceRange;
  // An empty or reversed distance range counts as nearest, which also avoids dividing by zero.
  const float t =
      range.y > range.x ? std::clamp((camera->distance - range.x) / (range.y - range.x), 0.0f, 1.0f) : 0.0f;
  // With the default range 10 to 20 and the camera halfway, t is 0.5 and speed 15. A swipe step of
  // length 100 then moves the point 15 × 100 × 0.0001 = 0.15, so from x = 0.45 straight along x it
  // would reach 0.6 and is clamped to 0.5.
  const float speed = m_swipeSpeedRangeWithoutFurniture.x +
                      (m_swipeSpeedRangeWithoutFurniture.y - m_swipeSpeedRangeWithoutFurniture.x) * t;
  engine::Vector3 local =
      point->localPosition() + glm::normalize(direction) * speed * glm::length(vector) * kPanScale;
  local.x = std::clamp(local.x, -kPanLimit, kPanLimit);
  local.z = std::clamp(local.z, -kPanLimit, kPanLimit);
  local.y = point->localPosition().y;
  point->setLocalPosition(local);
}

void HomeCameraController::SetTargetPos(engine::Vector3 position) {
  engine::Transform* point = CurrentTarget();
  if (!point) return;
  // The limits apply in the parent's space, so a world position far from the anchor ends at the
  // edge of the pan area.
  engine::Vector3 local = point->parent() ? point->parent()->InverseTransformPoint(position) : position;
  point->setLocalPosition(
      {std::clamp(local.x, -kPanLimit, kPanLimit), 0, std::clamp(local.z, -kPanLimit, kPanLimit)});
}

void HomeCameraController::ResetTargetPos() {
  if (engine::Transform* point = CurrentTarget()) point->setLocalPosition({0, 0, 0});
}

void HomeCameraController::RemapReferences(const engine::CloneMap& map) {
  for (engine::Transform*& point : m_targetTransArr) point = map(point);
}

}  // namespace game
