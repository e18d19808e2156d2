#include "game/shell/screens/create_role_head_icon_item.h"

#include "game/config/conf_player_icon.h"
#include "game/shell/screens/create_role_appearance_item.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/image_loader.h"

namespace game {

void CreateRoleHeadIconItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void CreateRoleHeadIconItem::Bind() {
  m_roleInfo = FindNamed(transform(), "m_roleInfo");
  m_selectTgl = FindNamedWidget<engine::ui::Toggle>(transform(), "m_selectTgl");
  JoinListGroup(m_selectTgl, *this);
}

void CreateRoleHeadIconItem::UpdateData(const std::any& data) {
  const auto* cfg = std::any_cast<AppearanceCfg>(&data);
  if (!cfg || !*cfg) return;
  if (!m_selectTgl) Bind();
  m_cfgAppearance = *cfg;
  if (m_selectTgl) m_selectTgl->setIsOn(false);
  const auto icon = ConfPlayerICON::Get(m_cfgAppearance->resourceSn());
  auto* image = m_roleInfo ? m_roleInfo->GetComponentInChildren<engine::ui::Image>(true) : nullptr;
  if (icon && image) ImageLoader::LoadSprite(icon->assets(), image);
}

void CreateRoleHeadIconItem::Select() {
  if (m_selectTgl) m_selectTgl->setIsOn(true);
}

}  // namespace game
