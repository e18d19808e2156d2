#include "game/screens/widgets/widget_support.h"

#include <algorithm>

#include "engine/singleton.h"
#include "game/config/conf_item.h"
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
  if (image && load) load(name, image);
}

void LoadSpriteAsync(engine::ui::Image* image, const std::string& name) {
  auto& load = ShellSeams::Get().imageLoader.loadSpriteAsync;
  if (image && load) load(name, image);
}

namespace {

constexpr std::int32_t kSkillCard = 2;
constexpr std::int32_t kSSR = 3;

std::string QualityName(std::int32_t quality) {
  switch (quality) {
    case 1:
      return "R";
    case 2:
      return "SR";
    case kSSR:
      return "SSR";
    default:
      return {};
  }
}

std::string WithStar(std::int32_t quality, std::int32_t starLv) {
  return quality == kSSR ? QualityName(quality) + "_" + std::to_string(std::max(starLv, 0))
                         : QualityName(quality);
}

}  // namespace

std::string CardSmallFrame(std::int32_t quality, std::int32_t starLv) {
  return "avatar_quality_" + WithStar(quality, starLv);
}
std::string CardFrame(std::int32_t quality, std::int32_t starLv, std::int32_t cardType) {
  return cardType == kSkillCard ? "card_quality_" + WithStar(quality, starLv)
                                : "Weapon_quality_" + QualityName(quality);
}
std::string CardSeriesBG(std::int32_t quality, std::int32_t starLv) {
  return "card_quality_W_" + WithStar(quality, starLv);
}
std::string CardQualityText(std::int32_t quality) { return "card_quality_t_" + QualityName(quality); }
std::string CardTypeBadge(std::int32_t race) { return "card_series_" + std::to_string(race); }

bool IsChip(const ConfItem& item) { return item.cardGroupSn() >= 1; }

std::string ChipFrame(const ConfItem& item) { return CardSmallFrame(item.quality() - 2, 0); }

}  // namespace widgets
}  // namespace game
