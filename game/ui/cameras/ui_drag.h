// Lets the player drag a UI element with the finger, kept inside the screen and, when set, inside a limit
// rectangle; the listeners hear the start and the end of a drag and decide where the element goes then.
// Positions are the element's pivot point in canvas space; the screen's corners are taken once, when the
// component starts, so a later resize of the screen does not move the bounds.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/value_types.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class UIDrag final : public engine::Cloneable<UIDrag>,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
 public:
  using PointerEventData = engine::ui::PointerEventData;

  engine::ui::RectTransform* limitRect = nullptr;  // template value
  std::function<void(UIDrag*)> onBeginDrag;
  std::function<void(UIDrag*, const PointerEventData&)> onEndDrag;

  engine::Vector2 OldPosition() const { return m_oldPosition; }
  void setOldPosition(engine::Vector2 position) { m_oldPosition = position; }
  // The element's pivot point in canvas space.
  engine::Vector2 position() const;
  void setPosition(engine::Vector2 position);

  void SetDraggedPosition(const PointerEventData& eventData);
  // The position clamped so that the element's rectangle stays inside the screen and the limit.
  engine::Vector2 CheckValidPosition(engine::Vector2 pos) const;

  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override { SetDraggedPosition(eventData); }
  void OnEndDrag(const PointerEventData& eventData) override;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Start() override;

 private:
  engine::ui::RectTransform* rectTransform = nullptr;
  engine::Vector2 pointerOffset{0, 0};
  engine::Vector2 minScreenPos{0, 0};
  engine::Vector2 maxScreenPos{0, 0};
  engine::Vector2 m_oldPosition{0, 0};
};

}  // namespace game
