#include "game/shell/screens/create_role_appearance_item.h"

#include "game/config/conf_player_skin.h"
#include "game/shell/screens/create_role_panel.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/loaders/image_loader.h"

namespace game {

void CreateRoleAppearanceItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void CreateRoleAppearanceItem::OnDestroy() {
  m_click.Clear();
  UIListItem::OnDestroy();
}

void CreateRoleAppearanceItem::Bind() {
  m_click.Clear();
  m_icon = FindNamedWidget<engine::ui::Image>(transform(), "m_icon");
  m_selectTgl = FindNamedWidget<engine::ui::Toggle>(transform(), "m_selectTgl");
  JoinListGroup(m_selectTgl, *this);
  m_itemBtn = FindNamedWidget<engine::ui::Button>(transform(), "m_itemBtn");
  m_click.Add(BindClick(m_itemBtn, this, [this] { OnItemClick(); }));
}

void CreateRoleAppearanceItem::Init(const std::any& data) {
  if (const auto* ctrl = std::any_cast<CreateRoleCtrl*>(&data)) m_createRoleCtrl = *ctrl;
  Bind();
}

void CreateRoleAppearanceItem::UpdateData(const std::any& data) {
  const auto* item = std::any_cast<ItemData>(&data);
  if (!item || !item->cfgAppearance) return;
  m_data = *item;
  const ConfCreatePlayerAppearance& cfg = *m_data.cfgAppearance;
  std::string icon;
  if (cfg.type() == CreateAppearanceType::Skin) {
    if (const auto skin = ConfPlayerSkin::Get(cfg.resourceSn())) icon = skin->icon();
  } else if (const auto* variant = CreateRoleAppearances::ClothingVariant(cfg.resourceSn(), m_data.isMale)) {
    icon = variant->icon();
  }
  if (m_icon && !icon.empty()) ImageLoader::LoadSprite(icon, m_icon);
  if (m_selectTgl) m_selectTgl->setIsOn(m_data.selected);
}

void CreateRoleAppearanceItem::OnItemClick() {
  if (!m_data.cfgAppearance || !m_createRoleCtrl) return;
  if (m_data.cfgAppearance->type() == CreateAppearanceType::Skin)
    m_createRoleCtrl->ChangeSkin(m_data.cfgAppearance, m_data.isMale);
  else
    m_createRoleCtrl->ChangeClothing(m_data.cfgAppearance, m_data.isMale);
  if (m_selectTgl) m_selectTgl->setIsOn(true);
}

}  // namespace game
