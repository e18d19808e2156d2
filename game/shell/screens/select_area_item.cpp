#include "game/shell/screens/select_area_item.h"

#include "game/shell/screens/screen_widgets.h"

namespace game {

void SelectAreaItem::UpdateData(const std::any& data) {
  // Found on the row itself: a cloned row's copied fields would name the template's widgets.
  tglItem = FindNamedWidget<engine::ui::Toggle>(transform(), "tglItem");
  txtName = FindNamedWidget<engine::ui::Text>(transform(), "txtName");
  // The rows of one list exclude each other when the list is a toggle group.
  if (engine::Transform* list = transform()->parent(); tglItem && list) {
    if (auto* group = list->gameObject()->GetComponent<engine::ui::ToggleGroup>()) tglItem->setGroup(group);
  }
  const auto* area = std::any_cast<retAread>(&data);
  m_area = area ? *area : retAread{};
  SetText(txtName, m_area.name);
}

}  // namespace game
