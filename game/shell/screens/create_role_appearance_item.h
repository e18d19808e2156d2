// A row of the role-creation appearance list: the picture of a skin or of a clothing item for the row's sex,
// a toggle on for the chosen one, and a click that dresses that sex's model with it.
#pragma once

#include <any>

#include "engine/transform.h"
#include "engine/ui/widgets.h"
#include "game/shell/screens/create_role_appearances.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class CreateRoleCtrl;

// A row's toggle joins its list's toggle group, so that one row at a time is on.
inline void JoinListGroup(engine::ui::Toggle* toggle, const UIListItem& row) {
  engine::Transform* list = toggle ? row.transform()->parent() : nullptr;
  if (auto* group = list ? list->gameObject()->GetComponent<engine::ui::ToggleGroup>() : nullptr)
    toggle->setGroup(group);
}

class CreateRoleAppearanceItem final : public engine::Cloneable<CreateRoleAppearanceItem, UIListItem> {
 public:
  struct ItemData {
    AppearanceCfg cfgAppearance;
    bool selected = false;
    bool isMale = true;
  };

  CreateRoleAppearanceItem() = default;
  CreateRoleAppearanceItem(const CreateRoleAppearanceItem& other)
      : Cloneable(other), m_createRoleCtrl(other.m_createRoleCtrl) {}

  // The list's data: the controller.
  void Init(const std::any& data) override;
  void UpdateData(const std::any& data) override;
  void OnItemClick();

  const ItemData& data() const { return m_data; }
  bool IsSelected() const { return m_selectTgl && m_selectTgl->isOn(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();

  engine::ui::Image* m_icon = nullptr;
  engine::ui::Toggle* m_selectTgl = nullptr;
  engine::ui::Button* m_itemBtn = nullptr;
  ItemData m_data;
  CreateRoleCtrl* m_createRoleCtrl = nullptr;
  PanelConnections m_click;
};

}  // namespace game
