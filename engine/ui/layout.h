// Layout: the layout element queries (minimum, preferred and flexible sizes with a priority), layout groups
// that place their active children in a row, a column or a grid, and the rebuild mark that has a group place
// its children again before the next draw.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/value_types.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

// A negative value means "not set".
class ILayoutElement {
 public:
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 1; }

 protected:
  ~ILayoutElement() = default;
};

// Fixed layout sizes set on a template.
class LayoutElement final : public Cloneable<LayoutElement>, public ILayoutElement {
 public:
  float preferredWidth() const override { return m_preferredWidth; }
  void setPreferredWidth(float width) { m_preferredWidth = width; }
  float preferredHeight() const override { return m_preferredHeight; }
  void setPreferredHeight(float height) { m_preferredHeight = height; }

 private:
  float m_preferredWidth = -1;
  float m_preferredHeight = -1;
};

namespace LayoutUtility {
// The value of the highest-priority layout element of the object that sets it (the largest on a tie), or
// defaultValue. Components that are not active and enabled are skipped, and so is `skip`.
float GetLayoutProperty(const GameObject& object, const std::function<float(const ILayoutElement&)>& property,
                        float defaultValue, const ILayoutElement* skip = nullptr);
float GetPreferredWidth(const GameObject& object);
float GetPreferredHeight(const GameObject& object);
}  // namespace LayoutUtility

class LayoutGroup final : public Cloneable<LayoutGroup> {
 public:
  enum class Kind { Horizontal, Vertical, Grid };

  Kind kind() const { return m_kind; }
  void setKind(Kind kind) { m_kind = kind; }
  float spacing() const { return m_spacing; }
  void setSpacing(float spacing) { m_spacing = spacing; }
  float padding() const { return m_padding; }
  void setPadding(float padding) { m_padding = padding; }
  // Grid cells; rows and columns use the children's preferred sizes, or this when they have none.
  Vector2 cellSize() const { return m_cellSize; }
  void setCellSize(Vector2 size) { m_cellSize = size; }
  // Columns of a grid; 0 fills the width.
  int constraintCount() const { return m_constraintCount; }
  void setConstraintCount(int count) { m_constraintCount = count; }

  bool dirty() const { return m_dirty; }
  void SetDirty() { m_dirty = true; }
  // Places the active children now.
  void SetLayout();

 protected:
  void OnEnable() override { m_dirty = true; }
  void LateUpdate() override {
    if (m_dirty) SetLayout();
  }

 private:
  Kind m_kind = Kind::Vertical;
  float m_spacing = 0;
  float m_padding = 0;
  Vector2 m_cellSize{100, 100};
  int m_constraintCount = 0;
  bool m_dirty = true;
};

// Keeps its rect's width at the height times the aspect ratio (width over height), the height staying.
class AspectRatioFitter final : public Cloneable<AspectRatioFitter> {
 public:
  float aspectRatio() const { return m_aspectRatio; }
  void setAspectRatio(float ratio);

 private:
  float m_aspectRatio = 1;
};

namespace LayoutRebuilder {
// Marks the layout group of the rect's object, or of its nearest ancestor that has one, for rebuilding.
void MarkLayoutForRebuild(RectTransform* rect);
}  // namespace LayoutRebuilder

}  // namespace engine::ui
