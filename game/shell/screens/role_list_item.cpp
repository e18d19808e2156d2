/*
 * Fills one row of the role list. Each UpdateData call first finds the widgets again and binds the
 * click if needed, then writes the role's texts and switches between the role and free-row parts.
 */
#include "game/shell/screens/role_list_item.h"

#include "game/scene/role_head_info.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void RoleListItem::FindWidgets() {
  // Found on the row itself: a cloned row's copied fields would name the template's widgets.
  const engine::Transform* row = transform();
  m_selectGo = FindNamed(row, "m_selectGo");
  m_roleHeadInfo = FindNamedWidget<RoleHeadInfo>(row, "m_roleHeadInfo");
  labServerName = FindNamedWidget<engine::ui::Text>(row, "labServerName");
  m_roleInfoGo = FindNamed(row, "m_roleInfoGo");
  m_newRoleGo = FindNamed(row, "m_newRoleGo");
  goServer = FindNamed(row, "goServer");
  txtArea = FindNamedWidget<engine::ui::Text>(row, "txtArea");
  m_btn = FindNamedWidget<engine::ui::Button>(row, "m_btn");
  // A row filled again finds the same button and keeps its connection; a different button drops
  // the old one first.
  if (m_btn != m_boundBtn) {
    m_click.Clear();
    m_click.Add(BindClick(m_btn, this, [this] { OnClick(); }));
    m_boundBtn = m_btn;
  }
}

void RoleListItem::UpdateData(const std::any& data) {
  FindWidgets();
  // Null unless the data holds exactly an optional retRoleInfo, so other data shows the free row.
  const auto* role = std::any_cast<std::optional<retRoleInfo>>(&data);
  m_roleInfo = role ? *role : std::nullopt;
  if (m_roleInfo) {
    if (m_roleHeadInfo) m_roleHeadInfo->ShowInfo(*m_roleInfo);
    SetText(labServerName, m_roleInfo->server_name);
    SetText(txtArea, m_roleInfo->areaName);
  }
  // idx must be set before UpdateData is called.
  SetShown(m_selectGo, m_roleInfo && idx == 0);
  SetShown(goServer, PlatformModel::Instance().IsDevelopMode());
  SetShown(m_roleInfoGo, m_roleInfo.has_value());
  SetShown(m_newRoleGo, !m_roleInfo.has_value());
}

}  // namespace game
