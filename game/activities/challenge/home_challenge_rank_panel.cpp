/*
 * Shows an activity's ranking and, over it, the screen that hands out the rank chest; one
 * SCActivityRank, passed in as the opening data, feeds both. The ranking controller sorts the
 * entries into rows, and a row's reward button leads to OnRowClick, which fills a single bubble
 * shared by the rows. When the message's rankBox is 1, the chest screen opens as well. There Claim
 * only queues the request, and the SCActivityRankBox handler finishes the exchange.
 */
#include "game/activities/challenge/home_challenge_rank_panel.h"

#include <algorithm>
#include <string>

#include "game/activities/challenge/activity_module.h"
#include "game/activities/challenge/challenge_marks.h"
#include "game/config/conf_activity_rank_reward.h"
#include "game/config/conf_item.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/item_widget_data.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// Null for empty data or another type; both controllers then keep the message they already hold.
std::shared_ptr<pb::SCActivityRank> RankOf(const std::any& data) {
  const auto* rank = std::any_cast<std::shared_ptr<pb::SCActivityRank>>(&data);
  return rank ? *rank : nullptr;
}

// The reward cells of a rank row's sub-rows; none without a row.
std::vector<std::any> RewardCells(const ActivityModule::RankReward& reward) {
  std::vector<std::any> cells;
  if (!reward) return cells;
  for (const auto& sub : reward->confActivityRankRewardsub())
    cells.emplace_back(PackageItemData{ConfItem::Get(sub.rewardItemSn()), sub.rewardItemNum()});
  return cells;
}

}  // namespace

void HomeChallengeRankPanel::OnInit() {
  BasePanel::OnInit();
  lstRanks = BindList<HomeChallengeRankItem>(*this, "lstRanks");
  // The screen's own bubble, not a row's reward mark of the same name.
  for (engine::Transform* child : transform()->children()) {
    // Only direct children are compared, so marks nested deeper inside the rows cannot match.
    if (child->gameObject()->name() == "goRewards") goRewards = child->gameObject();
  }
  lstRewards = BindList<PackageItem>(*this, "lstRewards");
  txtRewardRank = FindWidget<engine::ui::Text>("txtRewardRank");
  btnCloseReward = FindWidget<engine::ui::Button>("btnCloseReward");
  auto* ranking = static_cast<HomeChallengeRankCtrl*>(ctrl());
  if (lstRanks) lstRanks->onItemClick = [ranking](UIListItem* row) { ranking->OnRowClick(row); };
  m_clicks.Add(BindClick(btnCloseReward, this, [this] { HideReward(); }));
}

void HomeChallengeRankPanel::OnDeInit() {
  m_clicks.Clear();
  if (lstRanks) lstRanks->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

// Bubble and close button go together: OnRowClick shows both, and this hides both on close and at
// each show of the ranking, so no bubble is left from an earlier one.
void HomeChallengeRankPanel::HideReward() {
  SetShown(btnCloseReward, false);
  SetShown(goRewards, false);
}

void HomeChallengeRankCtrl::SortByRank(std::vector<std::shared_ptr<pb::DActivRank>>& entries) {
  // Ranks 7, 0, 3, 1 come out as 1, 3, 0, 7. A null entry counts as rank 0, and the stable sort
  // keeps entries with equal keys, such as 0 and 5, in the order they arrived.
  const auto key = [](const std::shared_ptr<pb::DActivRank>& entry) {
    const std::int32_t rank = entry ? entry->rank() : 0;
    return rank == 0 ? 5 : rank;
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&key](const auto& a, const auto& b) { return key(a) < key(b); });
}

void HomeChallengeRankCtrl::Init() {
  m_panel = static_cast<HomeChallengeRankPanel*>(Panel);
  BaseCtrl::Init();
}

void HomeChallengeRankCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (auto rank = RankOf(data)) m_rank = std::move(rank);
  if (!m_rank || !m_panel) return;
  // Reorders the held message itself, so other holders of the same pointer see the sorted order
  // too.
  SortByRank(m_rank->DActivRank());
  std::vector<std::any> rows(m_rank->DActivRank().begin(), m_rank->DActivRank().end());
  ShowRows(m_panel->lstRanks, rows);
  m_panel->HideReward();
  if (m_rank->rankBox() == 1) widgets::OpenScreen("HomeChallengeRankRewardPanel", m_rank);
}

void HomeChallengeRankCtrl::OnRowClick(UIListItem* row) const {
  const auto* item = dynamic_cast<HomeChallengeRankItem*>(row);
  // Data() is null for a row that got no entry, so it is tested before rank() is read.
  if (!item || !item->Data() || item->Data()->rank() == 0 || !m_rank || !m_panel) return;
  // Moved before it is shown, so the bubble appears at the clicked button and not where the
  // previous click left it.
  if (item->btnRewards)
    screen_parts::MoveCentreTo(m_panel->goRewards, screen_parts::CentreOf(item->btnRewards->gameObject()));
  SetShown(m_panel->goRewards, true);
  SetShown(m_panel->btnCloseReward, true);
  const std::int32_t rank = item->Data()->rank();
  SetText(m_panel->txtRewardRank, LocText::GetLocString("UI_HomeChallengeRank_2", rank));
  // Kind and team level come from the message, so the rewards of two rows differ only through
  // their rank.
  ShowRows(m_panel->lstRewards,
           RewardCells(ActivityModule::GetRankRewards(m_rank->eActivity(), m_rank->teamLV(), rank)));
}

// A clone starts unbound here too, since the copy constructor copies only the base; m_bound then
// keeps repeated UpdateData calls from searching again.
void HomeChallengeRankItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  txtStar = FindNamedWidget<engine::ui::Text>(root, "txtStar");
  txtTime = FindNamedWidget<engine::ui::Text>(root, "txtTime");
  imgRank = FindNamedWidget<engine::ui::Image>(root, "imgRank");
  roleHead1 = FindNamedWidget<RoleHeadInfo>(root, "roleHead1");
  roleHead2 = FindNamedWidget<RoleHeadInfo>(root, "roleHead2");
  btnRewards = FindNamedWidget<engine::ui::Button>(root, "btnRewards");
  goRewards = FindNamed(root, "goRewards");
}

void HomeChallengeRankItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnRewards, this, [this] { onClick.Invoke(this); });
}

void HomeChallengeRankItem::UpdateData(const std::any& data) {
  Bind();
  const auto* entry = std::any_cast<std::shared_ptr<pb::DActivRank>>(&data);
  m_data = entry ? *entry : nullptr;
  // A row without an entry leaves its widgets alone, and the null m_data makes OnRowClick ignore
  // it.
  if (!m_data) return;
  SetText(txtStar, std::to_string(m_data->starTotal()));
  SetText(txtTime, CommonUtils::TimeToDisplay(m_data->timeTotal(), true));
  SetShown(goRewards, m_data->rank() > 0);
  widgets::LoadSprite(imgRank, challenge_marks::RankSprite(m_data->rank()));
  const auto& members = m_data->dRankHuman();
  // Heads are shown by member count but filled only from non-null members. With one member the
  // second head is hidden; members from the third on are not drawn.
  SetShown(roleHead1, !members.empty());
  SetShown(roleHead2, members.size() >= 2);
  if (roleHead1 && !members.empty() && members[0]) roleHead1->ShowInfo(*members[0]);
  if (roleHead2 && members.size() >= 2 && members[1]) roleHead2->ShowInfo(*members[1]);
}

void HomeChallengeRankRewardPanel::OnInit() {
  BasePanel::OnInit();
  btnOK = FindWidget<engine::ui::Button>("btnOK");
  rank = FindWidget<engine::ui::Text>("rank");
  allItems = BindList<PackageItem>(*this, "allItems");
  auto* chest = static_cast<HomeChallengeRankRewardCtrl*>(ctrl());
  m_clicks.Add(BindClick(btnOK, this, [chest] { chest->Claim(); }));
}

void HomeChallengeRankRewardPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void HomeChallengeRankRewardCtrl::Init() {
  m_panel = static_cast<HomeChallengeRankRewardPanel*>(Panel);
  BaseCtrl::Init();
}

void HomeChallengeRankRewardCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCActivityRankBox, On<pb::SCActivityRankBox>(this, [this](const auto& msg) {
                    // A refusal returns before any change, so the dot keeps its state and the
                    // claim can be sent again.
                    if (msg->resultCode() != 0) {
                      PopupManager::ShowTips(msg->resultCode());
                      return;
                    }
                    RedPointManager::Instance().UpdateStatus(RedPointType::HomeChallengeRankRewards, false,
                                                             0);
                    widgets::OpenScreen("GetBootyPanel", msg->drops());
                    ClosePanel();
                  }));
}

void HomeChallengeRankRewardCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (auto held = RankOf(data)) m_rank = std::move(held);
  // Cleared before the early returns, so RewardItems() is empty, not left over from an earlier
  // show, when this one stops early.
  m_rewardItems.clear();
  if (!m_rank || !m_panel) return;
  const auto own = ActivityModule::OwnEntry(m_rank.get(), PlayerModule::Instance().HumanId());
  if (!own) return;
  SetText(m_panel->rank, std::to_string(own->rank()));
  const auto reward = ActivityModule::GetRankRewards(m_rank->eActivity(), m_rank->teamLV(), own->rank());
  // Runs even without a reward row: RewardCells then returns no cells, and the list is given an
  // empty set.
  ShowRows(m_panel->allItems, RewardCells(reward));
  if (!reward) return;
  for (const auto& sub : reward->confActivityRankRewardsub()) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setSn(sub.rewardItemSn());
    produce->setNum(sub.rewardItemNum());
    m_rewardItems.push_back(std::move(produce));
  }
}

// The kind is ActivityModule's curActivity, not the one in m_rank. HomeChallengeCtrl sets it from
// each progress message, so the claim relies on one having been handled before.
void HomeChallengeRankRewardCtrl::Claim() const {
  auto claim = std::make_shared<pb::CSActivityRankBox>();
  claim->setEActivity(ActivityModule::Instance().curActivity());
  ConnectAPI::QueuePacket(claim);
}

}  // namespace game
