// The card collection screen: the card list tab and the fetter tab, opened with a boxed EMod (ModCard the
// list, ModCardFetter the fetters, anything else both tabs off). The fetter tab refuses while its function is
// locked (the unlock tip), and the list takes its place.
//
//   CardListView    every own skill card as a CardItem, kept to the race of the first filter toggle that
//                   is on (0 all, none on: none), in the chosen order; each show starts at order 3 (a choice
//                   is stored under "CardOrderByIdx" and never read back). Rebuilt on every show, filter or
//                   order change and on Card_OnCardNumUpdate. A click records the cell's place (curIdx,
//                   isLastCard) and opens CardInfoPanel with the cell's datum; Card_OnCardInfoGoPre/Next
//                   step to the cell before or after. During guide 2 only the first cell's tutorial buttons
//                   stay enabled.
//   CardRelationView the fetter list (card_relation_view.h)
#pragma once

#include <any>
#include <cstdint>

#include "engine/ui/widgets.h"
#include "game/player/screens/card_relation_view.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/base_view.h"
#include "game/ui/widgets/red_point.h"
#include "game/ui/widgets/select_list.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class CardItem;

class CardListView final : public engine::Cloneable<CardListView, BaseView> {
 public:
  static constexpr const char* kOrderKey = "CardOrderByIdx";
  static constexpr std::int32_t kDefaultOrder = 3;
  static constexpr std::int32_t kCardListGuide = 2;

  CardListView() = default;
  CardListView(const CardListView& other) : Cloneable(other) {}

  UIList* lstAllCards = nullptr;
  engine::ui::ScrollRect* slvCards = nullptr;
  std::vector<engine::ui::Toggle*> tglFilters;
  SelectList* lstOrderBy = nullptr;
  bool m_show = false;

  void Init() override;
  void DeInit() override;
  void RegMsgAndEvents() override;
  void Show(bool show);

  // The race kept: the position of the first filter toggle that is on, -1 when none is.
  std::int32_t Filter() const;

 private:
  void OnFilterChange(bool isOn);
  void Rebuild();
  void OnOrderByChange();
  void OnCardClick(UIListItem* item);
  void OpenCardInfo(std::int32_t step);

  PanelConnections m_connections;
};

class CardMainPanel final : public engine::Cloneable<CardMainPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardMainPanel";

  CardListView* m_cardListView = nullptr;
  CardRelationView* m_relationView = nullptr;
  engine::ui::Toggle* m_cardListTgl = nullptr;
  engine::ui::Toggle* m_relationTgl = nullptr;
  RedPoint* m_cardListRpt = nullptr;
  RedPoint* m_relationRpt = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardMainCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Data: a pb::EMod (or its number).
  void OnPanelShow(const std::any& data) override;
  void OnTabChange(bool isOn);

 private:
  void SetTab(std::int32_t mod);

  CardMainPanel* m_panel = nullptr;
};

}  // namespace game
