// The deploy group editor: one weapon cell and a row of card slots on a screen's template (kind
// "cardgroup": the weapon cell is the UIListItem on its child "m_weapon", the slots are the children of
// "m_cards" in slot order, each a CardItemSelect, with a UIDrag when the template tags it "drag").
//
//   InitWeaponAndCards   shows the first offered weapon of the requested one's type (the cell keeps what it
//                        showed when none has it), and for each slot of cardList the first offered card of
//                        that sn (none: an empty slot), marked with its slot number or the special mark;
//                        slots beyond cardList keep what they showed
//   taps                 open the weapon picker (WeaponSelectPanel with a WeaponPickData) or the card picker
//                        (CardSelectPanel with the card list); the tapped cell waits for the pick
//   Weapon_OnWeaponSelect (13), Card_OnCardSelect (14)   taken only by a waiting cell of an active editor, a
//                        card never from the editor's own slots; a card moves from the slot that showed it,
//                        the replaced record's mark goes to 0; a changed cell calls the host back
//   UI_Hide (4)          the picker's hiding ends the wait
//   drag                 a slot dropped on another active slot swaps the records shown (not their marks);
//                        the slot goes back to its place, and the host is called back in every case
//   DisableEdit          no taps, no drags; the slots' drag components off
//   Clear                the callback, both lists and the waiting cells dropped: a later pick changes nothing
//
// The weapon cell and picker belong to the weapon screens, reached through WeaponCellHooks and by name.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"
#include "game/player/card_module.h"
#include "game/shell/core/event_handler.h"

namespace game {

class BasePanel;
class CardItemSelect;
class UIDrag;
class UIListItem;

class CardGroup final : public engine::Cloneable<CardGroup> {
 public:
  using CardDatas = std::shared_ptr<CardModule::ItemDatas>;

  static constexpr const char* kKind = "cardgroup";

  CardGroup() = default;
  // A clone finds its own cells and hears no one yet.
  CardGroup(const CardGroup& other) : Cloneable(other) {}

  // weaponDatas: std::shared_ptr of pb::DWeaponInfo or pb::DWeaponDeployInfo.
  void InitWeaponAndCards(std::vector<std::any> weaponDatas, CardDatas cardDatas, std::int32_t weaponSn,
                          const std::vector<std::int32_t>& cardList, std::int32_t specialSelectedIndex,
                          std::function<void()> onCardChange);
  void Clear();
  bool DisableEdit() const { return m_disableEdit; }
  void setDisableEdit(bool disable);
  void OnCardChange();

  UIListItem* weapon() const { return m_weapon; }
  const std::vector<CardItemSelect*>& cards() const { return m_cards; }

  // The kind "cardgroup" for screen templates, and the tag "drag" that gives a node a UIDrag.
  static void RegisterTemplateKinds();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetCardData(CardItemSelect* slot, const std::shared_ptr<CardItemData>& data) const;
  void SetSelected(CardItemData& data, std::int32_t slotNumber) const;
  void OnWeaponClick();
  void OnCardClick(CardItemSelect* slot);
  void OnWeaponSelect(UIListItem* picked);
  void OnCardSelect(CardItemSelect* picked);
  void OnPanelHide(BasePanel* panel);
  void OnBeginDrag(UIDrag* drag);
  void OnEndDrag(UIDrag* drag, const engine::ui::PointerEventData& eventData);

  UIListItem* m_weapon = nullptr;
  std::vector<CardItemSelect*> m_cards;
  std::vector<std::any> m_weaponDatas;
  CardDatas m_cardDatas;
  UIListItem* m_curEditWeaponItem = nullptr;
  CardItemSelect* m_curEditCardItem = nullptr;
  std::int32_t m_specialSelectedIndex = 0;
  bool m_isDragCard = false;
  bool m_disableEdit = false;
  std::function<void()> m_onCardChange;

  std::vector<engine::ScopedConnection> m_clicks;
  EventHandler m_events;
};

}  // namespace game
