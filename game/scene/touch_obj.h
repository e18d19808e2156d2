// Pointer events on a scene object (its collider or one below it, picked with the main camera's ray under
// the mouse) turned into callbacks, each given the object:
//
//   press over it        the position kept; dragging allowed only when the press was not over the UI;
//                        onMouseDown
//   held                 onDrag each later frame, when dragging is allowed
//   release              onMouseUp; released over it, moved by at most 5 pixels on each axis and not over
//                        the UI: onClick (a move of more than 5 on x or y is a drag)
//   over it              onMouseOver each frame
//
// One ray a frame is shared by every such component.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
}

namespace game {

class TouchObj final : public engine::Cloneable<TouchObj> {
 public:
  using Handler = std::function<void(engine::GameObject* go)>;
  static constexpr float kClickSlop = 5;

  Handler onMouseDown;
  Handler onMouseUp;
  Handler onMouseOver;
  Handler onClick;
  Handler onDrag;

  bool canDrag() const { return m_canDrag; }
  engine::Vector2 starPos() const { return m_starPos; }

  // The object the pointer's ray hits first this frame (the main camera's view), or none.
  static engine::GameObject* PointedObject();

 protected:
  void Update() override;
  void OnDisable() override { m_pressed = false; }

 private:
  bool IsPointed() const;
  static void Call(const Handler& handler, engine::GameObject* go) {
    if (handler) handler(go);
  }

  engine::Vector2 m_starPos{0, 0};
  bool m_canDrag = false;
  bool m_pressed = false;
};

}  // namespace game
