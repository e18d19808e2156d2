// The lottery's wish list: the row of a wishable card, which both the lottery screen's three slots and the
// selector's lists show, and the selector that picks the card of one slot.
//
//   CardWishListItem         a ConfCard (std::shared_ptr<const ConfCard>), or nothing: the empty slot, which
//                            keeps the rest of its look. Series and race badges; for an owned card its star
//                            and the progress to the next star (spare copies, at least 0, over that star's
//                            cost; a full bar for a cost of 0; "Max" and full at the last star, with the
//                            current star's pictures); frames, icon and cool-down of the next star row (the
//                            star-0 row for a card not owned); the wished mark. A click is dropped while the
//                            mark shows; the info button opens CardDetailPanel with the owned record or a
//                            preview record of the card.
//   CardWishListSelectPanel  opened with the slot number (1 to 3): the wishable cards (card type not 1,
//                            star-0 quality SSR, in table order) of the race of the first filter toggle that
//                            is on (0 all, none on: none); owned ones by star, highest first, then the
//                            others; each list's header only over a list with rows. A pick sends
//                            CSCardLotteryWishSet for the slot and closes at once; the reply is the card
//                            store's.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

class ConfCard;

class CardWishListItem final : public engine::Cloneable<CardWishListItem, UIListItem> {
 public:
  CardWishListItem() = default;
  CardWishListItem(const CardWishListItem& other) : Cloneable(other) {}

  // Takes a std::shared_ptr<const ConfCard>; anything else is the empty slot.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

  const std::shared_ptr<const ConfCard>& CfgCard() const { return m_cfgCard; }
  void SetSelected(bool selected);
  // An entry of the card store's wish list holds the card.
  static bool HasInWish(std::int32_t cardSn);

 private:
  void Bind();
  void OnCardClick();
  void OnInfoClick() const;

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Image* imgSeries = nullptr;
  engine::ui::Image* imgSeriesBG = nullptr;
  engine::ui::Button* btnCard = nullptr;
  engine::ui::Button* btnInfo = nullptr;
  engine::ui::Image* imgStar = nullptr;
  engine::ui::Text* txtCurStar = nullptr;
  engine::ui::Text* txtStarPro = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::GameObject* goInfo = nullptr;
  engine::GameObject* goStarInfo = nullptr;
  engine::ui::Text* m_cardSkillCdLb = nullptr;
  engine::GameObject* goSelected = nullptr;

  bool m_bound = false;
  std::shared_ptr<const ConfCard> m_cfgCard;
  engine::ScopedConnection m_cardClick;
  engine::ScopedConnection m_infoClick;
};

class CardWishListSelectPanel final : public engine::Cloneable<CardWishListSelectPanel, BasePanel> {
 public:
  static constexpr const char* kClassName = "CardWishListSelectPanel";

  UIList* lstAllCards = nullptr;
  UIList* lstAllNewCards = nullptr;
  engine::ui::ScrollRect* slvCards = nullptr;
  std::vector<engine::ui::Toggle*> tglFilters;
  engine::GameObject* goHasMyCards = nullptr;
  engine::GameObject* goHasNewCards = nullptr;

 protected:
  void OnInit() override;
  void OnDeInit() override;

 private:
  PanelConnections m_connections;
};

class CardWishListSelectCtrl final : public BaseCtrl {
 public:
  void Init() override;
  // Data: the slot number (int); without it nothing changes.
  void OnPanelShow(const std::any& data) override;
  void OnFilterChange(bool val);
  void OnItemClick(UIListItem* item);

  std::int32_t slot() const { return m_idx; }
  // The cards that may be wished, in table order.
  static std::vector<std::shared_ptr<const ConfCard>> WishableCards();

 private:
  std::int32_t Filter() const;

  CardWishListSelectPanel* m_panel = nullptr;
  std::int32_t m_idx = 0;
  std::vector<std::shared_ptr<const ConfCard>> m_lstAllSSRCards;
};

}  // namespace game
