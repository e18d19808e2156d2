// The card info screen's passive tab: the level's slots with their merge box, merge all, level-up, a weapon
// card's experience, the replies of level and experience with their floating texts, and the ways out.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_item.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/resource_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_info_panel.h"
#include "game/player/screens/card_requests.h"
#include "game/player/screens/card_screens_support.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_log.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {

namespace {

constexpr std::int32_t kShowEveryLevels = 10;
constexpr std::int32_t kStageSourceSn = 1;
constexpr std::int32_t kSourceIndex = 1;

// The rows come in by value, so moving out of them empties only this call's copy. ShowPassiveInfo
// passes the same rows twice, once for each list, and relies on that.
std::vector<std::any> CardInfoPassiveRows(std::vector<SpecialItemData> rows) {
  std::vector<std::any> shown;
  for (auto& row : rows) shown.emplace_back(std::move(row));
  return shown;
}

// Each cost is compared with the money held of its own item, and exactly enough will do: 5 held of
// 5 passes, 3 of 5 does not. An item without costs counts as affordable, since all_of is true for
// an empty range.
bool Affordable(const ConfCardPassiveItem& item) {
  return std::all_of(
      item.confCardPassiveItemsub().begin(), item.confCardPassiveItemsub().end(),
      [](const auto& cost) { return CommonUtils::GetMoney(cost.costItemSn()) >= cost.costItemNum(); });
}

}  // namespace

// Money or items changed, not the card: the tab is drawn again from the record already held, which
// renews m_isCanUp and the merge button with it.
void CardInfoCtrl::OnItemUpdate() {
  if (!m_data) return;
  if (const auto cfgCard = ConfCard::Get(CardSn())) ShowPassiveInfo(*cfgCard);
}

// Draws in two parts. The next level's description rows go to both kinds of card. The slots, caps
// and buttons below are for a skill card, so a weapon card leaves before them and m_isCanUp says
// nothing about it.
void CardInfoCtrl::ShowPassiveInfo(const ConfCard& cfgCard) {
  const bool skillCard = cfgCard.cardType() == cards::kSkillCard;
  if (m_panel->lstPassiveItems) SetShown(m_panel->lstPassiveItems->gameObject(), skillCard);
  const auto passive = cards::FirstPassive(*m_data->info);
  if (!passive) return;
  const std::int32_t sn = cfgCard.sn();
  if (const auto next = ConfCardPassiveLevel::Get(sn, passive->several(), passive->passiveLv() + 1)) {
    const auto rows = cards::ChangeRows(next->confCardPassiveLevelsubDesc(),
                                        [](const auto& entry) { return entry.subDesc(); });
    ShowRows(m_panel->allPassives, CardInfoPassiveRows(rows));
    ShowRows(m_panel->allWeaponPassives, CardInfoPassiveRows(rows));
  }
  if (!skillCard) return;
  SetText(m_panel->txtPassiveLv, std::to_string(passive->passiveLv()));
  const std::int32_t star = cards::StarOf(*m_data->info);
  const auto starRow = ConfCardAddStar::Get(sn, star);
  const auto level = ConfCardPassiveLevel::Get(sn, passive->several(), passive->passiveLv());
  if (!starRow || !level) {
    GameLog::Dev().Error("CardInfo: card {0} has no star row {1} or passive level row {2} {3}", sn, star,
                         passive->several(), passive->passiveLv());
    return;
  }
  // The level is locked while the awarded stage number is below the one it asks for; reaching that
  // very number opens it.
  const std::int32_t awarded = PlayerModule::Instance().CurAwardRepSn();
  const bool stageLocked = awarded < level->unlockStageSn();
  // With a maximum of 10 at this star, level 9 is still below the cap and level 10 is at it.
  const bool atCap = passive->passiveLv() >= starRow->maxPassiveLv();
  SetShown(m_panel->btnCardDescGo, atCap || stageLocked);
  // The stage lock is tested before the star cap, so a level held back by both names the stage and
  // its button can be pressed. For the cap alone the button is only a label and takes no click.
  if (stageLocked) {
    if (m_panel->btnCardDescGo) m_panel->btnCardDescGo->setInteractable(true);
    const auto stage = ConfStage::Get(level->unlockStageSn());
    SetText(m_panel->txtCantUpCardDesc,
            LocText::GetLocString("UI_CardInfo_7", stage ? stage->name() : std::string()));
  } else {
    if (m_panel->btnCardDescGo) m_panel->btnCardDescGo->setInteractable(false);
    // Looks upward from the next star for the first one whose maximum exceeds the present level.
    // Stars that keep the same maximum are passed over, and the first missing row ends the search,
    // so the star rows of a card must follow each other without a gap.
    for (std::int32_t s = star + 1;; ++s) {
      const auto higher = ConfCardAddStar::Get(sn, s);
      if (!higher) break;
      if (higher->maxPassiveLv() > passive->passiveLv()) {
        SetText(m_panel->txtCantUpCardDesc, LocText::GetLocString("Code_CardInfo_1", higher->star()));
        break;
      }
    }
  }
  const auto slots = cards::PassiveSlots(m_data->info, false, true);
  // Compares counts: with two slots, itemIndex {0, 1} allows the level-up and {0} does not. The
  // level-up and slot clicks go by this flag, so it has to be set on each redraw.
  m_isCanUp = passive->itemIndex().size() == slots.size();
  SetShown(m_panel->btnMergeAll, !m_isCanUp && !stageLocked && !atCap);
  SetShown(m_panel->btnPassiveLvUp, m_isCanUp);
  const bool canMerge = CardModule::Instance().IsCardCanMergePassiveItem(sn);
  SetShown(m_panel->goBtnPassiveRed, m_isCanUp || canMerge);
  // The tab's dot goes out at the star's cap, while the dot on the button above does not look at
  // the cap.
  SetShown(m_panel->goPassiveUpRed, !atCap && (m_isCanUp || canMerge));
  std::vector<std::any> rows(slots.begin(), slots.end());
  ShowRows(m_panel->lstPassiveItems, rows);
  // Past this point only merge all is left to settle, and that matters just while a slot is open.
  // The cells are asked after ShowRows, as they answer for the slot they were given there.
  if (m_isCanUp || !m_panel->lstPassiveItems) return;
  bool anyCanMerge = false;
  m_panel->lstPassiveItems->Foreach<CardPassiveItem>(
      [&anyCanMerge](CardPassiveItem* cell) { anyCanMerge = anyCanMerge || cell->canMerge(); });
  SetShown(m_panel->goBtnMergeRed, anyCanMerge);
  SceneObjectUtils::SetButtonEnable(m_panel->btnMergeAll, anyCanMerge);
}

void CardInfoCtrl::OnPassiveItemClick(UIListItem* item) {
  auto* cell = dynamic_cast<CardPassiveItem*>(item);
  if (!m_data || !cell || !cell->ItemData()) return;
  const auto passive = cards::FirstPassive(*m_data->info);
  if (!passive) return;
  // With every slot merged there is nothing to open: a click gives a tip at the last level and
  // otherwise does nothing.
  if (m_isCanUp) {
    if (!ConfCardPassiveLevel::Get(CardSn(), passive->several(), passive->passiveLv() + 1))
      PopupManager::ShowTips(kLastLevelTip);
    return;
  }
  // Kept for the merge box: OnMergeClick reads the slot from this cell and OnCloseMerge takes its
  // selection off.
  m_selectItem = cell;
  const CardPassiveItemData& slot = *cell->ItemData();
  if (slot.isMerged) {
    widgets::OpenScreen("CardPassiveItemPanel", slot);
    return;
  }
  SetShown(m_panel->goMergeInfo, true);
  const auto passiveItem = ConfCardPassiveItem::Get(slot.itemSn);
  if (!passiveItem) return;
  SetText(m_panel->txtItemName, passiveItem->name());
  SetText(m_panel->txtItemDesc, passiveItem->desc());
  widgets::LoadSpriteAsync(m_panel->imgIcon, passiveItem->icon());
  std::vector<std::any> costs;
  for (const auto& cost : passiveItem->confCardPassiveItemsub())
    costs.emplace_back(CurrencyCost{cost.costItemSn(), cost.costItemNum()});
  ShowRows(m_panel->allItems, costs);
  // Decided at the slot's click, and OnMergeClick goes by this answer.
  m_isCanMerge = Affordable(*passiveItem);
  SetText(m_panel->txtAddScore, std::to_string(passiveItem->score()));
}

void CardInfoCtrl::OnMergeClick() {
  if (!m_isCanMerge) {
    PopupManager::ShowTips(kUnaffordableTip);
    return;
  }
  if (!m_selectItem || !m_selectItem->ItemData()) return;
  const CardPassiveItemData& slot = *m_selectItem->ItemData();
  if (!slot.cardInfo || !slot.PassiveInfo) return;
  // The card, group and index come from the slot's own datum, so the request names the slot whose
  // box was opened.
  SendCardPassiveMerge(cards::SnOf(*slot.cardInfo), slot.PassiveInfo->several(), slot.idx);
  Sent();
}

void CardInfoCtrl::OnCloseMerge() {
  SetShown(m_panel->goMergeInfo, false);
  if (m_selectItem) m_selectItem->SetSelected(false);
}

void CardInfoCtrl::OnMergeAllClick() {
  if (!m_data) return;
  // Group 1 with index -1 stands for all its slots at once; a real slot index starts at 0.
  SendCardPassiveMerge(CardSn(), 1, -1);
  Sent();
}

void CardInfoCtrl::OnPassiveLvUpClick() {
  if (!m_data) return;
  if (!m_isCanUp) {
    PopupManager::ShowTips(kUnmergedTip);
    return;
  }
  const auto passive = cards::FirstPassive(*m_data->info);
  if (!passive) return;
  SendCardPassiveAddLv(CardSn(), passive->several());
  Sent();
}

// A weapon card has no slots to fill first, so unlike OnPassiveLvUpClick this asks without looking
// at m_isCanUp. The request is the same, with group 1.
void CardInfoCtrl::OnAddPassiveExpClick() {
  if (!m_data) return;
  SendCardPassiveAddLv(CardSn(), 1);
  Sent();
}

void CardInfoCtrl::OnSCCardPassiveAddLv(const pb::SCCardPassiveAddLv& msg) {
  if (!m_data) return;
  if (msg.sysMsg() != 0) {
    // A refused request brings no record, so the wait ends here; left on, it could hold back a
    // later success.
    m_awaitingRecord = false;
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // The level is read when the lambda runs, not now. If the reply to a level-up from 9 comes
  // before the record, judging at once would see 9 and miss the show due at 10.
  Judge([this] { OnPassiveLevel(); });
}

void CardInfoCtrl::OnSCCardWeaponPassiveAddLv(const pb::SCCardWeaponPassiveAddLv& msg) {
  if (!m_data) return;
  if (msg.sysMsg() != 0) {
    m_awaitingRecord = false;
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // A gained level takes the place of the experience text. Without one the gain is in the message
  // itself, so it floats at once and waits for no record.
  if (msg.addLevel() >= 1) {
    Judge([this] { OnPassiveLevel(); });
    return;
  }
  engine::ui::Text* text = m_panel->txtAddPassiveExp;
  if (!text) return;
  const std::string gain = "+" + std::to_string(msg.addExp());
  // Only CardCrit gets the message and the golden colour; any other value, a bigger crit included,
  // floats as a plain green gain.
  if (msg.eCardCrit() == pb::ECardCrit::CardCrit) {
    text->setText(SysMsgManager::Instance().GetMsg(kCritMsg) + gain);
    text->setColor(QualityConst::golden);
  } else {
    text->setText(gain);
    text->setColor(QualityConst::green);
  }
  // The text and colour are set on the template first, because the clone is taken from it as it
  // stands.
  SceneObjectUtils::CloneObjectAndAutoRemove(text->gameObject(), kExpTextSeconds);
}

// May run later than its reply, when the screen has lost its card, so the datum is tested again.
// Level 10 opens the show (10 % 10 is 0), level 11 floats its text.
void CardInfoCtrl::OnPassiveLevel() {
  if (!m_data) return;
  const auto passive = cards::FirstPassive(*m_data->info);
  if (passive && passive->passiveLv() % kShowEveryLevels == 0) {
    widgets::OpenScreen("PartnerrLVupShowPanel", std::make_pair(2, m_data));
    return;
  }
  PlayAniDesc();
}

// Takes the first description entry marked as changed in the row of the level just reached, not of
// the next one.
void CardInfoCtrl::PlayAniDesc() {
  engine::ui::Text* text = m_panel->txtAni;
  if (!text) return;
  if (const auto passive = cards::FirstPassive(*m_data->info)) {
    if (const auto level = ConfCardPassiveLevel::Get(CardSn(), passive->several(), passive->passiveLv())) {
      const auto& descs = level->confCardPassiveLevelsubDesc();
      const auto changed =
          std::find_if(descs.begin(), descs.end(), [](const auto& entry) { return entry.isChange(); });
      if (changed != descs.end()) text->setText(cards::Coloured(changed->color(), changed->subDesc()));
    }
  }
  SceneObjectUtils::CloneObjectAndAutoRemove(text->gameObject(), kLevelTextSeconds);
}

void CardInfoCtrl::OnCardGoClick() { ResourceModule::Instance().Goto(kStageSourceSn, kSourceIndex); }

void CardInfoCtrl::OnWeaponGoClick() {
  const auto& human = PlayerModule::Instance().humanInfo();
  const auto base = human ? human->dHumanBase() : nullptr;
  if (!base) return;
  widgets::OpenScreen("RoleInfoPanel", std::vector<std::int64_t>{base->accountId(), base->humanId()});
}

// Finds where to earn the material by following the level's first slot to its item, that item's
// first cost and the cost's config row. Each step passes a null on, so a break anywhere in the
// chain ends in the one log below.
void CardInfoCtrl::OnGoToBountyClick() {
  if (!m_data) return;
  const auto passive = cards::FirstPassive(*m_data->info);
  if (!passive || !PlayerModule::Instance().CheckHasFun(pb::EMod::ModBounty, true)) return;
  const auto level = ConfCardPassiveLevel::Get(CardSn(), passive->several(), passive->passiveLv());
  const auto* slot = level ? level->confCardPassiveLevelsub().Get(0) : nullptr;
  const auto item = slot ? ConfCardPassiveItem::Get(slot->cardPassiveItemSn()) : nullptr;
  const auto* cost = item ? item->confCardPassiveItemsub().Get(0) : nullptr;
  const auto costItem = cost ? ConfItem::Get(cost->costItemSn()) : nullptr;
  if (!costItem) {
    GameLog::Dev().Error("CardInfo: card {0} has no first slot item or cost to earn at passive level {1}",
                         CardSn(), passive->passiveLv());
    return;
  }
  ResourceModule::Instance().Goto(costItem->resourceSn(), kSourceIndex);
}

}  // namespace game
