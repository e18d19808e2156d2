// The card picker: a pop-up list from which the player picks one card for a slot. Opened with the caller's
// own list (a std::shared_ptr<CardModule::ItemDatas>), which sorting reorders in place; anything else is
// logged and the picker closes.
//
//   show            race filters only for a list of skill cards, whose order starts at 3 (the default) and
//                   is sorted; the filter back to all; scrolled to the top
//   order change    stored under "SelectCardOrderByIdx" (never read back), sorted, redrawn
//   filter          all, or the race of the first of single attack (3), group attack (4), single therapy (1)
//                   that is on, else group therapy (2), in the kept order
//   Home_OrderCardUpdate (99)   redrawn under the current filter
//   guide 17        only the first cell whose datum has selected 0 keeps its tutorial button
//   pick            a skill card broadcasts Card_OnCardSelect (14) with the cell (a CardItemSelect*); the
//                   picker closes on every pick. onCardClick is virtual for pickers derived from this one.
#pragma once

#include <any>
#include <cstdint>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/player/card_module.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/select_list.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class CardItemSelect;

class CardSelectPanel : public engine::Cloneable<CardSelectPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardSelectPanel";

  engine::ui::Button* m_closeBtn = nullptr;
  UIList* allCards = nullptr;
  engine::ui::ScrollRect* slrCards = nullptr;
  engine::GameObject* goFilters = nullptr;
  SelectList* lstOrderBy = nullptr;  // optional on the template
  engine::ui::Toggle* m_allToggle = nullptr;
  engine::ui::Toggle* m_singleAttackToggle = nullptr;
  engine::ui::Toggle* m_groupAttackToggle = nullptr;
  engine::ui::Toggle* m_singleTherapyToggle = nullptr;
  engine::ui::Toggle* m_groupTherapyToggle = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardSelectCtrl : public BaseCtrl {
 public:
  using CardDatas = std::shared_ptr<CardModule::ItemDatas>;

  static constexpr const char* kOrderKey = "SelectCardOrderByIdx";
  static constexpr std::int32_t kDefaultOrder = 3;
  static constexpr std::int32_t kPickerGuide = 17;

  void Init() override;
  void RegMsgAndEvents() override;
  // Data: a CardDatas.
  void OnPanelShow(const std::any& data) override;
  virtual void onCardClick(CardItemSelect* cell);

  void OnCategoryToggleChange(bool isOn);
  void OnOrderByChange();
  const CardDatas& cardDatas() const { return m_cardDatas; }

 protected:
  void SortData();
  void RefreshCardList();

  CardSelectPanel* m_panel = nullptr;
  CardDatas m_cardDatas;
};

}  // namespace game
