#include "game/battle/screens/stage_buff_block.h"

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/battle/screens/fight_screen_hooks.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

namespace {

constexpr std::int32_t kHomeChallenge = 401;

}  // namespace

void StageBuffLine::UpdateData(const std::any& data) {
  const auto* line = std::any_cast<std::string>(&data);
  if (!line) return;
  auto* text = GetComponent<engine::ui::Text>();
  if (!text) text = GetComponentInChildren<engine::ui::Text>(true);
  SetText(text, *line);
}

std::shared_ptr<const ConfStageBuffExtract> StageBuffBlock::BuffOf(std::int32_t stageType,
                                                                   const ConfStage* stage) {
  if (stageType == kHomeChallenge) {
    const auto& progress = FightScreenHooks::Get().activityStageBuff;
    const auto draw = progress ? progress() : std::nullopt;
    return draw ? ConfStageBuffExtract::Get(draw->first, draw->second) : nullptr;
  }
  return stage ? ConfStageBuffExtract::Get(stage->snStageBuffExtract(), 1) : nullptr;
}

void StageBuffBlock::Bind(const BasePanel& panel) {
  btnBuff = panel.FindWidget<engine::ui::Button>("btnBuff");
  imgBuff = panel.FindWidget<engine::ui::Image>("imgBuff");
  txtBuffName = panel.FindWidget<engine::ui::Text>("txtBuffName");
  lstBuffs = BindList<StageBuffLine>(panel, "lstBuffs");
  goBuffDesc = panel.FindObject("goBuffDesc");
  btnCloseInfo = panel.FindWidget<engine::ui::Button>("btnCloseInfo");
  m_clicks.Add(BindClick(btnBuff, this, [this] { ShowDescription(true); }));
  m_clicks.Add(BindClick(btnCloseInfo, this, [this] { ShowDescription(false); }));
}

void StageBuffBlock::Unbind() { m_clicks.Clear(); }

void StageBuffBlock::Refresh(std::int32_t stageType, const ConfStage* stage) {
  const auto buff = BuffOf(stageType, stage);
  const bool shown = buff && !buff->icon().empty();
  SetShown(btnBuff, shown);
  if (!shown) return;
  SetText(txtBuffName, buff->name());
  const auto& load = ShellSeams::Get().imageLoader.loadSpriteAsync;
  if (imgBuff && load) load(buff->icon(), imgBuff);
  std::vector<std::any> lines{std::string(buff->name())};
  for (const auto& sub : buff->confStageBuffExtractsub()) lines.emplace_back(std::string(sub.buffDesc()));
  ShowRows(lstBuffs, lines);
}

void StageBuffBlock::ShowDescription(bool shown) {
  SetShown(goBuffDesc, shown);
  SetShown(btnCloseInfo, shown);
}

}  // namespace game
