// The role panel: one role, the player's own or another player's, with its head card, id, honour title,
// partner, three main attributes, progress stage and a model turned by dragging; on another role the social
// actions, on the own role the honour and clothing tabs. Opened with a std::vector<std::int64_t>
// {account id, role id} or {account id, role id, tab} (tab 2 honour, 1 clothing, anything else info).
//
//   opening        the own role shows at once, without a request; another posts "Role/getRoleInfo"
//                  {aid, rid} (64-bit) and waits: ERROR (or a reply that is no JSON object or holds no role)
//                  tip "UI_RoleAttrs_4" and close; a retcode tip "UI_RoleAttrs_5" with it and close
//   each showing   head cards, id, attributes, stage, experience (own: "cur"/"max" of the level), model,
//                  the action buttons by the friend entry and the partners, the honour refresh, the asked
//                  tab's toggle off and on
//   Player_HonourLvChange  the honour refresh after a change: the rank-up show when the refresh before it
//                  left the advance flag set (the flag lives across showings), else the level-up gain list
//                  (hidden 3 s of game time later)
//   SCPromote (1032)       a non-zero sysMsg as its tip
//   Player_BroChange       the buttons again;  Player_ModelChange  the own role's model again while shown
//   Fashion_InfoChange     the wardrobe (ClothingWardrobe under goFashion) again; the clothing tab opens on
//                          its suits
//   promote        below the top level: ShowMoneyNotEnough without the cost, else CSPromote; at the top: the
//                  first unmet condition's desc, else (all met) CSPromote
//   add partner    "Friend/addBro" {aid, rid, friendAid, friendRid} (the role ids 64-bit): 0 tip
//                  "UI_RoleInfo_17", friends reloaded, close; 5201 "UI_RoleInfo_18"; another code
//                  "UI_RoleInfo_19"; ERROR "UI_RoleInfo_16"
//   leave partner  a closed town tips "城镇关闭中，暂时无法离队!"; else the dialog, whose confirm sends
//   CSLeaveBro chat           ChatBoxPanel on the partner channel (5) for the partner, the friend channel (6)
//   otherwise hiding         drops the held reply, queues the model's removal
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "engine/hook_inventory.h"
#include "engine/ui/widgets.h"
#include "framework/core/event_listener.h"
#include "game/scene/ui_model_preview.h"
#include "game/shell/core/http_records.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DModel;
}

namespace game {

class ClothingWardrobe;
class DragRotate;
class RedPoint;
class RenderImage;
class RoleHeadInfo;
class UIShowEntity;

// Registers the role panel and its rank-up show.
void RegisterRoleInfoScreens();

// The friend feature, built above this room; empty hooks read "no friend".
struct RoleInfoHooks {
  // FriendModule.getFriend(Friend, roleId): the role's entry in the friend list, or none.
  std::function<std::optional<retFriend>(std::int64_t roleId)> getFriend;
  std::function<void()> refreshFriends;  // FriendModule.RefreshData

  static RoleInfoHooks& Get();
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(getFriend);
    CLIENT_HOOK(refreshFriends);
  }
};

class RoleInfoPanel final : public engine::Cloneable<RoleInfoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RoleInfoPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  RenderImage* imgModel = nullptr;
  std::string m_animCtrlName;
  DragRotate* m_rotate = nullptr;
  // Header
  RoleHeadInfo* m_roleHeadInfo = nullptr;
  engine::ui::Text* txtID = nullptr;
  engine::ui::Text* txtTitle = nullptr;
  engine::ui::Image* imgTitle = nullptr;
  RoleHeadInfo* m_broHeadInfo = nullptr;
  engine::GameObject* m_noBroGo = nullptr;
  // Info tab
  engine::ui::Toggle* tglInfo = nullptr;
  engine::GameObject* goInfo = nullptr;
  UIList* lstAttrs = nullptr;
  engine::ui::Text* txtStageName = nullptr;
  engine::GameObject* goExp = nullptr;
  engine::ui::Text* txtCurExp = nullptr;
  engine::ui::Text* txtMaxExp = nullptr;
  engine::ui::Image* proExp = nullptr;
  // Actions
  engine::ui::Button* btnAttrs = nullptr;
  engine::ui::Button* btnAddFriend = nullptr;
  engine::ui::Button* btnChat = nullptr;
  engine::ui::Button* btnAddBro = nullptr;
  engine::ui::Button* btnBreakBro = nullptr;
  // Honour tab
  engine::ui::Toggle* tglHonour = nullptr;
  engine::GameObject* goHonour = nullptr;
  engine::ui::Text* txtPromoteTitle = nullptr;
  engine::ui::Text* txtPromoteLv = nullptr;
  engine::ui::Image* imgPromoteLv = nullptr;
  UIList* lstPromoteAttrs = nullptr;
  UIList* lstPromoteAdvAttrs = nullptr;
  UIList* lstConditions = nullptr;
  engine::ui::Text* txtNextAdvUnlock = nullptr;
  engine::ui::Text* txtCurHonour = nullptr;
  engine::ui::Text* txtCostHonour = nullptr;
  engine::ui::Button* btnLvUp = nullptr;
  engine::ui::Button* btnPromote = nullptr;
  engine::GameObject* goPromote = nullptr;
  engine::GameObject* goPromoteAdv = nullptr;
  engine::GameObject* goMaxPromote = nullptr;
  UIList* lstAniAttrs = nullptr;
  RedPoint* honourRP = nullptr;
  // Clothing tab
  engine::ui::Toggle* tglClothing = nullptr;
  engine::GameObject* goFashion = nullptr;
  ClothingWardrobe* wardrobe = nullptr;  // under goFashion
  RedPoint* clothingRP = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RoleInfoCtrl final : public BaseCtrl {
 public:
  static constexpr std::string_view kRoleInfoPath = "Role/getRoleInfo";
  static constexpr std::string_view kAddBroPath = "Friend/addBro";
  static constexpr std::int32_t kAddBroRefused = 5201;
  static constexpr float kGainListSeconds = 3;  // of game time
  static constexpr const char* kTownClosedTip = "城镇关闭中，暂时无法离队!";

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  // The view's bindings.
  void OnPromote();
  void OnAddBro();
  void OnBreakBro();
  void OnChat();
  void OnAddFriend();
  void OnAttrs();
  void OnInfoToggle(bool on);
  void OnHonourToggle(bool on);
  void OnClothingToggle(bool on);

  bool IsOwnRole() const;
  bool isCanPromote() const { return m_isCanPromote; }
  const std::optional<getRoleInfoRet>& roleInfo() const { return m_roleInfo; }
  const std::shared_ptr<UIShowEntity>& modelEntity() const { return m_model.entity(); }

 private:
  void OnRoleInfoReply(const std::string& reply);
  void ShowOwnRole();
  void ShowOtherRole(const retRoleInfo& role);
  void RefreshButtons();
  void RefreshHonour(bool afterChange);
  void PlayLevelUpAnimation();
  void OnGainListEnd(const Quillon::UserData& userData);
  void RefreshTabs();
  void RefreshWardrobe();
  void ShowModel(std::shared_ptr<pb::DModel> model, std::int32_t playerSn);

  RoleInfoPanel* m_panel = nullptr;
  std::int64_t m_humanId = 0;
  std::int64_t m_accountId = 0;
  std::int32_t m_selectedIndex = 0;
  UIModelPreview m_model;
  std::optional<getRoleInfoRet> m_roleInfo;
  bool m_isCanPromote = false;
};

}  // namespace game
