/*
 * Fills small widget groups from plain data, skipping the stars and the tile when their object is
 * missing.
 */
#include "game/home/screens/order_widgets.h"

#include <any>

#include "game/config/conf_home_furniture.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/text/common_utils.h"

namespace game::Home {

void ShowStars(engine::GameObject* holder, std::int32_t quality) {
  if (!holder) return;
  std::int32_t index = 0;
  // Children are taken in order and each is set either way, so a reused holder is corrected too:
  // quality 3 with five children shows 0 to 2 and hides 3 and 4.
  for (engine::Transform* star : holder->transform()->children())
    star->gameObject()->SetActive(index++ < quality);
}

void ShowRewardCells(UIList* list, const std::vector<std::shared_ptr<pb::DProduce>>& produces) {
  const auto cells = CommonUtils::Produces2PackageItemDatas(produces);
  ShowRows(list, std::vector<std::any>(cells.begin(), cells.end()));
}

void ShowFurnitureTile(engine::GameObject* tile, std::int32_t furnitureSn, std::int32_t quality) {
  if (!tile) return;
  const auto row = ConfHomeFurniture::Get(furnitureSn);
  // An unknown furnitureSn gives no row, but the quality frame is still loaded.
  widgets::LoadSprite(FindNamedWidget<engine::ui::Image>(tile->transform(), "imgIcon"),
                      row ? row->icon() : "");
  widgets::LoadSprite(FindNamedWidget<engine::ui::Image>(tile->transform(), "imgQuality"),
                      widgets::FurnitureFrame(quality));
}

}  // namespace game::Home
