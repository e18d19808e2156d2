// Canvases: the roots that UI widgets draw on, in the order of their sorting order; a disabled canvas draws
// nothing and takes no pointer events. A graphic ray caster on a canvas or screen root lets the widgets under
// it take pointer events. A canvas in the world (plates over heads) is drawn by the main camera: each of its
// objects at the screen point of its world position, its rect placed from there as it lies in the canvas's
// rect; it is drawn below every canvas of the screen and takes no injected pointer events.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class Canvas final : public Cloneable<Canvas> {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  // The reference size of a root canvas: a portrait phone screen in the content's pixels.
  static constexpr Vector2 kReferenceSize{750, 1334};

  // A new root object with a canvas of the reference size and a graphic ray caster.
  static Canvas* Create(std::string name, int sortingOrder = 0, Vector2 size = kReferenceSize);
  // Every canvas of the loaded scenes on an object active in the hierarchy, enabled or not, in hierarchy
  // order.
  static std::vector<Canvas*> ActiveCanvases();

  int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int order) { m_sortingOrder = order; }
  const std::string& sortingLayerName() const { return m_sortingLayerName; }
  void setSortingLayerName(std::string name) { m_sortingLayerName = std::move(name); }
  // A nested canvas that sorts on its own instead of inside its parent canvas.
  bool overrideSorting() const { return m_overrideSorting; }
  void setOverrideSorting(bool overrides) { m_overrideSorting = overrides; }
  RenderMode renderMode() const { return m_renderMode; }
  void setRenderMode(RenderMode mode) { m_renderMode = mode; }

 private:
  int m_sortingOrder = 0;
  std::string m_sortingLayerName = "Default";
  bool m_overrideSorting = false;
  RenderMode m_renderMode = RenderMode::ScreenSpace;
};

class GraphicRaycaster final : public Cloneable<GraphicRaycaster> {};

// The canvas an object draws on: the nearest canvas at or above it.
Canvas* CanvasOf(const GameObject* object);
// The object is drawn: active in the hierarchy, on a canvas that is enabled.
bool IsDrawn(const GameObject* object);

}  // namespace engine::ui
