/*
 * Thin helpers through which cells open panels by class name, set sprites and get card frame
 * names. Sprite loading looks the shell's seam up at each call, so a loader replaced at run time
 * takes effect at once; the card names come from CardModule.
 */
#include "game/screens/widgets/widget_support.h"

#include <algorithm>

#include "engine/singleton.h"
#include "game/config/conf_item.h"
#include "game/player/card_module.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/panel_manager.h"

namespace game {

WidgetHooks& WidgetHooks::Get() { return engine::Singleton<WidgetHooks>::Instance(); }

namespace widgets {

void OpenScreen(std::string_view className, std::any data) {
  PanelManager::Instance().Open(PanelRegistry::Find(className), std::move(data));
}

void LoadSprite(engine::ui::Image* image, const std::string& name) {
  auto& load = ShellSeams::Get().imageLoader.loadSprite;
  // A null image or an unset loader is skipped, so a cell whose template lacks the widget can
  // still call this.
  if (image && load) load(name, image);
}

void LoadSpriteAsync(engine::ui::Image* image, const std::string& name) {
  auto& load = ShellSeams::Get().imageLoader.loadSpriteAsync;
  if (image && load) load(name, image);
}

// The card sprite names are the card store's, so the cells and the card screens name one picture.
std::string CardSmallFrame(std::int32_t quality, std::int32_t starLv) {
  return CardModule::GetQualitySmallImg(quality, starLv);
}
std::string CardFrame(std::int32_t quality, std::int32_t starLv, std::int32_t cardType) {
  return CardModule::GetQualityImg(quality, starLv, cardType);
}
std::string CardSeriesBG(std::int32_t quality, std::int32_t starLv) {
  return CardModule::GetSeriesBGName(quality, starLv);
}
std::string CardQualityText(std::int32_t quality) { return CardModule::GetQualityTextImgName(quality); }
std::string CardTypeBadge(std::int32_t race) { return CardModule::GetTypeImg(race); }

bool IsChip(const ConfItem& item) { return item.cardGroupSn() >= 1; }

// An item of quality 4 gets the frame of card quality 2, SR, at star 0.
std::string ChipFrame(const ConfItem& item) { return CardSmallFrame(item.quality() - 2, 0); }

}  // namespace widgets
}  // namespace game
