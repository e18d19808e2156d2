/*
 * Drives the rows that show union members: a single row, and a pair row that hosts two single
 * rows. Each row binds its widgets once, on RegisterEvent or on the first UpdateData, and its
 * click handlers act on the record stored by the latest update. The pair row passes each record
 * down to a sub-row and makes itself the target of their allocation clicks. ShowAllocationData
 * works on the stored member, so it has to follow UpdateData.
 */
#include "game/social/union/faction_member_items.h"

#include <string>

#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_module.h"
#include "game/ui/popups/popup_manager.h"

namespace game {

namespace {

void SendAuditing(std::int64_t humanId, bool accept) {
  PopupManager::ShowWait(true, "");
  auto msg = std::make_shared<pb::CSUnionAuditing>();
  msg->setHumanId(humanId);
  msg->setIsAccept(accept);
  ConnectAPI::QueuePacket(std::move(msg));
}

// Reuses the row component on the named child or adds one, so the template need not carry it. A
// missing child gives null, which the callers check for.
FactionMemberItem* SubRow(engine::Transform* root, std::string_view name) {
  engine::GameObject* object = FindNamed(root, name);
  if (!object) return nullptr;
  auto* row = object->GetComponent<FactionMemberItem>();
  return row ? row : object->AddComponent<FactionMemberItem>();
}

}  // namespace

void FactionMemberItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  headInfo = FindNamedWidget<RoleHeadInfo>(transform(), "headInfo");
  txtPost = FindNamedWidget<engine::ui::Text>(transform(), "txtPost");
  goMine = FindNamed(transform(), "goMine");
  txtExp = FindNamedWidget<engine::ui::Text>(transform(), "txtExp");
  btnAccept = FindNamedWidget<engine::ui::Button>(transform(), "btnAccept");
  btnReject = FindNamedWidget<engine::ui::Button>(transform(), "btnReject");
  btnItem = FindNamedWidget<engine::ui::Button>(transform(), "btnItem");
  btnAllot = FindNamedWidget<engine::ui::Button>(transform(), "btnAllot");
  goHas = FindNamed(transform(), "goHas");
  m_clicks.Add(BindClick(btnAccept, this, [this] {
    if (m_member && m_member->dHumanBase()) SendAuditing(m_member->dHumanBase()->humanId(), true);
  }));
  m_clicks.Add(BindClick(btnReject, this, [this] {
    if (m_member && m_member->dHumanBase()) SendAuditing(m_member->dHumanBase()->humanId(), false);
  }));
  m_clicks.Add(BindClick(btnItem, this, [this] { OnItemClick(); }));
  m_clicks.Add(BindClick(btnAllot, this, [this] {
    // A sub-row raises the click on the pair row but passes itself as the argument, so the handler
    // still learns which of the two members was touched.
    UIListItem* target = clickTarget ? clickTarget : this;
    target->onClick.Invoke(this);
  }));
}

void FactionMemberItem::RegisterEvent() { Bind(); }

void FactionMemberItem::UpdateData(const std::any& data) {
  Bind();
  const auto* member = std::any_cast<std::shared_ptr<pb::DUnionMember>>(&data);
  m_member = member ? *member : nullptr;
  if (!m_member) return;
  const FactionModule& faction = FactionModule::Instance();
  if (headInfo) headInfo->ShowInfo(m_member);
  SetText(txtPost, faction.PositionName(m_member->eUnionPost()));
  // 0 stands for a record without a human base. The test below excludes it, or such a row would be
  // marked as the player's own while the player's id is also 0.
  const std::int64_t humanId = m_member->dHumanBase() ? m_member->dHumanBase()->humanId() : 0;
  SetShown(goMine, humanId != 0 && humanId == PlayerModule::Instance().HumanId());
  // The first term is widened before the addition, so 2,000,000,000 + 500,000,000 gives
  // 2,500,000,000 instead of overflowing 32 bits.
  SetText(txtExp, std::to_string(std::int64_t{m_member->bossAddExp()} + m_member->contestAddExp()));
}

void FactionMemberItem::OnItemClick() {
  if (!m_member) return;
  // Both conditions are needed: an applicant to the own union is not yet a regular member and gets
  // the role panel, like members of other unions.
  if (m_member->isRegulars() && m_member->unionId() == FactionModule::Instance().UnionId()) {
    widgets::OpenScreen("MemberInformationPanel", m_member);
    return;
  }
  const auto& base = m_member->dHumanBase();
  if (base)
    widgets::OpenScreen("RoleInfoPanel", std::vector<std::int64_t>{base->accountId(), base->humanId()});
}

void FactionMemberItem::ShowAllocationData(std::int32_t clothingSn) {
  if (!m_member || !m_member->dHumanBase()) return;
  const FactionModule& faction = FactionModule::Instance();
  const bool has = faction.MemberHasClothing(m_member->dHumanBase()->humanId(), clothingSn);
  // At most one of the two is shown. A member who lacks the clothing, seen by a player without the
  // allot right, gets neither.
  SetShown(btnAllot, !has && faction.HasRight(pb::EUnionRights::Rights_Allot));
  SetShown(goHas, has);
}

void FactionCPMemberItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  member = SubRow(transform(), "member");
  memberCP = SubRow(transform(), "memberCP");
  goNoPartner = FindNamed(transform(), "goNoPartner");
  goPartnerOutside = FindNamed(transform(), "goPartnerOutside");
  for (FactionMemberItem* row : {member, memberCP}) {
    if (row) row->clickTarget = this;
  }
}

void FactionCPMemberItem::RegisterEvent() { Bind(); }

void FactionCPMemberItem::UpdateData(const std::any& data) {
  Bind();
  const auto* group = std::any_cast<Group>(&data);
  // An empty group or data of another type leaves the row showing what it showed before.
  if (!group || group->empty()) return;
  if (member) member->UpdateData(group->front());
  const bool alone = group->size() == 1;
  // A lone member with partner id 0 gets the no-partner mark, a lone member with partner id 77 the
  // outside mark, and a group of two neither. A null first record counts as partner 0.
  const std::int64_t partner = group->front() ? group->front()->broHumanId() : 0;
  SetShown(goNoPartner, alone && partner == 0);
  SetShown(goPartnerOutside, alone && partner > 0);
  if (memberCP) {
    SetShown(memberCP->gameObject(), !alone);
    if (!alone) memberCP->UpdateData((*group)[1]);
  }
}

void FactionCPMemberItem::ShowAllocationData(std::int32_t clothingSn) {
  for (FactionMemberItem* row : {member, memberCP}) {
    if (row) row->ShowAllocationData(clothingSn);
  }
}

}  // namespace game
