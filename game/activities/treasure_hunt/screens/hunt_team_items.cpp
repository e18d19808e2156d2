/*
 * These components fill the team list's rows from team records. TreasureHuntTeamListItem takes one
 * team, has TreasureHuntTeamInfoItem draw the summary, and hands each member on as a row for
 * TreasureHuntTeamListMemberItem. Each component looks up its widgets by name in a Bind that does
 * its work once and that its entry points call first, so it does not matter which of them runs
 * first.
 */
#include "game/activities/treasure_hunt/screens/hunt_team_items.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_support.h"
#include "game/scene/role_head_info.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/fight/team_rules.h"

namespace game {

TreasureHuntTeamInfoItem* TreasureHuntTeamInfoItem::On(engine::GameObject* object) {
  // Null passes through, so a lookup by name can be handed in directly and the caller tests the
  // result.
  if (!object) return nullptr;
  auto* item = object->GetComponent<TreasureHuntTeamInfoItem>();
  return item ? item : object->AddComponent<TreasureHuntTeamInfoItem>();
}

void TreasureHuntTeamInfoItem::Bind() {
  if (m_bound) return;
  // Set before the lookups, so a widget that is not found stays null and is not searched for
  // again.
  m_bound = true;
  const engine::Transform* root = transform();
  m_teamNameLb = FindNamedWidget<engine::ui::Text>(root, "m_teamNameLb");
  m_teamIdLb = FindNamedWidget<engine::ui::Text>(root, "m_teamIdLb");
  m_teamTimesLb = FindNamedWidget<engine::ui::Text>(root, "m_teamTimesLb");
  m_maxTimesGo = FindNamed(root, "m_maxTimesGo");
  m_encryptionGo = FindNamed(root, "m_encryptionGo");
}

void TreasureHuntTeamInfoItem::Init(const pb::DTeamInfo& info) {
  Bind();
  SetText(m_teamNameLb, info.teamName());
  // A team without its dTeam record shows number 0.
  SetText(m_teamIdLb, std::to_string(info.dTeam() ? info.dTeam()->teamSN() : 0));
  SetText(m_teamTimesLb, hunt_screens::TimesText(info.teamTimes()));
  SetShown(m_maxTimesGo, info.teamTimes() == hunt_screens::MaxTimes());
  SetShown(m_encryptionGo, pb::IsTeamLocked(info));
}

void TreasureHuntTeamListMemberItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  m_headInfo = FindNamedWidget<RoleHeadInfo>(transform(), "m_headInfo");
  m_leaderGo = FindNamed(transform(), "m_leaderGo");
}

void TreasureHuntTeamListMemberItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null for another type instead of throwing. The row then
  // returns early and keeps what it showed before.
  const auto* member = std::any_cast<std::shared_ptr<pb::DMember>>(&data);
  if (!member || !*member) return;
  if (m_headInfo) m_headInfo->ShowInfo(**member);
  SetShown(m_leaderGo, (*member)->isLeader());
}

void TreasureHuntTeamListItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_teamInfoItem = TreasureHuntTeamInfoItem::On(FindNamed(root, "m_teamInfoItem"));
  m_joinBtn = FindNamedWidget<engine::ui::Button>(root, "m_joinBtn");
  if (engine::GameObject* list = FindNamed(root, "m_memberList")) {
    m_memberList = list->GetComponent<UIList>();
    if (!m_memberList) m_memberList = list->AddComponent<UIList>();
    m_memberList->InitTemplete<TreasureHuntTeamListMemberItem>();
  }
}

void TreasureHuntTeamListItem::RegisterEvent() {
  Bind();
  // The handler passes the row itself, so a listener can read the team from Data().
  m_click = BindClick(m_joinBtn, this, [this] { onClick.Invoke(this); });
}

void TreasureHuntTeamListItem::UpdateData(const std::any& data) {
  Bind();
  const auto* info = std::any_cast<std::shared_ptr<pb::DTeamInfo>>(&data);
  if (!info || !*info) return;
  // This shares the caller's record rather than copying it, so the sort below is seen by every
  // holder.
  m_info = *info;
  if (m_teamInfoItem) m_teamInfoItem->Init(*m_info);
  // Leaders first; the record is sorted in place, as the list keeps it.
  std::stable_sort(m_info->dMember().begin(), m_info->dMember().end(), [](const auto& a, const auto& b) {
    // True only for a leader against a non-leader, with null counted as the latter. Two leaders
    // compare as equal, which the sort requires, and keep their order.
    return (a && a->isLeader()) && !(b && b->isLeader());
  });
  std::vector<std::any> rows;
  for (const auto& member : m_info->dMember()) {
    // Null members get no row. The others are stored as the shared pointer type that the member
    // row casts back to.
    if (member) rows.emplace_back(member);
  }
  ShowRows(m_memberList, rows);
}

}  // namespace game
