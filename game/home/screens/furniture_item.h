// The furniture rows every furniture list shares.
//
//   FurnitureItem      one piece: "furniture_quality0" + quality frame, icon, name, the upgrade marker
//                      (RowCanUpgrade), the in-wish marker when asked for; a tap opens the tips popup with
//                      the row's scrap and wish flags and its upgrade mark, unless clicks are disabled
//   FurnitureWishItem  one wish slot (its datum a furniture sn): the piece in the sn's suite slot, or a tile
//                      of the sn; an empty slot hides the tile; the add button opens the suite screen to wish
#pragma once

#include <any>
#include <cstdint>

#include "engine/ui/widgets.h"
#include "game/home/screens/furniture_rules.h"
#include "game/ui/widgets/ui_list.h"

namespace game::Home {

class FurnitureItem final : public engine::Cloneable<FurnitureItem, UIListItem> {
 public:
  using ItemData = FurnitureItemData;

  FurnitureItem() = default;
  FurnitureItem(const FurnitureItem& other) : Cloneable(other) {}

  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::GameObject* goUpgrade = nullptr;
  engine::GameObject* goInWish = nullptr;
  engine::ui::Button* btnItem = nullptr;

  // The tile on a template's object, added when the object has none; null without the object.
  static FurnitureItem* On(engine::GameObject* object);

  void UpdateData(const std::any& data) override;
  bool CanUpgrade() const { return m_canUpgrade; }
  const ItemData& Data() const { return m_data; }

 private:
  void Bind();
  void OnClick() const;

  bool m_bound = false;
  bool m_canUpgrade = false;
  ItemData m_data;
  engine::ScopedConnection m_click;
};

class FurnitureWishItem final : public engine::Cloneable<FurnitureWishItem, UIListItem> {
 public:
  FurnitureWishItem() = default;
  FurnitureWishItem(const FurnitureWishItem& other) : Cloneable(other) {}

  FurnitureItem* furnitureItem = nullptr;
  engine::ui::Button* btnAdd = nullptr;

  void UpdateData(const std::any& data) override;
  std::int32_t FurnitureSn() const { return m_furnitureSn; }

 private:
  void Bind();

  bool m_bound = false;
  std::int32_t m_furnitureSn = 0;
  engine::ScopedConnection m_click;
};

}  // namespace game::Home
