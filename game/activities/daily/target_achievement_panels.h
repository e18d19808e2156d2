// The phase screens of the target achievements (templates "TargetAchievement", "TargetAchievement2",
// "TargetAchievement3"; the three behave alike) and their target rows.
//
//   opened with a bool       true plays the opening animations (every tween under "m_firstOpenAnim")
//   shown, and on 123        while visible: the ordinary targets by sn; the award button while all but one
//                            record are claimed; the screen closes itself once all are; the bar and
//                            "{0}%" at claimed ÷ (records − 1), set at once for a whole set and moved over
//                            0.3 s for a change
//   award button             the first award target in map order, when finished: CSGetTargetAward (1903)
//   preview button           TargetAchievementRewardPanel
//   on 122                   the claimed row's animation (every tween under its "m_achieveTween")
//   hidden                   the guide of sn 0 while the player has no challenge stage (CurChallengeSn 0)
//
// A row: its content, led by four spaces for a sub-target (planType not 1); its progress text while in
// progress, and its claim button while finished, both only once its prerequisite is claimed; the claimed
// mark; the claim sends CSGetTargetAward with its sn.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/tween.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DTargetInfo;
}

namespace game {

class ConfTargetAchievement;

class TargetAchievementItem final : public engine::Cloneable<TargetAchievementItem, UIListItem> {
 public:
  TargetAchievementItem() = default;
  TargetAchievementItem(const TargetAchievementItem& other) : Cloneable(other) {}

  engine::ui::Text* m_contentLb = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::ui::Button* m_rewardBtn = nullptr;
  engine::GameObject* m_achieveGo = nullptr;
  std::vector<engine::ui::TweenAnimation*> m_achieveTween;

  void RegisterEvent() override;
  // Takes a std::shared_ptr<pb::DTargetInfo>.
  void UpdateData(const std::any& data) override;
  void RefreshProgress();
  bool IsPreTargetAchieve() const;
  void OnRewardClick() const;
  void PlayAchieveAnimation();
  const std::shared_ptr<pb::DTargetInfo>& Data() const { return m_data; }

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DTargetInfo> m_data;
  std::shared_ptr<const ConfTargetAchievement> m_cfgAchievement;
};

class TargetAchievementPanel : public engine::Cloneable<TargetAchievementPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "TargetAchievementPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* m_list = nullptr;
  engine::ui::Image* m_progressImg = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::ui::Button* m_previewRewardBtn = nullptr;
  engine::ui::Button* m_rewardBtn = nullptr;
  std::vector<engine::ui::TweenAnimation*> m_firstOpenAnim;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class TargetAchievement2Panel final
    : public engine::Cloneable<TargetAchievement2Panel, TargetAchievementPanel> {
 public:
  static constexpr const char* kClassName = "TargetAchievement2Panel";
};

class TargetAchievement3Panel final
    : public engine::Cloneable<TargetAchievement3Panel, TargetAchievementPanel> {
 public:
  static constexpr const char* kClassName = "TargetAchievement3Panel";
};

class TargetAchievementCtrl : public BaseCtrl {
 public:
  ~TargetAchievementCtrl() override;

  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;

  void OnUpdateInfo(bool updateAll);
  void PlayListAnim();
  void RefreshAchievementList();
  void RefreshRewardStatus();
  void RefreshProgress(bool playAnim);
  static float GetTotalProgress();
  void OnPreviewRewardClick();
  void OnRewardClick();
  void OnGetReward(std::int32_t sn);

 private:
  void StopProgressTween();

  TargetAchievementPanel* m_panel = nullptr;
  int m_progressTween = 0;
};

// The phase 2 and 3 controllers are the first's.
class TargetAchievement2Ctrl final : public TargetAchievementCtrl {};
class TargetAchievement3Ctrl final : public TargetAchievementCtrl {};

}  // namespace game
