// Pointer events that the UI input hands to widgets: what a widget implements to hear a click, a press, a
// drag and the rest of the event system's events. An event goes to the nearest object, from the one hit
// upwards, that has a handler of its kind.
#pragma once

#include "engine/value_types.h"

namespace engine::ui {

struct PointerEventData {
  Vector2 position{0, 0};  // canvas space
};

#define ENGINE_UI_HANDLER(Interface, Method, ...) \
  class Interface {                               \
   public:                                        \
    virtual void Method(__VA_ARGS__) = 0;         \
                                                  \
   protected:                                     \
    ~Interface() = default;                       \
  };

ENGINE_UI_HANDLER(IPointerClickHandler, OnPointerClick, const PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, const PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerExitHandler, OnPointerExit, const PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerDownHandler, OnPointerDown, const PointerEventData& eventData)
ENGINE_UI_HANDLER(IPointerUpHandler, OnPointerUp, const PointerEventData& eventData)
// Selection: selected, each update while selected, deselected.
ENGINE_UI_HANDLER(ISelectHandler, OnSelect)
ENGINE_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected)
ENGINE_UI_HANDLER(IDeselectHandler, OnDeselect)
ENGINE_UI_HANDLER(IDropHandler, OnDrop, const PointerEventData& eventData)
ENGINE_UI_HANDLER(IScrollHandler, OnScroll, const PointerEventData& eventData)
// A navigation move (keys or pad).
ENGINE_UI_HANDLER(IMoveHandler, OnMove)
ENGINE_UI_HANDLER(IBeginDragHandler, OnBeginDrag, const PointerEventData& eventData)
ENGINE_UI_HANDLER(IDragHandler, OnDrag, const PointerEventData& eventData)
ENGINE_UI_HANDLER(IEndDragHandler, OnEndDrag, const PointerEventData& eventData)

#undef ENGINE_UI_HANDLER

// A component beside a graphic (or above it, up to its canvas) that refuses touches at some points: a refused
// touch goes to what lies below.
class ICanvasRaycastFilter {
 public:
  virtual bool IsRaycastLocationValid(Vector2 point) const = 0;

 protected:
  ~ICanvasRaycastFilter() = default;
};

}  // namespace engine::ui
