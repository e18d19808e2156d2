// What the item and reward cells share: the item tips' opening datum, the screens a touch opens by their
// declared class names, sprites by name through the shell's image loader (so tests read the names), quality
// frame names, and the hooks of modules above the player room (union funds, free stamina purchases).
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/hook_inventory.h"
#include "engine/ui/widgets.h"

namespace pb {
class DHomeFurniture;
}

namespace game {

class ConfItem;

// ItemTipsPanel's opening datum: owned offers merge and use, showCount shows the count line.
struct ItemTipsData {
  std::shared_ptr<const ConfItem> item;
  std::int32_t count = 0;
  bool owned = false;
  bool showCount = false;
};

// FurnitureTipsPanel's opening datum.
struct FurnitureTipsData {
  std::shared_ptr<pb::DHomeFurniture> dHomeFurniture;
};

// ChatBoxPanel's opening datum (ChatNotifyItem.ItemData): the channel (an EChannel number) and the role.
struct ChatNotifyItemData {
  std::int32_t type = 0;
  std::int64_t humanId = 0;
};

// Modules above this room; empty hooks read "no union", funds 0, no free purchases and no running guide.
struct WidgetHooks {
  std::function<std::int64_t()> unionMoney;    // FactionModule.MyUnion.money while in a union
  std::function<std::int32_t()> actFreeTimes;  // BountyModule.ActFreeTimes
  std::function<bool()> guideRunning;          // GuideManager.isInGuide
  // Switches every tutorial button under the object.
  std::function<void(engine::GameObject* object, bool enabled)> enableGuideButtons;

  static WidgetHooks& Get();
  // Each entry by its path, for the hook inventory.
  template <class Visit>
  void ForEachHook(Visit&& visit) const {
    CLIENT_HOOK(unionMoney);
    CLIENT_HOOK(actFreeTimes);
    CLIENT_HOOK(guideRunning);
    CLIENT_HOOK(enableGuideButtons);
  }
};

namespace widgets {

void OpenScreen(std::string_view className, std::any data = {});
inline void OpenItemTips(ItemTipsData data) { OpenScreen("ItemTipsPanel", std::move(data)); }

void LoadSprite(engine::ui::Image* image, const std::string& name);
void LoadSpriteAsync(engine::ui::Image* image, const std::string& name);

inline std::string ItemFrame(std::int32_t quality) { return "item_quality0" + std::to_string(quality); }
inline std::string FurnitureFrame(std::int32_t quality) {
  return "furniture_quality0" + std::to_string(quality);
}
inline constexpr const char* kEmptyFrame = "item_quality00";

// Card frames and badges by quality (1 R, 2 SR, 3 SSR; SSR frames carry the star, at least 0).
std::string CardSmallFrame(std::int32_t quality, std::int32_t starLv);
std::string CardFrame(std::int32_t quality, std::int32_t starLv, std::int32_t cardType);
std::string CardSeriesBG(std::int32_t quality, std::int32_t starLv);
std::string CardQualityText(std::int32_t quality);
std::string CardTypeBadge(std::int32_t race);

// A chip is merged into a card; its frame is the small card frame of quality - 2 (3, 4, 5 are R, SR, SSR).
bool IsChip(const ConfItem& item);
std::string ChipFrame(const ConfItem& item);

}  // namespace widgets
}  // namespace game
