/*
 * Routes item clicks and SetSelectIdx into OnItemSelectChange, which sets the marks and visibility
 * of the entries in one pass and then flips m_isShowAll. What a call does therefore depends on the
 * flag's value before it. A click arrives through the item's button and its onClick, which
 * SelectList::Awake connects; Awake also starts the list folded on the first child.
 */
#include "game/ui/widgets/select_list.h"

#include "engine/game_object.h"
#include "engine/ui/widgets.h"

namespace game {

void SelectListItem::Awake() {
  if (btnItem) {
    m_buttonClick = btnItem->onClick.Add(engine::Callback<void()>(this, &SelectListItem::OnItemClick));
  }
}

void SelectListItem::RemapReferences(const engine::CloneMap& map) {
  goUnchoose = map(goUnchoose);
  goHadChoose = map(goHadChoose);
  btnItem = map(btnItem);
}

void SelectList::Awake() {
  m_isShowAll = false;
  m_selectIdx = 0;
  const auto& children = transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    engine::GameObject* child = children[i]->gameObject();
    child->SetActive(i == 0);
    if (auto* item = child->GetComponent<SelectListItem>())
      item->onClick.Add(engine::Callback<void(SelectListItem*)>(this, &SelectList::OnItemClick));
  }
}

void SelectList::OnItemSelectChange(SelectListItem* selectedItem, bool invokeEvent) {
  const auto& children = transform()->children();
  for (std::size_t i = 0; i < children.size(); ++i) {
    engine::GameObject* child = children[i]->gameObject();
    auto* item = child->GetComponent<SelectListItem>();
    const bool chosen = item && item == selectedItem;
    if (item && item->goHadChoose) item->goHadChoose->SetActive(chosen);
    if (item && item->goUnchoose) item->goUnchoose->SetActive(!chosen);
    // The flag still holds the old state: true means the list was open and now folds to the chosen
    // entry, false means it unfolds.
    child->SetActive(m_isShowAll ? chosen : true);
    if (chosen) m_selectIdx = static_cast<std::int32_t>(i);
  }
  m_isShowAll = !m_isShowAll;
  if (invokeEvent && onSelectChange) onSelectChange();
}

void SelectList::SetSelectIdx(std::int32_t index) {
  m_selectIdx = index;
  engine::Transform* child = transform()->GetChild(index);
  if (!child) return;
  // Marked as open first, so that the call below folds the list whatever its state was.
  m_isShowAll = true;
  OnItemSelectChange(child->gameObject()->GetComponent<SelectListItem>(), false);
}

}  // namespace game
