/*
 * Finds the object under the pointer with at most one ray cast a frame, shared by all TouchObj
 * instances, and turns it with the left button's state into callbacks. Update follows a press
 * through m_pressed until the button's release, wherever the pointer is by then.
 */
#include "game/scene/touch_obj.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/nav/collider.h"
#include "engine/nav/physics.h"
#include "engine/object.h"
#include "engine/time.h"
#include "game/ui/cameras/ui_tools.h"

namespace game {

namespace {

constexpr float kPickDistance = 10000;

struct PointedCache {
  int frame = -1;
  engine::WeakRef<engine::GameObject> object;
};

PointedCache& Cache() {
  static PointedCache cache;
  return cache;
}

}  // namespace

engine::GameObject* TouchObj::PointedObject() {
  PointedCache& cache = Cache();
  const int frame = engine::Time::frameCount();
  if (cache.frame == frame) return cache.object.Get();
  // Stamped before the camera check, so a frame without a camera or a hit is also answered from
  // the cache, with null.
  cache.frame = frame;
  cache.object = nullptr;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return nullptr;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kPickDistance, camera->cullingMask());
  if (hit && hit->collider) cache.object = hit->collider->gameObject();
  return cache.object.Get();
}

bool TouchObj::IsPointed() const {
  engine::GameObject* pointed = PointedObject();
  // A hit on a descendant's collider counts for this object too.
  return pointed && (pointed == gameObject() || pointed->transform()->IsChildOf(transform()));
}

void TouchObj::Update() {
  engine::GameObject* go = gameObject();
  const engine::Vector2 pointer = engine::Input::mousePosition();
  const bool pointed = IsPointed();
  if (engine::Input::GetMouseButtonDown(0) && pointed) {
    m_pressed = true;
    m_starPos = pointer;
    // A press begun over UI still gets onMouseDown and onMouseUp, but no onDrag.
    m_canDrag = !UITools::IsPointerOverUIObject();
    Call(onMouseDown, go);
  } else if (m_pressed && engine::Input::GetMouseButtonUp(0)) {
    m_pressed = false;
    Call(onMouseUp, go);
    // Compares only the press and release points, per axis, so a drag that returns to its start
    // still clicks.
    const bool still =
        std::abs(pointer.x - m_starPos.x) <= kClickSlop && std::abs(pointer.y - m_starPos.y) <= kClickSlop;
    if (pointed && onClick && still && !UITools::IsPointerOverUIObject()) onClick(go);
  } else if (m_pressed && engine::Input::GetMouseButton(0) && m_canDrag) {
    Call(onDrag, go);
  }
  if (pointed) Call(onMouseOver, go);
}

}  // namespace game
