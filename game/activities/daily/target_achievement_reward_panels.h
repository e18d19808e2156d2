// The reward preview of the target phase (template "TargetAchievementReward") and its detail
// ("TargetAchievementRewardDetail"); both read the module once when shown.
//
//   preview   the phase marks; the phase's rewards added up (items summed per sn, cards one cell each,
//             cards first by quality, then items by order); the detail button opens the detail
//   detail    every held record, the award included, by sn: the target's name, its claimed mark and its
//             rewards (awardType 1 an item, 2 a card, others left out); a record without a row is left as
//             the row was
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DTargetInfo;
}

namespace game {

class ConfTargetAchievement;

class TargetAchievementRewardPanel final : public engine::Cloneable<TargetAchievementRewardPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TargetAchievementRewardPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;
  engine::ui::Button* m_detailBtn = nullptr;
  std::vector<engine::GameObject*> m_phaseGoArr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TargetAchievementRewardCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void RefreshPhaseShow();
  void RefreshList();
  void OnDetailClick();

 private:
  TargetAchievementRewardPanel* m_panel = nullptr;
};

class TargetAchievementRewardDetailItem final
    : public engine::Cloneable<TargetAchievementRewardDetailItem, UIListItem> {
 public:
  TargetAchievementRewardDetailItem() = default;
  TargetAchievementRewardDetailItem(const TargetAchievementRewardDetailItem& other) : Cloneable(other) {}

  engine::ui::Text* m_nameLb = nullptr;
  UIList* m_list = nullptr;
  engine::GameObject* m_rewardGo = nullptr;

  void RegisterEvent() override;
  // Takes a std::shared_ptr<pb::DTargetInfo>.
  void UpdateData(const std::any& data) override;
  void RefreshList(const ConfTargetAchievement& row);

 private:
  bool m_bound = false;
};

class TargetAchievementRewardDetailPanel final
    : public engine::Cloneable<TargetAchievementRewardDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TargetAchievementRewardDetailPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TargetAchievementRewardDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void RefreshList();

 private:
  TargetAchievementRewardDetailPanel* m_panel = nullptr;
};

}  // namespace game
