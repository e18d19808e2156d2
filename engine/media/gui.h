// The immediate-mode overlay as recorded state: components that implement IOverlayDrawer lay out controls
// each time the overlay is painted, and each control is recorded; the platform (or a test) clicks buttons
// and toggles, moves sliders, types into text fields and drags windows, and the next paint answers with that
// input. A window records itself, then the controls its contents lay out, each tagged with its id.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value_types.h"

namespace engine {

class Component;

enum class TextClipping { Overflow, Clip };
enum class GUIAnchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter };

struct GUIStyle {
  std::string name;
  GUIAnchor alignment = GUIAnchor::MiddleCenter;
  bool wordWrap = false;
  TextClipping clipping = TextClipping::Clip;
  bool stretchWidth = false;
  int fontSize = 0;  // 0: the skin's font size
};

class IOverlayDrawer {
 public:
  virtual void OnGUI() = 0;

 protected:
  ~IOverlayDrawer() = default;
};

class GUI {
 public:
  enum class Kind { Box, Label, Button, HorizontalSlider, TextField, ScrollView, Window, Toggle, Space };
  struct Control {
    Kind kind;
    Rect rect;  // screen pixels from the upper left; a laid-out control's size, at the origin
    std::string text;
    std::string style;
    float value = 0;  // a slider's value; a toggle's 1 when on; a space's pixels
    float minValue = 0;
    float maxValue = 0;
    int window = 0;          // the id of the window whose contents hold the control; 0 for none
    bool draggable = false;  // a window whose contents made it draggable
  };

  // A copy of the skin's style of that name ("box", "label", "button", "window", "toggle"); a plain style of
  // that name else.
  static GUIStyle SkinStyle(std::string_view name);

  // Placed controls.
  static void Box(Rect rect, std::string text);
  // True in the paint that answers a click on a button of that text.
  static bool Button(Rect rect, std::string text);
  // The value the player moved the slider to, else the value given.
  static float HorizontalSlider(Rect rect, float value, float minValue, float maxValue);
  static std::string TextField(Rect rect, std::string text);
  // Laid-out controls.
  static Vector2 BeginScrollView(Vector2 scrollPosition, const GUIStyle& style, float width, float height);
  static void EndScrollView() {}
  static void Label(std::string text, const GUIStyle& style);
  // True in the paint that answers a click on a button of that text.
  static bool Button(std::string text, const GUIStyle& style);
  // The value flipped in the paint that answers a click on a toggle of that text, else the value given.
  static bool Toggle(bool value, std::string text, const GUIStyle& style);
  static void Space(float pixels);
  // A window: its contents lay out the controls inside it. Returns the window's rectangle, moved when the
  // platform dragged a draggable window since the last paint.
  static Rect Window(int id, Rect rect, const std::function<void(int id)>& contents, std::string text,
                     const GUIStyle& style);
  // Inside a window's contents: the platform may drag the window.
  static void DragWindow();

  // A drawer (a component that implements IOverlayDrawer) is painted from now until it is destroyed.
  static void AddDrawer(Component* drawer);
  // The platform's side: paints the overlay (every added drawer that is enabled on an active object, in the
  // order they were added; the others still paint after one that fails, whose failure the paint then
  // throws), and
  // the input its next paint answers.
  static void PaintOverlay();
  static const std::vector<Control>& controls();
  // A click on the first button or toggle of that text that a paint lays out.
  static void Click(std::string buttonText);
  static void Drag(int windowId, Vector2 delta);
  static void MoveSlider(int index, float value);  // the index-th slider of a paint
  static void Type(int index, std::string text);   // the index-th text field of a paint
};

}  // namespace engine
