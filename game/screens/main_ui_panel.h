// The main screen: the five tabs that switch the scene behind it, the chapter bar with the next special
// stage and its first-pass rewards, the idle reward box, the quick idle earnings, the first-pay entry, the
// time-limited pay activities with their countdowns and the daily-activity entry. It owns no data: it reads
// the player module and the tables, and every change goes to the server or to another module.
//
//   opening data           nothing (keep the tab), a boxed tab index, or std::vector<std::any>{index, force}
//                          (force turns every tab off first, so that the tab is selected anew)
//   a tab turned on        the town while it is closed: Town_StatusClosed and a tip, the old tab back on;
//                          else the mask, then the old tab's scene hidden, MainUIselectedIdx, SendUIType
//                          (UIPlace and the place fight for the stage tab, UIOther for the rest), the scene
//   a tab click            CSInstMyStageSn while the stage tab is on; the stage-only widgets follow it
//   idle box               CSGetInstPlace; SCInstPlaceEnd opens IdleResultPanel, tip 10000 without drops
//   each frame             the idle box's stage, the pay rows' countdowns (Player_PayActivityOver at 0)
//   hidden                 the selected tab's scene hidden (the stage tab keeps its place fight)
//
// A level without its ConfLevelUp row hides the idle box; a stage or chapter without its row hides the
// chapter bar.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DConfPayActivityInfo;
class DProduce;
class SCInstPlaceEnd;
}  // namespace pb

namespace game {

class ConfFunction;
class ConfStage;
class FunItem;
class RedPoint;

namespace main_ui {

inline constexpr std::int32_t kFirstTabSn = 21;
inline constexpr std::int32_t kTabCount = 5;
inline constexpr std::int32_t kHomeTab = 0;
inline constexpr std::int32_t kTownTab = 1;
inline constexpr std::int32_t kStageTab = 2;
inline constexpr std::int32_t kUnionTab = 3;
inline constexpr std::int32_t kRewardHallTab = 4;
inline constexpr std::int64_t kShowRedTime = 1'800'000;

// The chapter's next special stage (type above 102) from the current stage on, or its last stage.
struct NextNode {
  std::int32_t sn = 0;
  bool special = false;
  std::int32_t type = 0;
};
std::optional<NextNode> FindNextNode(std::int32_t currentSn, std::int32_t endSn);
// The marker's x: the chapter spread over 620 units centred on 0.
float MarkerX(std::int32_t markerSn, std::int32_t startSn, std::int32_t stageCount);
// A remaining time as total hours, minutes and seconds ("26:00:03").
std::string FormatCountdown(std::int64_t remainingMs);
// A stage's first-pass rewards, cards first, then weapons, furniture and items (items by their order).
std::vector<std::shared_ptr<pb::DProduce>> FirstPassRewards(const ConfStage& stage);
// Which of the four idle box stages shows after `elapsed` seconds (0: none; the box button from 1 on).
int IdleBoxStage(std::int64_t elapsed, const std::array<std::int32_t, 4>& rewardTimes);

}  // namespace main_ui

class MainFunItem final : public engine::Cloneable<MainFunItem, UIListItem> {
 public:
  MainFunItem() = default;
  MainFunItem(const MainFunItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Toggle* tglSelected = nullptr;
  engine::GameObject* goRed = nullptr;
  engine::ui::RectTransform* rect = nullptr;
  RedPoint* m_redPoint = nullptr;
  engine::ui::Button* btnTmp = nullptr;

  // Takes the tab's ConfFunction sn.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

  std::int32_t sn() const;
  std::int32_t tabIndex() const { return sn() - main_ui::kFirstTabSn; }
  bool locked() const;
  // Turns the toggle off and then on, so that the tab is selected anew.
  void Reselect();
  // On without the selection handler.
  void SetOnQuietly(bool on);
  // Takes the toggle's value as the remembered one, and the width with it, after a quiet change.
  void KeepToggleValue();

 protected:
  void Update() override;

 private:
  void Bind();
  void OnSelected(bool on);
  void Switch();
  void CheckLock();
  void CheckMoney();
  void SetWidth();
  void OnLockTouch();

  bool m_bound = false;
  std::shared_ptr<const ConfFunction> m_cfg;
  bool m_preValue = false;
  bool m_quiet = false;
  engine::ScopedConnection m_toggled;
  engine::ScopedConnection m_lockTouch;
};

class MainUIPayActivityItem final : public engine::Cloneable<MainUIPayActivityItem, UIListItem> {
 public:
  MainUIPayActivityItem() = default;
  MainUIPayActivityItem(const MainUIPayActivityItem& other) : Cloneable(other) {}

  engine::ui::Text* m_timeLb = nullptr;
  engine::GameObject* m_redGo = nullptr;
  engine::ui::Button* m_itemBtn = nullptr;

  // Takes a std::shared_ptr<pb::DConfPayActivityInfo>.
  void UpdateData(const std::any& data) override;
  const std::shared_ptr<pb::DConfPayActivityInfo>& info() const { return m_info; }

 protected:
  void Update() override;

 private:
  void Bind();
  void Refresh();
  void OnTouch();

  bool m_bound = false;
  bool m_overSent = false;
  std::shared_ptr<pb::DConfPayActivityInfo> m_info;
  engine::ScopedConnection m_click;
};

class MainUIPanel final : public engine::Cloneable<MainUIPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "MainUIPanel";

  UIList* lstMainFun = nullptr;
  FunItem* funFriend = nullptr;
  engine::ui::Button* btnFight = nullptr;
  engine::GameObject* goMapInfo = nullptr;
  engine::ui::Text* txtChapterName = nullptr;
  engine::ui::Text* txtMapPro = nullptr;
  engine::ui::Slider* imgMapPro = nullptr;
  engine::ui::Button* btnNextNode = nullptr;
  engine::ui::Image* imgNextNode = nullptr;
  engine::ui::RectTransform* rtNextNode = nullptr;
  engine::GameObject* goRewards = nullptr;
  engine::ui::Button* btnCloseRewards = nullptr;
  engine::ui::Text* txtNodeName = nullptr;
  UIList* lstRewards = nullptr;
  engine::GameObject* goReward = nullptr;
  engine::ui::Button* btnReward = nullptr;
  std::array<engine::GameObject*, 4> goRewardStages{};
  engine::ui::Image* imgReward = nullptr;
  engine::GameObject* goRewardRed = nullptr;
  engine::GameObject* goHide = nullptr;
  engine::ui::Button* btnQuickPlace = nullptr;
  engine::ui::Button* btnQuickPlaceReward = nullptr;
  RedPoint* rpBuyStageEarnings = nullptr;
  RedPoint* rpDrawStageEarningsNum = nullptr;
  RedPoint* FightRP = nullptr;
  engine::GameObject* m_firstPayGo = nullptr;
  engine::ui::Button* m_firstPayBtn = nullptr;
  UIList* m_payActivityList = nullptr;
  engine::GameObject* m_activityEntryGo = nullptr;
  engine::ui::Button* m_activityEntryBtn = nullptr;
  RedPoint* m_activityEntryRpt = nullptr;
  // Where the function-unlock show flies to.
  engine::GameObject* goRoleHead = nullptr;
  engine::GameObject* goTeamHasBro = nullptr;
  engine::GameObject* goTargetAchievement = nullptr;
  engine::GameObject* goNewbie = nullptr;
  engine::GameObject* goMoneyReward = nullptr;

  // The tab row of an index, or null.
  MainFunItem* Tab(std::int32_t index) const;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class MainUICtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void Update() override;

  // The tab list's item-click callback: the stage-tab check.
  void OnMainFunClick();
  void OnRewardClick();
  void OnNextNodeClick();
  void OnQuickPlaceClick();
  void OnQuickRewardClick();
  void OnFirstPayClick();
  void OnActivityEntryClick();
  void OnFightClick();
  void HideRewards();

 private:
  void SetUpTabs(std::int32_t index, bool force);
  void CheckIdleBox();
  void ShowChapterBar();
  void ShowFirstPass(const ConfStage& stage);
  void CheckQuickEarnings();
  void RefreshPayActivities();
  void RefreshFirstPay();
  void RefreshActivityEntry();
  void OnInstPlaceEnd(const std::shared_ptr<pb::SCInstPlaceEnd>& msg);
  std::shared_ptr<pb::DConfPayActivityInfo> FirstPayInfo() const;

  MainUIPanel* m_panel = nullptr;
  bool m_tabsBuilt = false;
};

}  // namespace game
