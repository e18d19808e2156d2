// The achievements tab of the reward screen (template kind "achievementview"): one row per held record,
// sorted at each showing and on every Achievement_InfoChange while shown.
//
//   row          name, rewards, progress (stage achievements count from 1000, so both numbers less 1000),
//                claim while finished, go while in progress (disabled while its function is locked), the
//                claimed mark; dimmed to 0.6 when locked or claimed
//   row order    finished, then in progress and unlocked, then unlocked, then claimed, then the table's order
//
// An achievement whose needValue is 0 shows a full bar instead of dividing by 0.
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/activities/daily/task_row_parts.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DAchievementInfo;
}

namespace game {

class ConfAchievement;

class AchievementItem final : public engine::Cloneable<AchievementItem, TaskRowItem> {
 public:
  AchievementItem() = default;
  AchievementItem(const AchievementItem& other) : Cloneable(other) {}

  UIList* m_produceList = nullptr;

  // Takes a std::shared_ptr<pb::DAchievementInfo>.
  void UpdateData(const std::any& data) override;
  void RefreshInfo();
  const std::shared_ptr<pb::DAchievementInfo>& Data() const { return m_data; }

 private:
  void Bind();
  void RefreshProgress(const ConfAchievement& row);
  void OnAcceptClick() override;
  void OnGotoClick() override;

  std::shared_ptr<pb::DAchievementInfo> m_data;
};

class AchievementView final : public engine::Cloneable<AchievementView> {
 public:
  static constexpr const char* kKind = "achievementview";

  AchievementView() = default;
  AchievementView(const AchievementView& other) : Cloneable(other) {}

  UIList* m_list = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;

  void Show(bool show);
  bool Shown() const { return m_show; }
  void RefreshList(bool recreate);
  // Negative when x comes first.
  static int SortComparision(const pb::DAchievementInfo& x, const pb::DAchievementInfo& y);

  static void RegisterTemplateKind();

 protected:
  void Awake() override { Bind(); }
  void OnDestroy() override { m_listening = {}; }

 private:
  void Bind();

  bool m_bound = false;
  bool m_show = false;
  engine::ScopedConnection m_listening;
};

}  // namespace game
