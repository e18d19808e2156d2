// The fetter tab of the card collection and the fetter level-up show.
//
//   CardRelationView          every fetter of CardModule, rebuilt and scrolled to the top at each show: order
//                             descending (2 the level can rise, 1 gold to claim, 0 neither), then fetter sn
//                             ascending. On Card_RelationChange a shown view redraws its rows in place, so a
//                             row keeps its place until the tab is shown again.
//   CardRelationItem          one fetter: active or inactive look, level (-1 inactive), the name and first
//                             positive stat of the level's row (at least level 0), the members as cells (an
//                             unowned one a greyed preview), a claim button per member with unclaimed star
//                             gold, the upgrade button while the level is below every member's star, the max
//                             marker without a next level's row. A member cell opens CardDetailPanel with its
//                             record; upgrade sends CSCardFetterActive, claim i CSCardStarLvDrawGold with the
//                             level-0 row's member i, both unchecked.
//   CardRelationUpgradePanel  opened with a std::shared_ptr<pb::DCardFetterInfo> (by CardModule on a
//   level-up):
//                             name, level, stat, and the member cells in the list made for that member count
//                             (list n - 2 of m_cardLists; none for a count without a list).
//
// A fetter row that is missing, or members beyond the claim buttons, draw what exists and are logged.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/base_view.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/cards/card.msg.h"

namespace game {

class CardRelationItem final : public engine::Cloneable<CardRelationItem, UIListItem> {
 public:
  CardRelationItem() = default;
  CardRelationItem(const CardRelationItem& other) : Cloneable(other) {}

  // Takes a std::shared_ptr<pb::DCardFetterInfo>; anything else keeps the row as drawn.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void RefreshInfo();
  const std::shared_ptr<pb::DCardFetterInfo>& data() const { return m_data; }

 private:
  void Bind();
  // The member cells and claim buttons; returns the lowest member star (-1 for an unowned member).
  std::int32_t RefreshCardList(const std::vector<std::int32_t>& members);
  void OnCardClick(UIListItem* item);
  void OnUpgradeClick();
  void SendGetGoldMsg(std::int32_t index);

  engine::GameObject* m_activeGo = nullptr;
  engine::GameObject* m_inactiveGo = nullptr;
  engine::ui::Text* m_levelLb = nullptr;
  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Image* m_propImg = nullptr;
  engine::ui::Text* m_propNumLb = nullptr;
  engine::ui::Button* m_upgradeBtn = nullptr;
  engine::GameObject* m_maxLevelGo = nullptr;
  UIList* m_cardList = nullptr;
  std::vector<engine::ui::Button*> m_getGoldBtns;

  bool m_bound = false;
  std::shared_ptr<pb::DCardFetterInfo> m_data;
  PanelConnections m_connections;
};

class CardRelationView final : public engine::Cloneable<CardRelationView, BaseView> {
 public:
  CardRelationView() = default;
  CardRelationView(const CardRelationView& other) : Cloneable(other) {}

  UIList* m_relationList = nullptr;
  engine::ui::ScrollRect* m_scrollRect = nullptr;
  bool m_show = false;

  void Init() override;
  void RegMsgAndEvents() override;
  void Show(bool show);
  // Rebuilt in order, or (recreate false) every row redrawn where it is.
  void RefreshList(bool recreate);

  // 2 when the level can rise, 1 when a member has gold to claim, 0 otherwise (also without its row).
  static std::int32_t GetOrder(const pb::DCardFetterInfo& fetter);
};

class CardRelationUpgradePanel final : public engine::Cloneable<CardRelationUpgradePanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardRelationUpgradePanel";

  std::vector<UIList*> m_cardLists;  // list i serves fetters of i + 2 members
  engine::ui::Text* m_levelLb = nullptr;
  engine::ui::Text* m_nameLb = nullptr;
  engine::ui::Image* m_propImg = nullptr;
  engine::ui::Text* m_propNumLb = nullptr;

 protected:
  void OnInit() override;
};

class CardRelationUpgradeCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Data: a std::shared_ptr<pb::DCardFetterInfo>.
  void OnPanelShow(const std::any& data) override;

 private:
  CardRelationUpgradePanel* m_panel = nullptr;
};

}  // namespace game
