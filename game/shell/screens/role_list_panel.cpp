/*
 * Turns the account reply into rows and puts the first row's role on the stage. RequestPanelData
 * fills m_roleArr and calls RefreshInfo, which shows the rows, clears the old stage and starts
 * loading a house and a model. Both loads report to CheckLoading, which closes the mask when
 * nothing is outstanding; IsPanelDataReady uses the same test. A click on another role reorders
 * m_roleArr and runs RefreshInfo again behind the mask. m_staging ties each house load to its
 * staging.
 */
#include "game/shell/screens/role_list_panel.h"

#include <algorithm>
#include <utility>

#include "engine/preferences.h"
#include "engine/transform.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_player.h"
#include "game/scene/game_camera.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/scene_module.h"
#include "game/scene/show_entity.h"
#include "game/scene/world_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/nonage_remind_panel.h"
#include "game/shell/screens/role_appearance.h"
#include "game/shell/screens/role_list_item.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

void OpenPanel(const char* className, std::any data = {}) {
  PanelManager::Instance().Open(PanelRegistry::Find(className), std::move(data));
}

// A mask that finishes after the screen went does nothing.
std::function<void()> WhileAlive(BasePanel* panel, std::function<void()> action) {
  // The actions capture the controller, which lives as long as its panel, so a reference to the
  // panel answers for both.
  return [weak = engine::WeakRef<BasePanel>(panel), action = std::move(action)] {
    if (weak) action();
  };
}

}  // namespace

void RoleListPanel::OnInit() {
  BasePanel::OnInit();
  setSceneName(kSceneName);
  btnLogin = FindWidget<engine::ui::Button>("btnLogin");
  btnExit = FindWidget<engine::ui::Button>("btnExit");
  auto ctrl = [this] { return static_cast<RoleListCtrl*>(this->ctrl()); };
  lstRoles = BindList<RoleListItem>(*this, "lstRoles");
  if (lstRoles) {
    lstRoles->onItemClick = [ctrl](UIListItem* item) { ctrl()->OnRoleItemClick(item); };
  }
  m_clicks.Add(BindClick(btnLogin, this, [ctrl] { ctrl()->OnLoginClick(); }));
  m_clicks.Add(BindClick(btnExit, this, [ctrl] { ctrl()->OnExitClick(); }));
}

void RoleListPanel::OnDeInit() {
  m_clicks.Clear();
  if (lstRoles) lstRoles->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void RoleListCtrl::Init() {
  BaseCtrl::Init();
  m_panel = static_cast<RoleListPanel*>(Panel);
}

void RoleListCtrl::DeInit() {
  ClearHouseAndPlayer();
  BaseCtrl::DeInit();
}

std::vector<std::optional<retRoleInfo>> RoleListCtrl::RoleRows(const std::vector<retRoleInfo>& roleList) {
  // One row more than the roles, up to three: no roles give 1 row, two give 3, four still give 3.
  // Entries past the roles stay empty, and an empty entry is the free row.
  const std::size_t rows = std::min(roleList.size() + 1, RoleListPanel::kMaxRows);
  std::vector<std::optional<retRoleInfo>> entries(rows);
  for (std::size_t i = 0; i < rows && i < roleList.size(); ++i) entries[i] = roleList[i];
  return entries;
}

bool RoleListCtrl::RequestPanelData(const std::any& data) {
  const auto* account = std::any_cast<retGetAccount>(&data);
  // Data of another type counts as an account without roles, which leaves a single free row and
  // nothing staged.
  m_accountInfo = account ? *account : retGetAccount{};
  m_roleArr = RoleRows(m_accountInfo.roleList);
  RefreshInfo();
  return true;
}

void RoleListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (PlatformModel::Instance().Channel() == 0) OpenPanel("GuestRemindPanel");
  if (NonageRemindCtrl::IsAccountHolderUnderAge()) OpenPanel("NonageRemindPanel");
  if (m_entity) m_entity->ResetPosition();
  PanelManager::Instance().Close(PanelRegistry::Find("LoginPanel"), true);
  if (!m_accountInfo.notice.empty()) OpenPanel("NoticeWallPanel", m_accountInfo.notice);
  PopupManager::ShowMask(false, nullptr);
}

void RoleListCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  ClearHouseAndPlayer();
}

void RoleListCtrl::RefreshInfo() {
  // Each std::any holds an optional retRoleInfo, the exact type RoleListItem::UpdateData casts to;
  // a bare retRoleInfo would show as a free row.
  ShowRows(m_panel->lstRoles, std::vector<std::any>(m_roleArr.begin(), m_roleArr.end()));
  // Clearing must come before staging, because it raises m_staging and StageHouse captures the new
  // number.
  ClearHouseAndPlayer();
  if (!m_roleArr.empty() && m_roleArr.front()) StageRole(*m_roleArr.front());
  // With nothing staged no load will report, so the mask is closed from here.
  CheckLoading();
}

void RoleListCtrl::OnRoleItemClick(UIListItem* item) {
  auto* row = dynamic_cast<RoleListItem*>(item);
  if (!row) return;
  const auto index = static_cast<std::size_t>(row->idx);
  if (row->RoleInfo()) {
    if (index == 0 || index >= m_roleArr.size()) return;
    // Clicking index 2 of A, B, C gives C, B, A. The array changes at once, but the rows and the
    // stage follow only when the mask's action runs.
    std::swap(m_roleArr[index], m_roleArr[0]);
    PopupManager::ShowMask(true, WhileAlive(Panel, [this] { RefreshInfo(); }));
    return;
  }
  PopupManager::ShowMask(true, WhileAlive(Panel, [this] { OpenPanel("CreateRolePanel", m_accountInfo); }));
}

void RoleListCtrl::OnLoginClick() {
  if (!m_panel->lstRoles) return;
  // The role comes from the row on display and not from m_roleArr, which after a click is already
  // reordered while the rows still show the old order.
  const auto* first = dynamic_cast<RoleListItem*>(m_panel->lstRoles->GetItem(0));
  if (!first || !first->RoleInfo()) return;
  GameCenterModule& session = GameCenterModule::Instance();
  session.setIsLogined(false);
  session.loginServer(*first->RoleInfo());
}

void RoleListCtrl::OnExitClick() {
  ClosePanel();
  engine::Preferences& preferences = engine::Preferences::Instance();
  preferences.SetInt("IsLoginWithGoogle", 0);
  preferences.SetInt("IsLoginWithFacebook", 0);
  OpenPanel("LoginPanel");
}

void RoleListCtrl::CheckLoading() {
  if (IsHouseAndPlayerLoaded()) PopupManager::ShowMask(false, nullptr);
}

void RoleListCtrl::StageRole(const retRoleInfo& role) {
  const SceneModule& scenes = SceneModule::Instance();
  const OutdoorConfig* places = scenes.GetSceneComponent<OutdoorConfig>(RoleListPanel::kSceneName);
  if (!places) {
    GameLog::Logic().Error("RoleListCtrl: the scene {0} has no OutdoorConfig", RoleListPanel::kSceneName);
    return;
  }
  StageHouse(role, places->m_leftHouseTrans);
  StageModel(role, places->m_playerPos);
  if (GameCamera* camera = scenes.GetSceneComponent<GameCamera>(RoleListPanel::kSceneName))
    camera->RevertOriginValues();
}

void RoleListCtrl::StageHouse(const retRoleInfo& role, engine::Transform* place) {
  // Level 0 uses the row of level 1. When no row is found m_houseLoading stays false, so the
  // missing house does not hold the screen back.
  const auto level = ConfHomeLevel::Get(role.home_lv == 0 ? 1 : role.home_lv);
  if (!level) {
    GameLog::Logic().Error("RoleListCtrl: no HomeLevel row {0}", role.home_lv);
    return;
  }
  const std::string& asset = level->houseAsset();
  // Set before the request, so that a callback run at once can still clear it.
  m_houseLoading = true;
  PrefabLoader::LoadAsync(
      AssetLoaderEx::GetBundleName(asset, BundleType::SceneItem), asset,
      [this, weak = engine::WeakRef<BasePanel>(Panel), staging = m_staging,
       place = engine::WeakRef<engine::Transform>(place)](engine::GameObject* house) {
        // The panel is tested first, since the controller's m_staging may be read only while the
        // panel lives. A house asked for as staging 1 that arrives when m_staging is 2 is given
        // back, and the flag is left to the newer staging.
        if (!weak || staging != m_staging) {
          PrefabLoader::Destroy(house, PrefabLoader::PrefabCategory::Home);
          return;
        }
        m_houseLoading = false;
        m_houseGo = house;
        if (engine::Transform* at = place.Get()) {
          house->transform()->setPosition(at->position());
          house->transform()->setRotation(at->rotation());
        }
        house->transform()->setLocalScale(engine::Vector3(1, 1, 1));
        CheckLoading();
      },
      PrefabLoader::PrefabCategory::Home);
}

void RoleListCtrl::StageModel(const retRoleInfo& role, engine::Transform* place) {
  m_entity = std::make_shared<ShowEntity>();
  m_entity->Init(RoleAppearance(role), role.player_sn, place, false);
  m_entity->SetAnimatorController(m_panel->m_animCtrlName, true);
  // A model that finished before this point is caught by the CheckLoading at the end of
  // RefreshInfo.
  m_entity->AssetLoadedCallback.Add(
      engine::Callback<void(BaseEntity*)>::Bind(this, [this](BaseEntity*) { CheckLoading(); }));
  WorldModule::Instance().AddEntity(m_entity);
}

void RoleListCtrl::ClearHouseAndPlayer() {
  // Makes house loads still under way stale. Their callbacks return before they reset
  // m_houseLoading, so it is reset here.
  ++m_staging;
  m_houseLoading = false;
  if (engine::GameObject* house = m_houseGo.Get())
    PrefabLoader::Destroy(house, PrefabLoader::PrefabCategory::Home);
  m_houseGo = nullptr;
  if (m_entity) WorldModule::Instance().RemoveEntityImmediate(m_entity.get());
  m_entity.reset();
}

bool RoleListCtrl::IsHouseAndPlayerLoaded() const {
  return !m_houseLoading && (!m_entity || m_entity->IsAllAssetLoaded());
}

}  // namespace game
