/*
 * Shows the cards that may go on a wish list and sends the player's choice for one slot. The
 * controller collects the eligible cards once, and on a show or filter change splits them by
 * ownership into two lists of rows. A row receives a config card, looks up the player's copy and
 * the wishes, and draws itself from these. A tap travels from the row through the list to the
 * controller, which sends the slot with the card and closes. The slot must have come with a show
 * before that.
 */
#include "game/player/screens/card_wish_list.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_skill.h"
#include "game/player/card_module.h"
#include "game/player/screens/card_requests.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"

namespace game {

namespace {

using widgets::LoadSpriteAsync;

constexpr std::int32_t kWeaponCardType = 1;
constexpr std::int32_t kSSR = 3;

}  // namespace

// CardWishListItem

void CardWishListItem::Bind() {
  // RegisterEvent and UpdateData both call this, so either may come first; the flag makes later
  // calls return at once.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  imgSeries = FindNamedWidget<engine::ui::Image>(root, "imgSeries");
  imgSeriesBG = FindNamedWidget<engine::ui::Image>(root, "imgSeriesBG");
  btnCard = FindNamedWidget<engine::ui::Button>(root, "btnCard");
  btnInfo = FindNamedWidget<engine::ui::Button>(root, "btnInfo");
  imgStar = FindNamedWidget<engine::ui::Image>(root, "imgStar");
  txtCurStar = FindNamedWidget<engine::ui::Text>(root, "txtCurStar");
  txtStarPro = FindNamedWidget<engine::ui::Text>(root, "txtStarPro");
  imgType = FindNamedWidget<engine::ui::Image>(root, "imgType");
  goInfo = FindNamed(root, "goInfo");
  goStarInfo = FindNamed(root, "goStarInfo");
  m_cardSkillCdLb = FindNamedWidget<engine::ui::Text>(root, "m_cardSkillCdLb");
  goSelected = FindNamed(root, "goSelected");
}

void CardWishListItem::RegisterEvent() {
  Bind();
  m_cardClick = BindClick(btnCard, this, [this] { OnCardClick(); });
  m_infoClick = BindClick(btnInfo, this, [this] { OnInfoClick(); });
}

void CardWishListItem::UnRegisterEvent() {
  m_cardClick.Disconnect();
  m_infoClick.Disconnect();
  UIListItem::UnRegisterEvent();
}

bool CardWishListItem::HasInWish(std::int32_t cardSn) {
  const auto& wishes = CardModule::Instance().AllWishCards();
  return std::any_of(wishes.begin(), wishes.end(),
                     [cardSn](const auto& wish) { return wish && wish->cardSn() == cardSn; });
}

void CardWishListItem::SetSelected(bool selected) { SetShown(goSelected, selected); }

void CardWishListItem::UpdateData(const std::any& data) {
  Bind();
  // The cast matches this exact type, so rows must be stored as shared pointers to const ConfCard,
  // as OnFilterChange does.
  const auto* given = std::any_cast<std::shared_ptr<const ConfCard>>(&data);
  const std::shared_ptr<const ConfCard> card = given ? *given : nullptr;
  SetShown(goInfo, card != nullptr);
  SetShown(goStarInfo, card != nullptr);
  if (!card) return;
  m_cfgCard = card;
  const std::int32_t sn = card->sn();
  LoadSpriteAsync(imgSeries, "Partner_icon_00" + std::to_string(card->series()));
  LoadSpriteAsync(imgType, CardModule::GetTypeImg(card->race()));
  const auto owned = CardModule::Instance().GetMyCardInfo(sn);
  // Narrows the earlier setting: a card that is known but not owned shows its info without the
  // star part.
  SetShown(goStarInfo, owned != nullptr);
  SetSelected(HasInWish(sn));

  const std::int32_t star = owned ? cards::StarOf(*owned) : 0;
  if (owned) SetText(txtCurStar, std::to_string(star));
  // An owned card at star 2 asks for row 3, whose cost is the one to be met next; a card not owned
  // asks for row 0.
  const auto next = ConfCardAddStar::Get(sn, owned ? star + 1 : 0);
  // At the last star the current star's row gives the pictures.
  const auto pictures = next ? next : ConfCardAddStar::Get(sn, star);
  if (!next) {
    SetText(txtStarPro, "Max");
    if (imgStar) imgStar->setFillAmount(1);
  } else {
    // A card not owned holds no copy: no spare is shown below 0.
    const std::int32_t spare = std::max(0, CardModule::Instance().GetCardNum(sn) - 1);
    // With 4 copies and a cost of 5, one copy is held back: the text is 3/5 and the bar 0.6 full.
    // With 8 copies the text is 7/5 and the bar stops at 1. A cost of 0 fills the bar without
    // dividing.
    const std::int32_t cost = next->costCardNum();
    SetText(txtStarPro, std::to_string(spare) + "/" + std::to_string(cost));
    if (imgStar) imgStar->setFillAmount(cost > 0 ? std::min(1.0f, static_cast<float>(spare) / cost) : 1.0f);
  }
  if (!pictures) return;
  if (const auto skill = ConfSkill::Get(pictures->skillSn()))
    SetText(m_cardSkillCdLb, cards::SkillCdText(*skill));
  // The next row carries the star after the owned one, so one is taken off: a star-2 card drawn
  // from row 3 still shows star 2, though icon and quality come from row 3.
  const std::int32_t shownStar = next ? pictures->star() - 1 : pictures->star();
  LoadSpriteAsync(imgSeriesBG, CardModule::GetSeriesBGName(pictures->quality(), shownStar));
  LoadSpriteAsync(imgIcon, pictures->icon());
  LoadSpriteAsync(imgQuality, CardModule::GetQualityImg(pictures->quality(), shownStar, card->cardType()));
}

void CardWishListItem::OnCardClick() {
  // A selected card is already wished for, so a tap on it is dropped before it reaches the list.
  if (goSelected && goSelected->activeSelf()) return;
  onClick(this);
}

void CardWishListItem::OnInfoClick() const {
  if (!m_cfgCard) return;
  const auto owned = CardModule::Instance().GetMyCardInfo(m_cfgCard->sn());
  widgets::OpenScreen("CardDetailPanel", owned ? owned : CommonUtils::GenCardInfo(m_cfgCard->sn()));
}

// CardWishListSelectPanel

void CardWishListSelectPanel::OnInit() {
  BasePanel::OnInit();
  auto* ctrl = static_cast<CardWishListSelectCtrl*>(this->ctrl());
  lstAllCards = BindList<CardWishListItem>(*this, "lstAllCards");
  lstAllNewCards = BindList<CardWishListItem>(*this, "lstAllNewCards");
  for (UIList* list : {lstAllCards, lstAllNewCards}) {
    if (list) list->onItemClick = [ctrl](UIListItem* item) { ctrl->OnItemClick(item); };
  }
  slvCards = FindWidget<engine::ui::ScrollRect>("slvCards");
  goHasMyCards = FindObject("goHasMyCards");
  goHasNewCards = FindObject("goHasNewCards");
  if (engine::GameObject* filters = FindObject("tglFilters")) {
    // A toggle's position here is the race it filters by, with 0 for all, so the order of the
    // template's children matters. Children without a Toggle take no number.
    for (engine::Transform* child : filters->transform()->children()) {
      if (auto* toggle = child->gameObject()->GetComponent<engine::ui::Toggle>())
        tglFilters.push_back(toggle);
    }
  }
  // The selector starts on every race.
  if (!tglFilters.empty()) tglFilters.front()->setIsOn(true);
  // Connected after the first toggle is set, so that change does not reach the controller during
  // the panel's setup.
  for (engine::ui::Toggle* toggle : tglFilters)
    m_connections.Add(cards::OnToggle(toggle, this, [ctrl](bool val) { ctrl->OnFilterChange(val); }));
}

void CardWishListSelectPanel::OnDeInit() {
  m_connections.Clear();
  for (UIList* list : {lstAllCards, lstAllNewCards}) {
    if (list) list->onItemClick = nullptr;
  }
  BasePanel::OnDeInit();
}

// CardWishListSelectCtrl

std::vector<std::shared_ptr<const ConfCard>> CardWishListSelectCtrl::WishableCards() {
  std::vector<std::shared_ptr<const ConfCard>> cards;
  for (const auto& card : ConfCard::array()) {
    if (!card || card->cardType() == kWeaponCardType) continue;
    const auto first = ConfCardAddStar::Get(card->sn(), 0);
    if (first && first->quality() == kSSR) cards.push_back(card);
  }
  return cards;
}

void CardWishListSelectCtrl::Init() {
  m_panel = static_cast<CardWishListSelectPanel*>(Panel);
  m_lstAllSSRCards = WishableCards();
  BaseCtrl::Init();
}

void CardWishListSelectCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* slot = std::any_cast<int>(&data);
  if (!slot) return;
  m_idx = *slot;
  // Called directly, since the toggles stay as the last show left them and report no change. It
  // also picks up cards and wishes gained in the meantime.
  OnFilterChange(true);
}

std::int32_t CardWishListSelectCtrl::Filter() const {
  const auto& toggles = m_panel->tglFilters;
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    if (toggles[i]->isOn()) return static_cast<std::int32_t>(i);
  }
  // Matches no card, since OnFilterChange skips all of them for a race below 0; with no toggle on,
  // both lists are empty.
  return -1;
}

void CardWishListSelectCtrl::OnFilterChange(bool val) {
  if (!val) return;
  const std::int32_t race = Filter();
  struct Owned {
    std::shared_ptr<const ConfCard> card;
    std::int32_t star;
  };
  std::vector<Owned> owned;
  std::vector<std::any> others;
  const CardModule& store = CardModule::Instance();
  for (const auto& card : m_lstAllSSRCards) {
    if (race != 0 && (race < 0 || card->race() != race)) continue;
    if (const auto info = store.GetMyCardInfo(card->sn())) {
      owned.push_back({card, cards::StarOf(*info)});
    } else {
      others.emplace_back(card);
    }
  }
  // Highest star first, equal stars in config order: A, B, C with stars 1, 3, 1 become B, A, C.
  std::stable_sort(owned.begin(), owned.end(),
                   [](const Owned& a, const Owned& b) { return a.star > b.star; });
  std::vector<std::any> ownedRows;
  for (const Owned& entry : owned) ownedRows.emplace_back(entry.card);
  SetShown(m_panel->goHasMyCards, !ownedRows.empty());
  SetShown(m_panel->goHasNewCards, !others.empty());
  if (m_panel->lstAllCards) SetShown(m_panel->lstAllCards->gameObject(), !ownedRows.empty());
  if (m_panel->lstAllNewCards) SetShown(m_panel->lstAllNewCards->gameObject(), !others.empty());
  ShowRows(m_panel->lstAllCards, ownedRows);
  ShowRows(m_panel->lstAllNewCards, others);
}

void CardWishListSelectCtrl::OnItemClick(UIListItem* item) {
  auto* row = dynamic_cast<CardWishListItem*>(item);
  if (!row || !row->CfgCard()) return;
  // Sent before closing and without waiting for an answer; a row without a card has returned above
  // and leaves the selector open.
  SendCardLotteryWishSet(m_idx, row->CfgCard()->sn());
  ClosePanel();
}

}  // namespace game
