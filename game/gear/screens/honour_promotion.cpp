/*
 * Works out what a step up in honour rank brings and shows it in a panel. The functions in
 * namespace honour are pure: they compare two config rows and return row data or text. The
 * controller reads the player's current rank, fetches that row and the one before it, and turns
 * the differences into title and text pairs. The list then hands each pair to a HonourLvUpItem,
 * which writes it into its two labels.
 */
#include "game/gear/screens/honour_promotion.h"

#include <array>
#include <utility>

#include "game/config/conf_prop.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"

namespace game {

namespace honour {

// A null row gives a bonus of all zeros, so callers can pass a rank that does not exist without
// checking first.
Bonus BonusOf(const ConfHonourPromote* rank) {
  return rank ? Bonus{rank->addHP(), rank->addAtk(), rank->addDef()} : Bonus{};
}

Bonus BonusOf(const ConfHonourLevel* level) {
  return level ? Bonus{level->addHP(), level->addAtk(), level->addDef()} : Bonus{};
}

// Returns three rows in a fixed order, even for an attribute that does not change. Going from hp
// 100, atk 10, def 5 to hp 150, atk 10, def 8 gives "+50", "+0" and "+3".
std::vector<std::any> BonusRows(const Bonus& from, const Bonus& to) {
  auto row = [](pb::EProp prop, std::int32_t rise) -> std::any {
    return FetterAttrItemData{prop, "+" + std::to_string(rise), false};
  };
  return {row(pb::EProp::HpMax, to.hp - from.hp), row(pb::EProp::Atk, to.atk - from.atk),
          row(pb::EProp::Def, to.def - from.def)};
}

// If the card star cap goes from 3 to 4 and the weapon passive cap from 5 to 6, the text is the
// one for UI_RoleInfo_Code_7 with 6, because each later rise overwrites the earlier text.
// Reordering the table therefore changes what the player reads.
std::string CapRiseText(const ConfHonourPromote* from, const ConfHonourPromote& to) {
  using Cap = std::int32_t (ConfHonourPromote::*)() const;
  // In this order; the last that rises is told.
  static constexpr std::array<std::pair<const char*, Cap>, 4> kCaps{{
      {"UI_RoleInfo_Code_3", &ConfHonourPromote::maxCardStarLv},
      {"UI_RoleInfo_Code_4", &ConfHonourPromote::maxWeaponStarLv},
      {"UI_RoleInfo_Code_6", &ConfHonourPromote::maxCardPassiveLevel},
      {"UI_RoleInfo_Code_7", &ConfHonourPromote::maxWeaponPassiveLevel},
  }};
  std::string text;
  for (const auto& [key, cap] : kCaps) {
    const std::int32_t before = from ? (from->*cap)() : 0;
    const std::int32_t after = (to.*cap)();
    if (after > before) text = LocText::GetLocString(key, std::to_string(after));
  }
  return text;
}

}  // namespace honour

void HonourLvUpItem::UpdateData(const std::any& data) {
  // The pointer form of any_cast gives null on a type mismatch, so a row handed other data keeps
  // its old texts instead of throwing.
  const auto* item = std::any_cast<ItemData>(&data);
  if (!item) return;
  SetText(FindNamedWidget<engine::ui::Text>(transform(), "txtTitle"), item->title);
  SetText(FindNamedWidget<engine::ui::Text>(transform(), "txtDesc"), item->desc);
}

void HonorLVupShowPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  imgIcon = FindWidget<engine::ui::Image>("imgIcon");
  txtName = FindWidget<engine::ui::Text>("txtName");
  lstItems = BindList<HonourLvUpItem>(*this, "lstItems");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void HonorLVupShowPanel::OnDeInit() {
  // The click handler captures this panel, so it is disconnected before the base class tears down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void HonorLVupShowCtrl::Init() {
  m_panel = static_cast<HonorLVupShowPanel*>(Panel);
  BaseCtrl::Init();
}

void HonorLVupShowCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const std::int32_t advLv = PlayerModule::Instance().PromoteAdvLv();
  const auto rank = ConfHonourPromote::Get(advLv);
  // Without a row there is no icon, name or bonus to read, so the controller leaves before
  // touching any widget.
  if (!rank) {
    GameLog::Dev().Warning("HonourPromote has no row {0}: the rank-up show stays empty", advLv);
    return;
  }
  // The first rank has none before it: its bonuses and caps count from 0.
  const auto previous = ConfHonourPromote::Get(advLv - 1);
  widgets::LoadSpriteAsync(m_panel->imgIcon, rank->icon());
  if (engine::ui::Text* name = m_panel->txtName) {
    name->setText(rank->name());
    name->setColor(CommonUtils::GetNameColorByLvSn(advLv));
  }
  std::vector<std::any> rows;
  for (const std::any& bonus :
       honour::BonusRows(honour::BonusOf(previous.get()), honour::BonusOf(rank.get()))) {
    // The reference cast would throw on another type; it holds because BonusRows puts only
    // FetterAttrItemData into its result.
    const auto& attr = std::any_cast<const FetterAttrItemData&>(bonus);
    // The attribute's display name comes from config; without a config row the raw attribute name
    // is the title.
    const auto prop = ConfProp::Get(PropName(attr.prop));
    rows.emplace_back(
        HonourLvUpItem::ItemData{prop ? prop->name() : std::string(PropName(attr.prop)), attr.per});
  }
  // Added even when no cap rises; the row then has its title and an empty description.
  rows.emplace_back(HonourLvUpItem::ItemData{LocText::GetLocString("UI_RoleInfo_8"),
                                             honour::CapRiseText(previous.get(), *rank)});
  ShowRows(m_panel->lstItems, rows);
}

}  // namespace game
