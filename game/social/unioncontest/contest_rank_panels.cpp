/*
 * Fills two player lists from server answers: the members of one regular contest, and the players
 * of a final leg by group and page. In both controllers RequestPanelData drops the stored answer
 * and queues a request, the registered handler stores the reply, and OnPanelShow turns it into
 * rows. That stored pointer is also what IsPanelDataReady tests, so it has to be reset before each
 * opening and on hiding. The final list can ask again while on screen, through a group button or a
 * scroll past the end, and RefreshInfo draws an answer only if it matches the current leg and
 * group.
 */
#include "game/social/unioncontest/contest_rank_panels.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/time.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/common_utils.h"
#include "game/social/union/faction_module.h"
#include "game/social/unioncontest/contest_screen_basics.h"
#include "game/social/unioncontest/regular_view.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"

namespace game::UnionContest {

namespace {

// Does nothing when the node, its RoleHeadInfo or the base is missing, so rows can pass
// dHumanBase() unchecked.
void ShowHead(const engine::Transform* root, const std::shared_ptr<pb::DHumanBase>& base) {
  engine::GameObject* head = FindNamed(root, "m_roleInfo");
  auto* info = head ? head->GetComponent<RoleHeadInfo>() : nullptr;
  if (info && base) info->ShowInfo(*base);
}

}  // namespace

void RegularMemberInfoItem::UpdateData(const std::any& data) {
  // The pointer form of any_cast gives null on another type instead of throwing, but the match is
  // exact: the row must be wrapped as this very shared_ptr type.
  const auto* entry = std::any_cast<std::shared_ptr<pb::DUnionContestMemberInfo>>(&data);
  if (!entry || !*entry) return;
  const pb::DUnionContestMemberInfo& row = **entry;
  const engine::Transform* root = transform();
  // A row without a base gets id 0, used both for the own mark and for the member lookup below.
  const std::int64_t humanId = row.dHumanBase() ? row.dHumanBase()->humanId() : 0;
  // The place is the row's position in the list, not a field of the message, so it is right only
  // because OnPanelShow sorts first. idx 0 shows "1.".
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtRank"), Fmt("{0}.", idx + 1));
  ShowHead(root, row.dHumanBase());
  SetShown(FindNamed(root, "goSelf"), humanId == PlayerModule::Instance().HumanId());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtNum"), std::to_string(row.num()));
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtHurt"), CommonUtils::FormatNumber(row.hurt()));
  const auto member = FactionModule::Instance().GetMember(humanId);
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtPost"),
          member ? FactionModule::Instance().PositionName(member->eUnionPost())
                 : LocText::GetLocString("Code_UnionContest_3"));
}

void RegularMemerInfoPanel::OnInit() {
  BasePanel::OnInit();
  txtTitle = FindWidget<engine::ui::Text>("txtTitle");
  lstMember = BindList<RegularMemberInfoItem>(*this, "lstMember");
  // Copied to a local so that the click captures the controller itself and not the panel.
  auto* ctrl = this->ctrl();
  m_clicks.Add(BindClick(FindWidget<engine::ui::Button>("btnClose"), this, [ctrl] { ctrl->ClosePanel(); }));
}

void RegularMemerInfoPanel::OnDeInit() {
  // The connections go before the base is torn down, since their callbacks hold a raw controller
  // pointer.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void RegularMemerInfoCtrl::Init() {
  // The cast is unchecked: this controller must be paired with a RegularMemerInfoPanel. It is set
  // before BaseCtrl::Init so that m_panel is there while the base runs.
  m_panel = static_cast<RegularMemerInfoPanel*>(Panel);
  BaseCtrl::Init();
}

void RegularMemerInfoCtrl::RegMsgAndEvents() {
  // Only stores the answer, which makes the panel ready; the drawing is left to OnPanelShow.
  EHandler.RegMsg(
      pb::MsgDef::SCDUnionContestMemberInfo,
      On<pb::SCDUnionContestMemberInfo>(this, [this](const auto& msg) { m_memberInfoMsg = msg; }));
}

bool RegularMemerInfoCtrl::RequestPanelData(const std::any& data) {
  // Without this the answer of the contest opened before would still count as ready, and its
  // members would be shown under the new title.
  m_memberInfoMsg.reset();
  // Data of another type asks for contest 0 and titles it 1. The pair (7, 2) asks for contest 7
  // and titles it 3.
  const auto* contest = std::any_cast<std::pair<std::int32_t, int>>(&data);
  auto request = std::make_shared<pb::CSDUnionContestMemberInfo>();
  request->setContestSn(contest ? contest->first : 0);
  ConnectAPI::QueuePacket(std::move(request));
  SetText(m_panel->txtTitle,
          LocText::GetLocString("Code_UnionContest_4", std::int64_t{contest ? contest->second + 1 : 1}));
  return true;
}

void RegularMemerInfoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_memberInfoMsg) return;
  // A separate vector, so that erasing and sorting leave the stored message as it came.
  std::vector<std::shared_ptr<pb::DUnionContestMemberInfo>> members = m_memberInfoMsg->info();
  // Has to come before the sort, whose comparison dereferences both entries. Damages 300, null,
  // 900 end as 900, 300 with the places 1 and 2; members with equal damage come in no fixed order.
  std::erase(members, nullptr);
  std::sort(members.begin(), members.end(),
            [](const auto& a, const auto& b) { return a->hurt() > b->hurt(); });
  ShowRows(m_panel->lstMember, std::vector<std::any>(members.begin(), members.end()));
}

// Serves the list rows and the separate own row alike, so the rank is taken from the message and
// not from the list position.
void FinalHurtRankItem::UpdateData(const std::any& data) {
  const auto* entry = std::any_cast<std::shared_ptr<pb::DContestFinalHuman>>(&data);
  if (!entry || !*entry) return;
  const pb::DContestFinalHuman& row = **entry;
  const engine::Transform* root = transform();
  const auto& own = FactionModule::Instance().MyUnion();
  // Marks the players of the own union, not just the player himself; without a union no row is
  // marked.
  SetShown(FindNamed(root, "goSelf"), own && own->unionId() == row.unionId());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtRank"), RankText(row.rank()));
  ShowHead(root, row.dHumanBase());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtUnion"), row.unionName());
  // The post comes with the row, as the list can hold players of other unions, whom the own member
  // list would not know.
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtPost"),
          FactionModule::Instance().PositionName(row.eUnionPost()));
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtHurt"), CommonUtils::FormatNumber(row.hurt()));
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtScore"), std::to_string(row.score()));
}

void FinalHurtRankPanel::OnInit() {
  BasePanel::OnInit();
  txtTitle = FindWidget<engine::ui::Text>("txtTitle");
  lstRank = BindList<FinalHurtRankItem>(*this, "lstRank");
  if (engine::GameObject* mine = FindObject("myItem")) {
    myItem = mine->GetComponent<FinalHurtRankItem>();
    // The template may lack the component; adding it lets the own row be drawn by the same
    // UpdateData as the list.
    if (!myItem) myItem = mine->AddComponent<FinalHurtRankItem>();
  }
  // The order here, in the button names below and in GetEContestByIndex must stay the same, since
  // one index 0 to 2 is used for all three.
  tglGroups = {FindWidget<engine::ui::Toggle>("tglCaptain"), FindWidget<engine::ui::Toggle>("tglElite"),
               FindWidget<engine::ui::Toggle>("tglNormal")};
  auto* ctrl = static_cast<FinalHurtRankCtrl*>(this->ctrl());
  const char* buttons[] = {"btnCaptain", "btnElite", "btnNormal"};
  for (int i = 0; i < 3; ++i)
    m_clicks.Add(
        BindClick(FindWidget<engine::ui::Button>(buttons[i]), this, [ctrl, i] { ctrl->OnToggleClick(i); }));
  m_clicks.Add(BindClick(FindWidget<engine::ui::Button>("btnClose"), this, [ctrl] { ctrl->ClosePanel(); }));
  // Without the scroll area the list still works, but further pages are not asked for.
  if (auto* scroll = FindWidget<engine::ui::ScrollRect>("srRank")) {
    m_clicks.Add(scroll->onValueChanged.Add(engine::Callback<void(engine::Vector2)>::Bind(
        this, [ctrl](engine::Vector2 position) { ctrl->OnScrollRectValueChange(position.y); })));
  }
}

void FinalHurtRankPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// Index 0 and whatever is not 1 or 2 give the captain group.
pb::EContest FinalHurtRankCtrl::GetEContestByIndex(int index) {
  switch (index) {
    case 1:
      return pb::EContest::ECScoreElite;
    case 2:
      return pb::EContest::ECScoreNormal;
    default:
      return pb::EContest::ECScoreCaptain;
  }
}

void FinalHurtRankCtrl::Init() {
  m_panel = static_cast<FinalHurtRankPanel*>(Panel);
  BaseCtrl::Init();
}

void FinalHurtRankCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCRankContestFinalHuman,
                  On<pb::SCRankContestFinalHuman>(this, [this](const auto& msg) {
                    // Kept even while the panel is not visible: the first page arrives before
                    // showing, makes the panel ready and is then drawn by OnPanelShow.
                    m_finalHumanMsg = msg;
                    m_requestMsg.Answered(msg->rankPage(), msg->maxPage(), NowMs());
                    if (m_panel->Visible()) RefreshInfo();
                  }));
}

bool FinalHurtRankCtrl::RequestPanelData(const std::any& data) {
  m_finalHumanMsg.reset();
  const auto* leg = std::any_cast<std::int32_t>(&data);
  // Anything but an std::int32_t in data falls back to leg 1.
  m_contestIndex = leg ? *leg : 1;
  m_currToggleIndex = 0;
  // A fresh pager, so that no page count or lock of an earlier opening carries over into the first
  // request.
  m_requestMsg = {};
  RequestRankContestFinalHuman(m_requestMsg.Open());
  return true;
}

// Reads the leg and the group from the fields, so both must be set before the call.
void FinalHurtRankCtrl::RequestRankContestFinalHuman(std::int32_t page) {
  auto request = std::make_shared<pb::CSRankContestFinalHuman>();
  request->setRankPage(page);
  request->setContestSn(UnionContestModule::Instance().GetFinalContestSn());
  request->setContestIdx(m_contestIndex);
  request->setEContest(GetEContestByIndex(m_currToggleIndex));
  ConnectAPI::QueuePacket(std::move(request));
}

void FinalHurtRankCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshInfo();
  SetText(m_panel->txtTitle, LocText::GetLocString("Code_UnionContest_5", std::int64_t{m_contestIndex}));
}

// index must be 0 to 2, as RefreshInfo picks the toggle with it unchecked. The old rows stay until
// the answer comes; a click on elite sets 1 and asks for the first ECScoreElite page.
void FinalHurtRankCtrl::OnToggleClick(int index) {
  m_currToggleIndex = index;
  m_requestMsg = {};
  RequestRankContestFinalHuman(m_requestMsg.Open());
}

void FinalHurtRankCtrl::OnScrollRectValueChange(float y) {
  // Only a negative position counts as pulled past the end: 0 does nothing, -0.02 goes on to the
  // pager.
  if (y >= 0 || !m_finalHumanMsg) return;
  // Scroll events come in quick succession during one pull; the pager gets the time and returns a
  // page only when one may be requested.
  if (const auto page = m_requestMsg.ScrolledToEnd(NowMs())) RequestRankContestFinalHuman(*page);
}

void FinalHurtRankCtrl::RefreshInfo() {
  // After a quick change from captain to elite the captain page can still arrive; it fails this
  // test and leaves the rows on screen alone.
  if (!m_finalHumanMsg || m_finalHumanMsg->contestIdx() != m_contestIndex ||
      m_finalHumanMsg->eContest() != GetEContestByIndex(m_currToggleIndex))
    return;
  if (engine::ui::Toggle* toggle = m_panel->tglGroups[static_cast<std::size_t>(m_currToggleIndex)])
    toggle->setIsOn(true);
  const auto& rows = m_finalHumanMsg->dContestFinalHuman();
  PlaceRankingPage(m_panel->lstRank, m_finalHumanMsg->rankPage(),
                   std::vector<std::any>(rows.begin(), rows.end()));
  const auto& mine = m_finalHumanMsg->myData();
  SetShown(m_panel->myItem, mine != nullptr);
  // The any holds a copy of the shared_ptr, which is the type UpdateData casts to.
  if (mine && m_panel->myItem) m_panel->myItem->UpdateData(mine);
}

void FinalHurtRankCtrl::OnPanelHide() {
  // With the message gone, a late scroll event stops at the first test of OnScrollRectValueChange
  // and asks for nothing.
  m_finalHumanMsg.reset();
  m_requestMsg = {};
}

}  // namespace game::UnionContest
