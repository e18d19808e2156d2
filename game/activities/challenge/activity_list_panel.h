// The activity list: one row per activity the module holds, with its lock, its state against the server
// clock, the time to its next change, the player's rank and stars.
//
//   shown              the rows of ActivityModule::AllActivitys
//   ActivityItem       nothing without its ConfActivityType row. Lock text by level, else by stage; opened
//                      while tmStart <= now <= tmEnd, closed while now < tmStart or now >= tmEnd (both at
//                      tmEnd); "UI_ActivityList_4/5/6" with the time to tmStart, tmEnd or tmClose; rank mark
//                      from the held progress, stars of the last ranking entry that lists the player ("0"
//                      without a ranking); the home challenge's row carries dot 16
//   click              the home challenge screen, for an unlocked home challenge inside [tmStart, tmClose]
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DActivity;
}

namespace game {

class RedPoint;

class ActivityListPanel final : public engine::Cloneable<ActivityListPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ActivityListPanel";

  UIList* lstActivitis = nullptr;

 protected:
  void OnInit() override;
};

class ActivityListCtrl final : public BaseCtrl {
 public:
  void OnPanelShow(const std::any& data) override;
};

class ActivityItem final : public engine::Cloneable<ActivityItem, UIListItem> {
 public:
  ActivityItem() = default;
  ActivityItem(const ActivityItem& other) : Cloneable(other) {}

  engine::ui::Button* btnItem = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtTime = nullptr;
  engine::ui::Text* txtTimeDesc = nullptr;
  engine::GameObject* goLock = nullptr;
  engine::ui::Text* txtLock = nullptr;
  engine::GameObject* goOpened = nullptr;
  engine::GameObject* goClosed = nullptr;
  engine::GameObject* goLight = nullptr;
  RedPoint* rpActivity = nullptr;
  engine::ui::Image* imgRank = nullptr;
  engine::ui::Text* txtRank = nullptr;
  engine::ui::Text* txtStar = nullptr;

  // Takes a std::shared_ptr<pb::DActivity>.
  void UpdateData(const std::any& data) override;
  void OnClick() const;

 protected:
  void RegisterEvent() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DActivity> m_data;
};

}  // namespace game
