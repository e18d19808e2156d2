// Forwards every pointer, selection, drag, drop, scroll and move event of a UI element to delegates that
// code attaches at run time; an event without a delegate is ignored.
//
//   UIEvents::Get(button)->onDown = [](engine::GameObject*, const engine::ui::PointerEventData&) { ... };
#pragma once

#include <any>
#include <functional>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class GameObject;
}

namespace game {

// Implements the UI system's event interfaces and hands each event to the delegate field that
// belongs to it, with the object the component sits on as first argument. The interfaces are there
// whatever delegates are set, so the UI system finds a handler here even for an event that is then
// ignored.
class UIEvents final : public engine::Cloneable<UIEvents>,
                       public engine::ui::IPointerClickHandler,
                       public engine::ui::IPointerEnterHandler,
                       public engine::ui::IPointerExitHandler,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::ISelectHandler,
                       public engine::ui::IUpdateSelectedHandler,
                       public engine::ui::IDeselectHandler,
                       public engine::ui::IDropHandler,
                       public engine::ui::IScrollHandler,
                       public engine::ui::IMoveHandler,
                       public engine::ui::IBeginDragHandler,
                       public engine::ui::IDragHandler,
                       public engine::ui::IEndDragHandler {
 public:
  using PointerEventData = engine::ui::PointerEventData;
  using VoidDelegate = std::function<void(engine::GameObject*)>;
  using DragDelegate = std::function<void(engine::GameObject*, const PointerEventData&)>;

  // The object's UIEvents, added when it has none.
  static UIEvents* Get(engine::GameObject* go);

  // Told only which object was hit. Each field holds a single listener: assigning a second one
  // replaces the first.
  VoidDelegate onClick, onEnter, onExit, onSelect, onUpdateSelect, onDeSelect, onDrop, onScroll, onMove;
  // Also given the event data, by reference; a listener that wants it later should copy what it
  // needs.
  DragDelegate onDown, onUp, onDrag, onDragBegin, onDragEnd;
  std::any param;  // the attaching code's own data

  // The delegate is read when the event arrives, so one attached or replaced at any time counts
  // from the next event on.
  void OnPointerClick(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  // Selection and move events come without pointer data, so their delegates could not be given
  // any.
  void OnSelect() override;
  void OnUpdateSelected() override;
  void OnDeselect() override;
  void OnDrop(const PointerEventData& eventData) override;
  void OnScroll(const PointerEventData& eventData) override;
  void OnMove() override;
  void OnBeginDrag(const PointerEventData& eventData) override;
  void OnDrag(const PointerEventData& eventData) override;
  void OnEndDrag(const PointerEventData& eventData) override;

 private:
  // Both overloads do nothing for an empty delegate; the second also passes the event data on.
  void Call(const VoidDelegate& delegate);
  void Call(const DragDelegate& delegate, const PointerEventData& eventData);
};

}  // namespace game
