/*
 * Edits a group of one weapon and several card slots, by picking from a screen or by dragging one
 * slot onto another. A click remembers the cell being edited and opens a picker; the pick comes
 * back as a global event, fills that cell and reports the change to the owner's callback. Hiding
 * the picker ends the wait without a change. Awake has to collect the slots before
 * InitWeaponAndCards can fill them, and the card records are shared with the picker, so the
 * selection number written here is seen there too.
 */
#include "game/player/screens/card_group.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_weapon_base.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_select_panel.h"
#include "game/screens/widgets/weapon_cell_hooks.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/cameras/ui_drag.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

namespace {

// Used both to open the picker and to recognise it when it hides, so the two must stay the same
// name.
constexpr const char* kWeaponPicker = "WeaponSelectPanel";

// The weapon type of a sn's row; none without the row.
std::optional<std::int32_t> WeaponType(std::int32_t weaponSn) {
  // A missing row gives an empty optional, which keeps "unknown weapon" apart from every real type
  // number.
  const auto row = ConfWeaponBase::Get(weaponSn);
  return row ? std::optional<std::int32_t>(row->type()) : std::nullopt;
}

// Null when the slot has no drag component; slots may lack one, so callers test the result.
UIDrag* DragOf(const CardItemSelect* slot) {
  return slot ? slot->gameObject()->GetComponent<UIDrag>() : nullptr;
}

}  // namespace

// Must run before a template that uses this kind or the "drag" tag is built.
void CardGroup::RegisterTemplateKinds() {
  engine::ui::UiTemplate::RegisterKind(
      kKind,
      [](engine::GameObject& object, const engine::ui::TemplateNode&) { object.AddComponent<CardGroup>(); });
  engine::ui::UiTemplate::RegisterTag(
      "drag",
      [](engine::GameObject& object, const engine::ui::TemplateNode&) { object.AddComponent<UIDrag>(); });
}

void CardGroup::Awake() {
  if (engine::GameObject* weapon = FindNamed(transform(), "m_weapon"))
    m_weapon = weapon->GetComponent<UIListItem>();
  WeaponCellHooks::SetShowDetail(m_weapon, false);
  if (m_weapon) {
    if (auto* button = FindNamedWidget<engine::ui::Button>(m_weapon->transform(), "btnItem"))
      m_clicks.emplace_back(BindClick(button, this, [this] { OnWeaponClick(); }));
  }
  if (engine::GameObject* slots = FindNamed(transform(), "m_cards")) {
    for (engine::Transform* child : slots->transform()->children()) {
      auto* slot = child->gameObject()->GetComponent<CardItemSelect>();
      if (!slot) slot = child->gameObject()->AddComponent<CardItemSelect>();
      // Taken before the slot is added, so the first slot gets 0. The selection number shown on a
      // card is this index plus one.
      slot->idx = static_cast<std::int32_t>(m_cards.size());
      m_clicks.emplace_back(slot->onClick.Add(
          engine::Callback<void(UIListItem*)>::Bind(this, [this, slot](UIListItem*) { OnCardClick(slot); })));
      if (UIDrag* drag = DragOf(slot)) {
        drag->onBeginDrag = [this](UIDrag* dragged) { OnBeginDrag(dragged); };
        drag->onEndDrag = [this](UIDrag* dragged, const engine::ui::PointerEventData& eventData) {
          OnEndDrag(dragged, eventData);
        };
      }
      m_cards.push_back(slot);
    }
  }
  // These events reach every listening group, so each handler first checks whether this one is
  // waiting.
  m_events.RegEvent(
      GameEvent::Card_OnCardSelect,
      MessengerCallback<CardItemSelect*>::Bind(this, [this](CardItemSelect* cell) { OnCardSelect(cell); }));
  m_events.RegEvent(
      GameEvent::Weapon_OnWeaponSelect,
      MessengerCallback<UIListItem*>::Bind(this, [this](UIListItem* cell) { OnWeaponSelect(cell); }));
  m_events.RegEvent(GameEvent::UI_Hide, MessengerCallback<BasePanel*>::Bind(
                                            this, [this](BasePanel* panel) { OnPanelHide(panel); }));
}

void CardGroup::OnDestroy() {
  m_events.Clear();
  m_clicks.clear();
  for (CardItemSelect* slot : m_cards) {
    // The drag hooks capture this group but live on the slots' own components, so they are emptied
    // here to keep them from calling a destroyed group.
    if (UIDrag* drag = DragOf(slot)) {
      drag->onBeginDrag = nullptr;
      drag->onEndDrag = nullptr;
    }
  }
}

void CardGroup::InitWeaponAndCards(std::vector<std::any> weaponDatas, CardDatas cardDatas,
                                   std::int32_t weaponSn, const std::vector<std::int32_t>& cardList,
                                   std::int32_t specialSelectedIndex, std::function<void()> onCardChange) {
  m_weaponDatas = std::move(weaponDatas);
  m_cardDatas = std::move(cardDatas);
  // Set before the slots are filled, because SetSelected reads it.
  m_specialSelectedIndex = specialSelectedIndex;
  m_onCardChange = std::move(onCardChange);

  // A group that stored an older weapon of a type shows the player's current one of that type.
  if (const auto wanted = WeaponType(weaponSn); wanted && m_weapon) {
    const auto match = std::find_if(m_weaponDatas.begin(), m_weaponDatas.end(), [&](const std::any& record) {
      // The wanted type holds a value at this point, so a record whose weapon has no row can't
      // match it. Without a match the weapon cell keeps what it shows.
      return WeaponType(WeaponCellHooks::WeaponSnOf(record)) == wanted;
    });
    if (match != m_weaponDatas.end()) m_weapon->UpdateData(*match);
  }

  // Bounds the loop by both sides: five cards for three slots fill three, and slots beyond a
  // shorter list are not touched.
  const std::size_t shown = std::min(m_cards.size(), cardList.size());
  for (std::size_t i = 0; i < shown; ++i) {
    std::shared_ptr<CardItemData> found;
    if (m_cardDatas) {
      for (const auto& data : *m_cardDatas) {
        if (data && data->info && cards::SnOf(*data->info) == cardList[i]) {
          found = data;
          break;
        }
      }
    }
    if (found) SetSelected(*found, static_cast<std::int32_t>(i) + 1);
    // A sn that isn't among the records leaves found null, which empties the slot.
    SetCardData(m_cards[i], found);
  }
}

// Drops the callback, the records and any pending edit. The cells keep their drawing, and the
// event subscriptions last until OnDestroy.
void CardGroup::Clear() {
  m_onCardChange = nullptr;
  m_weaponDatas.clear();
  m_cardDatas = nullptr;
  m_curEditWeaponItem = nullptr;
  m_curEditCardItem = nullptr;
}

void CardGroup::setDisableEdit(bool disable) {
  m_disableEdit = disable;
  for (CardItemSelect* slot : m_cards) {
    // Stops the drag at its component; clicks are refused in the handlers, which test
    // m_disableEdit.
    if (UIDrag* drag = DragOf(slot)) drag->setEnabled(!disable);
  }
}

void CardGroup::OnCardChange() {
  if (m_onCardChange) m_onCardChange();
}

void CardGroup::SetCardData(CardItemSelect* slot, const std::shared_ptr<CardItemData>& data) const {
  // An empty slot is passed as an empty std::any, not as one holding a null pointer, which would
  // still count as having a value.
  if (slot) slot->UpdateData(data ? std::any(data) : std::any());
}

void CardGroup::SetSelected(CardItemData& data, std::int32_t slotNumber) const {
  // Zero always clears the mark. With a special index of 7, slot 3 is marked 7; with a special
  // index of 0 it is marked 3.
  data.selected = slotNumber != 0 && m_specialSelectedIndex != 0 ? m_specialSelectedIndex : slotNumber;
}

void CardGroup::OnWeaponClick() {
  if (m_disableEdit || !m_weapon) return;
  // Noted before the screen opens, since the pick is ignored unless a cell is waiting.
  m_curEditWeaponItem = m_weapon;
  widgets::OpenScreen(
      kWeaponPicker,
      WeaponPickData{m_weaponDatas, WeaponCellHooks::WeaponSnOf(WeaponCellHooks::ShownRecord(m_weapon))});
}

void CardGroup::OnCardClick(CardItemSelect* slot) {
  // A click that arrives while a slot is being dragged must not open the picker.
  if (m_disableEdit || m_isDragCard || !m_cardDatas) return;
  m_curEditCardItem = slot;
  widgets::OpenScreen(CardSelectPanel::kClassName, m_cardDatas);
}

void CardGroup::OnWeaponSelect(UIListItem* picked) {
  // Only the editor that opened the picker has a cell waiting.
  if (!m_curEditWeaponItem || !gameObject()->activeInHierarchy() || !picked) return;
  const std::any record = WeaponCellHooks::ShownRecord(picked);
  // Picking the weapon already shown changes nothing and doesn't call the owner, but it still ends
  // the wait.
  if (WeaponCellHooks::WeaponSnOf(record) !=
      WeaponCellHooks::WeaponSnOf(WeaponCellHooks::ShownRecord(m_curEditWeaponItem))) {
    m_curEditWeaponItem->UpdateData(record);
    OnCardChange();
  }
  m_curEditWeaponItem = nullptr;
}

void CardGroup::OnCardSelect(CardItemSelect* picked) {
  if (!m_curEditCardItem || !gameObject()->activeInHierarchy() || !picked) return;
  // A cell of this group is not a choice from the picker, so it is ignored and the wait goes on.
  if (std::find(m_cards.begin(), m_cards.end(), picked) != m_cards.end()) return;
  const std::shared_ptr<CardItemData> record = picked->Data();
  // The card moves instead of appearing twice.
  const auto holder = std::find_if(m_cards.begin(), m_cards.end(), [&](const CardItemSelect* slot) {
    return record && slot->Data() == record;
  });
  // The old holder is emptied and the replaced card unmarked before the new number is set. If slot
  // 0 holds A and slot 2, being edited, holds B, picking A empties slot 0, sets B to 0 and marks A
  // as 3. Picking a slot's own card empties and refills it, and its number survives because it is
  // written last.
  if (holder != m_cards.end()) SetCardData(*holder, nullptr);
  if (const auto& replaced = m_curEditCardItem->Data()) replaced->selected = 0;
  SetCardData(m_curEditCardItem, record);
  if (record) SetSelected(*record, m_curEditCardItem->idx + 1);
  OnCardChange();
  m_curEditCardItem = nullptr;
}

void CardGroup::OnPanelHide(BasePanel* panel) {
  if (!panel || !panel->type()) return;
  // Closing the picker without a choice must end the wait, or a later selection event would still
  // change this cell.
  if (panel->type()->name == kWeaponPicker) m_curEditWeaponItem = nullptr;
  if (panel->type()->name == CardSelectPanel::kClassName) m_curEditCardItem = nullptr;
}

void CardGroup::OnBeginDrag(UIDrag* drag) {
  if (m_disableEdit || !drag) return;
  m_isDragCard = true;
  // Drawn over the other slots while it moves.
  drag->transform()->SetAsLastSibling();
}

void CardGroup::OnEndDrag(UIDrag* drag, const engine::ui::PointerEventData& eventData) {
  if (m_disableEdit || !drag) return;
  m_isDragCard = false;
  const auto dragged = std::find_if(m_cards.begin(), m_cards.end(), [&](const CardItemSelect* slot) {
    return slot->gameObject() == drag->gameObject();
  });
  const std::size_t index =
      dragged == m_cards.end() ? 0 : static_cast<std::size_t>(dragged - m_cards.begin());
  // Looks for the slot under the pointer, passing over the dragged one, and stops at the first
  // hit.
  for (std::size_t i = 0; i < m_cards.size() && index < m_cards.size(); ++i) {
    CardItemSelect* other = m_cards[i];
    // Locked slots are inactive.
    if (i == index || !other->gameObject()->activeInHierarchy()) continue;
    if (!engine::ui::RectTransform::Of(other->gameObject())->WorldRect().Contains(eventData.position))
      continue;
    // Keeps its own reference, because the next line replaces the record in the dragged slot.
    const std::shared_ptr<CardItemData> mine = m_cards[index]->Data();
    SetCardData(m_cards[index], other->Data());
    SetCardData(other, mine);
    break;
  }
  // Undoes the move to the front made when the drag began. The slots were collected in child
  // order, so the slot index is also the sibling index.
  drag->transform()->SetSiblingIndex(static_cast<int>(index));
  // Only the records trade places; the dragged cell itself goes back to where it started.
  drag->setPosition(drag->OldPosition());
  // Runs after every finished drag, even when the card was dropped on no slot.
  OnCardChange();
}

}  // namespace game
