// The role list: the account's first three roles and, with room left, a free row, the selected role always
// first and standing in the scene "Role selection" in front of its house.
//
//   opened with the retGetAccount     rows min(roles + 1, 3); the first role staged; shown once its house
//                                     and model have loaded
//   showing                           guest reminder (channel 0), under-age reminder, login screen closed,
//                                     the notice wall for a notice, mask closed
//   a role row other than the first   it and the first swap places behind the mask, and the new first role
//                                     is staged
//   the free row                      role creation behind the mask, with the account reply
//   login                             the first row's role to the session module
//   exit                              no automatic provider sign-in next time; the login screen
//
// A fourth role and beyond are not reachable from here.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ui/widgets.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class RoleListItem;
class ShowEntity;

class RoleListPanel final : public engine::Cloneable<RoleListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RoleListPanel";
  static constexpr const char* kSceneName = "Role selection";
  static constexpr std::size_t kMaxRows = 3;

  engine::ui::Button* btnLogin = nullptr;
  UIList* lstRoles = nullptr;
  engine::ui::Button* btnExit = nullptr;
  std::string m_animCtrlName = "RoleSelect";

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RoleListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return IsHouseAndPlayerLoaded(); }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  // The back key does not leave the role list.
  void CancelPanel() override {}

  void RefreshInfo();
  void OnRoleItemClick(UIListItem* item);
  void OnLoginClick();
  void OnExitClick();
  void CheckLoading();
  void ClearHouseAndPlayer();
  bool IsHouseAndPlayerLoaded() const;

  // The rows' entries: roles, then none for the free row.
  static std::vector<std::optional<retRoleInfo>> RoleRows(const std::vector<retRoleInfo>& roleList);

  const std::vector<std::optional<retRoleInfo>>& roleArr() const { return m_roleArr; }
  const retGetAccount& accountInfo() const { return m_accountInfo; }
  const std::shared_ptr<ShowEntity>& entity() const { return m_entity; }
  engine::GameObject* houseGo() const { return m_houseGo.Get(); }

 private:
  void StageRole(const retRoleInfo& role);
  void StageHouse(const retRoleInfo& role, engine::Transform* place);
  void StageModel(const retRoleInfo& role, engine::Transform* place);

  RoleListPanel* m_panel = nullptr;
  retGetAccount m_accountInfo;
  std::vector<std::optional<retRoleInfo>> m_roleArr;
  std::shared_ptr<ShowEntity> m_entity;
  engine::WeakRef<engine::GameObject> m_houseGo;
  bool m_houseLoading = false;
  // Numbers the stagings, so that a house arriving for a role no longer staged goes back to its pool.
  std::uint64_t m_staging = 0;
};

}  // namespace game
