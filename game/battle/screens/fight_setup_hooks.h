// What the fight setup screen shows of the fight screen's own pieces, which the fight screen fills when it
// installs: the star-condition rows (FightConditionItem) on the setup screen's condition list, and the
// stage-buff block on its buff widgets. Empty entries: the condition list shows no rows and the buff button
// stays hidden.
//
//   initConditionRows(list)          once, when the screen is made: the list's row class
//   fillConditions(list, stage)      on every deploy refresh: one row per condition of the stage
//   showStageBuff(widgets, stage)    on every show: the buff button, icon, name and description lines
#pragma once

#include <functional>

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ConfStage;
class UIList;

// The stage-buff block as the setup screen's template holds it; any of them may be missing.
struct StageBuffWidgets {
  engine::ui::Button* btnBuff = nullptr;
  engine::ui::Image* imgBuff = nullptr;
  engine::ui::Text* txtBuffName = nullptr;
  UIList* lstBuffs = nullptr;
  engine::GameObject* goBuffDesc = nullptr;
  engine::ui::Button* btnCloseInfo = nullptr;
};

struct FightSetupHooks {
  static FightSetupHooks& Get();

  std::function<void(UIList& list)> initConditionRows;
  std::function<void(UIList& list, const ConfStage& stage)> fillConditions;
  std::function<void(const StageBuffWidgets& widgets, const ConfStage& stage)> showStageBuff;

  void Reset() { *this = FightSetupHooks{}; }
};

}  // namespace game
