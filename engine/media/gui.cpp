/*
 * Runs an immediate-mode overlay that records its controls: each call notes what was laid out and
 * returns its value as changed by waiting input. PaintOverlay empties the record, calls OnGUI on
 * the registered drawers and then discards leftover input, so Click, Drag, MoveSlider and Type
 * must come before the paint that is to see them. Clicks find their control by its text, slider
 * moves and typed text by drawing order within the paint, and drags by window id. One singleton
 * holds all of this state.
 */
#include "engine/media/gui.h"

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <utility>

#include "engine/component.h"
#include "engine/singleton.h"

namespace engine {

namespace {

struct GUIState {
  std::vector<GUI::Control> controls;
  std::vector<std::string> clicks;
  std::map<int, float> sliderMoves;
  std::map<int, std::string> typed;
  std::map<int, Vector2> drags;
  int sliders = 0;
  int fields = 0;
  int window = 0;  // the window whose contents are being laid out
  bool draggable = false;
  std::vector<WeakRef<Component>> drawers;
};

GUIState& State() { return Singleton<GUIState>::Instance(); }

void Record(GUI::Control control) {
  GUIState& state = State();
  control.window = state.window;
  state.controls.push_back(std::move(control));
}

// Takes a click on a control of that text, if one waits.
bool TakeClick(const std::string& text) {
  auto& clicks = State().clicks;
  // Only the first match is taken: of two buttons with the same text, one click reaches the one
  // drawn first, and a second click the other.
  auto click = std::find(clicks.begin(), clicks.end(), text);
  if (click == clicks.end()) return false;
  clicks.erase(click);
  return true;
}

}  // namespace

GUIStyle GUI::SkinStyle(std::string_view name) {
  GUIStyle style;
  style.name = std::string(name);
  if (name == "box") style.alignment = GUIAnchor::UpperCenter;
  if (name == "label" || name == "toggle") style.alignment = GUIAnchor::UpperLeft;
  if (name == "label") style.wordWrap = true;
  if (name == "window") style.alignment = GUIAnchor::UpperCenter;
  return style;
}

void GUI::Box(Rect rect, std::string text) { Record({Kind::Box, rect, std::move(text), "box"}); }

bool GUI::Button(Rect rect, std::string text) {
  // Must come before the record, which moves the text away.
  const bool clicked = TakeClick(text);
  Record({Kind::Button, rect, std::move(text), "button"});
  return clicked;
}

float GUI::HorizontalSlider(Rect rect, float value, float minValue, float maxValue) {
  GUIState& state = State();
  // The number is used up whether or not a move waits, so leaving out one slider shifts the index
  // of those drawn after it.
  const int index = state.sliders++;
  if (auto moved = state.sliderMoves.find(index); moved != state.sliderMoves.end()) {
    // The ends may come in either order, while std::clamp needs the lower one first: a slider from
    // 10 to 0 moved to 12 gives 10. A value that was not moved is returned as it came, unclamped.
    value = std::clamp(moved->second, std::min(minValue, maxValue), std::max(minValue, maxValue));
    state.sliderMoves.erase(moved);
  }
  Record({Kind::HorizontalSlider, rect, {}, "horizontalslider", value, minValue, maxValue});
  return value;
}

std::string GUI::TextField(Rect rect, std::string text) {
  GUIState& state = State();
  const int index = state.fields++;
  if (auto typed = state.typed.find(index); typed != state.typed.end()) {
    text = std::move(typed->second);
    state.typed.erase(typed);
  }
  Record({Kind::TextField, rect, text, "textfield"});
  return text;
}

Vector2 GUI::BeginScrollView(Vector2 scrollPosition, const GUIStyle& style, float width, float height) {
  Record({Kind::ScrollView, Rect{0, 0, width, height}, {}, style.name});
  return scrollPosition;
}

void GUI::Label(std::string text, const GUIStyle& style) {
  Record({Kind::Label, Rect{}, std::move(text), style.name});
}

bool GUI::Button(std::string text, const GUIStyle& style) {
  const bool clicked = TakeClick(text);
  Record({Kind::Button, Rect{}, std::move(text), style.name});
  return clicked;
}

bool GUI::Toggle(bool value, std::string text, const GUIStyle& style) {
  if (TakeClick(text)) value = !value;
  Record({Kind::Toggle, Rect{}, std::move(text), style.name, value ? 1.0f : 0.0f});
  return value;
}

void GUI::Space(float pixels) { Record({Kind::Space, Rect{}, {}, {}, pixels}); }

Rect GUI::Window(int id, Rect rect, const std::function<void(int id)>& contents, std::string text,
                 const GUIStyle& style) {
  GUIState& state = State();
  // An index and not a reference, because the controls recorded by the contents may make the
  // vector move its storage.
  const std::size_t at = state.controls.size();
  Record({Kind::Window, rect, std::move(text), style.name});
  // The outer window's id and flag are put aside and restored, so windows can nest and a
  // DragWindow call in the inner one does not make the outer one draggable.
  const int outer = std::exchange(state.window, id);
  const bool outerDraggable = std::exchange(state.draggable, false);
  if (contents) contents(id);
  const bool draggable = std::exchange(state.draggable, outerDraggable);
  state.window = outer;
  // The window's own line tells whether its contents made it draggable.
  state.controls[at].draggable = draggable;
  if (auto drag = state.drags.find(id); drag != state.drags.end()) {
    // A window at x 100 dragged by 15 returns 115, while its record keeps 100; the caller has to
    // pass the returned rectangle next time to keep the move. A drag on a window that is not
    // draggable is dropped.
    if (draggable) {
      rect.x += drag->second.x;
      rect.y += drag->second.y;
    }
    state.drags.erase(drag);
  }
  return rect;
}

void GUI::DragWindow() { State().draggable = true; }

void GUI::PaintOverlay() {
  GUIState& state = State();
  // Cleared at the start and not at the end, so controls() can be read until the next paint.
  state.controls.clear();
  state.sliders = 0;
  state.fields = 0;
  state.window = 0;
  state.draggable = false;
  std::erase_if(state.drawers, [](const WeakRef<Component>& drawer) { return !drawer; });
  // Drawers added or gone while painting take effect at the next paint.
  const std::vector<WeakRef<Component>> drawers = state.drawers;
  // The first exception is held until every drawer has had its turn and the input is cleared, then
  // thrown on; later ones are dropped.
  std::exception_ptr failure;
  for (const auto& drawer : drawers) {
    Component* live = drawer.Get();
    if (!live || !live->isActiveAndEnabled() || live->destroyPending()) continue;
    try {
      // The cast cannot give null, as AddDrawer lets in only components that are overlay drawers.
      dynamic_cast<IOverlayDrawer*>(live)->OnGUI();
    } catch (...) {
      // An exception from a window's contents skips the restoring steps in Window, so the next
      // drawer would otherwise record its controls under that window.
      state.window = 0;
      state.draggable = false;
      if (!failure) failure = std::current_exception();
    }
  }
  // Input no control took is not kept for a later paint.
  state.clicks.clear();
  state.sliderMoves.clear();
  state.typed.clear();
  state.drags.clear();
  if (failure) std::rethrow_exception(failure);
}

void GUI::AddDrawer(Component* drawer) {
  if (dynamic_cast<IOverlayDrawer*>(drawer)) State().drawers.emplace_back(drawer);
}

const std::vector<GUI::Control>& GUI::controls() { return State().controls; }
void GUI::Click(std::string buttonText) { State().clicks.push_back(std::move(buttonText)); }
void GUI::Drag(int windowId, Vector2 delta) {
  Vector2& total = State().drags[windowId];
  total.x += delta.x;
  total.y += delta.y;
}
// A later move or text for the same index replaces the earlier one, whereas drags of a window add
// up.
void GUI::MoveSlider(int index, float value) { State().sliderMoves[index] = value; }
void GUI::Type(int index, std::string text) { State().typed[index] = std::move(text); }

}  // namespace engine
