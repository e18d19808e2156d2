// The member rows of the union screens.
//
//   FactionMemberItem (one DUnionMember)   head, post, own mark, added experience (boss + contest), each
//   where
//     the template has it; accept and reject send CSUnionAuditing with the wait indicator; the row's touch
//     opens a member of the own union's information, anyone else's role information; the allocation button
//     passes the row to the list's click handler. ShowAllocationData(sn): the has-clothing mark, or the
//     allocation button for a player whose post may allot
//   FactionCPMemberItem (a partner group of one or two)   the member and the partner sub-rows, the no-partner
//     mark (alone, no partner) or the partner-outside mark (alone, a partner elsewhere)
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/social/union.msg.h"

namespace game {

class RoleHeadInfo;

class FactionMemberItem final : public engine::Cloneable<FactionMemberItem, UIListItem> {
 public:
  FactionMemberItem() = default;
  FactionMemberItem(const FactionMemberItem& other) : Cloneable(other) {}

  RoleHeadInfo* headInfo = nullptr;
  engine::ui::Text* txtPost = nullptr;
  engine::GameObject* goMine = nullptr;
  engine::ui::Text* txtExp = nullptr;
  engine::ui::Button* btnAccept = nullptr;
  engine::ui::Button* btnReject = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Button* btnAllot = nullptr;
  engine::GameObject* goHas = nullptr;

  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void ShowAllocationData(std::int32_t clothingSn);
  const std::shared_ptr<pb::DUnionMember>& dMember() const { return m_member; }
  // Where the allocation button's touch goes (the pair row's list, when the row is a sub-row).
  UIListItem* clickTarget = nullptr;

 private:
  void Bind();
  void OnItemClick();

  bool m_bound = false;
  PanelConnections m_clicks;
  std::shared_ptr<pb::DUnionMember> m_member;
};

class FactionCPMemberItem final : public engine::Cloneable<FactionCPMemberItem, UIListItem> {
 public:
  using Group = std::vector<std::shared_ptr<pb::DUnionMember>>;

  FactionCPMemberItem() = default;
  FactionCPMemberItem(const FactionCPMemberItem& other) : Cloneable(other) {}

  FactionMemberItem* member = nullptr;
  FactionMemberItem* memberCP = nullptr;
  engine::GameObject* goNoPartner = nullptr;
  engine::GameObject* goPartnerOutside = nullptr;

  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void ShowAllocationData(std::int32_t clothingSn);

 private:
  void Bind();

  bool m_bound = false;
};

}  // namespace game
