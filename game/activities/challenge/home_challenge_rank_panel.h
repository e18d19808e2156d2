// The home challenge ranking and its rank chest, both opened with the activity's SCActivityRank.
//
//   ranking shown      entries sorted by rank (0 sorts as 5); the reward bubble hidden; with rankBox 1 the
//                      rank chest opens on top, at every show
//   row                stars, total time, the rank's picture, up to two member heads, the reward button for
//                      a ranked entry
//   reward button      (ranked entries only) the bubble moves to the button: "UI_HomeChallengeRank_2" with
//                      the rank and that rank's rewards; its close button hides it
//   rank chest shown   the own entry's rank and its rewards; nothing without an own entry
//   claim              CSActivityRankBox (7015). 7016: a refusal's tip, the screen stays; else dot 17 off,
//                      the rewards fly in (GetBootyPanel) and the screen closes
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DActivRank;
class DProduce;
class SCActivityRank;
}  // namespace pb

namespace game {

class RoleHeadInfo;

class HomeChallengeRankPanel final : public engine::Cloneable<HomeChallengeRankPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "HomeChallengeRankPanel";

  UIList* lstRanks = nullptr;
  engine::GameObject* goRewards = nullptr;
  UIList* lstRewards = nullptr;
  engine::ui::Text* txtRewardRank = nullptr;
  engine::ui::Button* btnCloseReward = nullptr;

  void HideReward();

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class HomeChallengeRankCtrl final : public BaseCtrl {
 public:
  // Rank order, an unranked entry (0) as if it were fifth.
  static void SortByRank(std::vector<std::shared_ptr<pb::DActivRank>>& entries);

  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnRowClick(UIListItem* row) const;

 private:
  HomeChallengeRankPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCActivityRank> m_rank;
};

class HomeChallengeRankItem final : public engine::Cloneable<HomeChallengeRankItem, UIListItem> {
 public:
  HomeChallengeRankItem() = default;
  HomeChallengeRankItem(const HomeChallengeRankItem& other) : Cloneable(other) {}

  engine::ui::Text* txtStar = nullptr;
  engine::ui::Text* txtTime = nullptr;
  engine::ui::Image* imgRank = nullptr;
  RoleHeadInfo* roleHead1 = nullptr;
  RoleHeadInfo* roleHead2 = nullptr;
  engine::ui::Button* btnRewards = nullptr;
  engine::GameObject* goRewards = nullptr;

  // Takes a std::shared_ptr<pb::DActivRank>.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<pb::DActivRank>& Data() const { return m_data; }

 protected:
  void RegisterEvent() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DActivRank> m_data;
};

class HomeChallengeRankRewardPanel final : public engine::Cloneable<HomeChallengeRankRewardPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "HomeChallengeRankRewardPanel";

  engine::ui::Button* btnOK = nullptr;
  engine::ui::Text* rank = nullptr;
  UIList* allItems = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class HomeChallengeRankRewardCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void Claim() const;
  const std::vector<std::shared_ptr<pb::DProduce>>& RewardItems() const { return m_rewardItems; }

 private:
  HomeChallengeRankRewardPanel* m_panel = nullptr;
  std::shared_ptr<pb::SCActivityRank> m_rank;
  std::vector<std::shared_ptr<pb::DProduce>> m_rewardItems;
};

}  // namespace game
