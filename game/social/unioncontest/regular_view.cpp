/*
 * Runs the regular contests' tab: one contest is selected among the points, and its union ranking,
 * the own union's result, the progress box and the challenge and reward buttons are drawn for it.
 * Two pieces of state steer this: m_currContestIndex is the selection, used for requests and for
 * the open or over state, while m_rankContestNormalMsg is the last answer, whose contest number
 * the damage, the box and the claims use. Selecting another point drops the answer, so the two
 * agree again when the new one arrives. The rank and join texts and the placing of a page are
 * shared with the final's tab.
 */
#include "game/social/unioncontest/regular_view.h"

#include <algorithm>
#include <utility>

#include "engine/time.h"
#include "game/config/conf_union_contest_award.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/typed_handler.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/common_utils.h"
#include "game/social/union/faction_module.h"
#include "game/social/unioncontest/contest_screen_basics.h"
#include "game/social/unioncontest/union_contest_module.h"
#include "game/social/unioncontest/union_contest_point.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/contest_rules.h"
#include "protocol/social/union_contest.msg.h"

namespace game::UnionContest {

namespace {

// Tip for a click on the box when there is nothing to claim and the player has dealt no damage in
// the contest.
constexpr std::int32_t kUnfoughtBoxMsg = 42010;
// Tip for a click on the challenge button while the module does not allow a fight.
constexpr std::int32_t kNoChallengeMsg = 42011;
// A bound on the rows the fetched pages may place, whatever page number the server sends.
constexpr std::size_t kRankRowLimit = 10000;

// False for a player without a union, so no row is marked as the own one.
bool IsOwnUnion(std::int32_t unionId) {
  const auto& own = FactionModule::Instance().MyUnion();
  return own && own->unionId() == unionId;
}

}  // namespace

void PlaceRankingPage(UIList* list, std::int32_t rankPage, const std::vector<std::any>& rows) {
  if (!list) return;
  // The rows go in at the offset of their page, because an answer carries one page and not the
  // whole ranking. A page number for which PageRowOffset gives no offset within the limit is
  // dropped without drawing.
  const auto offset = pb::PageRowOffset(
      rankPage, ParamConfig::GetValue<std::int32_t>(ParamKey::arenaRankPageNum), kRankRowLimit);
  if (!offset) return;
  list->UpdateData(rows, static_cast<int>(*offset));
  // Runs after the rows are in place, so that the layout counts the new ones.
  if (auto* layout = list->GetComponent<engine::ui::LayoutGroup>()) layout->SetLayout();
}

std::string RankText(std::optional<std::int32_t> rank) {
  // Rank 3 reads "3."; a union without a rank gets a dash.
  return rank ? Fmt("{0}.", *rank) : std::string("-");
}

std::string JoinText(std::int32_t joinCount, std::int32_t maxCount) {
  return Fmt("{0}/{1}", joinCount, maxCount);
}

void RegularUnionRankItem::UpdateData(const std::any& data) {
  // Data of another type, or a null entry, leaves the row as it was. The widgets are looked up by
  // name at each update and none is cached, so a cloned row needs no binding step.
  const auto* entry = std::any_cast<std::shared_ptr<pb::DContestNormal>>(&data);
  if (!entry || !*entry) return;
  const pb::DContestNormal& row = **entry;
  const engine::Transform* root = transform();
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtRank"), RankText(row.rank()));
  SetShown(FindNamed(root, "goSelf"), IsOwnUnion(row.unionId()));
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtName"), row.unionName());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtCaptain"), row.captainName());
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtJoin"), JoinText(row.joinCount(), row.maxCount()));
  SetText(FindNamedWidget<engine::ui::Text>(root, "txtHurt"), CommonUtils::FormatNumber(row.hurtTotal()));
}

void RegularView::Init() {
  // Set up once, by the screen at its creation or at the view's first activation, whichever is first.
  if (m_inited) return;
  m_inited = true;
  const engine::Transform* root = transform();
  m_points = UnionContestPoint::FindPoints(FindNamed(root, "pointRoot"));
  // The position in m_points serves as the contest index throughout the view, so the order of the
  // points under pointRoot has to match the module's contest order.
  for (std::size_t i = 0; i < m_points.size(); ++i)
    m_points[i]->Init(static_cast<int>(i), [this](int index) { OnPointClick(index); });
  sldPoint = FindNamedWidget<engine::ui::Slider>(root, "sldPoint");
  txtRank = FindNamedWidget<engine::ui::Text>(root, "txtRank");
  txtJoin = FindNamedWidget<engine::ui::Text>(root, "txtJoin");
  txtHurt = FindNamedWidget<engine::ui::Text>(root, "txtHurt");
  imgBox = FindNamedWidget<engine::ui::Image>(root, "imgBox");
  txtBoxLevel = FindNamedWidget<engine::ui::Text>(root, "txtBoxLevel");
  goBoxMax = FindNamed(root, "goBoxMax");
  goBoxCanClaim = FindNamed(root, "goBoxCanClaim");
  sldBox = FindNamedWidget<engine::ui::Slider>(root, "sldBox");
  txtBox = FindNamedWidget<engine::ui::Text>(root, "txtBox");
  btnChallenge = FindNamedWidget<engine::ui::Button>(root, "btnChallenge");
  goChallengeRed = FindNamed(root, "goChallengeRed");
  btnRankAward = FindNamedWidget<engine::ui::Button>(root, "btnRankAward");
  goOver = FindNamed(root, "goOver");
  m_clicks.Add(BindClick(FindNamedWidget<engine::ui::Button>(root, "btnMemberInfo"), this,
                         [this] { OnMemberInfoClick(); }));
  m_clicks.Add(BindClick(FindNamedWidget<engine::ui::Button>(root, "btnBox"), this,
                         [this] { OnRightTreasureBoxClick(); }));
  m_clicks.Add(BindClick(btnChallenge, this, [this] { OnChallengeClick(); }));
  m_clicks.Add(BindClick(btnRankAward, this, [this] { OnAcceptRankAwardClick(); }));
  if (engine::GameObject* list = FindNamed(root, "lstRank")) {
    lstRank = list->GetComponent<UIList>();
    if (!lstRank) lstRank = list->AddComponent<UIList>();
    lstRank->InitTemplete<RegularUnionRankItem>();
  }
  if (auto* scroll = FindNamedWidget<engine::ui::ScrollRect>(root, "srRank")) {
    m_clicks.Add(scroll->onValueChanged.Add(engine::Callback<void(engine::Vector2)>::Bind(
        this, [this](engine::Vector2 position) { OnScrollRectValueChange(position.y); })));
  }
  if (engine::GameObject* dots = FindNamed(root, "dotRoot")) {
    int i = 0;
    for (engine::Transform* child : dots->transform()->children()) {
      // The index moves on even for a child that gets no dot, so the children after it keep the
      // type that belongs to their position.
      if (const auto type = UnionContestRegularType(i++))
        screen_parts::BindDot(screen_parts::DotOn(child->gameObject()), *type);
    }
  }
  RegMsgAndEvents();
}

void RegularView::DeInit() { m_clicks.Clear(); }

void RegularView::RegMsgAndEvents() {
  // The own union's ranks are only stored here; they show at the next RefreshPoints, which a drawn
  // ranking page or a click on another point brings.
  EHandler.RegMsg(pb::MsgDef::SCRankContestNormalRank,
                  On<pb::SCRankContestNormalRank>(
                      this, [this](const auto& msg) { m_rankingList = msg->dContestNormalRank(); }));
  EHandler.RegMsg(
      pb::MsgDef::SCRankContestNormal, On<pb::SCRankContestNormal>(this, [this](const auto& msg) {
        m_rankContestNormalMsg = msg;
        m_requestMsg.Answered(msg->rankPage(), msg->maxPage(), NowMs());
        // A page asked for before the selection changed is kept but not drawn.
        if (visible() && msg->contestSn() == Contest().GetRegularContestSnByIndex(m_currContestIndex))
          RefreshInfo();
      }));
  EHandler.RegEvent(GameEvent::UnionContest_RegularProgressAwardChange,
                    MessengerCallback<>::Bind(this, [this] {
                      // The box needs the contest number of an answer, so without one there is
                      // nothing to refresh.
                      if (visible() && m_rankContestNormalMsg) RefreshProgressAward();
                    }));
  EHandler.RegEvent(GameEvent::UnionContest_RegularRankAwardChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshPhaseStatus(); }));
}

void RegularView::ClearMsgData() {
  m_requestMsg = {};
  m_rankingList.reset();
  m_rankContestNormalMsg.reset();
}

void RegularView::RequestFirstPage() {
  // Comes before Open() below, since it replaces the pager that call works on.
  ClearMsgData();
  ConnectAPI::QueuePacket(std::make_shared<pb::CSRankContestNormalRank>());
  std::int32_t contestSn = 0;
  // The call returns the index and fills in contestSn. A negative index becomes 0, so the
  // selection is a usable point index even if there is no latest contest.
  m_currContestIndex = std::max(Contest().GetLatestRegularContest(contestSn), 0);
  auto request = std::make_shared<pb::CSRankContestNormal>();
  request->setRankPage(m_requestMsg.Open());
  request->setContestSn(contestSn);
  ConnectAPI::QueuePacket(std::move(request));
}

void RegularView::OnShow() {
  std::int32_t contestSn = 0;
  // A selection made during an earlier showing is given up for the latest contest. The number
  // filled into contestSn is not needed here.
  m_currContestIndex = std::max(Contest().GetLatestRegularContest(contestSn), 0);
  RefreshInfo();
}

void RegularView::OnPanelHide() {
  BaseView::OnPanelHide();
  ClearMsgData();
}

void RegularView::Update() {
  // Polled each frame, so the buttons follow a contest that opens or closes while the tab is on
  // screen, without waiting for a message.
  if (visible() && m_rankContestNormalMsg) RefreshPhaseStatus();
}

void RegularView::RefreshInfo() {
  RefreshPoints();
  RefreshSelfUnionInfo();
  RefreshRankingList();
}

void RegularView::RefreshPoints() {
  int lastStarted = 0;
  for (std::size_t n = 0; n < m_points.size(); ++n) {
    const int i = static_cast<int>(n);
    std::string content;
    // Tested first, so an open contest shows its state and never a rank. One that has not started
    // falls through both tests and keeps an empty text.
    if (Contest().IsRegularContesting(i)) {
      content = LocText::GetLocString("Code_UnionContest_1");
    } else if (Contest().IsRegularContestStarted(i)) {
      const std::int32_t sn = Contest().GetRegularContestSnByIndex(i);
      std::optional<std::int32_t> rank;
      // The scan does not stop at a match, so of several entries for one contest the last gives
      // the rank. Without a list value_or supplies an empty one, and a started contest gets the
      // "no rank" text.
      for (const auto& own : m_rankingList.value_or(std::vector<std::shared_ptr<pb::DContestNormalRank>>{}))
        if (own && own->contestSn() == sn) rank = own->rank();
      content = rank ? RankText(rank) : LocText::GetLocString("Code_UnionContest_10");
    }
    if (Contest().IsRegularContestStarted(i)) lastStarted = i;
    // The highlight marks the selected contest, whereas the final's points highlight the leg open
    // for entry.
    m_points[n]->RefreshInfo(i == m_currContestIndex, content, Contest().IsRegularContestStarted(i));
  }
  UnionContestPoint::SetProgress(sldPoint, lastStarted, static_cast<int>(m_points.size()));
}

void RegularView::RefreshSelfUnionInfo() {
  const auto& own = m_rankContestNormalMsg ? m_rankContestNormalMsg->myData() : nullptr;
  SetText(txtRank, own ? RankText(own->rank()) : "-");
  SetText(txtJoin, own ? JoinText(own->joinCount(), own->maxCount()) : "-");
  // The player's own best damage, which the module keeps per contest; the rank and join count
  // above belong to the union and come with the answer.
  SetText(txtHurt, CommonUtils::FormatNumber(Contest().GetMaxHurtByContestSn(RankingContestSn())));
  RefreshProgressAward();
  RefreshPhaseStatus();
}

std::int32_t RegularView::RankingContestSn() const {
  // 0 stands for no answer yet. It reaches the module's lookups and the claims as it is, for
  // example between a click on another point and its answer.
  return m_rankContestNormalMsg ? m_rankContestNormalMsg->contestSn() : 0;
}

std::int64_t RegularView::OwnHurtTotal() const {
  // The whole union's damage, which fills the progress box, as opposed to the player's best from
  // GetMaxHurtByContestSn.
  const auto& own = m_rankContestNormalMsg ? m_rankContestNormalMsg->myData() : nullptr;
  return own ? own->hurtTotal() : 0;
}

void RegularView::RefreshProgressAward() {
  const auto& rows = ConfUnionContestAward::array();
  if (rows.empty()) return;
  std::int32_t reached = 0;
  // Returns the level already claimed and fills in the level reached; the gap between them is what
  // can be claimed.
  const std::int32_t claimed = Contest().GetRegularAwardLevel(RankingContestSn(), reached);
  // Takes the last row as the highest level, so the table has to be sorted by sn.
  const std::int32_t top = rows.back()->sn();
  m_rightTreasureBoxLevel = pb::contest::NextProgressLevel(claimed, top);
  const auto row = ConfUnionContestAward::Get(m_rightTreasureBoxLevel);
  const std::int64_t total = OwnHurtTotal();
  // The table gives the damage in units of ten thousand: a hurt of 50 makes a goal of 500000, and
  // a union total of 125000 then sets the slider to 0.25. The widening comes before the
  // multiplication, so a large goal does not overflow 32 bits.
  const std::int64_t goal = row ? static_cast<std::int64_t>(row->hurt()) * 10000 : 0;
  if (row) widgets::LoadSprite(imgBox, row->icon());
  SetText(txtBoxLevel, Fmt("Lv.{0}", m_rightTreasureBoxLevel));
  // Without a row the goal is 0, and the test avoids dividing by it.
  if (sldBox) sldBox->setValue(goal > 0 ? static_cast<float>(static_cast<double>(total) / goal) : 0.0f);
  SetText(txtBox, CommonUtils::FormatNumber(total) + "/" + CommonUtils::FormatNumber(goal));
  // This mark is more than decoration: OnRightTreasureBoxClick reads its active state to choose
  // between claiming and previewing. Claimed 2 with reached 4 shows it; claimed 4 with reached 4
  // hides it. The mark below asks for the opposite comparison, so the two never show together.
  SetShown(goBoxCanClaim, claimed < reached);
  SetShown(goBoxMax, claimed >= reached && m_rightTreasureBoxLevel == top);
}

void RegularView::RefreshPhaseStatus() {
  const int i = m_currContestIndex;
  const bool open = Contest().IsRegularContesting(i);
  SetShown(btnChallenge, open);
  // The red mark calls for a first fight: it goes once the player has damage in the contest, even
  // if more fights are allowed.
  SetShown(goChallengeRed, Contest().IsRegularContestingAndCanChallenge(i) &&
                               Contest().GetMaxHurtByContestSn(RankingContestSn()) == 0);
  const bool rankAward = Contest().CanAcceptRegularRankAward(i);
  SetShown(btnRankAward, rankAward);
  // Shown only when there is neither a contest to fight nor a reward to take.
  SetShown(goOver, !rankAward && !open);
}

void RegularView::RefreshRankingList() {
  // OnShow may draw before the first answer has come; the list is then left alone.
  if (!m_rankContestNormalMsg) return;
  const auto& rows = m_rankContestNormalMsg->dContestNormal();
  PlaceRankingPage(lstRank, m_rankContestNormalMsg->rankPage(),
                   std::vector<std::any>(rows.begin(), rows.end()));
}

void RegularView::RequestRankContestNormal(std::int32_t page) {
  auto request = std::make_shared<pb::CSRankContestNormal>();
  request->setRankPage(page);
  // Uses the selection and not the answer, because OnPointClick has already dropped the answer
  // when it asks for the new contest.
  request->setContestSn(Contest().GetRegularContestSnByIndex(m_currContestIndex));
  ConnectAPI::QueuePacket(std::move(request));
}

void RegularView::OnScrollRectValueChange(float y) {
  if (y >= 0 || !m_rankContestNormalMsg) return;
  // The pager returns no page while its lock holds or when it has none left to ask for, so
  // repeated scroll events do not pile up requests.
  if (const auto page = m_requestMsg.ScrolledToEnd(NowMs())) RequestRankContestNormal(*page);
}

void RegularView::OnPointClick(int index) {
  // A click on the selected point would otherwise empty the list and fetch the same ranking again.
  if (index == m_currContestIndex) return;
  if (!Contest().IsRegularContestStarted(index)) return PopupManager::ShowTips(kNotStartedMsg);
  m_currContestIndex = index;
  // The answer, the pager and the rows all belong to the old contest and go together; kept rows
  // could mix with the pages of the new one. Only the points are redrawn at once, to move the
  // highlight; the rest follows with the answer.
  m_rankContestNormalMsg.reset();
  m_requestMsg = {};
  if (lstRank) lstRank->Clear();
  RequestRankContestNormal(m_requestMsg.Open());
  RefreshPoints();
}

void RegularView::OnRightTreasureBoxClick() {
  // The state set by the last RefreshProgressAward decides. A claim changes nothing on screen
  // here; the handler of UnionContest_RegularProgressAwardChange redraws the box.
  if (goBoxCanClaim && goBoxCanClaim->activeSelf()) {
    auto draw = std::make_shared<pb::CSUnionContestDraw>();
    draw->setContestSn(RankingContestSn());
    ConnectAPI::QueuePacket(std::move(draw));
    return;
  }
  // Asks for the player's own damage: a union total alone does not open the preview.
  if (Contest().GetMaxHurtByContestSn(RankingContestSn()) < 1) return PopupManager::ShowTips(kUnfoughtBoxMsg);
  const auto row = ConfUnionContestAward::Get(m_rightTreasureBoxLevel);
  if (!row) return;
  std::vector<std::shared_ptr<pb::DProduce>> produces;
  // The preview panel takes rewards as DProduce entries, so the table's item lines are converted
  // one by one.
  for (const auto& line : row->confUnionContestAwardsub()) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(line.itemSn());
    produce->setNum(line.itemNum());
    produces.push_back(std::move(produce));
  }
  widgets::OpenScreen("TreasureBoxPreviewPanel", std::move(produces));
}

void RegularView::OnChallengeClick() {
  // The button shows for as long as the contest is open, which does not yet mean that a fight is
  // allowed, so the stricter test is made at the click.
  if (!Contest().IsRegularContestingAndCanChallenge(m_currContestIndex))
    return PopupManager::ShowTips(kNoChallengeMsg);
  Contest().StartContestDeploy(true, m_currContestIndex);
}

void RegularView::OnAcceptRankAwardClick() {
  auto draw = std::make_shared<pb::CSUnionContestDrawRank>();
  // Claims for the contest whose ranking is shown, with a message of its own apart from the box's
  // CSUnionContestDraw.
  draw->setContestSn(RankingContestSn());
  ConnectAPI::QueuePacket(std::move(draw));
}

void RegularView::OnMemberInfoClick() {
  // Passes the contest number first and the point index second; the number is 0 while no ranking
  // has arrived.
  widgets::OpenScreen("UnionContest.RegularMemerInfoPanel",
                      std::make_pair(RankingContestSn(), m_currContestIndex));
}

}  // namespace game::UnionContest
