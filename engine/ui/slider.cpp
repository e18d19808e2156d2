#include "engine/ui/slider.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Slider::setValue(float value) {
  value = std::clamp(value, std::min(m_minValue, m_maxValue), std::max(m_minValue, m_maxValue));
  const bool changed = value != m_value;
  m_value = value;
  // Every time, so that a fill the slider's first value equals still shows it.
  ResizeFill();
  if (changed) onValueChanged.Invoke(value);
}

namespace {

// The largest hierarchy version of from's ancestors up to the slider's transform, or 0 once from no longer
// stands that many levels below it.
std::uint64_t PathVersion(const Transform& from, const Transform& top, int depth) {
  std::uint64_t version = 0;
  const Transform* at = from.parent();
  for (int level = 1; at && level < depth; ++level, at = at->parent())
    version = std::max(version, at->hierarchyVersion());
  return at == &top ? std::max(version, top.hierarchyVersion()) : 0;
}

}  // namespace

RectTransform* Slider::Fill() const {
  // Finding the child by its name path and its rect transform by type costs a walk and a cast over the
  // components each time; the hp bars set their value every frame.
  if (m_fill && m_fillPath != 0) {
    // A direct child leaves the slider only through a change of the slider's own children, which gives the
    // slider a new hierarchy version: that one number confirms the fill without reading the fill's transform.
    if (m_fillDepth == 1 ? transform()->hierarchyVersion() == m_fillPath
                         : PathVersion(*m_fill->transform(), *transform(), m_fillDepth) == m_fillPath)
      return m_fill;
  }
  const Transform* child = transform()->Find(m_fillName);
  m_fill = child ? RectTransform::Of(child->gameObject()) : nullptr;
  m_fillPath = m_fill ? PathVersion(*child, *transform(), m_fillDepth) : 0;
  return m_fill;
}

void Slider::ResizeFill() const {
  if (m_fillDepth == 0) return;  // no fill: the name lies on a line of its own
  if (m_generation != RectTransform::Generation()) {
    // The fill kept may be gone, or a new rect transform come first on its object.
    m_fill = nullptr;
    m_generation = RectTransform::Generation();
  }
  RectTransform* fill = Fill();
  // Given the slider, not its object: the object is read only when the rect transform must be found again.
  const RectTransform* bar = m_bar.Of(*this);
  if (!fill || !bar) return;
  const float span = m_maxValue - m_minValue;
  const float fraction = span != 0 ? (m_value - m_minValue) / span : 0;
  Vector2 size = fill->sizeDelta();
  size.x = bar->sizeDelta().x * std::clamp(fraction, 0.0f, 1.0f);
  fill->setSizeDelta(size);
}

}  // namespace engine::ui
