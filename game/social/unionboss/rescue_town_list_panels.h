// The union boss damage lists: today's and yesterday's, ranked by partner pair, and one door's.
//
//   RescueTownTodayListPanel      opened with today's SCUnionBossInfo (anything else shows nothing); the
//                                 boss heading, the role counts, the fights and passed doors, and every union
//                                 member (applicants too) in pairs ranked by summed damage share
//   RescueTownYesdayListPanel     asks for SCPreUnionBossInfo (1753) on every opening and shows its reply
//                                 (1754) the same way, with the count of dropped clothing
//   RescueTownTodaySmallListPanel door BossDoorIdx of today's boss: its name, icon, progress and its fighters
//                                 sorted in place by their 64-bit damage
//   RescueTownMember              one row: head, post, damage ("Code_Faction_NoPro" for none), own mark,
//                                 fights; a viewer who may appoint sees a remind button (push message 4) and
//                                 the manage button for members who have not fought. Item and manage buttons
//                                 open the member's information when the human is in the union
//   RescueTownCPItem              a pair of RescueTownMember views, the partner marks and the rank "n."
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union_boss.msg.h"

namespace game {

class FCMButton;
class RoleHeadInfo;

class RescueTownMember final : public engine::Cloneable<RescueTownMember, UIListItem> {
 public:
  RescueTownMember() = default;
  RescueTownMember(const RescueTownMember& other) : Cloneable(other) {}

  RoleHeadInfo* headInfo = nullptr;
  engine::ui::Text* txtPost = nullptr;
  engine::ui::Text* txtDamage = nullptr;
  engine::GameObject* goBossData = nullptr;
  engine::GameObject* goMine = nullptr;
  engine::ui::Button* btnManage = nullptr;
  FCMButton* btnRemind = nullptr;
  engine::GameObject* goReminded = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Text* txtTimes = nullptr;

  void ShowData(const std::shared_ptr<pb::DUnionBossDoorMember>& row);
  // The door list's row: the damage as a share of the row's door.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  const std::shared_ptr<pb::DUnionBossDoorMember>& doorMember() const { return m_doorMember; }

 private:
  void Bind();
  void OnItemClick();

  bool m_bound = false;
  PanelConnections m_clicks;
  std::shared_ptr<pb::DUnionBossDoorMember> m_doorMember;
};

class RescueTownCPItem final : public engine::Cloneable<RescueTownCPItem, UIListItem> {
 public:
  RescueTownCPItem() = default;
  RescueTownCPItem(const RescueTownCPItem& other) : Cloneable(other) {}

  RescueTownMember* member = nullptr;
  RescueTownMember* memberCP = nullptr;
  engine::GameObject* goNoPartner = nullptr;
  engine::GameObject* goPartnerOutside = nullptr;
  engine::ui::Text* txtRank = nullptr;

  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;

 private:
  void Bind();
  bool m_bound = false;
};

// The heading both day lists share.
class RescueTownDayListView : public BasePanel {
 public:
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtPro = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::GameObject* goPassed = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtRoleCount = nullptr;
  engine::ui::Text* txtTimes = nullptr;
  engine::ui::Text* txtDoors = nullptr;
  engine::ui::Text* txtClothingCount = nullptr;
  engine::ui::Button* btnTips = nullptr;
  UIList* lstMembers = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RescueTownTodayListPanel final
    : public engine::Cloneable<RescueTownTodayListPanel, RescueTownDayListView> {
 public:
  static constexpr const char* kClassName = "RescueTownTodayListPanel";
};

class RescueTownYesdayListPanel final
    : public engine::Cloneable<RescueTownYesdayListPanel, RescueTownDayListView> {
 public:
  static constexpr const char* kClassName = "RescueTownYesdayListPanel";
};

class RescueTownTodayListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnTipsClick();

 private:
  RescueTownDayListView* m_panel = nullptr;
  std::shared_ptr<pb::SCUnionBossInfo> m_info;
};

class RescueTownYesdayListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_info != nullptr; }
  void OnPanelShow(const std::any& data) override;
  void OnTipsClick();

 private:
  RescueTownDayListView* m_panel = nullptr;
  std::shared_ptr<pb::SCPreUnionBossInfo> m_info;
};

class RescueTownTodaySmallListPanel final
    : public engine::Cloneable<RescueTownTodaySmallListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "RescueTownTodaySmallListPanel";

  engine::ui::Text* txtName = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtPro = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::ui::Text* txtTimes = nullptr;
  engine::ui::Text* txtRoleCount = nullptr;
  UIList* lstMembers = nullptr;

 protected:
  void OnInit() override;
};

class RescueTownTodaySmallListCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  RescueTownTodaySmallListPanel* m_panel = nullptr;
};

}  // namespace game
