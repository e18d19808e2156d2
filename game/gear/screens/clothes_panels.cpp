/*
 * Fills three clothing popups: the details of a piece, a newly gained piece and the result of a
 * star-up. Each panel finds its widgets in OnInit, and its controller keeps the typed panel and
 * writes to it whenever the popup is shown. The first two receive an sn as show data, while the
 * star-up popup receives the shared record itself.
 */
#include "game/gear/screens/clothes_panels.h"

#include <memory>
#include <string>

#include "game/config/conf_clothing.h"
#include "game/config/conf_clothing_level.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothing_item.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/core/clothing.msg.h"

namespace game {

// Uses the ClothingItem already on the object or adds one, so repeated calls do not stack
// components. The result is null when the panel has no such object, which is why callers test item
// before Show.
ClothingItem* ClothingRowOf(const BasePanel& panel, const char* name) {
  engine::GameObject* object = panel.FindObject(name);
  if (!object) return nullptr;
  auto* row = object->GetComponent<ClothingItem>();
  return row ? row : object->AddComponent<ClothingItem>();
}

void ClothesTipsPanel::OnInit() {
  BasePanel::OnInit();
  item = ClothingRowOf(*this, "item");
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
}

void ClothesTipsCtrl::Init() {
  // The cast is unchecked, so this controller must be paired with a ClothesTipsPanel. It comes
  // before the base Init so that anything run from there can already use m_panel.
  m_panel = static_cast<ClothesTipsPanel*>(Panel);
  BaseCtrl::Init();
}

void ClothesTipsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for empty data or another type and does not throw. The
  // type must match exactly: only a std::int32_t is accepted, and anything else becomes sn 0.
  const auto* sn = std::any_cast<std::int32_t>(&data);
  m_clothingSn = sn ? *sn : 0;
  if (m_panel->item) m_panel->item->Show(m_clothingSn);
  if (m_clothingSn == 0) return;
  const auto record = FashionModule::Instance().GetClothingInfo(m_clothingSn);
  // The popup also shows pieces the player does not own; those have no record, so nothing is
  // reported as seen.
  if (record && record->isNew()) clothing::SendSeen(m_clothingSn);
  const auto row = ConfClothing::Get(m_clothingSn);
  const auto* sub = row ? FashionModule::Instance().PlayerSubRow(*row) : nullptr;
  // Without a sub row both texts are emptied, so the previous piece's words do not remain.
  SetText(m_panel->txtName, sub ? sub->name() : std::string());
  SetText(m_panel->txtDesc, sub ? sub->desc() : std::string());
}

void NewClothesPanel::OnInit() {
  BasePanel::OnInit();
  item = ClothingRowOf(*this, "item");
  propVal = FindWidget<engine::ui::Text>("propVal");
}

void NewClothesCtrl::Init() {
  m_panel = static_cast<NewClothesPanel*>(Panel);
  BaseCtrl::Init();
}

void NewClothesCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* sn = std::any_cast<std::int32_t>(&data);
  m_clothingSn = sn ? *sn : 0;
  if (m_panel->item) m_panel->item->Show(m_clothingSn);
  const auto row = ConfClothing::Get(m_clothingSn);
  SetText(m_panel->propVal, row ? "+" + std::to_string(row->basePropValue()) : std::string());
}

void ClothesStarUpShowPanel::OnInit() {
  BasePanel::OnInit();
  txtAddAttr = FindWidget<engine::ui::Text>("txtAddAttr");
  txtDesc = FindWidget<engine::ui::Text>("txtDesc");
  item = ClothingRowOf(*this, "item");
}

void ClothesStarUpShowCtrl::Init() {
  m_panel = static_cast<ClothesStarUpShowPanel*>(Panel);
  BaseCtrl::Init();
}

void ClothesStarUpShowCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* shown = std::any_cast<std::shared_ptr<pb::DClothingInfo>>(&data);
  // Empty data, another type and a null record all end here, before anything is dereferenced.
  if (!shown || !*shown) return;
  const pb::DClothingInfo& record = **shown;
  const std::int32_t star = record.starLv();
  const auto level = ConfClothingLevel::Get(star, record.level());
  // The record already holds the new star, so the gain is measured against the top level of the
  // star before it. If star 1 at this level adds 50 and the top of star 0 added 35, the text is
  // "+15".
  const auto previousTop = ConfClothingLevel::Get(star - 1, FashionModule::Instance().GetMaxLv(star - 1));
  if (!level || !previousTop)
    GameLog::Dev().Warning("Clothing {0}: no level row for star {1} or the top of star {2}", record.sn(),
                           star, star - 1);
  // A missing row adds nothing.
  const std::int32_t gained =
      (level ? level->addPropValue() : 0) - (previousTop ? previousTop->addPropValue() : 0);
  SetText(m_panel->txtAddAttr, "+" + std::to_string(gained));
  if (const auto row = ConfClothing::Get(record.sn())) {
    // Passes the star that was left, not the one just reached.
    clothing::ShowStarText(m_panel->txtDesc, *row, star - 1);
  } else {
    SetText(m_panel->txtDesc, "");
  }
  if (m_panel->item) m_panel->item->Show(record.sn());
}

}  // namespace game
