/*
 * Shows one head-icon row and its selection mark; the list's toggle group keeps a single row on.
 */
#include "game/shell/screens/create_role_head_icon_item.h"

#include "game/scene/role_head_info.h"
#include "game/shell/screens/create_role_appearance_item.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void CreateRoleHeadIconItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void CreateRoleHeadIconItem::Bind() {
  m_roleInfo = FindNamedWidget<RoleHeadInfo>(transform(), "m_roleInfo");
  m_selectTgl = FindNamedWidget<engine::ui::Toggle>(transform(), "m_selectTgl");
  JoinListGroup(m_selectTgl, *this);
}

void CreateRoleHeadIconItem::UpdateData(const std::any& data) {
  const auto* cfg = std::any_cast<AppearanceCfg>(&data);
  if (!cfg || !*cfg) return;
  // Binds here when the toggle was not found before, so data can arrive ahead of Awake.
  if (!m_selectTgl) Bind();
  m_cfgAppearance = *cfg;
  // Refilled rows start unmarked; the list's owner calls Select after filling.
  if (m_selectTgl) m_selectTgl->setIsOn(false);
  if (m_roleInfo) m_roleInfo->setIcon(m_cfgAppearance->resourceSn());
}

void CreateRoleHeadIconItem::Select() {
  if (m_selectTgl) m_selectTgl->setIsOn(true);
}

}  // namespace game
