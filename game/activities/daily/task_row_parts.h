// What the task rows and the achievement rows share: their common widgets with the claim and go buttons, the
// lock of the function their go button leads to, and the two progress bars with their text.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/callback.h"
#include "engine/game_object.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

// A row with a name, a progress block, a claim and a go button, a claimed mark and a lock; found on the row's
// own children at its first use.
class TaskRowItem : public engine::Cloneable<TaskRowItem, UIListItem> {
 public:
  TaskRowItem() = default;
  TaskRowItem(const TaskRowItem& other) : Cloneable(other) {}

  engine::ui::Text* m_nameLb = nullptr;
  engine::GameObject* m_progressGo = nullptr;
  engine::ui::Slider* m_progressSld = nullptr;
  engine::ui::Slider* m_progressFinishSld = nullptr;
  engine::ui::Text* m_progressLb = nullptr;
  engine::GameObject* m_canAcceptGo = nullptr;
  engine::ui::Button* m_acceptBtn = nullptr;
  engine::ui::Button* m_gotoBtn = nullptr;
  engine::GameObject* m_finishGo = nullptr;
  engine::GameObject* m_lockGo = nullptr;
  engine::ui::Text* m_lockLb = nullptr;

  void RegisterEvent() override;

 protected:
  // Finds the widgets once and binds the two buttons.
  void BindRow();
  virtual void OnAcceptClick() {}
  virtual void OnGotoClick() {}

 private:
  bool m_bound = false;
  engine::ScopedConnection m_acceptClick;
  engine::ScopedConnection m_gotoClick;
};

}  // namespace game

namespace game::task_rows {

// Whether the function guarding the where-to-get row (way, 1) is open (no function: open).
bool Unlocked(std::int32_t way);
// Shows the lock mark and, when locked, the function's unlock text; returns whether it is open.
bool RefreshLock(std::int32_t way, engine::GameObject* lockGo, engine::ui::Text* lockLb);
// Both bars take x; the unfinished one shows while `finished` is false, the finished one otherwise. The
// text reads "Code_Achievement_1" when finished, else "{0}/{1}".
void ShowProgress(float x, bool finished, std::int32_t done, std::int32_t target, engine::ui::Slider* bar,
                  engine::ui::Slider* finishedBar, engine::ui::Text* text);
// The row's dimming: 1 when active, else 0.6.
void Dim(engine::GameObject* row, bool active);

}  // namespace game::task_rows
