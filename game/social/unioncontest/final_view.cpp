/*
 * Runs the final's tab: it requests the union ranking page by page, draws it with the legs and the
 * own union, and follows the server clock through the legs. RequestFirstPage clears the old data
 * and asks; the answer is kept in m_rankContestFinalMsg, which the drawing methods, the later
 * requests and the reward claim read. Scrolling past the end asks the pager in m_requestMsg for a
 * further page. Update compares the current phase with the last one seen and, on a change, either
 * redraws the points or asks for the ranking afresh. The list rows share the point drawing with
 * the view's header.
 */
#include "game/social/unioncontest/final_view.h"

#include "engine/time.h"
#include "game/config/loc_text.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/social/union/faction_module.h"
#include "game/social/unioncontest/contest_screen_basics.h"
#include "game/social/unioncontest/regular_view.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "game/social/unioncontest/union_contest_point.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/msg_def.h"
#include "protocol/social/contest_rules.h"
#include "protocol/social/union_contest.msg.h"

namespace game::UnionContest {

namespace {

// 1 before a leg's entry window, 2 while it is open, 3 while it settles, 0 once every leg is ranked.
int PhaseNow() {
  // The first leg with a boundary still ahead decides, so the legs have to be stored in time
  // order. With leg 0 ranked and leg 1 entering at 100, fighting at 200 and ranking at 300, time
  // 150 gives 2 and time 250 gives 3. A leg without data is skipped; with no leg at all the result
  // is 0.
  const std::int64_t now = TimeManager::Instance().ServerTime();
  for (int r = 0; r < Contest().FinalLegCount(); ++r) {
    const pb::DFinalInfo* leg = Contest().FinalLeg(r);
    if (!leg) continue;
    if (now < leg->timeEnter()) return 1;
    if (now < leg->timeFight()) return 2;
    if (now < leg->timeRank()) return 3;
  }
  return 0;
}

}  // namespace

std::string LegPointText(int leg, const pb::DContestFinal* unionRow) {
  if (!Contest().IsFinalContestStarted(leg)) return "";
  if (Contest().IsFinalPreparing(leg)) return LocText::GetLocString("Code_UnionContest_11");
  if (Contest().IsFinalContesting(leg)) return LocText::GetLocString("Code_UnionContest_1");
  if (Contest().IsFinalContestChecking(leg)) return LocText::GetLocString("Code_UnionContest_7");
  // Reached once the leg is over. The test below is for a score being present, not for its value,
  // so a score of 0 reads "+0".
  const auto score =
      unionRow ? pb::contest::StageScore(*unionRow, static_cast<std::size_t>(leg)) : std::nullopt;
  return score ? Fmt("+{0}", *score) : LocText::GetLocString("Code_UnionContest_10");
}

void RefreshLegPoints(const std::vector<UnionContestPoint*>& points, engine::ui::Slider* slider,
                      const pb::DContestFinal* unionRow) {
  // Stays 0 when no leg has started, so the slider then stands at the first point. With legs 0 and
  // 1 of three started it ends as 1.
  int lastStarted = 0;
  for (std::size_t n = 0; n < points.size(); ++n) {
    const int r = static_cast<int>(n);
    const bool started = Contest().IsFinalContestStarted(r);
    if (started) lastStarted = r;
    points[n]->RefreshInfo(Contest().IsFinalContesting(r), LegPointText(r, unionRow), started);
  }
  UnionContestPoint::SetProgress(slider, lastStarted, static_cast<int>(points.size()));
}

void OpenLegRanking(int leg) {
  if (!Contest().IsFinalContestStarted(leg)) return PopupManager::ShowTips(kNotStartedMsg);
  // Legs count from 0 here but from 1 in the ranking panel: leg 0 opens it with 1.
  widgets::OpenScreen("UnionContest.FinalHurtRankPanel", std::int32_t{leg + 1});
}

void FinalUnionRankItem::Bind() {
  // The header's copy constructor does not carry over m_bound or m_points, so a cloned row starts
  // unbound and finds the points under its own transform instead of driving those of its template.
  if (m_bound) return;
  m_bound = true;
  m_points = UnionContestPoint::FindPoints(FindNamed(transform(), "pointRoot"));
  for (std::size_t r = 0; r < m_points.size(); ++r) m_points[r]->Init(static_cast<int>(r), OpenLegRanking);
}

void FinalUnionRankItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast yields null for another type instead of throwing; the row then
  // keeps what it showed before.
  const auto* entry = std::any_cast<std::shared_ptr<pb::DContestFinal>>(&data);
  if (!entry || !*entry) return;
  const pb::DContestFinal& row = **entry;
  const engine::Transform* root = transform();
  const auto& own = FactionModule::Instance().MyUnion();
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtRank"), RankText(row.rank()));
  SetShown(FindNamed(root, "goSelf"), own && own->unionId() == row.unionId());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtName"), row.unionName());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtCaptain"), row.captainName());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtJoin"), JoinText(row.joinCount(), row.maxCount()));
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtScore"), CommonUtils::FormatNumber(row.scoreTotal()));
  // A row has points but no progress slider, hence the null.
  RefreshLegPoints(m_points, nullptr, &row);
}

void FinalView::Init() {
  // Set up once, by the screen at its creation or at the view's first activation, whichever is first.
  if (m_inited) return;
  m_inited = true;
  const engine::Transform* root = transform();
  m_points = UnionContestPoint::FindPoints(FindNamed(root, "pointRoot"));
  for (std::size_t r = 0; r < m_points.size(); ++r) m_points[r]->Init(static_cast<int>(r), OpenLegRanking);
  sldPoint = FindNamedWidget<engine::ui::Slider>(root, "sldPoint");
  txtRank = FindNamedWidget<engine::ui::Text>(root, "txtRank");
  txtJoin = FindNamedWidget<engine::ui::Text>(root, "txtJoin");
  txtScore = FindNamedWidget<engine::ui::Text>(root, "txtScore");
  txtMyScore = FindNamedWidget<engine::ui::Text>(root, "txtMyScore");
  btnRankAward = FindNamedWidget<engine::ui::Button>(root, "btnRankAward");
  m_clicks.Add(BindClick(btnRankAward, this, [this] { OnAcceptRankAwardClick(); }));
  if (engine::GameObject* list = FindNamed(root, "lstRank")) {
    lstRank = list->GetComponent<UIList>();
    if (!lstRank) lstRank = list->AddComponent<UIList>();
    lstRank->InitTemplete<FinalUnionRankItem>();
  }
  if (auto* scroll = FindNamedWidget<engine::ui::ScrollRect>(root, "srRank")) {
    m_clicks.Add(scroll->onValueChanged.Add(engine::Callback<void(engine::Vector2)>::Bind(
        this, [this](engine::Vector2 position) { OnScrollRectValueChange(position.y); })));
  }
  // Registered under the same m_inited guard as the clicks: a second pass would handle each answer
  // twice.
  RegMsgAndEvents();
}

void FinalView::DeInit() { m_clicks.Clear(); }

void FinalView::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCRankContestFinal, On<pb::SCRankContestFinal>(this, [this](const auto& msg) {
                    m_rankContestFinalMsg = msg;
                    // The pager gets real time, the same clock OnScrollRectValueChange passes in,
                    // so both calls measure the lock alike.
                    m_requestMsg.Answered(msg->rankPage(), msg->maxPage(), NowMs());
                    if (visible()) RefreshInfo();
                  }));
  EHandler.RegEvent(GameEvent::UnionContest_FinalRankAwardChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshPhaseStatus(); }));
}

// Without the message IsMsgDataReceived turns false, and Update and the scroll handler do nothing
// until a new answer comes.
void FinalView::ClearMsgData() {
  m_rankContestFinalMsg.reset();
  m_requestMsg = {};
}

void FinalView::RequestFirstPage() {
  // Has to come before Open(): clearing afterwards would wipe the request the pager has just
  // noted. It also drops the old message, so the contest number is taken from the module.
  ClearMsgData();
  auto request = std::make_shared<pb::CSRankContestFinal>();
  request->setRankPage(m_requestMsg.Open());
  request->setContestSn(Contest().GetFinalContestSn());
  ConnectAPI::QueuePacket(std::move(request));
}

void FinalView::OnShow() {
  // RefreshPhase takes 0 as "nothing seen yet", so a phase left from an earlier showing cannot
  // trigger a request or a redraw.
  m_phase = 0;
  RefreshInfo();
}

void FinalView::OnPanelHide() {
  BaseView::OnPanelHide();
  ClearMsgData();
}

void FinalView::Update() {
  // The message check also protects RefreshPhase, which reads m_rankContestFinalMsg without
  // testing it.
  if (!visible() || !m_rankContestFinalMsg) return;
  RefreshPhaseStatus();
  RefreshPhase();
}

void FinalView::RefreshInfo() {
  RefreshLegPoints(m_points, sldPoint,
                   m_rankContestFinalMsg ? m_rankContestFinalMsg->myData().get() : nullptr);
  RefreshSelfUnionInfo();
  RefreshRankingList();
}

void FinalView::RefreshSelfUnionInfo() {
  // The conditional yields a temporary shared_ptr; binding it to a const reference keeps it alive
  // to the end of the method. It is null before the answer and also when the answer has no row for
  // the own union.
  const auto& own = m_rankContestFinalMsg ? m_rankContestFinalMsg->myData() : nullptr;
  SetText(txtRank, own ? RankText(own->rank()) : "-");
  SetText(txtJoin, own ? JoinText(own->joinCount(), own->maxCount()) : "-");
  SetText(txtScore,
          own ? LocText::GetLocString("Code_UnionContest_2", std::int64_t{own->scoreTotal()}) : "-");
  SetText(txtMyScore,
          LocText::GetLocString("Code_UnionContest_2",
                                std::int64_t{m_rankContestFinalMsg ? m_rankContestFinalMsg->myScore() : 0}));
  RefreshPhaseStatus();
}

void FinalView::RefreshPhaseStatus() { SetShown(btnRankAward, Contest().CanAcceptFinalRankAward()); }

void FinalView::RefreshPhase() {
  const int phase = PhaseNow();
  // Going from 1 to 2 redraws the points; going from 3 to 1, or to 0 after the last leg, asks
  // again. Leaving 0 does nothing.
  if (m_phase != 0 && m_phase != phase) {
    // The scores changed with the settlement.
    if (m_phase == 3) {
      // A fresh pager forgets the pages already fetched and any running lock, so paging starts
      // over. The old message stays, which keeps the ranking on screen until the answer replaces
      // it.
      m_requestMsg = {};
      RequestRankContestFinal(m_requestMsg.Open());
    } else {
      RefreshLegPoints(m_points, sldPoint, m_rankContestFinalMsg->myData().get());
    }
  }
  m_phase = phase;
}

void FinalView::RefreshRankingList() {
  if (!m_rankContestFinalMsg) return;
  const auto& rows = m_rankContestFinalMsg->dContestFinal();
  PlaceRankingPage(lstRank, m_rankContestFinalMsg->rankPage(),
                   std::vector<std::any>(rows.begin(), rows.end()));
}

void FinalView::RequestRankContestFinal(std::int32_t page) {
  auto request = std::make_shared<pb::CSRankContestFinal>();
  request->setRankPage(page);
  // Further pages stay with the contest of the ranking on screen, even if the module has moved on
  // to another final.
  request->setContestSn(m_rankContestFinalMsg ? m_rankContestFinalMsg->contestSn()
                                              : Contest().GetFinalContestSn());
  ConnectAPI::QueuePacket(std::move(request));
}

void FinalView::OnScrollRectValueChange(float y) {
  // Only a pull beyond the end gives a negative y. Without a message the first page is still
  // awaited, so nothing more is asked.
  if (y >= 0 || !m_rankContestFinalMsg) return;
  if (const auto page = m_requestMsg.ScrolledToEnd(NowMs())) RequestRankContestFinal(*page);
}

void FinalView::OnAcceptRankAwardClick() {
  auto draw = std::make_shared<pb::CSUnionContestFinalDraw>();
  // The claim names the contest of the ranking shown; the module's number serves only until an
  // answer has come.
  draw->setContestSn(m_rankContestFinalMsg ? m_rankContestFinalMsg->contestSn()
                                           : Contest().GetFinalContestSn());
  ConnectAPI::QueuePacket(std::move(draw));
}

}  // namespace game::UnionContest
