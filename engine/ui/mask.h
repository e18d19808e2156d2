// Masks: a mask on an object with a graphic clips the graphics below it to its rect. A masked graphic draws
// through the stencil buffer, compared with a value per nesting depth: the depth counts the masks above a
// graphic up to the canvas that sorts on its own (the root canvas, or the nearest one that overrides
// sorting).
#pragma once

#include "engine/component.h"

namespace engine::ui {

class Mask final : public Cloneable<Mask> {
 public:
  bool showMaskGraphic() const { return m_showMaskGraphic; }
  void setShowMaskGraphic(bool show) { m_showMaskGraphic = show; }
  // Enabled on an active object that has a graphic.
  bool MaskEnabled() const;

 private:
  bool m_showMaskGraphic = true;
};

// The canvas above (or at) the object that sorts on its own: the nearest that overrides sorting, else the
// root-most; none off a canvas.
Transform* FindRootSortOverrideCanvas(const Transform* start);
// Masks enabled on the ancestors of the object (not on itself), up to and including stopAfter.
int GetStencilDepth(const Transform* transform, const Transform* stopAfter);

}  // namespace engine::ui
