// The item cell of every item list: an item's icon, quality frame (a chip's small card frame), count and dot.
//
//   Init(none, ...)              the empty frame alone
//   a count below 0              no count text
//   showRed                      the dot when the item can merge (held count >= costItemNum >= 1), or when it
//                                is a stamina item (type 1, value 1) while the player's stamina is at most 9
//                                of a cap of at least 1
//   a touch (btnItem)            the item tips {item, count, owned = the data's isOwn, no count line}
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/shell/text/item_widget_data.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfItem;

class PackageItem final : public engine::Cloneable<PackageItem, UIListItem> {
 public:
  static constexpr std::int32_t kLowStamina = 9;

  PackageItem() = default;
  // A clone finds its own widgets and hears its own button.
  PackageItem(const PackageItem& other) : Cloneable(other) {}

  engine::ui::Image* imgItem = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Text* txtNum = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::GameObject* goRed = nullptr;
  engine::ui::Image* imgChipItem = nullptr;
  engine::ui::Image* imgChipQuality = nullptr;
  engine::ui::Text* txtChipNum = nullptr;
  engine::GameObject* goChipRed = nullptr;

  using UIListItem::Init;
  void Init(std::shared_ptr<const ConfItem> cfgItem, std::int32_t num, bool showRed);
  // Takes a PackageItemData.
  void UpdateData(const std::any& data) override;

  // The dot rule for an item held num times.
  static bool ShowsRed(const ConfItem& item, std::int32_t num);

  const std::shared_ptr<const ConfItem>& cfgItem() const { return m_cfgItem; }

 private:
  void Bind();
  void OnClick();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<const ConfItem> m_cfgItem;
  std::int32_t m_num = 0;
  std::optional<PackageItemData> m_data;
};

}  // namespace game
