/*
 * Routes the UI system's event calls to the delegates stored on the component. Each handler passes
 * its own delegate to one of two Call overloads, which add the component's object and, for press,
 * release and drag events, the pointer data.
 */
#include "game/ui/cameras/ui_events.h"

#include "engine/game_object.h"

namespace game {

UIEvents* UIEvents::Get(engine::GameObject* go) {
  if (!go) return nullptr;
  // Reusing the component keeps the delegates that other code has already attached.
  if (auto* events = go->GetComponent<UIEvents>()) return events;
  return go->AddComponent<UIEvents>();
}

void UIEvents::Call(const VoidDelegate& delegate) {
  // Calling an empty std::function throws, so an event nobody listens to has to stop here.
  if (delegate) delegate(gameObject());
}

void UIEvents::Call(const DragDelegate& delegate, const PointerEventData& eventData) {
  if (delegate) delegate(gameObject(), eventData);
}

void UIEvents::OnPointerClick(const PointerEventData&) { Call(onClick); }
void UIEvents::OnPointerEnter(const PointerEventData&) { Call(onEnter); }
void UIEvents::OnPointerExit(const PointerEventData&) { Call(onExit); }
void UIEvents::OnPointerDown(const PointerEventData& eventData) { Call(onDown, eventData); }
void UIEvents::OnPointerUp(const PointerEventData& eventData) { Call(onUp, eventData); }
void UIEvents::OnSelect() { Call(onSelect); }
void UIEvents::OnUpdateSelected() { Call(onUpdateSelect); }
void UIEvents::OnDeselect() { Call(onDeSelect); }
// Drop and scroll, like click, enter and exit, leave the pointer data behind.
void UIEvents::OnDrop(const PointerEventData&) { Call(onDrop); }
void UIEvents::OnScroll(const PointerEventData&) { Call(onScroll); }
void UIEvents::OnMove() { Call(onMove); }
void UIEvents::OnBeginDrag(const PointerEventData& eventData) { Call(onDragBegin, eventData); }
void UIEvents::OnDrag(const PointerEventData& eventData) { Call(onDrag, eventData); }
void UIEvents::OnEndDrag(const PointerEventData& eventData) { Call(onDragEnd, eventData); }

}  // namespace game
