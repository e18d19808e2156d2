/*
 * Decides visibility by reading the selector field from the object and searching the listed
 * values.
 */
#include "framework/scene/editor_attributes.h"

#include <algorithm>

namespace Quillon {

bool ShowAttribute::IsVisible(const IFieldReader& obj) const {
  if (m_visibleField.empty() || !m_visibleValue) return true;
  const std::optional<AttributeValue> value = obj.ReadField(m_visibleField);
  if (!value) return false;
  // Variants match only when they hold the same type: integer 1 does not equal double 1.0.
  return std::find(m_visibleValue->begin(), m_visibleValue->end(), *value) != m_visibleValue->end();
}

}  // namespace Quillon
