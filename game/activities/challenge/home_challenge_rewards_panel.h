// The home challenge's star chests, highest first, opened with the activity's SCActivityProgress.
//
//   shown          scrolled, 0.1 s later, to i / n (i the first chest not yet taken, 0 when all are)
//   7012           held, the rows built again
//   row            the chest's stars and rewards, its bar from the previous chest's stars (full once
//                  reached; empty while below when both chests need the same stars), the status mark up to
//                  the first chest not taken, and one of taken mark, open button, buy button
//   open           CSActivityBoxOpen (7021), the row waits for 7022
//   buy            dialog 39000 ("{cost}{item name}"); its confirmation: the row waits for 7024, then
//                  CSActivityBoxBuy (7023)
//   answer         to the row that asked first: a refusal's tip; else taken, the rewards fly in
//                  (GetBootyPanel), Activity_HomeChallengeStarBoxOpened (107)
//
// Chest answers carry no chest: they go to the waiting rows in the order those asked, one each, and a row
// that is reused or removed stops waiting.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "framework/app/application_mgr.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class SCActivityProgress;
}  // namespace pb

namespace game {

class ConfActivityProgressReward;
class HomeChallengeRewardItem;

class HomeChallengeRewardsPanel final : public engine::Cloneable<HomeChallengeRewardsPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "HomeChallengeRewardsPanel";

  engine::ui::ScrollRect* srRewards = nullptr;
  UIList* lstAllRewards = nullptr;

 protected:
  void OnInit() override;
};

// The rows waiting for a chest answer, by message id, first asked first served.
class ChestReplies {
 public:
  void Wait(std::int32_t msgId, HomeChallengeRewardItem* row) { m_waiting.emplace_back(msgId, row); }
  void Forget(const HomeChallengeRewardItem* row);
  // The row that asked first for that answer, no longer waiting; null when none waits.
  HomeChallengeRewardItem* Take(std::int32_t msgId);

 private:
  std::deque<std::pair<std::int32_t, HomeChallengeRewardItem*>> m_waiting;
};

class HomeChallengeRewardsCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;

  // The first chest not yet taken (0 when all are), over the number of chests; 0 without chests.
  static float ScrollShare(const std::vector<std::int32_t>& starBoxs);

 private:
  void BuildRows();
  void ScrollToChest(const Quillon::UserData&);
  void Answer(std::int32_t msgId, std::int32_t resultCode, const std::any& drops);

  HomeChallengeRewardsPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCActivityProgress> m_progress;
  std::shared_ptr<ChestReplies> m_replies = std::make_shared<ChestReplies>();
  Quillon::ScheduledCallback m_scroll;
  float m_scrollShare = 0;
};

class HomeChallengeRewardItem final : public engine::Cloneable<HomeChallengeRewardItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<const ConfActivityProgressReward> cfgReward;
    std::int32_t eAward = 0;
    bool isLast = false;
    bool showStatus = false;
    std::int32_t idx = 0;
    std::int32_t ttlStar = 0;
    std::int32_t preStar = 0;
    std::weak_ptr<ChestReplies> replies;
  };
  static constexpr int kBuyDialog = 39000;

  HomeChallengeRewardItem() = default;
  HomeChallengeRewardItem(const HomeChallengeRewardItem& other) : Cloneable(other) {}

  UIList* lstItems = nullptr;
  engine::ui::Text* txtStar = nullptr;
  engine::GameObject* goReceived = nullptr;
  engine::ui::Button* btnReceive = nullptr;
  engine::ui::Button* btnBuy = nullptr;
  engine::GameObject* goFirst = nullptr;
  engine::GameObject* goStatus = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::ui::Text* txtCost = nullptr;

  // The bar's share: full once ttlStar reaches star, else the way from preStar to star.
  static float BarFill(std::int32_t ttlStar, std::int32_t preStar, std::int32_t star);

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  const ItemData& Data() const { return m_data; }
  // The chest's answer, taken by this row.
  void OnAnswer(std::int32_t resultCode, const std::any& drops);

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void OnRemove() override;

 private:
  void Bind();
  void RefreshState();
  void Open();
  void Buy();
  void Send(bool buy);
  void StopWaiting();

  bool m_bound = false;
  engine::ScopedConnection m_receiveClick, m_buyClick;
  ItemData m_data;
};

}  // namespace game
