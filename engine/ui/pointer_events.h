// Pointer events that the UI input hands to widgets: what a widget implements to hear a click, a press, a
// drag and the rest of the event system's events.
#pragma once

#include "engine/value_types.h"

namespace engine::ui {

struct PointerEventData {
  Vector2 position{0, 0};  // canvas space
};

class IPointerClickHandler {
 public:
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;

 protected:
  ~IPointerClickHandler() = default;
};

// Every further event a UI element can hear, each with a default that ignores it: pointer enter, leave,
// press and release; selection (selected, each update while selected, deselected); a drop on it, a scroll
// and a navigation move; and a drag's begin, steps and end.
class IPointerEventHandlers {
 public:
  virtual void OnPointerEnter(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnPointerExit(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnPointerDown(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnPointerUp(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnSelect() {}
  virtual void OnUpdateSelected() {}
  virtual void OnDeselect() {}
  virtual void OnDrop(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnScroll(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnMove() {}
  virtual void OnBeginDrag(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnDrag(const PointerEventData& eventData) { (void)eventData; }
  virtual void OnEndDrag(const PointerEventData& eventData) { (void)eventData; }

 protected:
  ~IPointerEventHandlers() = default;
};

}  // namespace engine::ui
