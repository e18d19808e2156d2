/*
 * Fills the union boss damage lists: the whole boss for today or yesterday, and a single door.
 * Both day controllers store their own message and pass it through a DayBoss to ShowDay, which
 * writes the heading, pairs the union's members by partner, ranks the pairs and hands them to the
 * list. Each pair row drives two member rows through ShowData, while the door list feeds the same
 * member row through UpdateData. The door list takes its door from Union().BossDoorIdx(), so that
 * index must be set before the screen opens.
 */
#include "game/social/unionboss/rescue_town_list_panels.h"

#include <numeric>

#include "game/config/conf_union_boss.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_module.h"
#include "game/social/unionboss/union_boss_rules.h"
#include "game/social/unionboss/union_of.h"
#include "protocol/msg_def.h"

namespace game {

using unionboss::Union;

namespace {

// The push message number that the remind button is given in ShowData.
constexpr std::int32_t kRemindMessage = 4;

// Gives 0 when the row has no human base, so callers treat 0 as nobody.
std::int64_t HumanIdOf(const pb::DUnionBossDoorMember& row) {
  return row.dHumanBase() ? row.dHumanBase()->humanId() : 0;
}

// The union's member of that human; none for an applicant, who has no member information yet.
std::shared_ptr<pb::DUnionMember> RegularMember(std::int64_t humanId) {
  auto member = Union().GetMember(humanId);
  // An applicant counts as no member here, which hides the manage button and makes a click on the
  // row do nothing.
  return member && member->isRegulars() ? member : nullptr;
}

// Finds the named child and adds the row component if it lacks one. Null means the child itself is
// missing, and callers must test for that.
RescueTownMember* SubRow(const engine::Transform* root, const char* name) {
  engine::GameObject* object = FindNamed(root, name);
  if (!object) return nullptr;
  auto* row = object->GetComponent<RescueTownMember>();
  return row ? row : object->AddComponent<RescueTownMember>();
}

// What a day list shows of its boss message: today's or yesterday's, with its own progress values.
struct DayBoss {
  std::int32_t sn = 0;
  std::int32_t seq = 0;
  std::int32_t roleCount = 0;
  std::int32_t maxRoleCount = 0;
  // Borrowed from the controller's m_info, which keeps the message alive while ShowDay runs.
  const union_boss::Doors* doors = nullptr;
  float bossPro = 0.0f;
  // Picks the progress source without a branch: getDoorPro for today, getPreDoorPro for yesterday.
  float (FactionModule::*doorPro)(int) const = nullptr;
};

// Without a config row for sn and seq nothing is written, so the widgets keep what they showed
// before.
void ShowDay(RescueTownDayListView& view, const DayBoss& boss) {
  const auto row = ConfUnionBoss::Get(boss.sn, boss.seq);
  if (!row) return;
  SetText(view.txtName, row->name());
  // A full boss is 100 points for each door that FightDoors counts, so five such doors give a full
  // value of 500.
  const union_boss::Progress progress =
      union_boss::ProgressOf(boss.bossPro, 100.0f * static_cast<float>(union_boss::FightDoors(*row)));
  SetText(view.txtPro, progress.text);
  if (view.imgPro) view.imgPro->setFillAmount(progress.fill);
  SetShown(view.txtPro, progress.textShown);
  SetShown(view.goPassed, progress.passed);
  widgets::LoadSprite(view.imgIcon, row->icon());
  SetText(view.txtRoleCount, std::to_string(boss.roleCount) + "/" + std::to_string(boss.maxRoleCount));
  int passed = 0;
  std::int64_t fights = 0;
  for (const auto& door : *boss.doors) {
    if (!door) continue;
    // Progress is looked up by the door's own idx, not by its place in the loop. Null doors are
    // skipped here but still count in the total below: two passed out of five entries read "2/5".
    if ((Union().*boss.doorPro)(door->idx()) >= 100.0f) ++passed;
    for (const auto& member : door->dUnionBossDoorMember()) fights += member ? member->times() : 0;
  }
  SetText(view.txtTimes, std::to_string(fights));
  SetText(view.txtDoors, std::to_string(passed) + "/" + std::to_string(boss.doors->size()));
  // The order matters: damage rows are gathered over all doors, split into partner pairs, then
  // ranked, because RescueTownCPItem prints its list index as the rank.
  auto rows = union_boss::DamageRows(*boss.doors, Union().allMembers().get());
  auto pairs = Union().SplitMembers(rows);
  union_boss::RankPairs(pairs);
  ShowRows(view.lstMembers, std::vector<std::any>(pairs.begin(), pairs.end()));
}

}  // namespace

// The rows

void RescueTownMember::Bind() {
  // A second pass would connect the buttons again and one click would open two screens. The copy
  // constructor hands on just the base, so a cloned row starts with this flag false and binds its
  // own children.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  headInfo = FindNamedWidget<RoleHeadInfo>(root, "headInfo");
  txtPost = FindNamedWidget<engine::ui::Text>(root, "txtPost");
  txtDamage = FindNamedWidget<engine::ui::Text>(root, "txtDamage");
  goBossData = FindNamed(root, "goBossData");
  goMine = FindNamed(root, "goMine");
  btnManage = FindNamedWidget<engine::ui::Button>(root, "btnManage");
  btnRemind = FindNamedWidget<FCMButton>(root, "btnRemind");
  goReminded = FindNamed(root, "goReminded");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  txtTimes = FindNamedWidget<engine::ui::Text>(root, "txtTimes");
  m_clicks.Add(BindClick(btnItem, this, [this] { OnItemClick(); }));
  m_clicks.Add(BindClick(btnManage, this, [this] { OnItemClick(); }));
}

void RescueTownMember::RegisterEvent() { Bind(); }

// Binds first because a row made by SubRow may be shown before RegisterEvent has run. A null row
// clears m_doorMember, which disables clicks, but leaves the widgets as they were.
void RescueTownMember::ShowData(const std::shared_ptr<pb::DUnionBossDoorMember>& row) {
  Bind();
  m_doorMember = row;
  if (!row) return;
  if (headInfo) headInfo->ShowInfo(row);
  SetText(txtPost, Union().PositionName(row->eUnionPost()));
  SetText(txtDamage, union_boss::DamageText(row->bossHP()));
  const std::int64_t humanId = HumanIdOf(*row);
  // The test for 0 keeps a row without a human base from matching a player id that is itself 0.
  SetShown(goMine, humanId != 0 && humanId == PlayerModule::Instance().HumanId());
  SetText(txtTimes, std::to_string(row->times()));
  const bool mayAppoint = Union().HasRight(pb::EUnionRights::Rights_Post);
  SetShown(btnRemind, false);
  // Hidden first, so a reused row does not keep the mark of the member it showed before.
  SetShown(goReminded, false);
  // A member with no fights shows the boss data to a viewer who may not appoint and hides it from
  // one who may, who can get the manage button instead. From one fight on, everyone sees the data.
  SetShown(goBossData, row->times() >= 1 || !mayAppoint);
  if (row->times() == 0 && mayAppoint && btnRemind) {
    btnRemind->SetMessageSn(kRemindMessage);
    btnRemind->SetAids({row->dHumanBase() ? row->dHumanBase()->accountId() : 0});
    SetShown(goReminded, !btnRemind->Check(std::to_string(humanId)));
  }
  SetShown(btnManage, mayAppoint && RegularMember(humanId) != nullptr && row->times() == 0);
}

// ShowData writes the damage without a door to compare with, so the door's share has to be written
// after it. Data of another type casts to null and ends as an empty row. Without a boss state the
// door's maximum is passed as 0.
void RescueTownMember::UpdateData(const std::any& data) {
  const auto* row = std::any_cast<std::shared_ptr<pb::DUnionBossDoorMember>>(&data);
  ShowData(row ? *row : nullptr);
  if (!m_doorMember) return;
  const auto& info = Union().BossInfo();
  const std::int64_t doorMax =
      info ? union_boss::DoorMaxHp(info->dUnionBossDoor(), m_doorMember->doorIdx()) : 0;
  SetText(txtDamage, union_boss::DoorDamageText(m_doorMember->bossHP(), doorMax));
}

// Looks the member up at the click, so someone who has left the union since the list was drawn
// opens nothing.
void RescueTownMember::OnItemClick() {
  if (!m_doorMember) return;
  if (const auto member = RegularMember(HumanIdOf(*m_doorMember)))
    widgets::OpenScreen("MemberInformationPanel", member);
}

void RescueTownCPItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  member = SubRow(transform(), "member");
  memberCP = SubRow(transform(), "memberCP");
  goNoPartner = FindNamed(transform(), "goNoPartner");
  goPartnerOutside = FindNamed(transform(), "goPartnerOutside");
  txtRank = FindNamedWidget<engine::ui::Text>(transform(), "txtRank");
}

void RescueTownCPItem::RegisterEvent() { Bind(); }

void RescueTownCPItem::UpdateData(const std::any& data) {
  Bind();
  const auto* pair = std::any_cast<FactionModule::DoorMembers>(&data);
  if (!pair || pair->empty()) return;
  if (member) member->ShowData(pair->front());
  // One entry with partner id 0 shows goNoPartner; one entry with partner id 77 shows
  // goPartnerOutside, as that partner is not in the pair; two entries hide both marks and show the
  // second view.
  const bool alone = pair->size() == 1;
  const std::int64_t partner = pair->front() ? pair->front()->broHumanId() : 0;
  SetShown(goNoPartner, alone && partner == 0);
  SetShown(goPartnerOutside, alone && partner > 0);
  if (memberCP) {
    SetShown(memberCP->gameObject(), !alone);
    if (!alone) memberCP->ShowData((*pair)[1]);
  }
  SetText(txtRank, std::to_string(idx + 1) + ".");
}

// The day lists

void RescueTownDayListView::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtPro = FindWidget<engine::ui::Text>("txtPro");
  imgPro = FindWidget<engine::ui::Image>("imgPro");
  goPassed = FindObject("goPassed");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  txtRoleCount = FindWidget<engine::ui::Text>("txtRoleCount");
  txtTimes = FindWidget<engine::ui::Text>("txtTimes");
  txtDoors = FindWidget<engine::ui::Text>("txtDoors");
  txtClothingCount = FindWidget<engine::ui::Text>("txtClothingCount");
  btnTips = FindWidget<engine::ui::Button>("btnTips");
  lstMembers = BindList<RescueTownCPItem>(*this, "lstMembers");
  BaseCtrl* owner = ctrl();
  m_clicks.Add(BindClick(btnTips, this, [owner] {
    // Both day lists share this view, so the controller's type is tested at the click; at most one
    // cast succeeds.
    if (auto* today = dynamic_cast<RescueTownTodayListCtrl*>(owner)) today->OnTipsClick();
    if (auto* before = dynamic_cast<RescueTownYesdayListCtrl*>(owner)) before->OnTipsClick();
  }));
}

void RescueTownDayListView::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RescueTownTodayListCtrl::Init() {
  m_panel = static_cast<RescueTownDayListView*>(Panel);
  BaseCtrl::Init();
}

void RescueTownTodayListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* info = std::any_cast<std::shared_ptr<pb::SCUnionBossInfo>>(&data);
  // Data of another type leaves m_info null, and the tips button then passes that null on.
  m_info = info ? *info : nullptr;
  if (!m_info) return;
  ShowDay(*m_panel, {m_info->sn(), m_info->seq(), m_info->roleCount(), m_info->maxRoleCount(),
                     &m_info->dUnionBossDoor(), Union().getBossPro(), &FactionModule::getDoorPro});
}

void RescueTownTodayListCtrl::OnTipsClick() { widgets::OpenScreen("RescueTownTipsPanel", m_info); }

void RescueTownYesdayListCtrl::Init() {
  m_panel = static_cast<RescueTownDayListView*>(Panel);
  BaseCtrl::Init();
}

void RescueTownYesdayListCtrl::RegMsgAndEvents() {
  // The reply is just stored here; it makes IsPanelDataReady true, and OnPanelShow draws it.
  EHandler.RegMsg(pb::MsgDef::SCPreUnionBossInfo,
                  On<pb::SCPreUnionBossInfo>(this, [this](const auto& msg) { m_info = msg; }));
}

bool RescueTownYesdayListCtrl::RequestPanelData(const std::any&) {
  // Must be dropped before the request goes out, or the last opening's reply would count as ready.
  m_info.reset();
  ConnectAPI::QueuePacket(std::make_shared<pb::CSPreUnionBossInfo>());
  return true;
}

void RescueTownYesdayListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_info) return;
  // Counts pieces, not doors: entries holding 2 and 3 pieces give 5.
  std::size_t dropped = 0;
  for (const auto& entry : m_info->dUnionBossDoorClothing())
    dropped += entry ? entry->clothingSn().size() : 0;
  SetText(m_panel->txtClothingCount, std::to_string(dropped));
  ShowDay(*m_panel, {m_info->sn(), m_info->seq(), m_info->roleCount(), m_info->maxRoleCount(),
                     &m_info->dUnionBossDoor(), Union().getPreBossPro(), &FactionModule::getPreDoorPro});
}

void RescueTownYesdayListCtrl::OnTipsClick() { widgets::OpenScreen("RescueTownTipsPanel", m_info); }

// The door list

void RescueTownTodaySmallListPanel::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  txtPro = FindWidget<engine::ui::Text>("txtPro");
  imgPro = FindWidget<engine::ui::Image>("imgPro");
  txtTimes = FindWidget<engine::ui::Text>("txtTimes");
  txtRoleCount = FindWidget<engine::ui::Text>("txtRoleCount");
  lstMembers = BindList<RescueTownMember>(*this, "lstMembers");
}

void RescueTownTodaySmallListCtrl::Init() {
  m_panel = static_cast<RescueTownTodaySmallListPanel*>(Panel);
  BaseCtrl::Init();
}

void RescueTownTodaySmallListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Without a boss, or for a door the boss does not have, the list stays empty.
  ShowRows(m_panel->lstMembers, {});
  const auto& info = Union().BossInfo();
  const int idx = Union().BossDoorIdx();
  if (!info || idx < 0 || static_cast<std::size_t>(idx) >= info->dUnionBossDoor().size()) return;
  const auto& door = info->dUnionBossDoor()[static_cast<std::size_t>(idx)];
  const auto row = ConfUnionBoss::Get(info->sn(), info->seq());
  // The config's door group is found by the same index as the door in the message.
  const auto* group = row ? row->confUnionBosssub2().Get(static_cast<std::size_t>(idx)) : nullptr;
  if (!door || !group) return;
  SetText(m_panel->txtName, group->doorName());
  widgets::LoadSprite(m_panel->imgIcon, group->doorIcon());
  const float pro = Union().getDoorPro(idx);
  SetText(m_panel->txtPro, union_boss::PercentText(pro));
  // The bar is clamped while the text gets the raw value: 45 fills 0.45, and 130 fills 1.
  if (m_panel->imgPro) m_panel->imgPro->setFillAmount(std::clamp(pro / 100.0f, 0.0f, 1.0f));
  // A reference into the shared boss state, so the erase and the sort below change what later
  // readers of this door see.
  auto& members = door->dUnionBossDoorMember();
  // Nulls must go before the sum below, whose lambda dereferences every entry.
  std::erase(members, nullptr);
  union_boss::SortByDamage(members);
  ShowRows(m_panel->lstMembers, std::vector<std::any>(members.begin(), members.end()));
  const std::int64_t fights =
      std::accumulate(members.begin(), members.end(), std::int64_t{0},
                      [](std::int64_t sum, const auto& m) { return sum + m->times(); });
  SetText(m_panel->txtTimes, std::to_string(fights));
  SetText(m_panel->txtRoleCount, std::to_string(members.size()) + "/" + std::to_string(group->maxRole()));
}

}  // namespace game
