// The card rules and the two card dots: star-up, passive level-up and passive merge, the merge dot's top
// three, the card-list, fetter and bag dots.
#include <algorithm>
#include <climits>

#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_fetter.h"
#include "game/config/conf_card_passive_item.h"
#include "game/config/conf_card_passive_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_item.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/player_records.msg.h"

namespace game {

namespace {

// The cardType whose passives can rise a level; cards of another type are turned down in
// IsCardCanUpPassive.
constexpr std::int32_t kCardRulesSkillCardType = 2;
constexpr std::size_t kMergeDotCards = 3;
// Compared with a strict less-than: 19 points count as low, 20 do not.
constexpr std::int64_t kFullStaminaBelow = 20;

// The pointer is borrowed from the card's record and does not keep it alive. Null means that the
// card has no passive.
const pb::DCardPassiveInfo* FirstPassive(const pb::DCardInfo& card) {
  const auto& passives = card.dCardPassiveInfo();
  return passives.empty() ? nullptr : passives.front().get();
}

// A record without base info counts as star 0.
std::int32_t StarOf(const pb::DCardInfo& card) {
  return card.dBaseInfo() ? card.dBaseInfo()->cardStarLv() : 0;
}

// Names one missing row for the log: table "CardFetter" with parts 8 and 0 gives "CardFetter 8 0".
// The parts keep different rows of one table apart.
std::string Key(std::string_view table, std::initializer_list<std::int32_t> parts) {
  std::string key(table);
  for (std::int32_t part : parts) key += " " + std::to_string(part);
  return key;
}

}  // namespace

// Checks the two star caps first and the costs last, since the costs are in the row of the next
// star and there is none to read at the top.
bool CardModule::IsCardCanUpStar(std::int32_t cardSn) const {
  const Card card = GetMyCardInfo(cardSn);
  if (!card) return false;
  const auto cfgCard = ConfCard::Get(cardSn);
  const std::int32_t star = StarOf(*card);
  if (star >= cfgCard->cardStarMax()) return false;
  const std::int32_t advLv = PlayerModule::Instance().PromoteAdvLv();
  const auto honour = ConfHonourPromote::Get(advLv);
  if (!honour) {
    LogMissingRow(Key("HonourPromote", {advLv}));
    return false;
  }
  if (star >= honour->maxCardStarLv()) return false;
  // The row of star + 1 holds the price of reaching it. With a price of one copy, holding 1 leaves
  // 1 - 1 = 0 spare and is refused, while holding 2 leaves 1 and passes.
  const auto next = ConfCardAddStar::Get(cardSn, star + 1);
  if (!next) return false;
  // The owned card itself is no spare copy.
  if (next->costCardSn() > 0 && GetCardNum(next->costCardSn()) - 1 < next->costCardNum()) return false;
  // An item sn of 0 or less means that the star costs no item, so the bag is not looked at.
  if (next->costItemSn1() > 0 && GetItemNum(next->costItemSn1()) < next->costItemNum1()) return false;
  return true;
}

// The conditions shared by levelling up and merging: the card has a passive, its level is below
// the cap of the card's star, and the level's stage has been rewarded. Otherwise the result is
// empty, and callers must test level before using passive. The passive pointer belongs to the
// stored record, so use it before the store changes.
CardModule::PassiveStep CardModule::OpenPassiveLevel(std::int32_t cardSn) const {
  const Card card = GetMyCardInfo(cardSn);
  const pb::DCardPassiveInfo* passive = card ? FirstPassive(*card) : nullptr;
  if (!passive) return {};
  const std::int32_t star = StarOf(*card);
  const auto starRow = ConfCardAddStar::Get(cardSn, star);
  if (!starRow) {
    LogMissingRow(Key("CardAddStar", {cardSn, star}));
    return {};
  }
  if (passive->passiveLv() >= starRow->maxPassiveLv()) return {};
  // This is the row of the current level, not the next one; its slots are what must be merged
  // before the passive can rise.
  auto level = ConfCardPassiveLevel::Get(cardSn, passive->several(), passive->passiveLv());
  if (!level) {
    LogMissingRow(Key("CardPassiveLevel", {cardSn, passive->several(), passive->passiveLv()}));
    return {};
  }
  if (PlayerModule::Instance().CurAwardRepSn() < level->unlockStageSn()) return {};
  return {passive, std::move(level)};
}

bool CardModule::IsCardCanUpPassive(std::int32_t cardSn) const {
  const auto [passive, level] = OpenPassiveLevel(cardSn);
  if (!level) return false;
  if (ConfCard::Get(cardSn)->cardType() != kCardRulesSkillCardType) return false;
  const std::int32_t advLv = PlayerModule::Instance().PromoteAdvLv();
  const auto honour = ConfHonourPromote::Get(advLv);
  if (!honour) {
    LogMissingRow(Key("HonourPromote", {advLv}));
    return false;
  }
  if (passive->passiveLv() >= honour->maxCardPassiveLevel()) return false;
  // Compares numbers alone: with four slots, four merged entries let the passive rise and three do
  // not.
  return passive->itemIndex().size() == level->confCardPassiveLevelsub().size();
}

// Neither the honour's passive cap nor the card type matters here, so a passive at the honour's
// cap can still merge.
bool CardModule::IsCardCanMergePassiveItem(std::int32_t cardSn) const {
  const auto [passive, level] = OpenPassiveLevel(cardSn);
  if (!level) return false;
  const auto& merged = passive->itemIndex();
  const auto& slots = level->confCardPassiveLevelsub();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // itemIndex lists slot positions, so the loop index is converted before the search.
    const int slotIndex = slots.PositionOf(i);
    if (std::find(merged.begin(), merged.end(), slotIndex) != merged.end()) continue;
    const auto item = ConfCardPassiveItem::Get(slots.Get(i)->cardPassiveItemSn());
    // An open slot whose item has no row is passed over, and the next open one decides instead.
    if (!item) continue;
    // The first slot still open decides.
    return std::all_of(
        item->confCardPassiveItemsub().begin(), item->confCardPassiveItemsub().end(),
        [](const auto& cost) { return CommonUtils::GetMoney(cost.costItemSn()) >= cost.costItemNum(); });
  }
  // Reached when no slot is left that is both open and has an item row, for instance when all are
  // merged.
  return false;
}

std::vector<std::int32_t> CardModule::getMaxPassiveCardSn() const {
  struct Progress {
    std::int32_t sn, passiveLv, merged, quality;
  };
  std::vector<Progress> cards;
  cards.reserve(m_myCards.size());
  for (const auto& [sn, card] : m_myCards) {
    const pb::DCardPassiveInfo* passive = FirstPassive(*card);
    // A card without a passive gets level 0 and no merged slots, which the filter below drops.
    cards.push_back({sn, passive ? passive->passiveLv() : 0,
                     passive ? static_cast<std::int32_t>(passive->itemIndex().size()) : 0,
                     QualityOf(sn, StarOf(*card))});
  }
  // Cards equal in all three keys keep their store order, so the same ones make the cut on every
  // call.
  std::stable_sort(cards.begin(), cards.end(), [](const Progress& a, const Progress& b) {
    if (a.passiveLv != b.passiveLv) return a.passiveLv > b.passiveLv;
    if (a.merged != b.merged) return a.merged > b.merged;
    return a.quality > b.quality;
  });
  std::vector<std::int32_t> top;
  for (const Progress& card : cards) {
    if (top.size() == kMergeDotCards) break;
    // Level 1 with nothing merged is no progress, so the result can be shorter than three or
    // empty.
    if (card.passiveLv > 1 || card.merged >= 1) top.push_back(card.sn);
  }
  return top;
}

bool CardModule::IsCardRed(std::int32_t cardSn, bool checkPassive) const {
  return IsCardRed(cardSn, checkPassive, getMaxPassiveCardSn());
}

// Takes the top list as an argument so that a check over all cards sorts them once, not once per
// card.
bool CardModule::IsCardRed(std::int32_t cardSn, bool checkPassive,
                           const std::vector<std::int32_t>& topPassive) const {
  // A possible star-up or passive level-up shows whatever checkPassive and the top list say.
  if (IsCardCanUpStar(cardSn) || IsCardCanUpPassive(cardSn)) return true;
  // With three cards of passive progress only those three may show the merge dot.
  const bool eligible = topPassive.size() < kMergeDotCards ||
                        std::find(topPassive.begin(), topPassive.end(), cardSn) != topPassive.end();
  return checkPassive && eligible && IsCardCanMergePassiveItem(cardSn);
}

bool CardModule::IsCardRed() const {
  if (PlayerModule::Instance().PromoteAdvLv() == 0) return false;
  const std::vector<std::int32_t> top = getMaxPassiveCardSn();
  // Stops at the first red card. Weapon cards are kept in a store of their own and are not looked
  // at.
  return std::any_of(m_myCards.begin(), m_myCards.end(),
                     [&](const auto& entry) { return IsCardRed(entry.first, true, top); });
}

bool CardModule::IsPkgRed() const {
  const auto& human = PlayerModule::Instance().humanInfo();
  // A player without a stamina maximum never counts as low, even at 0 points.
  const bool staminaLow =
      human && human->actMax() >= 1 && CommonUtils::GetMoney(pb::EMoney::Act) < kFullStaminaBelow;
  for (const auto& [sn, item] : m_mapItems) {
    const auto row = ConfItem::Get(sn);
    if (!row) {
      LogMissingRow(Key("Item", {sn}));
      continue;
    }
    // A costItemNum of 0 marks an item that does not merge. With 5 needed, 5 held is red and 4 is
    // not.
    if (row->costItemNum() > 0 && item->num() >= row->costItemNum()) return true;
    if (staminaLow && row->type() == 1 && row->value() == 1) return true;
  }
  return false;
}

void CardModule::RefreshCardListStatus() const {
  RedPointManager::Instance().UpdateStatus(RedPointType::CardList, IsCardRed(), 0);
}

// Red for either of two reasons: a member's star is above the star last claimed for it, or the
// fetter's level is below the lowest member star.
bool CardModule::IsFetterRed(const pb::DCardFetterInfo& fetter) const {
  const std::int32_t starLv = std::max(0, fetter.fetterStarLv());
  const auto row = ConfCardFetter::Get(fetter.fetterSn(), starLv);
  if (!row) {
    LogMissingRow(Key("CardFetter", {fetter.fetterSn(), starLv}));
    return false;
  }
  std::int32_t lowestStar = INT_MAX;
  for (const auto& member : row->confCardFettersub()) {
    const Card card = GetMyCardInfo(member.cardSn());
    // A member not owned gets -1, the same as nothing drawn, so it asks for no reward. It also
    // pulls lowestStar down to -1, which keeps the fetter from rising. An owned card of star 0
    // with no draw is red, as -1 < 0.
    const std::int32_t star = card ? StarOf(*card) : -1;
    std::int32_t drawn = -1;
    for (const auto& draw : fetter.starDraw()) {
      if (draw && draw->cardSn() == member.cardSn()) {
        drawn = draw->drawStar();
        break;
      }
    }
    // A star reward of this member waits to be claimed.
    if (drawn < star) return true;
    lowestStar = std::min(lowestStar, star);
  }
  // With members at stars 3 and 5 the lowest is 3, so a fetter at 0 can rise and one at 3 cannot.
  return fetter.fetterStarLv() < lowestStar;
}

void CardModule::RefreshCardRelationStatus() const {
  // An entry with a null record counts as not red.
  const bool red =
      std::any_of(m_cardRelationDict.begin(), m_cardRelationDict.end(),
                  [this](const auto& entry) { return entry.second && IsFetterRed(*entry.second); });
  RedPointManager::Instance().UpdateStatus(RedPointType::CardRelation, red, 0);
}

}  // namespace game
