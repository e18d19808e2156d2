// The stage buff as the fight and deploy screens show it: a button with the buff's icon and name, and a
// description box (the name, then each description line) that the button opens and a full-screen catcher
// closes. The buff of a home challenge is the activity progress's draw, any other stage's its own
// (snStageBuffExtract, seq 1); without a record, or with an empty icon, the button hides. Its widgets, by
// name on the screen: btnBuff, imgBuff, txtBuffName, lstBuffs (rows of one text), goBuffDesc, btnCloseInfo.
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_buff_extract.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

// The stage-buff block's widgets on a screen; any of them may be missing.
struct StageBuffWidgets {
  engine::ui::Button* btnBuff = nullptr;
  engine::ui::Image* imgBuff = nullptr;
  engine::ui::Text* txtBuffName = nullptr;
  UIList* lstBuffs = nullptr;
  engine::GameObject* goBuffDesc = nullptr;
  engine::ui::Button* btnCloseInfo = nullptr;
};

// A line of the description box: the text on the row or its first text below.
class StageBuffLine final : public engine::Cloneable<StageBuffLine, UIListItem> {
 public:
  void UpdateData(const std::any& data) override;
};

class StageBuffBlock {
 public:
  // The stage's buff record for a stage type; none.
  static std::shared_ptr<const ConfStageBuffExtract> BuffOf(std::int32_t stageType, const ConfStage* stage);
  // Shows the buff of a stage of that type on the widgets: the button with icon and name, and the lines.
  static void Show(const StageBuffWidgets& widgets, std::int32_t stageType, const ConfStage* stage);

  // Finds the widgets on the screen and binds the button and the catcher (for as long as the block lives).
  void Bind(const BasePanel& panel);
  void Unbind();
  void Refresh(std::int32_t stageType, const ConfStage* stage) { Show(widgets, stageType, stage); }
  void ShowDescription(bool shown);

  StageBuffWidgets widgets;

 private:
  PanelConnections m_clicks;
};

}  // namespace game
