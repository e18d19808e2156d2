/*
 * Fills the slots of worn pieces, the bonus total, the suit list and the piece list from
 * FashionModule, and switches between the two lists by a set of toggles. Bind finds the widgets
 * once and connects the toggles; switching one on runs Refresh(true), which redraws everything and
 * chooses the visible list. The public Refresh redraws in the same way but leaves that choice
 * alone. No piece data is kept between calls, so a change in the store shows only after the next
 * Refresh.
 */
#include "game/gear/screens/clothing_wardrobe.h"

#include <algorithm>
#include <string>

#include "engine/ui/ui_template.h"
#include "game/config/conf_clothing.h"
#include "game/gear/fashion_module.h"
#include "game/gear/screens/clothing_item.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

namespace {

UIList* ListOn(engine::GameObject* object) {
  if (!object) return nullptr;
  UIList* list = object->GetComponent<UIList>();
  return list ? list : object->AddComponent<UIList>();
}

bool OnInHierarchy(const engine::ui::Toggle* toggle) {
  // Being on is not enough: a toggle that is hidden, itself or through a parent, does not count.
  return toggle && toggle->gameObject()->activeInHierarchy() && toggle->isOn();
}

}  // namespace

void ClothingWardrobe::RegisterTemplateKind() {
  engine::ui::UiTemplate::RegisterKind(kKind,
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<ClothingWardrobe>();
                                       });
}

void ClothingWardrobe::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  if (engine::GameObject* slots = FindNamed(root, "bodyClothingParts")) {
    for (engine::Transform* child : slots->transform()->children()) {
      auto* slot = child->gameObject()->GetComponent<ClothingItem>();
      if (!slot) slot = child->gameObject()->AddComponent<ClothingItem>();
      // The position in this vector is the part number Refresh asks the store for. A child without
      // a row is therefore given one; skipping it would shift all later parts.
      bodyClothingParts.push_back(slot);
      // The slot's whole face wears or takes off, as its wear button does.
      if (auto* face = FindNamedWidget<engine::ui::Button>(child, "btnItem"))
        m_connections.emplace_back(BindClick(face, this, [slot] { slot->OnEquipClick(); }));
    }
  }
  txtClothingAddAttr = FindNamedWidget<engine::ui::Text>(root, "txtClothingAddAttr");
  tglSuit = FindNamedWidget<engine::ui::Toggle>(root, "tglSuit");
  tglFashion = FindNamedWidget<engine::ui::Toggle>(root, "tglFashion");
  if (engine::GameObject* parts = FindNamed(root, "tglClothingParts")) {
    for (engine::Transform* child : parts->transform()->children()) {
      // Children without a toggle are left out, so kToggleParts is matched by position among the
      // toggles, not among the children.
      if (auto* toggle = child->gameObject()->GetComponent<engine::ui::Toggle>())
        tglClothingParts.push_back(toggle);
    }
  }
  goSuit = FindNamed(root, "goSuit");
  goClothing = FindNamed(root, "goClothing");
  lstAllSuits = ListOn(FindNamed(root, "lstAllSuits"));
  if (lstAllSuits) lstAllSuits->InitTemplete<ClothingSuitItem>();
  lstAllClothing = ListOn(FindNamed(root, "lstAllClothing"));
  if (lstAllClothing) lstAllClothing->InitTemplete<ClothingItem>();
  SetShown(tglFashion, false);
  // The suit and part toggles are one set of tabs, though the part toggles sit under a parent of their own.
  if (engine::ui::ToggleGroup* tabs = tglSuit ? tglSuit->group() : nullptr) {
    for (engine::ui::Toggle* toggle : tglClothingParts) {
      // A toggle that already has a group keeps it.
      if (!toggle->group()) toggle->setGroup(tabs);
    }
  }

  std::vector<engine::ui::Toggle*> toggles = tglClothingParts;
  toggles.push_back(tglSuit);
  toggles.push_back(tglFashion);
  // Connected last, so nothing done earlier in Bind can start a Refresh through these listeners.
  for (engine::ui::Toggle* toggle : toggles) {
    if (!toggle) continue;
    m_connections.emplace_back(
        toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(this, [this](bool on) {
          // A change of tab switches one toggle off and another on; answering only the second
          // redraws once.
          if (on) Refresh(true);
        })));
  }
}

void ClothingWardrobe::ShowSuits() {
  Bind();
  if (!tglSuit) return;
  // The listener passes over the off step and answers the on step with Refresh(true), which also
  // chooses the visible list.
  tglSuit->setIsOn(false);
  tglSuit->setIsOn(true);
}

std::optional<std::int32_t> ClothingWardrobe::SelectedPart() const {
  // The smaller count bounds both arrays: a sixth toggle would have no part in kToggleParts and is
  // not looked at.
  const std::size_t count = std::min(tglClothingParts.size(), std::size(kToggleParts));
  for (std::size_t i = 0; i < count; ++i) {
    if (tglClothingParts[i]->isOn()) return kToggleParts[i];
  }
  return std::nullopt;
}

bool ClothingWardrobe::Lists(std::int32_t selected, std::int32_t part) {
  // With 8 selected, part 2 is listed through kPartsUnderAll; with 4 selected, only part 4 is.
  if (part == selected) return true;
  return selected == kAllPart &&
         std::find(std::begin(kPartsUnderAll), std::end(kPartsUnderAll), part) != std::end(kPartsUnderAll);
}

void ClothingWardrobe::Refresh(bool fromToggle) {
  Bind();
  const FashionModule& store = FashionModule::Instance();
  for (std::size_t part = 0; part < bodyClothingParts.size(); ++part) {
    ClothingItem* slot = bodyClothingParts[part];
    const auto worn = store.GetUsedChothingInfo(static_cast<std::int32_t>(part));
    // Show binds the slot's widgets if they are not yet bound, so it runs before goAllInfo is
    // read. An empty slot gets sn 0, which leaves the old drawing in place; hiding goAllInfo takes
    // it out of view.
    slot->Show(worn ? worn->sn() : 0);
    SetShown(slot->goAllInfo, worn != nullptr);
  }
  SetText(txtClothingAddAttr, std::to_string(store.TTLPropVal()));

  const std::optional<std::int32_t> selected = SelectedPart();
  std::vector<std::any> pieces;
  std::vector<std::any> suits;
  std::vector<std::int32_t> suitsMet;
  for (const auto& record : store.AllClothing()) {
    const auto row = ConfClothing::Get(record->sn());
    if (!row) continue;
    // While no part toggle is on, as when the suits are chosen, the piece list is left empty.
    if (selected && Lists(*selected, row->part())) pieces.emplace_back(record->sn());
    const std::int32_t suit = row->titleType();
    // A titleType below 1 belongs to no suit. Held pieces of suits 1, 999 and 1 give the rows 1,
    // 999: the search drops the repeat and keeps the order.
    if (suit >= 1 && std::find(suitsMet.begin(), suitsMet.end(), suit) == suitsMet.end()) {
      suitsMet.push_back(suit);
      suits.emplace_back(ClothingSuit{suit, store.GetSuit(suit)});
    }
  }
  ShowRows(lstAllSuits, suits);
  ShowRows(lstAllClothing, pieces);

  // A redraw after a data change leaves the player on the list being looked at; only a toggle
  // moves to the other one.
  if (fromToggle) {
    const bool suitsShown = OnInHierarchy(tglSuit) || OnInHierarchy(tglFashion);
    SetShown(goSuit, suitsShown);
    SetShown(goClothing, !suitsShown);
  }
}

}  // namespace game
