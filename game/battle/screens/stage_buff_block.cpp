/*
 * Chooses the buff record for a stage and puts it on a screen's widgets. BuffOf makes the choice,
 * Show writes the button and hands the lines to the list, and StageBuffLine puts one line on its
 * row. Bind fills the widgets and wires the clicks, so it comes before Refresh or ShowDescription;
 * Show is static and takes whatever widgets the caller has.
 */
#include "game/battle/screens/stage_buff_block.h"

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/battle/screens/fight_screen_hooks.h"
#include "game/battle/stage_types.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void StageBuffLine::UpdateData(const std::any& data) {
  const auto* line = std::any_cast<std::string>(&data);
  if (!line) return;
  auto* text = GetComponent<engine::ui::Text>();
  if (!text) text = GetComponentInChildren<engine::ui::Text>(true);
  SetText(text, *line);
}

std::shared_ptr<const ConfStageBuffExtract> StageBuffBlock::BuffOf(std::int32_t stageType,
                                                                   const ConfStage* stage) {
  // The stage argument is not read on this path: the pair from the hook is the record's key, and
  // an unset hook or an empty draw means no buff.
  if (IsStageType(stageType, pb::EStageType::STHomeChallenge)) {
    const auto& progress = FightScreenHooks::Get().activityStageBuff;
    const auto draw = progress ? progress() : std::nullopt;
    return draw ? ConfStageBuffExtract::Get(draw->first, draw->second) : nullptr;
  }
  return stage ? ConfStageBuffExtract::Get(stage->snStageBuffExtract(), 1) : nullptr;
}

void StageBuffBlock::Show(const StageBuffWidgets& widgets, std::int32_t stageType, const ConfStage* stage) {
  const auto buff = BuffOf(stageType, stage);
  const bool shown = buff && !buff->icon().empty();
  SetShown(widgets.btnBuff, shown);
  if (!shown) return;
  SetText(widgets.txtBuffName, buff->name());
  const auto& load = ShellSeams::Get().imageLoader.loadSpriteAsync;
  if (widgets.imgBuff && load) load(buff->icon(), widgets.imgBuff);
  if (!widgets.lstBuffs) return;
  widgets.lstBuffs->InitTemplete<StageBuffLine>();
  // Rows are stored as std::string because StageBuffLine::UpdateData casts to exactly that type
  // and ignores anything else. A buff with two descriptions gives three rows.
  std::vector<std::any> lines{std::string(buff->name())};
  for (const auto& sub : buff->confStageBuffExtractsub()) lines.emplace_back(std::string(sub.buffDesc()));
  ShowRows(widgets.lstBuffs, lines);
}

void StageBuffBlock::Bind(const BasePanel& panel) {
  widgets.btnBuff = panel.FindWidget<engine::ui::Button>("btnBuff");
  widgets.imgBuff = panel.FindWidget<engine::ui::Image>("imgBuff");
  widgets.txtBuffName = panel.FindWidget<engine::ui::Text>("txtBuffName");
  widgets.lstBuffs = BindList<StageBuffLine>(panel, "lstBuffs");
  widgets.goBuffDesc = panel.FindObject("goBuffDesc");
  widgets.btnCloseInfo = panel.FindWidget<engine::ui::Button>("btnCloseInfo");
  // Both callbacks capture this, so the block must stay at the same address while they are bound.
  m_clicks.Add(BindClick(widgets.btnBuff, this, [this] { ShowDescription(true); }));
  m_clicks.Add(BindClick(widgets.btnCloseInfo, this, [this] { ShowDescription(false); }));
}

void StageBuffBlock::Unbind() { m_clicks.Clear(); }

void StageBuffBlock::ShowDescription(bool shown) {
  SetShown(widgets.goBuffDesc, shown);
  SetShown(widgets.btnCloseInfo, shown);
}

}  // namespace game
