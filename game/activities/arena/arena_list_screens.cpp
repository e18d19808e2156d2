/*
 * Shows the arena's paged rank lists, the introduction of rank rewards and the preview of an
 * arena's rewards. For a paged list, opening asks for page 1, the answer goes through Answered
 * into m_rows, and ShowPage hands the rows to the list widget; scrolling to the end asks for the
 * next page, which replaces the one held. One request is in flight at a time, guarded by
 * m_request, and m_hasPage says whether a page may be drawn. Rows travel as std::any, so the type
 * put in must be exactly the type the row's UpdateData casts to.
 */
#include "game/activities/arena/arena_list_screens.h"

#include <utility>

#include "game/activities/arena/arena_module.h"
#include "game/activities/arena/arena_rules.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_arena_rank_reward.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// Rows kept for reuse when a list closes.
constexpr int kRetainedRows = 100;

// An entry may come without a human or without its base data; both count as someone else's, so the
// own-row mark stays off.
bool IsOwn(const pb::DArenaRank& entry) {
  const auto& human = entry.dArenaHuman();
  return human && human->dHumanBase() && human->dHumanBase()->humanId() == PlayerModule::Instance().HumanId();
}

// Returns the component already on the object or adds one, so binding the same object again does
// not stack a second copy. A null object gives null, which callers must expect when a widget was
// not found.
template <class T>
T* ComponentOn(engine::GameObject* object) {
  if (!object) return nullptr;
  T* component = object->GetComponent<T>();
  return component ? component : object->AddComponent<T>();
}

// Returns the rows by value, so Answered can move them into m_rows while the message keeps its own
// vector.
template <class TMsg>
std::vector<std::shared_ptr<pb::DArenaRank>> Entries(const TMsg& msg) {
  return msg.dArenaRank();
}

}  // namespace

// The views.

void ArenaListPanel::BindCommon() {
  m_scrollRect = FindWidget<engine::ui::ScrollRect>("m_scrollRect");
  m_introduceBtn = FindWidget<engine::ui::Button>("m_introduceBtn");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_introduceBtn, this,
                         [] { PanelManager::Instance().Open(PanelRegistry::Of<IntroducePanel>()); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
  if (m_scrollRect) {
    // The cast is unchecked: a panel that uses BindCommon needs a controller derived from
    // ArenaPagedCtrl.
    m_clicks.Add(m_scrollRect->onValueChanged.Add(engine::Callback<void(engine::Vector2)>::Bind(
        this, [this](engine::Vector2 at) { static_cast<ArenaPagedCtrl*>(ctrl())->OnScroll(at); })));
  }
}

// Binds the list with the row type of the concrete panel, then the widgets the list panels share.
// Call it after BasePanel::OnInit, as the panels below do.
template <class TRow>
void ArenaListPanel::BindListOf() {
  m_list = BindList<TRow>(*this, "m_list");
  BindCommon();
}

void ArenaListPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void ChallengerListPanel::OnInit() {
  BasePanel::OnInit();
  BindListOf<ChallengerItem>();
}

void ArenaRankPanel::OnInit() {
  BasePanel::OnInit();
  BindListOf<ArenaRankItem>();
  // The own row is a single object outside the list, given the same row component so that it is
  // filled by the same UpdateData as the listed rows.
  m_selfRankItem = ComponentOn<ArenaRankItem>(FindObject("m_selfRankItem"));
}

void ArenaRankCopyPanel::OnInit() {
  BasePanel::OnInit();
  BindListOf<ArenaRankItem>();
  m_selfRankItem = ComponentOn<ArenaRankItem>(FindObject("m_selfRankItem"));
  m_havenotFightGo = FindObject("m_havenotFightGo");
  m_inRankGo = FindObject("m_inRankGo");
  m_notInRankGo = FindObject("m_notInRankGo");
  m_passInfoGo = FindObject("m_passInfoGo");
  m_rewardGo = FindObject("m_rewardGo");
  m_rewardBtn = FindWidget<engine::ui::Button>("m_rewardBtn");
  m_clicks.Add(
      BindClick(m_rewardBtn, this, [this] { static_cast<ArenaRankCopyCtrl*>(ctrl())->OnRewardClick(); }));
}

void FirstPassPanel::OnInit() {
  BasePanel::OnInit();
  BindListOf<FirstPassItem>();
}

void IntroducePanel::OnInit() {
  BasePanel::OnInit();
  m_list = BindList<IntroduceItem>(*this, "m_list");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void IntroducePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// Paging.

void ArenaPagedCtrl::Init() {
  m_listPanel = static_cast<ArenaListPanel*>(Panel);
  BaseCtrl::Init();
}

// Dropping m_hasPage first keeps a page from an earlier opening from being drawn or scrolled on
// while page 1 is on its way.
bool ArenaPagedCtrl::RequestPanelData(const std::any&) {
  m_hasPage = false;
  RequestPage(1);
  return true;
}

void ArenaPagedCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  ShowPage();
}

// Forgets the page and also clears m_request, so a request whose answer never came cannot block
// the next opening from asking for page 1.
void ArenaPagedCtrl::OnPanelHide() {
  m_hasPage = false;
  m_rows.clear();
  if (m_listPanel && m_listPanel->m_list) m_listPanel->m_list->Clear(kRetainedRows);
  m_request = false;
}

void ArenaPagedCtrl::RequestPage(std::int32_t page) {
  // Scrolling can report the end many times before the answer arrives; asks made while one is
  // pending are dropped, so the same page is not requested again and again.
  if (m_request) return;
  m_request = true;
  SendPage(page);
}

void ArenaPagedCtrl::OnScroll(engine::Vector2 position) {
  // The scroll view stops at its end (0): reaching it is pulling past it.
  if (position.y <= 0 && m_hasPage && m_rankPage < m_maxPage) RequestPage(m_rankPage + 1);
}

// Takes a page's answer from the derived controllers' message handlers. The state is stored in
// full before ShowPage reads it; if the panel is not visible yet, OnPanelShow draws the page
// later.
void ArenaPagedCtrl::Answered(std::int32_t page, std::int32_t maxPage,
                              std::vector<std::shared_ptr<pb::DArenaRank>> rows) {
  m_request = false;
  m_hasPage = true;
  m_rankPage = page;
  m_maxPage = maxPage;
  m_rows = std::move(rows);
  if (m_listPanel && m_listPanel->Visible()) ShowPage();
}

void ArenaPagedCtrl::ShowPage() {
  if (!m_hasPage || !m_listPanel || !m_listPanel->m_list) return;
  const std::vector<std::any> rows(m_rows.begin(), m_rows.end());
  // Index of the page's first row in the whole ranking, counting pages from 1: with 20 rows a
  // page, page 3 starts at 40. A page number of 0 would give -20, which the max below turns into
  // 0.
  const int start = ParamConfig::GetValue<std::int32_t>(ParamKey::arenaRankPageNum) * (m_rankPage - 1);
  m_listPanel->m_list->UpdateData(rows, std::max(start, 0));
  if (auto* layout = m_listPanel->m_list->GetComponent<engine::ui::LayoutGroup>()) layout->SetLayout();
}

// The lists.

void ChallengerListCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCArenaProgress, On<pb::SCArenaProgress>(this, [this](const auto& msg) {
                    Answered(msg->rankPage(), msg->maxPage(), Entries(*msg));
                  }));
}

bool ChallengerListCtrl::RequestPanelData(const std::any& data) {
  const auto* arenaSn = std::any_cast<std::int32_t>(&data);
  // Set before the base call, because that call leads to SendPage, which reads it; later pages
  // reuse the same arena. Data that does not hold exactly an int32 gives 0.
  m_arenaSn = arenaSn ? *arenaSn : 0;
  return ArenaPagedCtrl::RequestPanelData(data);
}

void ChallengerListCtrl::SendPage(std::int32_t page) {
  auto ask = std::make_shared<pb::CSArenaProgress>();
  ask->setNowArenaSn(m_arenaSn);
  ask->setRankPage(page);
  ConnectAPI::QueuePacket(ask);
}

void ArenaRankCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCArenaRank, On<pb::SCArenaRank>(this, [this](const auto& msg) {
                    // Stored before Answered, since that may redraw at once and ShowPage fills the
                    // own row from m_selfRank. The module is handed the same rank afterwards, so
                    // its copy follows what this list shows.
                    m_selfRank = msg->selfRank();
                    Answered(msg->rankPage(), msg->maxPage(), Entries(*msg));
                    ArenaModule::Instance().RenewSelfRank(msg->selfRank());
                  }));
}

void ArenaRankCtrl::SendPage(std::int32_t page) {
  auto ask = std::make_shared<pb::CSArenaRank>();
  ask->setRankPage(page);
  ConnectAPI::QueuePacket(ask);
}

void ArenaRankCtrl::ShowPage() {
  ArenaPagedCtrl::ShowPage();
  auto* panel = static_cast<ArenaRankPanel*>(m_listPanel);
  if (panel && panel->m_selfRankItem && m_selfRank) panel->m_selfRankItem->UpdateData(m_selfRank);
}

void ArenaRankCopyCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCArenaRankCopy, On<pb::SCArenaRankCopy>(this, [this](const auto& msg) {
                    // An empty answer is not treated as a page: the player gets a tip and the
                    // panel closes, and the rows held are left alone.
                    if (msg->dArenaRank().empty()) {
                      PopupManager::ShowTips(kEmptyPageTip);
                      ClosePanel();
                      return;
                    }
                    Answered(msg->rankPage(), msg->maxPage(), Entries(*msg));
                  }));
  EHandler.RegEvent(GameEvent::Arena_InfoChange, MessengerCallback<>::Bind(this, [this] {
                      // A change while the panel is hidden needs no work here, because OnPanelShow
                      // refreshes the reward part anyway.
                      if (m_listPanel && m_listPanel->Visible()) RefreshReward();
                    }));
}

void ArenaRankCopyCtrl::SendPage(std::int32_t page) {
  auto ask = std::make_shared<pb::CSArenaRankCopy>();
  ask->setRankPage(page);
  ConnectAPI::QueuePacket(ask);
}

void ArenaRankCopyCtrl::OnPanelShow(const std::any& data) {
  ArenaPagedCtrl::OnPanelShow(data);
  RefreshSelf();
  RefreshReward();
}

// Sorts the player into one of three states. No entry or a negative rank means not fought; a rank
// of 0 or more with a human attached means ranked, and without one, fought but not ranked. So rank
// -1 shows m_havenotFightGo, rank 0 without a human shows m_notInRankGo, and rank 7 with one fills
// the own row.
void ArenaRankCopyCtrl::RefreshSelf() {
  auto* panel = static_cast<ArenaRankCopyPanel*>(m_listPanel);
  const auto& info = ArenaModule::Instance().ArenaInfo();
  // The conditional yields a temporary shared pointer, which the const reference keeps alive to
  // the end of the method.
  const auto& copy = info ? info->selfRankCopy() : nullptr;
  const bool fought = copy && copy->rank() >= 0;
  SetShown(panel->m_havenotFightGo, !fought);
  SetShown(panel->m_selfRankItem, fought);
  const bool inRank = fought && copy->dArenaHuman();
  SetShown(panel->m_inRankGo, inRank);
  SetShown(panel->m_notInRankGo, fought && !inRank);
  if (inRank && panel->m_selfRankItem) panel->m_selfRankItem->UpdateData(copy);
}

void ArenaRankCopyCtrl::RefreshReward() {
  auto* panel = static_cast<ArenaRankCopyPanel*>(m_listPanel);
  const auto& info = ArenaModule::Instance().ArenaInfo();
  // With no arena info held this is false, so the reward side is shown rather than the passed
  // information.
  const bool awarded = info && info->isAwarded();
  SetShown(panel->m_passInfoGo, awarded);
  SetShown(panel->m_rewardGo, !awarded);
}

// Only sends the claim and changes nothing on screen. The reward part switches when
// Arena_InfoChange is raised and the module's info says it has been awarded.
void ArenaRankCopyCtrl::OnRewardClick() { ConnectAPI::QueuePacket(std::make_shared<pb::CSArenaRankAward>()); }

void FirstPassCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCArenaFirstPass, On<pb::SCArenaFirstPass>(this, [this](const auto& msg) {
                    Answered(msg->rankPage(), msg->maxPage(), Entries(*msg));
                  }));
}

void FirstPassCtrl::SendPage(std::int32_t page) {
  auto ask = std::make_shared<pb::CSArenaFirstPass>();
  ask->setRankPage(page);
  ConnectAPI::QueuePacket(ask);
}

void IntroduceCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  auto* panel = static_cast<IntroducePanel*>(Panel);
  std::vector<std::any> rows;
  // The rows are passed on as the table's own shared pointers, the type IntroduceItem::UpdateData
  // casts to; wrapping them differently would leave the rows unfilled.
  for (const auto& row : ConfArenaRankReward::array()) rows.emplace_back(row);
  ShowRows(panel->m_list, rows);
}

void PreviewRewardPanel::OnInit() {
  BasePanel::OnInit();
  m_list = BindList<PackageItem>(*this, "m_list");
  m_posGo = FindObject("m_posGo");
}

void PreviewRewardCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  auto* panel = static_cast<PreviewRewardPanel*>(Panel);
  // The opener passes a pair: the arena's number, then an object whose position the preview takes
  // over. Without that object the preview stays where it is; other data leaves the panel
  // untouched.
  const auto* opened = std::any_cast<Data>(&data);
  if (!opened) return;
  if (panel->m_posGo && opened->second) panel->m_posGo->transform()->setPosition(opened->second->position());
  const auto arena = ConfArena::Get(opened->first);
  std::vector<std::any> rows;
  // An arena missing from the table leaves rows empty, and the list is still updated with them
  // below.
  if (arena) {
    for (const auto& row : arena->confArenasubItem())
      rows.emplace_back(PackageItemData{ConfItem::Get(row.itemSn()), row.itemNum()});
  }
  ShowRows(panel->m_list, rows);
}

// The rows.

void RankRewardItem::UpdateData(const std::any& data) {
  const engine::Transform* root = transform();
  if (!m_numLb) {
    m_icon = FindNamedWidget<engine::ui::Image>(root, "m_icon");
    m_numLb = FindNamedWidget<engine::ui::Text>(root, "m_numLb");
  }
  const auto* reward = std::any_cast<Data>(&data);
  if (!reward) return;
  if (const auto item = ConfItem::Get(reward->first)) {
    widgets::LoadSprite(m_icon, item->icon());
  } else if (m_icon) {
    m_icon->setSprite("");  // a reused row shows no other reward's icon
  }
  // The pair holds the item number first and the amount second, so an amount of 5 reads "x5".
  const Quillon::FormatArg args[] = {reward->second};
  SetText(m_numLb, LocText::FormatText("x{0}", args));
}

void ChallengerItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_selfGo = FindNamed(root, "m_selfGo");
  m_rankImg = FindNamedWidget<engine::ui::Image>(root, "m_rankImg");
  m_rankLb = FindNamedWidget<engine::ui::Text>(root, "m_rankLb");
  m_roleInfo = FindNamedWidget<RoleHeadInfo>(root, "m_roleInfo");
}

void ChallengerItem::UpdateData(const std::any& data) {
  Bind();
  const auto* entry = std::any_cast<std::shared_ptr<pb::DArenaRank>>(&data);
  if (entry && *entry) Fill(**entry);
}

void ChallengerItem::Fill(const pb::DArenaRank& entry) {
  SetShown(m_selfGo, IsOwn(entry));
  // Ranks 1 to 3 have a picture and the rest are written as text, including 0 and below. Both
  // widgets are switched each time because a reused row may have shown the other kind.
  const bool pictured = entry.rank() >= 1 && entry.rank() <= 3;
  SetShown(m_rankImg, pictured);
  SetShown(m_rankLb, !pictured);
  if (pictured) {
    widgets::LoadSprite(m_rankImg, arena::RankSprite(entry.rank()));
  } else {
    SetText(m_rankLb, arena::RowRankText(entry.rank()));
  }
  if (m_roleInfo && entry.dArenaHuman()) m_roleInfo->ShowInfo(*entry.dArenaHuman());
}

void ArenaRankItem::Bind() {
  // Must be tested before the base call: ChallengerItem::Bind sets the same flag, so testing it
  // afterwards would return early and leave this class's own widgets unbound.
  if (m_bound) return;
  ChallengerItem::Bind();
  const engine::Transform* root = transform();
  m_nameLb = FindNamedWidget<engine::ui::Text>(root, "m_nameLb");
  m_timeLb = FindNamedWidget<engine::ui::Text>(root, "m_timeLb");
  m_arenaInfoGo = FindNamed(root, "m_arenaInfoGo");
  m_noArenaInfoGo = FindNamed(root, "m_noArenaInfoGo");
}

void ArenaRankItem::Fill(const pb::DArenaRank& entry) {
  ChallengerItem::Fill(entry);
  const auto& human = entry.dArenaHuman();
  // A missing human counts as arena 0, meaning none passed. Past the early return below, human is
  // therefore known to be non-null and its pass time can be read.
  const std::int32_t passed = human ? human->passArenaSn() : 0;
  SetShown(m_arenaInfoGo, passed != 0);
  SetShown(m_noArenaInfoGo, passed == 0);
  if (passed == 0) return;
  const auto arena = ConfArena::Get(passed);
  // An arena missing from the table is named by its number, so the label is not left with a reused
  // row's title.
  SetText(m_nameLb, arena ? arena->showTitle() : std::to_string(passed));
  SetText(m_timeLb, arena::PassTime(human->passArenaTime(), "yyyy.MM.dd HH:mm"));
}

void FirstPassItem::UpdateData(const std::any& data) {
  const engine::Transform* root = transform();
  // The name label doubles as the "already bound" mark, so the lookups are done once for a reused
  // row.
  if (!m_arenaNameLb) {
    m_selfGo = FindNamed(root, "m_selfGo");
    m_arenaNameLb = FindNamedWidget<engine::ui::Text>(root, "m_arenaNameLb");
    m_roleInfo = FindNamedWidget<RoleHeadInfo>(root, "m_roleInfo");
    m_time1Lb = FindNamedWidget<engine::ui::Text>(root, "m_time1Lb");
    m_time2Lb = FindNamedWidget<engine::ui::Text>(root, "m_time2Lb");
  }
  const auto* entry = std::any_cast<std::shared_ptr<pb::DArenaRank>>(&data);
  if (!entry || !*entry) return;
  SetShown(m_selfGo, IsOwn(**entry));
  const auto& human = (*entry)->dArenaHuman();
  if (!human) return;
  if (m_roleInfo) m_roleInfo->ShowInfo(*human);
  const auto arena = ConfArena::Get(human->passArenaSn());
  SetText(m_arenaNameLb, arena ? arena->showTitle() : std::to_string(human->passArenaSn()));
  // One pass time fills two labels, the day here and the clock time in the next.
  SetText(m_time1Lb, arena::PassTime(human->passArenaTime(), "yyyy.MM.dd"));
  SetText(m_time2Lb, arena::PassTime(human->passArenaTime(), "HH:mm:ss"));
}

void IntroduceItem::UpdateData(const std::any& data) {
  const engine::Transform* root = transform();
  if (!m_rankLb) {
    m_rankLb = FindNamedWidget<engine::ui::Text>(root, "m_rankLb");
    if (engine::GameObject* list = FindNamed(root, "m_rewardList")) {
      m_rewardList = ComponentOn<UIList>(list);
      // The reward list inside a row needs its row template before ShowRows fills it; inside the
      // first-binding branch, a reused row does not set it up again.
      m_rewardList->InitTemplete<ProduceItem>();
    }
  }
  const auto* row = std::any_cast<std::shared_ptr<const ConfArenaRankReward>>(&data);
  if (!row || !*row) return;
  SetText(m_rankLb, (*row)->rankShow());
  std::vector<std::any> rewards;
  for (const auto& sub : (*row)->confArenaRankRewardsub()) {
    // The configured item number and amount are rebuilt as a DProduce message, the form in which
    // the rewards are handed to the ProduceItem rows.
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(sub.rewardItemSn());
    produce->setNum(sub.rewardItemNum());
    rewards.emplace_back(produce);
  }
  ShowRows(m_rewardList, rewards);
}

}  // namespace game
