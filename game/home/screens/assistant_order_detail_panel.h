// An assistant order's detail: its card slots, one row per condition re-checked live, the card picker over
// it, the recommended team and the two ways to submit.
//
//   shown          name in its quality's colour, desc, icon, the reward piece and cells; one empty slot per
//                  unit of the first card-count condition (none without one); the gold price; the conditions
//   conditions     one row per condition in order; all met (or none): the send button, else recommend
//   slot click     picker closed: opens it with every own card (not disabled first, quality down, race up,
//                  combat down; slotted ones marked); open: a slotted card is taken out
//   pick (14)      only while shown and not from the slots: a slotted card comes out, else it fills the
//                  first empty slot (nothing when full); every slot change broadcasts 99
//   recommend      AssistantOrderRecommendCard's team in the slots; short of it: tip 34010, the team kept
//   send           CSHomeOrderAppointSubmit with the filled slots' card sns in slot order
//   gold           dialog 34004 with "homeOrderGold"; confirm sends it with isGlod and no cards
//   close          the picker when open, else the detail; hiding the detail closes the picker
//
//   AssistantOrderConditionItem    its kind's text, "(count/need)" (red while short), the met toggle, its
//                                  kind's icon only; unknown kinds leave the row as it was
//   Home.AssistantOrderCardSelectPanel   the card picker: a skill card's click broadcasts 14 and it stays
//                                  open for the next pick
#pragma once

#include <any>
#include <array>
#include <memory>

#include "engine/ui/widgets.h"
#include "game/home/screens/assistant_order_rules.h"
#include "game/player/screens/card_select_panel.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class CardItemSelect;

namespace Home {

class AssistantOrderConditionItem final : public engine::Cloneable<AssistantOrderConditionItem, UIListItem> {
 public:
  enum class IconType {
    Score,
    Amount,
    QualityR,
    QualitySR,
    QualitySSR,
    Race1,
    Race2,
    Race3,
    Race4,
    StarLv,
    PassiveLv,
    Max
  };
  struct ItemData {
    std::shared_ptr<pb::DHomeOrderCriteria> dCriteria;
    const OrderSlots* selectedCards = nullptr;  // the detail's own slots, read afresh on every refresh
  };

  AssistantOrderConditionItem() = default;
  AssistantOrderConditionItem(const AssistantOrderConditionItem& other) : Cloneable(other) {}

  engine::ui::Text* txtCondition = nullptr;
  engine::ui::Toggle* tglComplete = nullptr;
  std::array<engine::GameObject*, static_cast<std::size_t>(IconType::Max)> icons{};

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  bool IsComplete() const { return m_isComplete; }

  static std::string GetProgressStr(std::int32_t curValue, std::int32_t needValue) {
    return Home::GetProgressStr(curValue, needValue);
  }

 private:
  void Bind();

  bool m_bound = false;
  bool m_isComplete = false;
};

class AssistantOrderDetailPanel final : public engine::Cloneable<AssistantOrderDetailPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "Home.AssistantOrderDetailPanel";

  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtDesc = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::GameObject* goStars = nullptr;
  engine::GameObject* furnitureItem = nullptr;
  UIList* lstAward = nullptr;
  UIList* lstSlots = nullptr;
  UIList* lstConditions = nullptr;
  engine::ui::Button* btnRecommend = nullptr;
  engine::ui::Button* btnSend = nullptr;
  engine::ui::Button* btnGold = nullptr;
  engine::ui::Text* txtGoldCost = nullptr;
  engine::ui::Image* imgGoldCost = nullptr;
  engine::ui::Button* m_closeBtn = nullptr;
  engine::ui::Button* btnClosePicker = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_clicks;
};

class AssistantOrderDetailCtrl final : public BaseCtrl {
 public:
  void Init() override;
  void RegMsgAndEvents() override;
  // Data: an AssistantOrder.
  void OnPanelShow(const std::any& data) override;
  void OnPanelHide() override;
  void CancelPanel() override { OnClose(); }

  void OnSlotClick(CardItemSelect* cell);
  void OnCardSelect(CardItemSelect* cell);
  bool RemoveItem(const CardModule::ItemData& card);
  void OnRecommend();
  void OnSend();
  void OnGold();
  void OnClose();
  void ClosePicker();

  // The own cards on offer, slotted ones marked.
  std::shared_ptr<CardModule::ItemDatas> GetCardDatas() const;
  const OrderSlots& SelectedCards() const { return m_selectedCards; }
  bool IsComplete() const { return m_complete; }

 private:
  void InitSendCards();
  void InitCost();
  void ShowSlots();
  void RefreshConditionList();
  bool PickerOpen() const;

  AssistantOrderDetailPanel* m_panel = nullptr;
  AssistantOrder m_orderInfo;
  OrderSlots m_selectedCards;
  bool m_complete = false;
};

class AssistantOrderCardSelectPanel final
    : public engine::Cloneable<AssistantOrderCardSelectPanel, CardSelectPanel> {
 public:
  static constexpr const char* kClassName = "Home.AssistantOrderCardSelectPanel";
};

class AssistantOrderCardSelectCtrl final : public CardSelectCtrl {
 public:
  void onCardClick(CardItemSelect* cell) override;
};

}  // namespace Home
}  // namespace game
