// A row of the role list: a role (avatar, server and area names; the selection mark on the first row) or
// the free row that leads to role creation. The server line shows in development builds only. A click goes
// to the list's item-click action.
#pragma once

#include <any>
#include <optional>

#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class RoleHeadInfo;

class RoleListItem final : public engine::Cloneable<RoleListItem, UIListItem> {
 public:
  engine::GameObject* m_selectGo = nullptr;
  RoleHeadInfo* m_roleHeadInfo = nullptr;
  engine::ui::Text* labServerName = nullptr;
  engine::GameObject* m_roleInfoGo = nullptr;
  engine::GameObject* m_newRoleGo = nullptr;
  engine::GameObject* goServer = nullptr;
  engine::ui::Text* txtArea = nullptr;
  engine::ui::Button* m_btn = nullptr;

  // Takes a std::optional<retRoleInfo>: a role, or none for the free row.
  void UpdateData(const std::any& data) override;
  void OnClick() { onClick.Invoke(this); }
  const std::optional<retRoleInfo>& RoleInfo() const { return m_roleInfo; }

 private:
  void FindWidgets();

  std::optional<retRoleInfo> m_roleInfo;
  const engine::ui::Button* m_boundBtn = nullptr;
  PanelConnections m_click;
};

}  // namespace game
