#include "engine/media/gui.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/component.h"
#include "engine/singleton.h"

namespace engine {

namespace {

struct GUIState {
  std::vector<GUI::Control> controls;
  std::vector<std::string> clicks;
  std::map<int, float> sliderMoves;
  std::map<int, std::string> typed;
  int sliders = 0;
  int fields = 0;
  std::vector<WeakRef<Component>> drawers;
};

GUIState& State() { return Singleton<GUIState>::Instance(); }

void Record(GUI::Control control) { State().controls.push_back(std::move(control)); }

}  // namespace

GUIStyle GUI::SkinStyle(std::string_view name) {
  GUIStyle style;
  style.name = std::string(name);
  if (name == "box") style.alignment = GUIAnchor::UpperCenter;
  if (name == "label") {
    style.alignment = GUIAnchor::UpperLeft;
    style.wordWrap = true;
  }
  return style;
}

void GUI::Box(Rect rect, std::string text) { Record({Kind::Box, rect, std::move(text), "box"}); }

bool GUI::Button(Rect rect, std::string text) {
  auto& clicks = State().clicks;
  auto click = std::find(clicks.begin(), clicks.end(), text);
  const bool clicked = click != clicks.end();
  if (clicked) clicks.erase(click);
  Record({Kind::Button, rect, std::move(text), "button"});
  return clicked;
}

float GUI::HorizontalSlider(Rect rect, float value, float minValue, float maxValue) {
  GUIState& state = State();
  const int index = state.sliders++;
  if (auto moved = state.sliderMoves.find(index); moved != state.sliderMoves.end()) {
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

void GUI::PaintOverlay() {
  GUIState& state = State();
  state.controls.clear();
  state.sliders = 0;
  state.fields = 0;
  std::erase_if(state.drawers, [](const WeakRef<Component>& drawer) { return !drawer; });
  // Drawers added or gone while painting take effect at the next paint.
  const std::vector<WeakRef<Component>> drawers = state.drawers;
  for (const auto& drawer : drawers) {
    Component* live = drawer.Get();
    if (live && live->isActiveAndEnabled() && !live->destroyPending())
      dynamic_cast<IOverlayDrawer*>(live)->OnGUI();
  }
  // Input no control took is not kept for a later paint.
  state.clicks.clear();
  state.sliderMoves.clear();
  state.typed.clear();
}

void GUI::AddDrawer(Component* drawer) {
  if (dynamic_cast<IOverlayDrawer*>(drawer)) State().drawers.emplace_back(drawer);
}

const std::vector<GUI::Control>& GUI::controls() { return State().controls; }
void GUI::Click(std::string buttonText) { State().clicks.push_back(std::move(buttonText)); }
void GUI::MoveSlider(int index, float value) { State().sliderMoves[index] = value; }
void GUI::Type(int index, std::string text) { State().typed[index] = std::move(text); }

}  // namespace engine
