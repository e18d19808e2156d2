// The card cells every card list shows, and the passive slot cell.
//
//   CardItem          a cell of the collection list: portrait, frames, name, star progress (held - 1 over the
//                     next star's cost, "Max" and full at the last star), passive slots (read-only), skill
//                     cool-down, dot; hears 22 (its card's new record), 29 and 21 (dot). A press held over
//                     0.5 s of real time opens CardDetailPanel, and the click of that press is dropped; a
//                     datum with an unlock text shows only the text and takes no click.
//   CardItemSelect    the cell of pickers, deploy slots, shows: head or portrait, the selection marker's
//                     selected-th child, the partner and sleep markers, greyed when disabled; the same hold,
//                     but its click always goes to the list.
//   CardPassiveItem   one passive slot: the item's icon white when merged, the grey marker tint when not
//                     (a list cell shows merged slots only), the can-merge marker re-tested on money changes;
//                     a click below the star's passive cap goes to the list and marks the slot selected.
//
// Cells take their widgets from their own object when they wake, so cloned rows find their own; every draw
// sets or clears each widget it drives, since lists reuse rows.
#pragma once

#include <any>
#include <cfloat>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/callback.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/widgets.h"
#include "game/player/card_item_data.h"
#include "game/player/screens/card_screens_support.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfCard;

// A press and hold in real time: due once, when the press has lasted more than kHoldSeconds.
class CardPressHold {
 public:
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kReleased = FLT_MAX;

  void Down();
  void Up() { m_downTime = kReleased; }
  // True at the first call after the hold passed its time; the press then counts as shown.
  bool Due();
  bool tipsShowed() const { return m_TipsShowed; }

 private:
  float m_downTime = kReleased;
  bool m_TipsShowed = false;
};

// What both card cells share: the datum, and a press held over 0.5 s of real time opening the detail of a
// cell with a record (unless ShowTips is off).
class CardCell : public engine::Cloneable<CardCell, UIListItem>,
                 public engine::ui::IPointerDownHandler,
                 public engine::ui::IPointerUpHandler {
 public:
  CardCell() = default;
  // A clone finds its own widgets and hears no one yet.
  CardCell(const CardCell& other) : Cloneable(other), ShowTips(other.ShowTips) {}

  bool ShowTips = true;

  void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
  const std::shared_ptr<CardItemData>& Data() const { return m_data; }

 protected:
  void Update() override;
  // Takes the datum of UpdateData: a std::shared_ptr<CardItemData>, anything else none.
  void TakeData(const std::any& data);
  void OpenDetail() const;

  std::shared_ptr<CardItemData> m_data;
  CardPressHold m_hold;
};

class CardItem final : public engine::Cloneable<CardItem, CardCell> {
 public:
  CardItem() = default;
  CardItem(const CardItem& other) : Cloneable(other) {}

  // Takes a std::shared_ptr<CardItemData>; anything else empties the cell.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void InitData();
  void InitCard(const ConfCard& cfg);
  void OnClick();
  void OnCardItemUpdate(std::int32_t cardSn);
  void OnMoneyChange();
  void Bind();

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtLv = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgSeries = nullptr;
  engine::ui::Image* imgSeriesBG = nullptr;
  engine::ui::Button* btnCard = nullptr;
  engine::ui::Button* btnInfo = nullptr;
  engine::ui::Image* imgStar = nullptr;
  engine::ui::Text* txtCurStar = nullptr;
  engine::ui::Text* txtStarPro = nullptr;
  engine::GameObject* imgRed = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::GameObject* goIntimacy = nullptr;
  engine::ui::Text* txtIntimacyLv = nullptr;
  engine::GameObject* goDecomposed = nullptr;
  engine::GameObject* goStarStatus = nullptr;
  engine::GameObject* goWeaponLv = nullptr;
  UIList* lstPassiveItems = nullptr;
  engine::ui::Text* txtPassiveLv = nullptr;
  engine::GameObject* goInfos = nullptr;
  engine::ui::Text* txtUnlockDesc = nullptr;
  engine::GameObject* m_cardSkillCdGo = nullptr;
  engine::ui::Text* m_cardSkillCdLb = nullptr;

  bool m_bound = false;
  std::shared_ptr<const ConfCard> m_cfgCard;
  engine::ScopedConnection m_cardClick;
  engine::ScopedConnection m_infoClick;
};

class CardItemSelect final : public engine::Cloneable<CardItemSelect, CardCell> {
 public:
  CardItemSelect() = default;
  CardItemSelect(const CardItemSelect& other) : Cloneable(other) {}

  // Takes a std::shared_ptr<CardItemData>; anything else is no datum.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;

  const std::shared_ptr<const ConfCard>& cfgCard() const { return m_cfgCard; }

 private:
  void Bind();

  engine::ui::Image* imgIcon = nullptr;
  engine::GameObject* goAdd = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgSeries = nullptr;
  engine::ui::Image* imgSeriesBG = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtStarLv = nullptr;
  engine::ui::Text* txtPassiveLv = nullptr;
  engine::GameObject* goSelected = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Button* btnInfo = nullptr;
  engine::GameObject* m_cpGo = nullptr;
  engine::ui::Text* m_scoreLb = nullptr;
  engine::GameObject* m_sleepGo = nullptr;
  engine::GameObject* m_cardSkillCdGo = nullptr;
  engine::ui::Text* m_cardSkillCdLb = nullptr;

  bool m_bound = false;
  std::shared_ptr<const ConfCard> m_cfgCard;
  engine::ScopedConnection m_itemClick;
  engine::ScopedConnection m_infoClick;
};

class CardPassiveItem final : public engine::Cloneable<CardPassiveItem, UIListItem> {
 public:
  static constexpr engine::Color kUnmergedTint{0, 0, 1, 1};

  CardPassiveItem() = default;
  CardPassiveItem(const CardPassiveItem& other) : Cloneable(other) {}

  // Takes a CardPassiveItemData; anything else forgets the datum and leaves the widgets as they are.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

  const std::optional<CardPassiveItemData>& ItemData() const { return m_data; }
  // The can-merge test (also on every money change).
  void OnCardItemUpdate();
  bool canMerge() const;
  void SetSelected(bool selected);

 private:
  void OnItemClick();
  void Bind();

  engine::ui::Image* imgIcon = nullptr;
  engine::GameObject* imgSelected = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::GameObject* goCanMerge = nullptr;

  bool m_bound = false;
  std::optional<CardPassiveItemData> m_data;
  engine::ScopedConnection m_click;
};

}  // namespace game
