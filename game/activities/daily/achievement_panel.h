// The reward screen: four tabs (achievements, daily, weekly, the season pass), their dots, and the entry
// button that opens it; with the box preview popup of the daily and weekly tabs.
//
//   opened with an int   that tab (0 to 3; any other number the achievements)
//   opened with nothing  the first tab whose dot shows (Achievement 70, DailyReward 71, WeeklyReward 72,
//                        Passport 73, with their children), else the achievements
//   a tab switched on    the daily, weekly and pass tabs need ModActiveDaily 40, ModActiveWeek 41 and
//                        ModPermit 43: a locked one shows its unlock tip and the achievements tab instead;
//                        otherwise its view shows and the other three hide
//   entry button         ModAchievement 42 open: the screen without data; else only the unlock tip
//   box preview          the rewards of a box row (a ConfActive)
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class AchievementView;
class DailyView;
class PassportView;
class RedPoint;

class AchievementPanel final : public engine::Cloneable<AchievementPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "AchievementPanel";
  static constexpr int kTabs = 4;

  AchievementView* m_achievementView = nullptr;
  DailyView* m_dailyView = nullptr;
  DailyView* m_weeklyView = nullptr;
  PassportView* m_passportView = nullptr;
  engine::ui::Toggle* m_achievementTgl = nullptr;
  engine::ui::Toggle* m_dailyTgl = nullptr;
  engine::ui::Toggle* m_weeklyTgl = nullptr;
  engine::ui::Toggle* m_passportTgl = nullptr;
  RedPoint* m_achievementRpt = nullptr;
  RedPoint* m_dailyRpt = nullptr;
  RedPoint* m_weeklyRpt = nullptr;
  RedPoint* m_passportRpt = nullptr;

  // The toggle of a tab index, in the order achievements, daily, weekly, pass; none past them.
  engine::ui::Toggle* Toggle(int tab) const;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_toggles;
};

class AchievementCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;
  void OnToggleChange(bool isOn);

  // The tab shown without data: the first lit dot of the four, else the achievements.
  static int TabByDots();

 private:
  AchievementPanel* m_panel = nullptr;
};

// The entry button on another screen's template (the tag "achievemententry" on its object): its button
// "m_achievementBtn" and its dot "m_achievementRpt" (AchievementEntry 69).
class AchievementEntry final : public engine::Cloneable<AchievementEntry> {
 public:
  static constexpr const char* kTag = "achievemententry";

  AchievementEntry() = default;
  AchievementEntry(const AchievementEntry& other) : Cloneable(other) {}

  engine::ui::Button* m_achievementBtn = nullptr;
  RedPoint* m_achievementRpt = nullptr;

  void OnAchievementClick() const;
  static void RegisterTemplateTag();

 protected:
  void Awake() override;

 private:
  engine::ScopedConnection m_click;
};

class DailyTreasureBoxPreviewPanel final : public engine::Cloneable<DailyTreasureBoxPreviewPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "DailyTreasureBoxPreviewPanel";

  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
};

class DailyTreasureBoxPreviewCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Takes a std::shared_ptr<const ConfActive>.
  void OnPanelShow(const std::any& data) override;

 private:
  DailyTreasureBoxPreviewPanel* m_panel = nullptr;
};

}  // namespace game
