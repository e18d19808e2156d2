#include "game/scene/role_head_info.h"

#include <array>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_honour_promote.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/core/http_records.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void RoleHeadInfo::Awake() { FindWidgets(); }

void RoleHeadInfo::FindWidgets() {
  if (m_widgetsFound) return;
  m_widgetsFound = true;
  engine::Transform* root = transform();
  imgPlayerIcon = FindDescendantComponent<engine::ui::Image>(root, "imgPlayerIcon");
  imgPlayerFrame = FindDescendantComponent<engine::ui::Image>(root, "imgPlayerFrame");
  txtName = FindDescendantComponent<engine::ui::Text>(root, "txtName");
  txtLv = FindDescendantComponent<engine::ui::Text>(root, "txtLv");
  txtFightVal = FindDescendantComponent<engine::ui::Text>(root, "txtFightVal");
  m_unionNameLb = FindDescendantComponent<engine::ui::Text>(root, "m_unionNameLb");
  if (engine::Transform* online = FindDescendant(root, "goOnline")) goOnline = online->gameObject();
  imgHonour = FindDescendantComponent<engine::ui::Image>(root, "imgHonour");
  btnRole = FindDescendantComponent<engine::ui::Button>(root, "btnRole");
  if (engine::ui::Button* button = btnRole.Get()) {
    m_clickConnection = button->onClick.Add(engine::Callback<void()>::Bind(
        this, [this] { OnClickRole(); }, "RoleHeadInfo.OnClickRole"));
  }
}

void RoleHeadInfo::Update() {
  if (m_frameExpiredTime == 0 || TimeManager::Instance().ServerTime() < m_frameExpiredTime) return;
  setIconFrame(0);
  m_frameExpiredTime = 0;
}

void RoleHeadInfo::ShowInfo(const retRoleInfo& roleInfo) {
  ShowInfo(roleInfo.gm_account_id, roleInfo.gm_account_role_id, roleInfo.icon, roleInfo.icon_frame,
           roleInfo.name, roleInfo.honour_promote);
  // The account centre's times are in seconds.
  m_frameExpiredTime = roleInfo.icon_frame_time * 1000;
  setLevel(roleInfo.level);
  setCombat(roleInfo.fight_val);
  setHonourAdvLv(roleInfo.honour_promote);
}

void RoleHeadInfo::ShowInfo(std::int64_t accountId, std::int64_t roleId, std::int32_t icon,
                            std::int32_t iconFrame, const std::string& name, std::int32_t honourAdvLv) {
  m_accountId = accountId;
  m_humanId = roleId;
  setIcon(icon);
  setIconFrame(iconFrame);
  RefreshName(name, honourAdvLv);
}

void RoleHeadInfo::setIcon(std::int32_t icon) {
  FindWidgets();
  if (engine::ui::Image* image = imgPlayerIcon.Get()) CommonUtils::LoadPlayerIcon(image, icon);
}

void RoleHeadInfo::setIconFrame(std::int32_t iconFrame) {
  FindWidgets();
  if (engine::ui::Image* image = imgPlayerFrame.Get()) CommonUtils::LoadPlayerIcon(image, iconFrame);
}

void RoleHeadInfo::RefreshName(const std::string& name, std::int32_t honourAdvLv) {
  FindWidgets();
  engine::ui::Text* text = txtName.Get();
  if (!text) return;
  text->setText(name);
  text->setColor(CommonUtils::GetNameColorByLvSn(honourAdvLv));
}

void RoleHeadInfo::setHonourAdvLv(std::int32_t honourAdvLv) {
  FindWidgets();
  engine::ui::Image* image = imgHonour.Get();
  if (!image) return;
  if (const auto row = ConfHonourPromote::Get(honourAdvLv)) ImageLoader::LoadSprite(row->icon(), image);
}

void RoleHeadInfo::setLevel(std::int32_t level) {
  FindWidgets();
  if (engine::ui::Text* text = txtLv.Get()) text->setText(std::to_string(level));
}

void RoleHeadInfo::setCombat(std::int32_t combat) {
  FindWidgets();
  if (engine::ui::Text* text = txtFightVal.Get()) text->setText(std::to_string(combat));
}

void RoleHeadInfo::setIsOnline(bool online) {
  FindWidgets();
  if (engine::GameObject* mark = goOnline.Get()) mark->SetActive(online);
}

void RoleHeadInfo::setUnionName(const std::string& unionName) {
  FindWidgets();
  if (engine::ui::Text* text = m_unionNameLb.Get())
    text->setText(unionName.empty() ? "" : "[" + unionName + "]");
}

void RoleHeadInfo::OnClickRole() {
  if (m_humanId < 1) return;
  PanelManager::Instance().Open(PanelRegistry::Find("RoleInfoPanel"),
                                std::array<std::int64_t, 2>{m_accountId, m_humanId});
}

}  // namespace game
