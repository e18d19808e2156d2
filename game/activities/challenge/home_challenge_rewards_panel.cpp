/*
 * Lists an activity's star chests, highest first, and lets the player open or buy them. The
 * controller keeps the progress message, builds the rows and schedules one scroll per show. Rows
 * send their own requests and register in ChestReplies, which they reach through a weak pointer.
 * An answer comes back through the controller's handlers, which take the first row waiting for
 * that message and let it show the outcome. ChestReplies holds bare row pointers, so a row that is
 * reused, unregistered or removed must withdraw its entries.
 */
#include "game/activities/challenge/home_challenge_rewards_panel.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "game/activities/challenge/activity_module.h"
#include "game/config/conf_activity_progress_reward.h"
#include "game/config/conf_item.h"
#include "game/player/typed_handler.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/item_widget_data.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr float kScrollDelay = 0.1f;
// States as RefreshState reads them: 0 offers buying, 1 offers receiving, 2 is taken. A state
// below 2 therefore marks a chest not yet taken.
constexpr std::int32_t kTaken = 2;

using Drops = std::vector<std::shared_ptr<pb::DProduce>>;

}  // namespace

void HomeChallengeRewardsPanel::OnInit() {
  BasePanel::OnInit();
  srRewards = FindWidget<engine::ui::ScrollRect>("srRewards");
  lstAllRewards = BindList<HomeChallengeRewardItem>(*this, "lstAllRewards");
}

void ChestReplies::Forget(const HomeChallengeRewardItem* row) {
  std::erase_if(m_waiting, [row](const auto& waiting) { return waiting.second == row; });
}

HomeChallengeRewardItem* ChestReplies::Take(std::int32_t msgId) {
  const auto first = std::find_if(m_waiting.begin(), m_waiting.end(),
                                  [msgId](const auto& waiting) { return waiting.first == msgId; });
  if (first == m_waiting.end()) return nullptr;
  HomeChallengeRewardItem* row = first->second;
  // Erased before the row is handed out, so one wait gets one answer; the next answer with the
  // same id goes to the next waiting row.
  m_waiting.erase(first);
  return row;
}

void HomeChallengeRewardsCtrl::Init() {
  m_panel = static_cast<HomeChallengeRewardsPanel*>(Panel);
  // Created once and kept, because DeInit must cancel the same callback that OnPanelShow
  // scheduled.
  m_scroll = Quillon::ScheduledCallback(this, &HomeChallengeRewardsCtrl::ScrollToChest);
  BaseCtrl::Init();
}

void HomeChallengeRewardsCtrl::DeInit() {
  // The callback is bound to this controller, so one still pending must not fire after the
  // controller is gone.
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(m_scroll);
  BaseCtrl::DeInit();
}

void HomeChallengeRewardsCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCActivityProgress, On<pb::SCActivityProgress>(this, [this](const auto& msg) {
                    m_progress = msg;
                    BuildRows();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCActivityBoxOpen, On<pb::SCActivityBoxOpen>(this, [this](const auto& msg) {
                    Answer(pb::MsgDef::SCActivityBoxOpen, msg->resultCode(), msg->drops());
                  }));
  EHandler.RegMsg(pb::MsgDef::SCActivityBoxBuy, On<pb::SCActivityBoxBuy>(this, [this](const auto& msg) {
                    Answer(pb::MsgDef::SCActivityBoxBuy, msg->resultCode(), msg->drops());
                  }));
}

void HomeChallengeRewardsCtrl::Answer(std::int32_t msgId, std::int32_t resultCode, const std::any& drops) {
  // With no row waiting the answer is dropped: no tip, no reward screen, no broadcast.
  if (HomeChallengeRewardItem* row = m_replies->Take(msgId)) row->OnAnswer(resultCode, drops);
}

// Gives the share of chests before the first untaken one: states 2, 2, 1, 0 give 2 / 4 = 0.5. All
// taken gives 0, and an empty list returns early because its size would be the divisor.
float HomeChallengeRewardsCtrl::ScrollShare(const std::vector<std::int32_t>& starBoxs) {
  if (starBoxs.empty()) return 0;
  const auto first =
      std::find_if(starBoxs.begin(), starBoxs.end(), [](std::int32_t state) { return state < kTaken; });
  const auto index = first == starBoxs.end() ? 0 : first - starBoxs.begin();
  return static_cast<float>(index) / static_cast<float>(starBoxs.size());
}

void HomeChallengeRewardsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (const auto* progress = std::any_cast<std::shared_ptr<pb::SCActivityProgress>>(&data);
      progress && *progress)
    m_progress = *progress;
  if (!m_progress) return;
  const auto& d = m_progress->dActivProgress();
  m_scrollShare = ScrollShare(d ? d->starBoxs() : std::vector<std::int32_t>{});
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->ScheduleCallback(kScrollDelay, false, m_scroll);
  BuildRows();
}

void HomeChallengeRewardsCtrl::ScrollToChest(const Quillon::UserData&) {
  if (m_panel && m_panel->srRewards) m_panel->srRewards->setNormalizedPosition({0, m_scrollShare});
}

void HomeChallengeRewardsCtrl::BuildRows() {
  if (!m_panel || !m_progress) return;
  static const std::vector<std::int32_t> kNone;
  const auto& d = m_progress->dActivProgress();
  const auto& boxes = d ? d->starBoxs() : kNone;
  const auto& stars = d ? d->passStars() : kNone;
  const auto firstOpen =
      std::find_if(boxes.begin(), boxes.end(), [](std::int32_t state) { return state < kTaken; });
  // Index of the first untaken chest, or boxes.size() when all are taken. States 2, 1, 0, 0 give
  // 1, so showStatus is set for chests 0 and 1 only; without states it is 0 and marks just the
  // first chest.
  const auto f = static_cast<std::int32_t>(firstOpen - boxes.begin());
  const auto rewards = ActivityModule::GetRewardsByLv(m_progress->eActivity(), m_progress->teamLV());
  // Summed from the stages, whereas the home challenge screen takes its total from the player's
  // ranking entry.
  const std::int32_t total = std::accumulate(stars.begin(), stars.end(), 0);
  std::vector<std::any> rows;
  // The index is signed so that counting down can end below 0; an unsigned one would wrap around
  // and the loop would not stop.
  for (auto b = static_cast<std::int32_t>(rewards.size()) - 1; b >= 0; --b) {
    const auto index = static_cast<std::size_t>(b);
    rows.emplace_back(HomeChallengeRewardItem::ItemData{
        rewards[index], index < boxes.size() ? boxes[index] : 0, b == 0, f >= b, b, total,
        b == 0 ? 0 : rewards[index - 1]->star(), m_replies});
  }
  ShowRows(m_panel->lstAllRewards, rows);
}

// Fill between the previous chest's mark and this one's: marks 5 and 10 with 7 stars give 2 / 5 =
// 0.4, while 3 stars give -0.4, clamped to 0.
float HomeChallengeRewardItem::BarFill(std::int32_t ttlStar, std::int32_t preStar, std::int32_t star) {
  if (ttlStar >= star) return 1;
  // Equal marks would make the divisor below zero.
  if (star == preStar) return 0;
  return std::clamp(static_cast<float>(ttlStar - preStar) / static_cast<float>(star - preStar), 0.f, 1.f);
}

void HomeChallengeRewardItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  if (engine::GameObject* cells = FindNamed(root, "lstItems")) {
    lstItems = cells->GetComponent<UIList>();
    if (!lstItems) lstItems = cells->AddComponent<UIList>();
    lstItems->InitTemplete<PackageItem>();
  }
  txtStar = FindNamedWidget<engine::ui::Text>(root, "txtStar");
  goReceived = FindNamed(root, "goReceived");
  btnReceive = FindNamedWidget<engine::ui::Button>(root, "btnReceive");
  btnBuy = FindNamedWidget<engine::ui::Button>(root, "btnBuy");
  goFirst = FindNamed(root, "goFirst");
  goStatus = FindNamed(root, "goStatus");
  imgPro = FindNamedWidget<engine::ui::Image>(root, "imgPro");
  txtCost = FindNamedWidget<engine::ui::Text>(root, "txtCost");
}

void HomeChallengeRewardItem::RegisterEvent() {
  Bind();
  m_receiveClick = BindClick(btnReceive, this, [this] { Open(); });
  m_buyClick = BindClick(btnBuy, this, [this] { Buy(); });
}

void HomeChallengeRewardItem::UnRegisterEvent() {
  m_receiveClick = {};
  m_buyClick = {};
  StopWaiting();
  UIListItem::UnRegisterEvent();
}

void HomeChallengeRewardItem::OnRemove() { StopWaiting(); }

// A failed lock means the queue is gone, and this row's entry with it.
void HomeChallengeRewardItem::StopWaiting() {
  if (const auto replies = m_data.replies.lock()) replies->Forget(this);
}

void HomeChallengeRewardItem::UpdateData(const std::any& data) {
  Bind();
  // A reused row no longer waits for the answer of the chest it showed.
  StopWaiting();
  const auto* item = std::any_cast<ItemData>(&data);
  // Replaced only after StopWaiting, which finds the queue through the old m_data.replies.
  m_data = item ? *item : ItemData{};
  if (!m_data.cfgReward) return;
  const auto& reward = *m_data.cfgReward;
  SetText(txtStar, std::to_string(reward.star()));
  std::vector<std::any> cells;
  for (const auto& sub : reward.confActivityProgressRewardsub())
    cells.emplace_back(PackageItemData{ConfItem::Get(sub.rewardItemSn()), sub.rewardItemNum()});
  ShowRows(lstItems, cells);
  // isLast means last in the list; as the rows run downward from the highest chest, that is the
  // first chest.
  SetShown(goFirst, m_data.isLast);
  SetShown(goStatus, m_data.showStatus);
  SetText(txtCost, std::to_string(reward.costItemNum()));
  if (imgPro) imgPro->setFillAmount(BarFill(m_data.ttlStar, m_data.preStar, reward.star()));
  RefreshState();
}

// At most one of the three is shown; a state outside 0 to 2 hides them all.
void HomeChallengeRewardItem::RefreshState() {
  SetShown(goReceived, m_data.eAward == kTaken);
  SetShown(btnReceive, m_data.eAward == 1);
  SetShown(btnBuy, m_data.eAward == 0);
}

void HomeChallengeRewardItem::Send(bool buy) {
  if (!m_data.cfgReward) return;
  // The config row's sn serves as the activity kind; idx is the chest's zero-based position, not
  // its place in the reversed list.
  const auto kind = static_cast<pb::EActivity>(m_data.cfgReward->sn());
  if (buy) {
    auto request = std::make_shared<pb::CSActivityBoxBuy>();
    request->setEActivity(kind);
    request->setBoxIndex(m_data.idx);
    request->setSeq(m_data.cfgReward->seq());
    ConnectAPI::QueuePacket(request);
  } else {
    auto request = std::make_shared<pb::CSActivityBoxOpen>();
    request->setEActivity(kind);
    request->setBoxIndex(m_data.idx);
    request->setSeq(m_data.cfgReward->seq());
    ConnectAPI::QueuePacket(request);
  }
}

void HomeChallengeRewardItem::Open() {
  Send(false);
  // Without this entry Answer would find no row, and the reply would change nothing on the screen.
  if (const auto replies = m_data.replies.lock()) replies->Wait(pb::MsgDef::SCActivityBoxOpen, this);
}

void HomeChallengeRewardItem::Buy() {
  if (!m_data.cfgReward) return;
  const auto item = ConfItem::Get(m_data.cfgReward->costItemSn());
  const std::string price =
      std::to_string(m_data.cfgReward->costItemNum()) + (item ? item->name() : std::string());
  // The dialog may outlive the row: a confirmation after it is gone does nothing.
  const auto confirm = engine::Callback<void()>::Bind(this, [this] {
    // Registered on confirmation, not when the dialog opens, so a cancelled purchase leaves no row
    // waiting for an answer.
    if (const auto replies = m_data.replies.lock()) replies->Wait(pb::MsgDef::SCActivityBoxBuy, this);
    Send(true);
  });
  PopupManager::ShowDialog(kBuyDialog,
                           [confirm] {
                             if (!confirm.targetGone()) confirm();
                           },
                           nullptr, {price});
}

void HomeChallengeRewardItem::OnAnswer(std::int32_t resultCode, const std::any& drops) {
  if (resultCode != 0) {
    PopupManager::ShowTips(resultCode);
    return;
  }
  // Marks the chest taken in the row's own data at once, without waiting for a new progress
  // message. A refusal has returned above, so its button stays usable.
  m_data.eAward = kTaken;
  RefreshState();
  // The cast accepts only this exact vector type; with another, the chest still counts as taken
  // but no reward screen opens.
  if (const auto* list = std::any_cast<Drops>(&drops)) widgets::OpenScreen("GetBootyPanel", *list);
  Messenger::Broadcast(GameEvent::Activity_HomeChallengeStarBoxOpened);
}

}  // namespace game
