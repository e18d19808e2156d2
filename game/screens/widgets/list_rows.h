// Small rows of lists: an item source of the item tips, costs, and plain icon and text rows.
//
//   ResourceItem         a source's name and go button; types 2 (bounty unlock stage), 7 to 12 (their
//                        functions, whose lock shows as a tip) gate it; a gated row reads
//                        "Code_ResourceItem_1" and does not go; a touch goes (ResourceModule) and then
//                        tells the list
//   CurrencyConsumeItem  {itemSn, costNum}: icon and the formatted cost
//   ConsumeItem          {itemSn, costNum}: icon, held "/" cost, name; a touch opens the item tips
//   ImageListItem        an ImageListItemData: sprite and tint
//   TextListItem         a text
//   SpecialItem          a SpecialItemData (a card's star or passive bonus): index badge, in-effect icon,
//   text ConditionItemItem    one condition of an honour advance: met or not (isComplete), its icon and text
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_honour_promote.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfResourceGet;

class ResourceItem final : public engine::Cloneable<ResourceItem, UIListItem> {
 public:
  ResourceItem() = default;
  ResourceItem(const ResourceItem& other) : Cloneable(other) {}

  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Text* txtBtnDesc = nullptr;
  engine::ui::Button* btnGoto = nullptr;

  // Takes a std::shared_ptr<const ConfResourceGet>.
  void UpdateData(const std::any& data) override;
  bool canGo() const { return m_canGo; }

  // Whether a source of that type and parameter may be gone to now (a locked function shows its tip).
  static bool CanGo(const ConfResourceGet& source);

 private:
  bool m_bound = false;
  bool m_canGo = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<const ConfResourceGet> m_source;
};

struct CurrencyCost {
  std::int32_t itemSn = 0;
  std::int64_t costNum = 0;
};

class CurrencyConsumeItem final : public engine::Cloneable<CurrencyConsumeItem, UIListItem> {
 public:
  engine::ui::Image* m_icon = nullptr;
  engine::ui::Text* m_numLb = nullptr;

  // Takes a CurrencyCost.
  void UpdateData(const std::any& data) override;
};

class ConsumeItem final : public engine::Cloneable<ConsumeItem, UIListItem> {
 public:
  ConsumeItem() = default;
  ConsumeItem(const ConsumeItem& other) : Cloneable(other) {}

  engine::ui::Image* imgItem = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Text* txtNum = nullptr;
  engine::ui::Text* txtName = nullptr;

  // Takes a CurrencyCost.
  void UpdateData(const std::any& data) override;

 private:
  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::int32_t m_itemSn = 0;
};

class ImageListItem final : public engine::Cloneable<ImageListItem, UIListItem> {
 public:
  // Takes an ImageListItemData.
  void UpdateData(const std::any& data) override;
};

class TextListItem final : public engine::Cloneable<TextListItem, UIListItem> {
 public:
  // Takes a std::string.
  void UpdateData(const std::any& data) override;
};

class SpecialItem final : public engine::Cloneable<SpecialItem, UIListItem> {
 public:
  // Takes a SpecialItemData.
  void UpdateData(const std::any& data) override;
};

class ConditionItemItem final : public engine::Cloneable<ConditionItemItem, UIListItem> {
 public:
  using Condition = ConfHonourPromote::ConfHonourPromotesub;

  // Takes a ConfHonourPromote::ConfHonourPromotesub.
  void UpdateData(const std::any& data) override;
  bool isComplete() const { return m_isComplete; }

 private:
  bool m_isComplete = false;
};

}  // namespace game
