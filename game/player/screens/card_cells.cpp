/*
 * Draws the card cells and the passive slot cell that lists reuse for changing data. A datum
 * arrives as std::any through UpdateData, which finds the widgets on first use, takes the datum
 * and fills the widgets from config rows looked up by the card's number and star. CardItem and
 * CardPassiveItem also hear game events and refresh themselves between draws, while CardItemSelect
 * changes only when it is given data again. The two card cells share one hold timer: pointer
 * events start and stop it, and Update polls it to open the detail panel.
 */
#include "game/player/screens/card_cells.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_skill.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/scene_object_utils.h"

namespace game {

namespace {

using widgets::LoadSpriteAsync;

// The series number is appended without padding or separator, so series 3 loads "Partner_icon_003"
// and series 12 loads "Partner_icon_0012".
constexpr const char* kSeriesIcon = "Partner_icon_00";

template <class T>
T* Named(const engine::Transform* root, std::string_view name) {
  return FindNamedWidget<T>(root, name);
}

// Wraps each slot in its own std::any, the form in which CardPassiveItem::UpdateData receives it.
// A null list is accepted because a cell's prefab may have no lstPassiveItems object.
void ShowPassiveSlots(UIList* list, const std::vector<CardPassiveItemData>& slots) {
  if (!list) return;
  std::vector<std::any> rows(slots.begin(), slots.end());
  ShowRows(list, rows);
}

// The passive's stage lock and star cap of the slot's card.
struct SlotLimits {
  std::shared_ptr<const ConfCardPassiveLevel> level;
  bool belowCap = false;
};

// A slot without a card or a passive gets the empty result: no level row and belowCap false. The
// cap is strict, so with a maximum of 3 a passive at level 2 is below it and one at level 3 is
// not. A missing star row also counts as not below the cap, which turns off both the merge marker
// and the click.
SlotLimits LimitsOf(const CardPassiveItemData& slot) {
  if (!slot.cardInfo || !slot.PassiveInfo) return {};
  const std::int32_t sn = cards::SnOf(*slot.cardInfo);
  const auto star = ConfCardAddStar::Get(sn, cards::StarOf(*slot.cardInfo));
  return {ConfCardPassiveLevel::Get(sn, slot.PassiveInfo->several(), slot.PassiveInfo->passiveLv()),
          star && slot.PassiveInfo->passiveLv() < star->maxPassiveLv()};
}

}  // namespace

// Only a new press clears the shown flag. Up leaves it set, because the click arrives after the
// release and CardItem::OnClick must still see that this press opened the detail.
void CardPressHold::Down() {
  m_downTime = engine::Time::realtimeSinceStartup();
  m_TipsShowed = false;
}

bool CardPressHold::Due() {
  if (m_TipsShowed || m_downTime == kReleased) return false;
  // The comparison leaves out the limit itself: a press of exactly 0.5 s is not due yet.
  if (engine::Time::realtimeSinceStartup() - m_downTime <= kHoldSeconds) return false;
  // Set before returning, so later polls during the same press return false and the panel opens
  // once per press.
  m_TipsShowed = true;
  return true;
}

// CardCell

void CardCell::OnPointerDown(const engine::ui::PointerEventData&) { m_hold.Down(); }
void CardCell::OnPointerUp(const engine::ui::PointerEventData&) { m_hold.Up(); }

void CardCell::Update() {
  // These tests must come before Due, which uses up the press. Calling it first would mark the
  // press as shown without opening anything, and CardItem would then drop the click too.
  if (!ShowTips || !m_data || !m_data->info) return;
  if (m_hold.Due()) OpenDetail();
}

void CardCell::TakeData(const std::any& data) {
  // The pointer form of any_cast yields null on a type mismatch instead of throwing, so a foreign
  // datum simply empties the cell. The copied shared_ptr refers to the same CardItemData the
  // sender holds, so later changes to it are seen on both sides.
  const auto* item = std::any_cast<std::shared_ptr<CardItemData>>(&data);
  m_data = item ? *item : nullptr;
}

void CardCell::OpenDetail() const {
  if (m_data && m_data->info) widgets::OpenScreen("CardDetailPanel", m_data->info);
}

// CardItem

void CardItem::Bind() {
  // Both RegisterEvent and UpdateData call Bind, and the first one does the lookup. The copy
  // constructor does not copy this flag or the widget pointers, so a clone searches its own object
  // instead of pointing into the source cell.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = Named<engine::ui::Image>(root, "imgIcon");
  txtLv = Named<engine::ui::Text>(root, "txtLv");
  txtName = Named<engine::ui::Text>(root, "txtName");
  imgQuality = Named<engine::ui::Image>(root, "imgQuality");
  imgSeries = Named<engine::ui::Image>(root, "imgSeries");
  imgSeriesBG = Named<engine::ui::Image>(root, "imgSeriesBG");
  btnCard = Named<engine::ui::Button>(root, "btnCard");
  btnInfo = Named<engine::ui::Button>(root, "btnInfo");
  imgStar = Named<engine::ui::Image>(root, "imgStar");
  txtCurStar = Named<engine::ui::Text>(root, "txtCurStar");
  txtStarPro = Named<engine::ui::Text>(root, "txtStarPro");
  imgRed = FindNamed(root, "imgRed");
  imgType = Named<engine::ui::Image>(root, "imgType");
  goIntimacy = FindNamed(root, "goIntimacy");
  txtIntimacyLv = Named<engine::ui::Text>(root, "txtIntimacyLv");
  goDecomposed = FindNamed(root, "goDecomposed");
  goStarStatus = FindNamed(root, "goStarStatus");
  goWeaponLv = FindNamed(root, "goWeaponLv");
  txtPassiveLv = Named<engine::ui::Text>(root, "txtPassiveLv");
  goInfos = FindNamed(root, "goInfos");
  txtUnlockDesc = Named<engine::ui::Text>(root, "txtUnlockDesc");
  m_cardSkillCdGo = FindNamed(root, "m_cardSkillCdGo");
  m_cardSkillCdLb = Named<engine::ui::Text>(root, "m_cardSkillCdLb");
  // The object may come without a list component, in which case one is added. The row type has to
  // be set here, before InitData shows any slots.
  if (engine::GameObject* slots = FindNamed(root, "lstPassiveItems")) {
    lstPassiveItems = slots->GetComponent<UIList>();
    if (!lstPassiveItems) lstPassiveItems = slots->AddComponent<UIList>();
    lstPassiveItems->InitTemplete<CardPassiveItem>();
  }
}

void CardItem::RegisterEvent() {
  Bind();
  m_cardClick = BindClick(btnCard, this, [this] { OnClick(); });
  m_infoClick = BindClick(btnInfo, this, [this] { OpenDetail(); });
  EHandler().RegEvent(
      GameEvent::Card_OnCardItemUpdate,
      MessengerCallback<std::int32_t>::Bind(this, [this](std::int32_t sn) { OnCardItemUpdate(sn); }));
  EHandler().RegEvent(GameEvent::Player_MoneyChange,
                      MessengerCallback<>::Bind(this, [this] { OnMoneyChange(); }));
  // A change to the card collection refreshes only the dot; the rest of the cell is redrawn by
  // Card_OnCardItemUpdate or a new datum.
  EHandler().RegEvent(GameEvent::Card_OnCardsUpdate,
                      MessengerCallback<>::Bind(this, [this] { OnMoneyChange(); }));
}

void CardItem::UnRegisterEvent() {
  m_cardClick.Disconnect();
  m_infoClick.Disconnect();
  UIListItem::UnRegisterEvent();
}

void CardItem::UpdateData(const std::any& data) {
  Bind();
  TakeData(data);
  InitData();
}

// The event carries the number of whichever card changed, so cells showing another card ignore it.
// The fresh record is written into the shared datum, not a private copy, so other holders of that
// datum see it as well.
void CardItem::OnCardItemUpdate(std::int32_t cardSn) {
  if (!m_data || !m_data->info || cards::SnOf(*m_data->info) != cardSn) return;
  m_data->info = CardModule::Instance().GetMyCardInfo(cardSn);
  InitData();
  OnMoneyChange();
}

// All four conditions must hold for the dot. A card the module reports as red still shows none
// when, for example, the datum is not marked isPackage.
void CardItem::OnMoneyChange() {
  if (!m_data || !m_data->info || !imgRed) return;
  SetShown(imgRed, CardModule::Instance().IsCardRed(cards::SnOf(*m_data->info), false) && m_data->isSelf &&
                       m_data->isPackage && m_data->isCanUp);
}

// The config pointer is cleared first so that an early return never leaves the previous card's row
// behind. Without a record or a config row the draw stops after hiding imgQuality and touches no
// other widget.
void CardItem::InitData() {
  m_cfgCard = nullptr;
  if (!m_data || !m_data->info) {
    SetShown(imgQuality, false);
    return;
  }
  const pb::DCardInfo& info = *m_data->info;
  const std::int32_t sn = cards::SnOf(info);
  const std::int32_t star = cards::StarOf(info);
  const auto cfg = ConfCard::Get(sn);
  SetShown(imgQuality, cfg != nullptr);
  if (!cfg) return;
  InitCard(*cfg);

  // Checked after InitCard, so a locked cell still gets its portrait, name and frame. Star
  // progress, slots and cool-down are then skipped, since goInfos is hidden.
  const bool locked = !m_data->unlockDesc.empty();
  SetShown(txtUnlockDesc, locked);
  SetShown(goInfos, !locked);
  if (locked) {
    SetText(txtUnlockDesc, m_data->unlockDesc);
    return;
  }
  SetShown(txtLv, m_data->isCanUp);
  SetText(txtCurStar, std::to_string(star));

  // One copy is the card itself and cannot be spent. Holding 4 copies with a next star costing 5
  // gives "3/5" and a fill of 0.6; the cast to float keeps the division from truncating to 0.
  const std::int32_t spare = CardModule::Instance().GetCardNum(sn) - 1;
  // The absence of a row for star + 1 is what marks the last star.
  if (const auto next = ConfCardAddStar::Get(sn, star + 1)) {
    LoadSpriteAsync(imgSeriesBG, CardModule::GetSeriesBGName(next->quality(), star));
    SetText(txtStarPro, std::to_string(spare) + "/" + std::to_string(next->costCardNum()));
    // A next star that costs no copies is reached already.
    if (imgStar)
      imgStar->setFillAmount(next->costCardNum() > 0 ? static_cast<float>(spare) / next->costCardNum()
                                                     : 1.0f);
  } else {
    SetText(txtStarPro, "Max");
    if (imgStar) imgStar->setFillAmount(1);
  }

  const bool skillCard = cfg->cardType() == cards::kSkillCard;
  SetShown(goStarStatus, m_data->isSelf);
  SetShown(goIntimacy, m_data->isCanUp && skillCard);
  SetText(txtIntimacyLv, std::to_string(info.intimacyLv()));
  SetShown(goDecomposed, m_data->isDecomposed);
  SetShown(m_cardSkillCdGo, skillCard);

  const auto passive = cards::FirstPassive(info);
  if (txtPassiveLv && passive) SetText(txtPassiveLv, std::to_string(passive->passiveLv()));
  // Other card types end here; their slot list and cool-down object have already been hidden, so
  // nothing stale shows.
  if (!skillCard) return;
  ShowPassiveSlots(lstPassiveItems, cards::PassiveSlots(m_data->info, true, m_data->isSelf));
  const auto starRow = ConfCardAddStar::Get(sn, star);
  const auto skill = starRow ? ConfSkill::Get(starRow->skillSn()) : nullptr;
  if (!skill) {
    // Without a star row both skill numbers are logged as 0. In either case the cool-down text is
    // left unset.
    cards::LogMissingSkill(sn, star, starRow ? starRow->skillSn() : 0,
                           starRow ? starRow->weaponSkillSN() : 0);
    return;
  }
  SetText(m_cardSkillCdLb, cards::SkillCdText(*skill));
}

// Reads m_data->info without a check, so it may be called only once InitData has confirmed the
// record. The row is fetched again because the cell keeps a shared_ptr while the parameter is a
// plain reference. Without a star row the portrait and frame sprites are not reloaded.
void CardItem::InitCard(const ConfCard& cfg) {
  m_cfgCard = ConfCard::Get(cfg.sn());
  OnMoneyChange();
  const bool skillCard = cfg.cardType() == cards::kSkillCard;
  LoadSpriteAsync(imgSeries, kSeriesIcon + std::to_string(cfg.series()));
  if (const auto starRow = ConfCardAddStar::Get(cfg.sn(), cards::StarOf(*m_data->info))) {
    LoadSpriteAsync(imgIcon, starRow->icon());
    LoadSpriteAsync(imgQuality,
                    CardModule::GetQualityImg(starRow->quality(), starRow->star(), cfg.cardType()));
  }
  SetText(txtName, cfg.name());
  if (imgType) {
    LoadSpriteAsync(imgType, CardModule::GetTypeImg(cfg.race()));
    SetShown(imgType, skillCard);
  }
  if (lstPassiveItems) SetShown(lstPassiveItems->gameObject(), skillCard);
  SetShown(goWeaponLv, false);
}

void CardItem::OnClick() {
  // The press that opened the detail is no click.
  if (m_hold.tipsShowed()) return;
  // Only the card click is blocked for a locked cell; the info button and a hold still open the
  // detail when there is a record.
  if (m_data && !m_data->unlockDesc.empty()) return;
  onClick(this);
}

// CardItemSelect

void CardItemSelect::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = Named<engine::ui::Image>(root, "imgIcon");
  goAdd = FindNamed(root, "goAdd");
  imgQuality = Named<engine::ui::Image>(root, "imgQuality");
  imgSeries = Named<engine::ui::Image>(root, "imgSeries");
  imgSeriesBG = Named<engine::ui::Image>(root, "imgSeriesBG");
  imgType = Named<engine::ui::Image>(root, "imgType");
  txtName = Named<engine::ui::Text>(root, "txtName");
  txtStarLv = Named<engine::ui::Text>(root, "txtStarLv");
  txtPassiveLv = Named<engine::ui::Text>(root, "txtPassiveLv");
  goSelected = FindNamed(root, "goSelected");
  btnItem = Named<engine::ui::Button>(root, "btnItem");
  btnInfo = Named<engine::ui::Button>(root, "btnInfo");
  m_cpGo = FindNamed(root, "m_cpGo");
  m_scoreLb = Named<engine::ui::Text>(root, "m_scoreLb");
  m_sleepGo = FindNamed(root, "m_sleepGo");
  m_cardSkillCdGo = FindNamed(root, "m_cardSkillCdGo");
  m_cardSkillCdLb = Named<engine::ui::Text>(root, "m_cardSkillCdLb");
}

void CardItemSelect::RegisterEvent() {
  Bind();
  m_itemClick = BindClick(btnItem, this, [this] { onClick(this); });
  m_infoClick = BindClick(btnInfo, this, [this] { OpenDetail(); });
}

void CardItemSelect::UpdateData(const std::any& data) {
  Bind();
  TakeData(data);
  SetShown(imgQuality, m_data && m_data->info);
  // Runs before the empty check so that a reused cell with no datum does not keep the grey of the
  // row it showed before.
  SceneObjectUtils::SetGameObjectGray(gameObject(), m_data && m_data->disabled);
  if (!m_data || !m_data->info) {
    m_cfgCard = nullptr;
    SetShown(goAdd, false);
    return;
  }
  const pb::DCardInfo& info = *m_data->info;
  const std::int32_t sn = cards::SnOf(info);
  const std::int32_t star = cards::StarOf(info);
  m_cfgCard = ConfCard::Get(sn);
  if (!m_cfgCard) return;
  const bool skillCard = m_cfgCard->cardType() == cards::kSkillCard;
  SetShown(goAdd, skillCard);
  LoadSpriteAsync(imgSeries, kSeriesIcon + std::to_string(m_cfgCard->series()));
  const auto starRow = ConfCardAddStar::Get(sn, star);
  if (starRow) {
    LoadSpriteAsync(imgSeriesBG, CardModule::GetSeriesBGName(starRow->quality(), star));
    // Head mode switches portrait and frame together: the head icon goes with the small frame,
    // which does not depend on the card type.
    LoadSpriteAsync(imgIcon, m_data->isHeadIcon ? starRow->headIcon() : starRow->icon());
    LoadSpriteAsync(imgQuality, m_data->isHeadIcon ? CardModule::GetQualitySmallImg(starRow->quality(), star)
                                                   : CardModule::GetQualityImg(starRow->quality(), star,
                                                                               m_cfgCard->cardType()));
  }
  LoadSpriteAsync(imgType, CardModule::GetTypeImg(m_cfgCard->race()));
  SetShown(imgType, skillCard);
  SetText(txtName, m_cfgCard->name());
  SetText(txtStarLv, std::to_string(star));
  const auto passive = cards::FirstPassive(info);
  SetShown(txtPassiveLv, passive != nullptr);
  if (passive) SetText(txtPassiveLv, std::to_string(passive->passiveLv()));

  SetShown(m_cardSkillCdGo, skillCard);
  // A missing skill row keeps the cool-down shown before.
  if (skillCard && starRow) {
    if (const auto skill = ConfSkill::Get(starRow->skillSn()))
      SetText(m_cardSkillCdLb, cards::SkillCdText(*skill));
  }
  if (goSelected) {
    // The selection counts from 1, with 0 meaning none. For selected = 2 the marker is shown and
    // only the child at index 1 is active. A number beyond the last child shows the marker with no
    // child active.
    SetShown(goSelected, m_data->selected != 0);
    const auto& marks = goSelected->transform()->children();
    for (std::size_t i = 0; i < marks.size(); ++i)
      marks[i]->gameObject()->SetActive(static_cast<std::int32_t>(i) + 1 == m_data->selected);
  }
  SetShown(m_cpGo, !m_data->isSelf);
  SetText(m_scoreLb, std::to_string(info.cardCombat()));
  SetShown(m_sleepGo, m_data->disabled);
}

// CardPassiveItem

void CardPassiveItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  imgIcon = Named<engine::ui::Image>(root, "imgIcon");
  imgSelected = FindNamed(root, "imgSelected");
  btnItem = Named<engine::ui::Button>(root, "btnItem");
  goCanMerge = FindNamed(root, "goCanMerge");
}

void CardPassiveItem::RegisterEvent() {
  Bind();
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
  EHandler().RegEvent(GameEvent::Player_MoneyChange,
                      MessengerCallback<>::Bind(this, [this] { OnCardItemUpdate(); }));
}

void CardPassiveItem::UnRegisterEvent() {
  m_click.Disconnect();
  UIListItem::UnRegisterEvent();
}

void CardPassiveItem::UpdateData(const std::any& data) {
  Bind();
  // TakeSlot stores the slot in m_data and returns its item row. The code below dereferences
  // m_data without a test, relying on it being filled whenever a row comes back.
  const auto item = cards::TakeSlot(data, m_data);
  if (!item) return;
  // Each redraw drops the selection mark, so whoever tracks the selection has to set it again
  // through SetSelected.
  SetShown(imgSelected, false);
  // An unmerged slot is hidden when it is shown in the bag, and elsewhere it appears tinted.
  // Merged slots always show.
  const bool shown = m_data->isMerged || !m_data->isInBag;
  SetShown(imgIcon, shown);
  if (imgIcon && shown) {
    LoadSpriteAsync(imgIcon, item->icon());
    // White is set explicitly because a reused image would otherwise keep the tint of an earlier
    // unmerged slot.
    imgIcon->setColor(m_data->isMerged ? engine::Color{1, 1, 1, 1} : kUnmergedTint);
  }
  OnCardItemUpdate();
}

// Reads the marker rather than testing again, so the answer is as fresh as the last
// OnCardItemUpdate, and false when the cell has no marker object.
bool CardPassiveItem::canMerge() const { return goCanMerge && goCanMerge->activeSelf(); }

void CardPassiveItem::OnCardItemUpdate() {
  // Hidden first so that each early return below leaves the marker off.
  SetShown(goCanMerge, false);
  if (!m_data) return;
  const SlotLimits limits = LimitsOf(*m_data);
  const auto item = ConfCardPassiveItem::Get(m_data->itemSn);
  if (!limits.belowCap || !item) return;
  // The level row is tested before its stage is read, since it may be null. Reaching the unlock
  // stage exactly is enough, and so is holding exactly the cost. Every cost must be met: with
  // costs of 10 and 5, holding 10 and 4 fails. An empty cost list passes.
  const bool affordable =
      limits.level && PlayerModule::Instance().CurAwardRepSn() >= limits.level->unlockStageSn() &&
      std::all_of(
          item->confCardPassiveItemsub().begin(), item->confCardPassiveItemsub().end(),
          [](const auto& cost) { return CommonUtils::GetMoney(cost.costItemSn()) >= cost.costItemNum(); });
  SetShown(goCanMerge, !m_data->isMerged && affordable && m_data->isSelf);
}

void CardPassiveItem::OnItemClick() {
  if (!m_data || !LimitsOf(*m_data).belowCap) return;
  // The list is told before the mark is set, so a handler that clears the marks of all slots does
  // not wipe out this one. A merged slot reports its click but is not marked.
  onClick(this);
  if (!m_data->isMerged) SetShown(imgSelected, true);
}

void CardPassiveItem::SetSelected(bool selected) { SetShown(imgSelected, selected); }

}  // namespace game
