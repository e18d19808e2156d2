// The daily and weekly tabs of the reward screen: one view class (template kind "dailyview", `type=2` for
// the weekly one) with a bar of active value, its boxes and the period's task rows. Widgets are the
// children of the view's object.
//
//   Show(true)          the value and the bar (value / the period's highest box; an empty bar without a
//                       positive one), the boxes, the rows sorted anew, the rows scrolled to the top
//   Daily_InfoChange    while shown: the value, bar and boxes, and every row refreshed in place (no sort)
//   160 / 161           the same, while shown and of the view's own period
//   boxes               one per box row of the period in table order, placed at i / n of the bar; claimed
//                       at or below Last; only the first open one (Last < needValue <= Curr) claimable
//   box press           claimable: CSActiveAward {period, needValue}; otherwise the box's preview
//   task row            the points of a claim, the name, the claims made of those possible, the progress
//                       (of one claim), ready (claim), in progress (go, disabled while its function is
//                       locked), fully claimed; dimmed to 0.6 unless open and unlocked
//   task order          ready, then in progress, then unlocked, then fully claimed, then the table's order
//
// A task whose canNum is 0 shows a full bar and 0 claims instead of dividing by 0.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/activities/daily/task_row_parts.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DActiveInfo;
}

namespace game {

class ConfActive;
class ConfActiveProject;

class DailyItem final : public engine::Cloneable<DailyItem, TaskRowItem> {
 public:
  DailyItem() = default;
  DailyItem(const DailyItem& other) : Cloneable(other) {}

  engine::ui::Text* m_activeLb = nullptr;
  engine::ui::Text* m_phaseLb = nullptr;

  // Takes a std::shared_ptr<pb::DActiveInfo>.
  void UpdateData(const std::any& data) override;
  void RefreshInfo();
  const std::shared_ptr<pb::DActiveInfo>& Data() const { return m_data; }

 private:
  void Bind();
  void RefreshProgress(const ConfActiveProject& task, bool open);
  void OnAcceptClick() override;
  void OnGotoClick() override;

  std::shared_ptr<pb::DActiveInfo> m_data;
};

class DailyTreasureBoxItem final : public engine::Cloneable<DailyTreasureBoxItem, UIListItem> {
 public:
  struct ItemData {
    std::shared_ptr<const ConfActive> cfgActive;
    bool canAccept = false;
    bool hasAccepted = false;
  };

  DailyTreasureBoxItem() = default;
  DailyTreasureBoxItem(const DailyTreasureBoxItem& other) : Cloneable(other) {}

  engine::ui::Image* m_icon = nullptr;
  engine::ui::Text* m_numLb = nullptr;
  engine::GameObject* m_canAcceptGo = nullptr;
  engine::ui::Button* m_btn = nullptr;

  void RegisterEvent() override;
  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  void OnBtnClick() const;
  const ItemData& Data() const { return m_data; }

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  ItemData m_data;
};

class DailyView final : public engine::Cloneable<DailyView> {
 public:
  static constexpr const char* kKind = "dailyview";

  DailyView() = default;
  DailyView(const DailyView& other) : Cloneable(other), m_activeType(other.m_activeType) {}

  engine::ui::Text* m_activeLb = nullptr;
  engine::ui::Slider* m_activeSld = nullptr;
  UIList* m_treasureBoxList = nullptr;
  UIList* m_dailyList = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;
  std::int32_t m_activeType = 1;

  void Show(bool show);
  bool Shown() const { return m_show; }
  void RefreshActive();
  void RefreshDailyList(bool recreate);
  void RefreshTreasureBoxList();
  void CalculateTreasureBoxPosition();
  // Negative when x comes first.
  static int DailyComparision(const pb::DActiveInfo& x, const pb::DActiveInfo& y);

  static void RegisterTemplateKind();

 protected:
  void Awake() override { Bind(); }
  void OnDestroy() override { m_listening.clear(); }

 private:
  void Bind();
  void Refresh();

  bool m_bound = false;
  bool m_show = false;
  std::vector<engine::ScopedConnection> m_listening;
};

}  // namespace game
