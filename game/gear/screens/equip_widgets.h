// What the equipment screens share: the data of a cell and of the tips screen (EquipShowData), the equipment
// cell (EquipItem), the attribute row (EquipProp) and the suit row (EquipSuitItem). Every widget may be
// absent from a template; an absent one is skipped.
//
//   EquipItem.Init(none, ...)   the empty background, no icon or frame
//   EquipItem with a DItem      its tip badge: for show type 2 only tip 10566 ("gemstone_img_0007"); else
//                               10564 and 10565 "gemstone_img_0008", 10566 "gemstone_img_0006", any other
//                               "gemstone_img_0007"; only bag cells pass one, so slots never show a badge
//   EquipProp.Init(value, ...)  icon and name of ConfProp, the value (+ "  +" and the added text); coloured
//   by
//                               the quality when not 0, else by the value's band of ConfEquipRandProp (part,
//                               level); no value: the empty row (system message 188, grey)
//   EquipSuitItem               {item sn, suit sn, suit level}: "suitName Lv.level" (36 without the row)
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/shell/text/equip_const.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/item_records.msg.h"

namespace game {

class ConfItem;

// The data of an equipment cell and of the tips screen.
struct EquipShowData {
  std::shared_ptr<pb::DItem> item;
  std::shared_ptr<pb::DItem> selectedItem;  // the compared bag piece, when the tips show a worn one
  std::int32_t type = EquipConst::EquipShowTypeBag;
};

// The row data of an attribute row.
struct EquipPropData {
  std::shared_ptr<pb::DPropValue> val;  // none: the empty row
  std::int32_t itemSn = 0;
};

class EquipItem final : public engine::Cloneable<EquipItem, UIListItem> {
 public:
  using CallBack = std::function<void(const std::any& data)>;

  // The row data of a bag cell; all empty for an empty cell.
  struct ItemData {
    std::shared_ptr<const ConfItem> cfgItem;
    CallBack callBack;
    std::any dtObj;
    std::shared_ptr<pb::DItem> dItem;
  };

  EquipItem() = default;
  EquipItem(const EquipItem& other) : Cloneable(other) {}

  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgTips = nullptr;
  engine::ui::Image* imgLock = nullptr;
  engine::ui::Image* imgSuit = nullptr;
  engine::ui::Text* labSuitLv = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Text* labLevel = nullptr;
  engine::GameObject* goBG = nullptr;

  using UIListItem::Init;
  // dt is an EquipShowData or a DItem (or nothing); ditem, when given, shows its tip badge.
  void Init(std::shared_ptr<const ConfItem> conf, CallBack callBack, std::any dt,
            std::shared_ptr<pb::DItem> ditem);
  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  void ShowTips();
  void OnItemClick();

  const std::shared_ptr<const ConfItem>& cfgItem() const { return m_cfgItem; }
  const std::shared_ptr<pb::DItem>& item() const { return m_item; }
  const std::any& data() const { return m_data; }
  std::int32_t showType() const { return m_ShowType; }

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<const ConfItem> m_cfgItem;
  std::shared_ptr<pb::DItem> m_item;
  std::any m_data;
  CallBack m_onItemClickCallBack;
  std::int32_t m_ShowType = -1;
  std::shared_ptr<pb::DItem> m_described;
};

class EquipProp final : public engine::Cloneable<EquipProp, UIListItem> {
 public:
  EquipProp() = default;
  EquipProp(const EquipProp& other) : Cloneable(other) {}

  engine::ui::Image* imgType = nullptr;
  engine::ui::Text* labType = nullptr;
  engine::ui::Text* labVal = nullptr;
  engine::ui::Toggle* tglSelected = nullptr;
  engine::ui::Image* imgSelected = nullptr;
  engine::GameObject* goEffect = nullptr;

  using UIListItem::Init;
  void Init(std::shared_ptr<pb::DPropValue> val, std::int32_t equipPart, std::int32_t equipLevel,
            const std::string& addVal, std::int32_t quality);
  // Takes an EquipPropData.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void OnToggleChange(bool isOn);

  const std::shared_ptr<pb::DPropValue>& propVal() const { return m_propVal; }

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_toggle;
  std::shared_ptr<pb::DPropValue> m_propVal;
};

class EquipSuitItem final : public engine::Cloneable<EquipSuitItem, UIListItem> {
 public:
  EquipSuitItem() = default;
  EquipSuitItem(const EquipSuitItem& other) : Cloneable(other) {}

  // Takes a std::vector<std::int32_t> {item sn, suit sn, suit level}.
  void UpdateData(const std::any& data) override;
};

namespace gear {

// The ConfProp key of an attribute kind ("HpMax", "Atk", ...); "" for an unknown kind.
std::string PropName(pb::EProp type);
// The name shown for an item: its name, and "  +" with the level when the level is above 0.
std::string NameWithLevel(const ConfItem& item, std::int32_t level);
// A suit bonus: with `pieces` levels or more, its text followed by system message 10532 of the level at that
// place (levels highest first) in the active colour; else its text in grey.
void ShowSuitBonus(engine::ui::Text* label, const std::string& text, const std::vector<std::int32_t>& levels,
                   std::size_t pieces);
// The item's part and level need; 0 without a row.
std::int32_t PartOf(const pb::DItem& item);
std::int32_t LvNeedOf(const pb::DItem& item);

}  // namespace gear
}  // namespace game
