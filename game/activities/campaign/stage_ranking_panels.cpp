/*
 * Fills two popups with rows of players or pairs and the stage they have reached. Each popup has
 * two sources: a list of records handed over by the caller, or pages asked from the server.
 * RequestPanelData picks the source and sends the first request, the reply handler stores the page
 * and tells the pager, and OnPanelShow or the handler draws it. Scrolling beyond the end asks the
 * pager for another page, and hiding drops the page and resets the pager. Both popups share
 * MapRankingItem, which tells the two kinds of record apart by the type inside the std::any.
 */
#include "game/activities/campaign/stage_ranking_panels.h"

#include <algorithm>
#include <string>

#include "engine/time.h"
#include "game/config/conf_stage.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/friends/friend_module.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/rank.msg.h"

namespace game {

namespace {

// Rows kept for reuse when a list is cleared on hide.
constexpr int kKeptRows = 100;

template <class T>
T* StageRankingPanelsComponentUnder(const engine::Transform* root, std::string_view name) {
  engine::GameObject* object = FindNamed(root, name);
  return object ? object->GetComponent<T>() : nullptr;
}

// A stage number without a config leaves the text as it was.
void ShowStageName(engine::ui::Text* text, std::int32_t stageSn) {
  if (const auto stage = ConfStage::Get(stageSn)) SetText(text, stage->name());
}

// The player as a ranking record: the role, its progress, and the partner when there is one.
retFriend OwnRecord() {
  // Built from live player data so that the player can stand in a list of friend records and be
  // sorted and drawn by the same code.
  const PlayerModule& player = PlayerModule::Instance();
  const retRoleInfo& role = GameCenterModule::Instance().roleInfo();
  retFriend own;
  own.gm_account_role_id = player.HumanId();
  own.gm_account_id = role.gm_account_id;
  own.friend_account_id = role.gm_account_id;
  // The role's id is its human id; the player's own is the one the game server gave.
  own.friend_role_id = player.HumanId();
  own.cur_stage = player.CurRepSn();
  own.max_stage = player.CurChallengeSn();
  own.is_online = 1;
  own.honour_promote = player.PromoteAdvLv();
  own.honour_lv = player.PromoteLv();
  // Before the player's own info has arrived, the name, level, power and icon keep the record's
  // defaults.
  if (const auto& human = player.humanInfo(); human && human->dHumanBase()) {
    const pb::DHumanBase& base = *human->dHumanBase();
    own.friend_player_sn = base.playerSn();
    own.friend_name = base.name();
    own.fight_val = base.combat();
    own.level = base.level();
    if (const auto& icon = base.dICON()) {
      own.icon = icon->icon();
      own.icon_frame = icon->iconFrame();
      own.icon_frame_time = icon->iconFrameTime();
    }
  }
  const auto& bro = player.BroInfo();
  // A partner counts only with a human id above 0. Rows use the same test on cp_role_id to decide
  // whether to draw a second head.
  if (bro && bro->dHumanBase() && bro->dHumanBase()->humanId() > 0) {
    const pb::DHumanBase& cp = *bro->dHumanBase();
    own.cp_is_online = cp.isOnline() ? 1 : 0;
    own.cp_honour_promote = cp.honourAdvLv();
    own.cp_honour_lv = cp.honourLv();
    own.cp_level = cp.level();
    own.cp_account_id = cp.accountId();
    own.cp_role_id = cp.humanId();
    own.cp_name = cp.name();
    own.cp_fight_val = cp.combat();
    if (const auto& icon = cp.dICON()) {
      own.cp_icon = icon->icon();
      own.cp_icon_frame = icon->iconFrame();
      own.cp_icon_frame_time = icon->iconFrameTime();
    }
    // The partner's stage fields repeat the player's own progress, so both halves of the record
    // carry the same stage numbers.
    own.cp_cur_stage = player.CurRepSn();
    own.cp_max_stage = player.CurChallengeSn();
  }
  return own;
}

void FillRows(UIList* list, const std::vector<std::any>& rows) {
  if (!list) return;
  ShowRows(list, rows);
}

}  // namespace

// Milliseconds since start: 12.345 s gives 12345. The pager gets its times from here both for
// answers and for scrolls, so the two can be compared; a clock from elsewhere must not be mixed
// in. A 32-bit value would overflow after about 24 days.
std::int64_t RankNowMs() {
  return static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000);
}

// Runs from UpdateData, so a row finds its widgets when it is first filled and keeps them while it
// is reused.
void MapRankingItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  txtRank = FindNamedWidget<engine::ui::Text>(root, "txtRank");
  imgRank = FindNamedWidget<engine::ui::Image>(root, "imgRank");
  roleHead = StageRankingPanelsComponentUnder<RoleHeadInfo>(root, "roleHead");
  roleCPHead = StageRankingPanelsComponentUnder<RoleHeadInfo>(root, "roleCPHead");
  txtStageName = FindNamedWidget<engine::ui::Text>(root, "txtStageName");
  goIsSelf = FindNamed(root, "goIsSelf");
}

// Takes a retFriend from a local list or a shared DStageRank from the server. The cast needs the
// exact type, so rows must be stored as one of these two; anything else leaves the row unchanged.
void MapRankingItem::UpdateData(const std::any& data) {
  Bind();
  const std::int64_t self = PlayerModule::Instance().HumanId();
  if (const auto* mate = std::any_cast<retFriend>(&data)) {
    if (roleHead) roleHead->ShowInfo(*mate);
    // Rows are reused, so the second head is switched off explicitly for a player without a
    // partner.
    SetShown(roleCPHead, mate->cp_role_id > 0);
    if (roleCPHead && mate->cp_role_id > 0) roleCPHead->ShowCPInfo(*mate);
    SetShown(goIsSelf, self == mate->friend_role_id || self == mate->cp_role_id);
    // A local record has no rank of its own: its place is the zero-based idx plus one, so idx must
    // be right before this runs.
    ShowRank(idx + 1);
    ShowStageName(txtStageName, FriendModule::GetTeamStage(*mate));
    return;
  }
  const auto* entry = std::any_cast<std::shared_ptr<pb::DStageRank>>(&data);
  if (!entry || !*entry) return;
  const auto& roles = (*entry)->dHumanBase();
  if (roleHead && !roles.empty() && roles[0]) roleHead->ShowInfo(*roles[0]);
  SetShown(roleCPHead, roles.size() > 1);
  if (roleCPHead && roles.size() > 1 && roles[1]) roleCPHead->ShowInfo(*roles[1]);
  // Only the first two roles are drawn, so only they can mark the row as the player's own. The min
  // also keeps the range within a list of one or none.
  const bool isSelf = std::any_of(roles.begin(), roles.begin() + std::min<std::size_t>(roles.size(), 2),
                                  [self](const auto& role) { return role && role->humanId() == self; });
  SetShown(goIsSelf, isSelf);
  ShowRank((*entry)->rank());
  ShowStageName(txtStageName, (*entry)->stageSn());
}

// The first three places get a picture and the rest a number: rank 1 loads "rank_img_0010", rank 3
// loads "rank_img_0012", and rank 4 reads "4.".
void MapRankingItem::ShowRank(std::int32_t rank) {
  if (!imgRank) return;
  SetShown(imgRank, rank < 4);
  SetShown(txtRank, rank > 3);
  if (rank > 3) {
    SetText(txtRank, std::to_string(rank) + ".");
  } else if (rank >= 1) {
    widgets::LoadSprite(imgRank, "rank_img_001" + std::to_string(rank - 1));
  }
}

void MapRankingPanel::OnInit() {
  BasePanel::OnInit();
  lstRanks = BindList<MapRankingItem>(*this, "lstRanks");
  // The player's own row stands outside the list, so BindList does not cover it; the component is
  // added here when the template has none.
  if (engine::GameObject* self = FindObject("selfItem")) {
    selfItem = self->GetComponent<MapRankingItem>();
    if (!selfItem) selfItem = self->AddComponent<MapRankingItem>();
  }
  m_scrollRect = FindWidget<engine::ui::ScrollRect>("m_scrollRect");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto* ctrl = static_cast<MapRankingCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
  if (m_scrollRect) {
    // Only the vertical position is passed on; the controller decides whether it means the end of
    // the list.
    m_clicks.Add(m_scrollRect->onValueChanged.Add(engine::Callback<void(engine::Vector2)>::Bind(
        this, [ctrl](engine::Vector2 position) { ctrl->OnScrollRectValueChange(position.y); })));
  }
}

void MapRankingPanel::OnDeInit() {
  // The click and scroll callbacks hold the controller's raw pointer, so they are disconnected
  // before the base tears the panel down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// Flattens the friends' stage groups into one list, makes sure the player is in it, sorts it and
// notes where the player ended up. The order of the groups does not matter, because the sort
// follows.
MapRankingCtrl::LocalRanking MapRankingCtrl::RankLocally(const std::vector<retFriend>& mates) {
  const std::int64_t self = PlayerModule::Instance().HumanId();
  LocalRanking ranking;
  bool hasSelf = false;
  for (const auto& [stage, group] : FriendModule::Instance().GetFriends4Stage(true, mates)) {
    (void)stage;
    for (const retFriend& record : group) {
      ranking.list.push_back(record);
      if (record.cp_role_id == self) hasSelf = true;
    }
  }
  // With no pair that has the player as partner, the own record joins the list, which is therefore
  // never empty.
  if (!hasSelf) ranking.list.push_back(OwnRecord());
  // Further stage first, then higher power. Stage 12 with 500, stage 15 with 300 and stage 12 with
  // 900 come out as 15, 12 with 900, 12 with 500. Full ties keep their earlier order.
  std::stable_sort(ranking.list.begin(), ranking.list.end(), [](const retFriend& a, const retFriend& b) {
    const std::int32_t stageA = FriendModule::GetTeamStage(a);
    const std::int32_t stageB = FriendModule::GetTeamStage(b);
    if (stageA != stageB) return stageA > stageB;
    return a.fight_val > b.fight_val;
  });
  // Must follow the sort, since the index is the rank shown. The player may be either half of a
  // pair.
  const auto at = std::find_if(ranking.list.begin(), ranking.list.end(), [self](const retFriend& record) {
    return record.friend_role_id == self || record.cp_role_id == self;
  });
  ranking.selfIndex = at == ranking.list.end() ? 0 : static_cast<std::size_t>(at - ranking.list.begin());
  return ranking;
}

void MapRankingCtrl::Init() {
  m_panel = static_cast<MapRankingPanel*>(Panel);
  BaseCtrl::Init();
}

void MapRankingCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCRankStage, On<pb::SCRankStage>(this, [this](const auto& msg) {
                    // The page is kept even while the popup is not visible: that is what makes
                    // IsPanelDataReady true, and OnPanelShow draws it later. A visible popup is
                    // redrawn at once.
                    m_rankStageMsg = msg;
                    m_pager.Answered(msg->rankPage(), msg->maxPage(), RankNowMs());
                    if (m_panel->Visible()) ShowPage();
                  }));
}

// Returns false when the caller brought the records and nothing has to be awaited, true once the
// first page has been asked for.
bool MapRankingCtrl::RequestPanelData(const std::any& data) {
  if (const auto* mates = std::any_cast<std::vector<retFriend>>(&data)) {
    m_local = *mates;
    return false;
  }
  // Both leftovers of an earlier opening go before the request: an old list would keep the popup
  // on the local ranking, and an old page would report the data as ready before the answer comes.
  m_local.reset();
  m_rankStageMsg.reset();
  Ask(m_pager.Open());
  return true;
}

bool MapRankingCtrl::IsPanelDataReady() { return m_local || m_rankStageMsg; }

void MapRankingCtrl::Ask(std::int32_t page) {
  auto request = std::make_shared<pb::CSRankStage>();
  request->setRankPage(page);
  ConnectAPI::QueuePacket(std::move(request));
}

void MapRankingCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_local) {
    ShowPage();
    return;
  }
  const LocalRanking ranking = RankLocally(*m_local);
  // Each std::any holds a plain retFriend, the type UpdateData tries first.
  std::vector<std::any> rows(ranking.list.begin(), ranking.list.end());
  FillRows(m_panel->lstRanks, rows);
  if (m_panel->selfItem && ranking.selfIndex < ranking.list.size()) {
    SetShown(m_panel->selfItem, true);
    // idx has to be set before UpdateData, which prints idx + 1: a player found at index 6 reads
    // "7.".
    m_panel->selfItem->idx = static_cast<std::int32_t>(ranking.selfIndex);
    m_panel->selfItem->UpdateData(ranking.list[ranking.selfIndex]);
  }
}

// Draws the stored page alone, so a new answer replaces the rows of the one before.
void MapRankingCtrl::ShowPage() {
  if (!m_rankStageMsg) return;
  std::vector<std::any> rows;
  for (const auto& entry : m_rankStageMsg->dStageRank()) rows.emplace_back(entry);
  FillRows(m_panel->lstRanks, rows);
  const auto& self = m_rankStageMsg->selfRank();
  // Without a selfRank in the answer the own row is hidden. With one, the rank is the server's and
  // idx plays no part.
  SetShown(m_panel->selfItem, self != nullptr);
  if (self && m_panel->selfItem) m_panel->selfItem->UpdateData(self);
}

void MapRankingCtrl::OnScrollRectValueChange(float y) {
  // Only a position below zero, that is a pull beyond the end, asks for more: -0.02 passes, 0.3
  // does not. A local ranking has no further pages, and before the first answer there is nothing
  // to continue from.
  if (m_local || !m_rankStageMsg || y >= 0) return;
  // The pager may return nothing, and then no request goes out.
  if (const auto page = m_pager.ScrolledToEnd(RankNowMs())) Ask(*page);
}

void MapRankingCtrl::OnPanelHide() {
  // Dropping the page and the pager's state makes the next opening start afresh. The list is
  // emptied but keeps up to kKeptRows rows for reuse.
  m_rankStageMsg.reset();
  m_pager = {};
  if (m_panel->lstRanks) m_panel->lstRanks->Clear(kKeptRows);
}

void PointListPanel::OnInit() {
  BasePanel::OnInit();
  lstFriends = BindList<MapRankingItem>(*this, "lstFriends");
  m_scrollRect = FindWidget<engine::ui::ScrollRect>("m_scrollRect");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto* ctrl = static_cast<PointListCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
  if (m_scrollRect) {
    m_clicks.Add(m_scrollRect->onValueChanged.Add(engine::Callback<void(engine::Vector2)>::Bind(
        this, [ctrl](engine::Vector2 position) { ctrl->OnScrollRectValueChange(position.y); })));
  }
}

void PointListPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void PointListCtrl::Init() {
  m_panel = static_cast<PointListPanel*>(Panel);
  BaseCtrl::Init();
}

void PointListCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCRankStageProgress, On<pb::SCRankStageProgress>(this, [this](const auto& msg) {
                    m_rankStageProgressMsg = msg;
                    m_pager.Answered(msg->rankPage(), msg->maxPage(), RankNowMs());
                    if (m_panel->Visible()) ShowPage();
                  }));
}

// Opened with a list of players, it needs no request. Otherwise the data is the stage number,
// which must be held as an std::int32_t for the cast to find it; any other type counts as stage 0.
bool PointListCtrl::RequestPanelData(const std::any& data) {
  if (const auto* mates = std::any_cast<std::vector<retFriend>>(&data)) {
    m_lstFriends = *mates;
    return false;
  }
  m_lstFriends.reset();
  m_rankStageProgressMsg.reset();
  const auto* stage = std::any_cast<std::int32_t>(&data);
  // Set before Ask, which copies m_stageSn into the request; later pages use the same value.
  m_stageSn = stage ? *stage : 0;
  Ask(m_pager.Open());
  return true;
}

bool PointListCtrl::IsPanelDataReady() { return m_lstFriends || m_rankStageProgressMsg; }

void PointListCtrl::Ask(std::int32_t page) {
  auto request = std::make_shared<pb::CSRankStageProgress>();
  request->setRankPage(page);
  request->setStageSn(m_stageSn);
  ConnectAPI::QueuePacket(std::move(request));
}

void PointListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (m_lstFriends) {
    // The players keep the order they were given in: unlike the map ranking there is no sort and
    // no separate own row, though a row still marks the player.
    std::vector<std::any> rows(m_lstFriends->begin(), m_lstFriends->end());
    FillRows(m_panel->lstFriends, rows);
    return;
  }
  ShowPage();
}

void PointListCtrl::ShowPage() {
  // OnPanelShow calls this without checking for an answer, so no page yet means nothing to draw.
  if (!m_rankStageProgressMsg) return;
  std::vector<std::any> rows;
  for (const auto& entry : m_rankStageProgressMsg->dStageRank()) rows.emplace_back(entry);
  FillRows(m_panel->lstFriends, rows);
}

void PointListCtrl::OnScrollRectValueChange(float y) {
  // The same end-of-list test as in the map ranking; a list from the caller is complete and never
  // asks for more.
  if (m_lstFriends || !m_rankStageProgressMsg || y >= 0) return;
  if (const auto page = m_pager.ScrolledToEnd(RankNowMs())) Ask(*page);
}

void PointListCtrl::OnPanelHide() {
  m_rankStageProgressMsg.reset();
  // The caller's list goes as well, so IsPanelDataReady is false again until the next opening
  // brings data.
  m_lstFriends.reset();
  m_pager = {};
  if (m_panel->lstFriends) m_panel->lstFriends->Clear(kKeptRows);
}

}  // namespace game
