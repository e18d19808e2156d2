// The contest's player lists: the own union's members with their damage in one regular contest, and a final
// leg's players in three groups (captain, elite, normal).
//
//   RegularMemerInfoPanel  opened with (contestSn, index): 4417, the title "Code_UnionContest_4" with
//                          index + 1; shown once 4418 came, members by damage, highest first; hidden:
//                          dropped. A row: place, head, own mark, attempts, damage, post (of the union's
//                          member list, "Code_UnionContest_3" for one no longer in it)
//   FinalHurtRankPanel     opened with the leg number: group 0 (captain), page 1 of 4507; shown once a page
//                          came, titled "Code_UnionContest_5" with the leg number. A group button: the lock
//                          dropped, that group's page 1. A page is drawn only for the leg and group on screen
//                          (a late page of another group is kept, not drawn, and the toggles stay); the own
//                          row shows myData, hidden without. Pulled past the end: min(rankPage + 1, maxPage)
//                          once the lock allows; hidden: the page and the lock dropped
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/rank_paging.h"
#include "protocol/social/union_contest.msg.h"

namespace game {

class RoleHeadInfo;

namespace UnionContest {

class RegularMemberInfoItem final : public engine::Cloneable<RegularMemberInfoItem, UIListItem> {
 public:
  RegularMemberInfoItem() = default;
  RegularMemberInfoItem(const RegularMemberInfoItem& other) : Cloneable(other) {}
  // Takes a std::shared_ptr<pb::DUnionContestMemberInfo>.
  void UpdateData(const std::any& data) override;
};

class RegularMemerInfoPanel final : public engine::Cloneable<RegularMemerInfoPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "UnionContest.RegularMemerInfoPanel";
  engine::ui::Text* txtTitle = nullptr;
  UIList* lstMember = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class RegularMemerInfoCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  // Data: std::pair<std::int32_t, int>, the contest's sn and its index.
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_memberInfoMsg != nullptr; }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override { m_memberInfoMsg.reset(); }

 private:
  RegularMemerInfoPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCDUnionContestMemberInfo> m_memberInfoMsg;
};

class FinalHurtRankItem final : public engine::Cloneable<FinalHurtRankItem, UIListItem> {
 public:
  FinalHurtRankItem() = default;
  FinalHurtRankItem(const FinalHurtRankItem& other) : Cloneable(other) {}
  // Takes a std::shared_ptr<pb::DContestFinalHuman>.
  void UpdateData(const std::any& data) override;
};

class FinalHurtRankPanel final : public engine::Cloneable<FinalHurtRankPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "UnionContest.FinalHurtRankPanel";
  engine::ui::Text* txtTitle = nullptr;
  UIList* lstRank = nullptr;
  FinalHurtRankItem* myItem = nullptr;
  std::array<engine::ui::Toggle*, 3> tglGroups{};

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class FinalHurtRankCtrl final : public BaseCtrl {
 public:
  // The ranking group of a toggle: captain, elite, normal.
  static pb::EContest GetEContestByIndex(int index);

  void Init() override;
  void RegMsgAndEvents() override;
  // Data: the leg number (from 1), an int.
  bool RequestPanelData(const std::any& data) override;
  bool IsPanelDataReady() override { return m_finalHumanMsg != nullptr; }
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void OnToggleClick(int index);
  void OnScrollRectValueChange(float y);
  int currToggleIndex() const { return m_currToggleIndex; }

 private:
  void RequestRankContestFinalHuman(std::int32_t page);
  void RefreshInfo();

  FinalHurtRankPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCRankContestFinalHuman> m_finalHumanMsg;
  pb::RankPager m_requestMsg;
  std::int32_t m_contestIndex = 1;
  int m_currToggleIndex = 0;
};

}  // namespace UnionContest
}  // namespace game
