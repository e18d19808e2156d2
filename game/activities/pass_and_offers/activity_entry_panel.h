// The event wall (template "ActivityWall"): every known bonus event, filled when shown (it does not refresh
// while open), ordered by its wall entry's order (equal orders in the module's order).
//
//   row   the entry's picture, title and description; "Code_ActivityEntry_1" with the time left (0 once
//         ended); the dot while the event wants attention; the over mark once ended or used up. A tap goes
//         where the entry leads (ResourceModule.Goto(resourceSn, 1)) and closes the wall
//
// An event whose entry is missing from the table shows its time and marks without texts or picture, and a
// tap only closes the wall.
#pragma once

#include <any>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace pb {
class DActivityDaily;
}

namespace game {

class ConfActivityDailyEntry;

class ActivityEntryItem final : public engine::Cloneable<ActivityEntryItem, UIListItem> {
 public:
  ActivityEntryItem() = default;
  ActivityEntryItem(const ActivityEntryItem& other) : Cloneable(other) {}

  engine::ui::Image* m_img = nullptr;
  engine::ui::Text* m_titleLb = nullptr;
  engine::ui::Text* m_timeLb = nullptr;
  engine::ui::Text* m_descLb = nullptr;
  engine::GameObject* m_redGo = nullptr;
  engine::GameObject* m_overGo = nullptr;
  engine::ui::Button* m_itemBtn = nullptr;

  void RegisterEvent() override;
  // Takes a std::shared_ptr<pb::DActivityDaily>.
  void UpdateData(const std::any& data) override;

 private:
  void OnItemClick() const;

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DActivityDaily> m_data;
  std::shared_ptr<const ConfActivityDailyEntry> m_cfg;
};

class ActivityEntryPanel final : public engine::Cloneable<ActivityEntryPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "ActivityEntryPanel";

  UIList* m_list = nullptr;

 protected:
  void OnInit() override;
};

class ActivityEntryCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void OnPanelShow(const std::any& data) override;

 private:
  ActivityEntryPanel* m_panel = nullptr;
};

}  // namespace game
