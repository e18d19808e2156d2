/*
 * Fills the reusable cells of the equipment screens: the item cell with its badges, the attribute
 * row and the suit row, with small helpers for names, levels and suit text. List rows receive
 * their data as std::any in UpdateData, which ignores a payload of another type; the item cell and
 * the attribute row then pass it on to Init, which can also be called directly. Init binds the
 * widgets first, so it does not depend on Awake or RegisterEvent having run. Because a cell can be
 * filled again, Init clears the earlier badges or selection before it shows anything new.
 */
#include "game/gear/screens/equip_widgets.h"

#include <array>
#include <vector>

#include "game/config/conf_equip_rand_prop.h"
#include "game/config/conf_item.h"
#include "game/config/conf_prop.h"
#include "game/config/conf_suit_level.h"
#include "game/gear/equip_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/sys_msg_manager.h"

namespace game {

namespace {

constexpr std::int32_t kEmptyPropMsg = 188;
constexpr std::int32_t kEquipWidgetsNoSuitMsg = 36;
constexpr std::int32_t kSuitLevelMsg = 10532;
constexpr engine::Color kEmptyPropGray{145 / 255.0f, 145 / 255.0f, 145 / 255.0f, 1.0f};

}  // namespace

namespace gear {

// Gives the key under which ConfProp is looked up. The enum counts from 1, so type 1 is "HpMax"
// and 13 is "FinalCureRate"; a type outside 1 to 13 gives an empty name. The order of kNames must
// follow pb::EProp.
std::string PropName(pb::EProp type) {
  static constexpr std::array<const char*, 13> kNames = {"HpMax",        "Atk",        "Def",
                                                         "Hit",          "Dodge",      "Crit",
                                                         "AntiCrit",     "CritDamage", "AntiCritDamage",
                                                         "AtkSpeed",     "MoveSpeed",  "FinalHurtRate",
                                                         "FinalCureRate"};
  const auto index = static_cast<std::int32_t>(type) - 1;
  return index >= 0 && index < static_cast<std::int32_t>(kNames.size()) ? kNames[index] : "";
}

// Level 2 of "Blade" reads "Blade  +2", with two spaces; level 0 or below leaves the bare name.
std::string NameWithLevel(const ConfItem& item, std::int32_t level) {
  return level > 0 ? item.name() + "  +" + std::to_string(level) : item.name();
}

// levels has one entry for each piece that counts, and pieces, which must be at least 1, is the
// number the bonus needs. With levels {12, 9}, a two-piece bonus is active and shows 9, while a
// three-piece bonus is gray and shows its text alone.
void ShowSuitBonus(engine::ui::Text* label, const std::string& text, const std::vector<std::int32_t>& levels,
                   std::size_t pieces) {
  if (!label) return;
  if (levels.size() >= pieces) {
    const std::vector<Quillon::FormatArg> args = {Quillon::FormatArg(levels[pieces - 1])};
    label->setText(text + SysMsgManager::Instance().GetMsg(kSuitLevelMsg, args));
    label->setColor(ColorConst::text);
  } else {
    label->setText(text);
    label->setColor(ColorConst::gray);
  }
}

// 0 stands for an item without a config row, so callers need no null check; LvNeedOf does the
// same.
std::int32_t PartOf(const pb::DItem& item) {
  const auto conf = ConfItem::Get(item.itemSn());
  return conf ? conf->equipPart() : 0;
}

std::int32_t LvNeedOf(const pb::DItem& item) {
  const auto conf = ConfItem::Get(item.itemSn());
  return conf ? conf->lvNeed() : 0;
}

}  // namespace gear

void EquipItem::Awake() {
  UIListItem::Awake();
  Bind();
}

void EquipItem::Bind() {
  if (m_bound) return;
  // Awake and Init both call Bind; without this flag the second call would look everything up and
  // connect the click again.
  m_bound = true;
  // Found on the cell itself: a cloned row's copied fields would name the template's widgets.
  const engine::Transform* root = transform();
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  imgTips = FindNamedWidget<engine::ui::Image>(root, "imgTips");
  imgLock = FindNamedWidget<engine::ui::Image>(root, "imgLock");
  imgSuit = FindNamedWidget<engine::ui::Image>(root, "imgSuit");
  labSuitLv = FindNamedWidget<engine::ui::Text>(root, "labSuitLv");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  labLevel = FindNamedWidget<engine::ui::Text>(root, "labLevel");
  goBG = FindNamed(root, "goBG");
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
}

// The three inputs drive different parts: conf the icon, frame and empty background, dt the lock,
// level and suit badges, ditem the tip. dt is also what a click hands to the callback.
void EquipItem::Init(std::shared_ptr<const ConfItem> conf, CallBack callBack, std::any dt,
                     std::shared_ptr<pb::DItem> ditem) {
  Bind();
  // -1 means no show type; only an EquipShowData payload replaces it, and ShowTips reads it later.
  m_ShowType = -1;
  SetShown(imgLock, false);
  SetShown(labLevel, false);
  SetShown(imgSuit, false);
  m_cfgItem = std::move(conf);
  m_item = std::move(ditem);
  m_data = std::move(dt);
  SetShown(goBG, !m_cfgItem);
  m_described = nullptr;
  // The pointer form of any_cast yields null on another type instead of throwing, so a payload of
  // neither kind leaves m_described null and the badges hidden.
  if (const auto* show = std::any_cast<EquipShowData>(&m_data)) {
    m_ShowType = show->type;
    m_described = show->item;
  } else if (const auto* record = std::any_cast<std::shared_ptr<pb::DItem>>(&m_data)) {
    m_described = *record;
  }
  if (m_described) {
    const pb::DItem& described = *m_described;
    SetShown(imgLock, EquipModule::IsLocked(described));
    const std::int32_t level = EquipModule::IntensifyLv(described);
    SetShown(labLevel, level > 0);
    SetText(labLevel, "+" + std::to_string(level));
    const std::int32_t suitSn = described.dEquip() ? described.dEquip()->suitSn() : 0;
    SetShown(imgSuit, suitSn != 0);
    // A suitSn above 0 can only have come from dEquip, so dEquip is not null inside this branch.
    if (suitSn > 0) {
      widgets::LoadSprite(imgSuit, "btn_equip_suit_" + std::to_string(suitSn));
      SetText(labSuitLv, std::to_string(described.dEquip()->suitLv()));
    }
  }
  m_onItemClickCallBack = std::move(callBack);
  // Must come before ShowTips, which does nothing while the tip is already active, and before the
  // early return, so that an empty cell shows no tip.
  SetShown(imgTips, false);
  if (!m_cfgItem) {
    SetShown(imgIcon, false);
    SetShown(imgQuality, false);
    return;
  }
  SetShown(imgIcon, true);
  SetShown(imgQuality, true);
  widgets::LoadSprite(imgQuality, widgets::ItemFrame(m_cfgItem->quality()));
  widgets::LoadSprite(imgIcon, m_cfgItem->icon());
  if (m_item) ShowTips();
}

void EquipItem::UpdateData(const std::any& data) {
  const auto* row = std::any_cast<ItemData>(&data);
  if (!row) return;
  Init(row->cfgItem, row->callBack, row->dtObj, row->dItem);
}

// Shows at most one tip per Init. In the add view only the strengthen tip appears, on the default
// blue; elsewhere put-on and transfer are green, strengthen has its own background and other tips
// stay blue.
void EquipItem::ShowTips() {
  if (!imgTips || !m_item || imgTips->gameObject()->activeSelf()) return;
  const std::int32_t tip = EquipModule::Instance().GetEquipTipsId(*m_item);
  if (tip == 0) return;
  const char* sprite = EquipConst::EquipTipsBGBlue;
  if (m_ShowType == EquipConst::EquipShowTypeAdd) {
    if (tip != EquipModule::kTipsStrengthen) return;
  } else if (tip == EquipModule::kTipsEquipage || tip == EquipModule::kTipsTrans) {
    sprite = EquipConst::EquipTipsBGGreen;
  } else if (tip == EquipModule::kTipsStrengthen) {
    sprite = EquipConst::EquipTipsBG;
  }
  SetShown(imgTips, true);
  widgets::LoadSprite(imgTips, sprite);
}

void EquipItem::OnItemClick() {
  if (m_onItemClickCallBack) m_onItemClickCallBack(m_data);
}

void EquipProp::RegisterEvent() {
  UIListItem::RegisterEvent();
  Bind();
}

// Runs once per row, so the toggle gets a single listener however often the row is filled.
void EquipProp::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgType = FindNamedWidget<engine::ui::Image>(root, "imgType");
  labType = FindNamedWidget<engine::ui::Text>(root, "labType");
  labVal = FindNamedWidget<engine::ui::Text>(root, "labVal");
  tglSelected = FindNamedWidget<engine::ui::Toggle>(root, "tglSelected");
  imgSelected = FindNamedWidget<engine::ui::Image>(root, "imgSelected");
  goEffect = FindNamed(root, "goEffect");
  if (tglSelected) {
    m_toggle = tglSelected->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [this](bool isOn) { OnToggleChange(isOn); }));
  }
}

// A null val is an empty extra row: value and icon are hidden and the type label carries a gray
// placeholder text. addVal is display text only, so 50 with "11" reads "50  +11", and the colour
// is still judged by 50.
void EquipProp::Init(std::shared_ptr<pb::DPropValue> val, std::int32_t equipPart, std::int32_t equipLevel,
                     const std::string& addVal, std::int32_t quality) {
  Bind();
  SetShown(goEffect, false);
  m_propVal = std::move(val);
  // The highlight is hidden through its alpha, as in OnToggleChange. Alpha and effect are reset
  // directly, so the unselected look does not rely on the toggle reporting a change.
  if (imgSelected) {
    engine::Color clear = imgSelected->color();
    clear.a = 0;
    imgSelected->setColor(clear);
  }
  if (tglSelected) tglSelected->setIsOn(false);
  if (!m_propVal) {
    SetShown(labVal, false);
    SetShown(imgType, false);
    if (labType) {
      labType->setText(SysMsgManager::Instance().GetMsg(kEmptyPropMsg));
      labType->setColor(kEmptyPropGray);
    }
    return;
  }
  SetShown(labVal, true);
  SetShown(imgType, true);
  if (const auto prop = ConfProp::Get(gear::PropName(m_propVal->type()))) {
    widgets::LoadSprite(imgType, prop->icon());
    SetText(labType, prop->name());
  }
  const std::string value = std::to_string(m_propVal->value());
  SetText(labVal, addVal.empty() ? value : value + "  +" + addVal);
  const auto band = ConfEquipRandProp::Get(equipPart, equipLevel);
  if (!band) return;
  // A quality other than 0 sets the colour outright; with 0 it is derived from the value and the
  // band for this part and level.
  const engine::Color color =
      quality != 0 ? QualityConst::GetColor(quality) : QualityConst::GetEquipColor(*band, m_propVal->value());
  if (labType) labType->setColor(color);
  if (labVal) labVal->setColor(color);
}

// The row names its item only by sn, so part and level are looked up here to find the colour band;
// an unknown item passes 0 for both.
void EquipProp::UpdateData(const std::any& data) {
  const auto* row = std::any_cast<EquipPropData>(&data);
  if (!row) return;
  const auto conf = ConfItem::Get(row->itemSn);
  Init(row->val, conf ? conf->equipPart() : 0, conf ? conf->lvNeed() : 0, "", 0);
}

void EquipProp::OnToggleChange(bool isOn) {
  if (imgSelected) {
    engine::Color color = imgSelected->color();
    color.a = isOn ? 1.0f : 0.0f;
    imgSelected->setColor(color);
  }
  SetShown(goEffect, isOn);
}

// The numbers are item sn, suit sn and suit level, in that order. Fewer than three, or an unknown
// item, leaves the row as it was. The labels are looked up on this row at each call, so a cloned
// row never writes to its template's.
void EquipSuitItem::UpdateData(const std::any& data) {
  const auto* numbers = std::any_cast<std::vector<std::int32_t>>(&data);
  if (!numbers || numbers->size() < 3) return;
  const auto conf = ConfItem::Get((*numbers)[0]);
  if (!conf) return;
  const engine::Transform* root = transform();
  auto* labSuitName = FindNamedWidget<engine::ui::Text>(root, "labSuitName");
  auto* labItemName = FindNamedWidget<engine::ui::Text>(root, "labItemName");
  const auto suit = ConfSuitLevel::Get((*numbers)[1], (*numbers)[2]);
  SetText(labSuitName, suit ? suit->suitName() + " Lv." + std::to_string(suit->suitLevel())
                            : SysMsgManager::Instance().GetMsg(kEquipWidgetsNoSuitMsg));
  SetText(labItemName, conf->name());
  // Both labels take the item's quality colour, even when the suit label holds the no-suit text.
  const engine::Color color = QualityConst::GetColor(conf->quality());
  if (labSuitName) labSuitName->setColor(color);
  if (labItemName) labItemName->setColor(color);
}

}  // namespace game
