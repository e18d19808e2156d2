/*
 * Keeps the player's and partner's card records in maps keyed by sn and answers queries from them.
 * Each server message arrives through a handler that first writes the store, then recomputes the
 * affected dots, then broadcasts, so listeners that query the module find the new state. The
 * player module, and the shell's bag count, reach the store through the callbacks set in
 * FillSeams. Cell data for the lists is built afresh on request around the shared records, and the
 * sprite name helpers at the end depend on their arguments alone.
 */
#include "game/player/card_module.h"

#include <algorithm>

#include "framework/core/log_repeats.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_fetter.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/player_data.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// Decides which map an own card lives in: this type goes to m_myCards, every other type to
// m_myWeapons. Filing and lookup must use the same test, or a stored card is not found again.
constexpr std::int32_t kSkillCardType = 2;
constexpr std::int32_t kGoldMoney = 2;
// The order index passed to SortDatas for the partner's cards.
constexpr std::int32_t kDefaultOrder = 3;

// Gives a null pointer for maps of records and 0 for maps of counts when the key is absent. Unlike
// operator[], it inserts nothing, so the const queries can use it.
template <class Map>
typename Map::mapped_type FindOrNone(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type{} : found->second;
}

// A card without base info yields sn 0; the card pointer itself must not be null.
std::int32_t SnOf(const CardModule::Card& card) {
  return card->dBaseInfo() ? card->dBaseInfo()->cardSn() : 0;
}

// The card's row, or none with the sn logged: the store files a card by its row's type. A list's missing
// rows are logged as a few and a count.
std::shared_ptr<const ConfCard> RowOf(const CardModule::Card& card, Quillon::LogRepeats& missing) {
  auto row = ConfCard::Get(SnOf(card));
  if (!row) missing.Print("Card {0} has no card row: not stored", SnOf(card));
  return row;
}

}  // namespace

void CardModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCCardNum,
                 On<pb::SCCardNum>(this, [this](const auto& msg) { OnCardNum(*msg); }));
  handler.RegMsg(pb::MsgDef::SCCardShopInfo,
                 On<pb::SCCardShopInfo>(this, [this](const auto& msg) { m_cardShopInfo = msg; }));
  handler.RegMsg(pb::MsgDef::SCCardShopBuyInfo,
                 On<pb::SCCardShopBuyInfo>(this, [this](const auto& msg) { OnCardShopBuyInfo(*msg); }));
  handler.RegMsg(pb::MsgDef::SCCardLotteryOpenSn, On<pb::SCCardLotteryOpenSn>(this, [this](const auto& msg) {
                   m_cardLotteryOpenSn = msg->dCardLotteryOpenSn();
                   Messenger::Broadcast(GameEvent::Card_OnLotteryUpdate);
                 }));
  handler.RegMsg(pb::MsgDef::SCCardInfo,
                 On<pb::SCCardInfo>(this, [this](const auto& msg) { OnCardInfo(msg); }));
  handler.RegMsg(pb::MsgDef::SCCardMerge, On<pb::SCCardMerge>(this, [](const auto& msg) {
                   if (msg->result())
                     PanelManager::Instance().Open(PanelRegistry::Find("CardMergeResultPanel"), msg);
                 }));
  handler.RegMsg(pb::MsgDef::SCCardLotteryWishSet,
                 On<pb::SCCardLotteryWishSet>(this, [this](const auto& msg) { OnLotteryWishSet(msg); }));
  handler.RegMsg(pb::MsgDef::SCCardLotteryNum, On<pb::SCCardLotteryNum>(this, [this](const auto& msg) {
                   m_cardLotteryNum = msg;
                   Messenger::Broadcast(GameEvent::Card_OnLotteryUpdate);
                 }));
  // Fetters the message does not name stay as they were; a named one has its whole record
  // replaced, so a pointer taken earlier no longer follows the store.
  handler.RegMsg(pb::MsgDef::SCCardFetterInfo, On<pb::SCCardFetterInfo>(this, [this](const auto& msg) {
                   for (const auto& fetter : msg->dCardFetterInfo())
                     m_cardRelationDict[fetter->fetterSn()] = fetter;
                   RefreshCardRelationStatus();
                 }));
  handler.RegMsg(pb::MsgDef::SCCardFetterActive,
                 On<pb::SCCardFetterActive>(this, [this](const auto& msg) { OnFetterActive(*msg); }));
  handler.RegMsg(pb::MsgDef::SCCardStarLvDrawGold,
                 On<pb::SCCardStarLvDrawGold>(this, [this](const auto& msg) { OnStarLvDrawGold(*msg); }));
  // The card rules read the player's money and honour, so a change of either can turn the dot on
  // or off without any card changing.
  for (GameEvent evt : {GameEvent::Player_MoneyChange, GameEvent::Player_HonourLvChange})
    handler.RegEvent(evt, MessengerCallback<>::Bind(this, [this] { RefreshCardListStatus(); }));
}

// m_loggedMissingRows also survives, so a row already reported is not reported again after a
// relogin. Nothing is broadcast from here.
void CardModule::Reset() {
  BaseModule::Reset();
  m_allWishCards.clear();
  m_broCards.clear();
  m_myCards.clear();
  m_myWeapons.clear();
  m_CardNum.clear();
  m_CardShopNum.clear();
  m_mapItems.clear();
  m_cardLotteryOpenSn.clear();
  m_cardRelationDict.clear();
}

// Reset, ForgetRole and the cleared log set together return every field of the module to its
// initial value. A new field has to be added to one of the three.
void CardModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  ForgetRole();
  m_loggedMissingRows.clear();
}

void CardModule::ForgetRole() {
  m_cardShopInfo = nullptr;
  // A fresh message instead of null, so readers can use the counter before the first push arrives.
  m_cardLotteryNum = std::make_shared<pb::SCCardLotteryNum>();
  curIdx = 0;
  isLastCard = false;
}

// The callbacks capture nothing and look the module up when they run, so they hold no pointer to
// it.
void CardModule::FillSeams() {
  PlayerHooks::Get().cardModule.updateMyCard = [](const Cards& cards) { Instance().UpdateMyCard(cards); };
  PlayerHooks::Get().cardModule.forgetRole = [] { Instance().ForgetRole(); };
  PlayerData::Get().bagCount = [](std::int32_t itemSn) { return Instance().GetItemNum(itemSn); };
}

// The two lists are paired by index. With sns 101 and 102 but the single count 3, card 101 gets 3,
// while 102 keeps its earlier count and is logged. Sns not named keep their counts too.
void CardModule::OnCardNum(const pb::SCCardNum& msg) {
  const auto& sns = msg.cardSn();
  const auto& counts = msg.cardNum();
  Quillon::LogRepeats uncounted(GameLog::Dev(), Quillon::LogLevel::Error);
  for (std::size_t i = 0; i < sns.size(); ++i) {
    if (i < counts.size()) {
      m_CardNum[sns[i]] = counts[i];
    } else {
      uncounted.Print("服务端卡牌数据出错!");
    }
  }
  RefreshCardListStatus();
  Messenger::Broadcast(GameEvent::Card_OnCardNumUpdate);
}

void CardModule::OnCardShopBuyInfo(const pb::SCCardShopBuyInfo& msg) {
  // Cleared first, so a shop sn the message leaves out reads 0 afterwards.
  m_CardShopNum.clear();
  const auto& counts = msg.buyNum();
  for (std::size_t i = 0; i < msg.buyShopSn().size(); ++i) {
    if (i >= counts.size()) return;  // a short list: what came before stays, but no refresh
    m_CardShopNum[msg.buyShopSn()[i]] = counts[i];
  }
  Messenger::Broadcast(GameEvent::Card_OnCardShopNumUpdate);
}

void CardModule::OnCardInfo(const std::shared_ptr<pb::SCCardInfo>& msg) {
  const std::int64_t ownId = PlayerModule::Instance().HumanId();
  // Before the snapshot there is no own id to tell the player's cards from the partner's.
  if (ownId == 0) {
    GameLog::Dev().Warning("SCCardInfo before the player's data: ignored");
    return;
  }
  // Any id other than the player's own is taken for the partner's.
  if (msg->id() == ownId) {
    UpdateMyCard(msg->dCardInfo());
  } else {
    UpdateBroCard(msg->dCardInfo());
  }
}

// A refusal leaves the stored list alone, yet the event goes out in both cases, so listeners also
// hear of a refused change.
void CardModule::OnLotteryWishSet(const std::shared_ptr<pb::SCCardLotteryWishSet>& msg) {
  if (msg->sysMsg() != 0) {
    PopupManager::ShowTips(msg->sysMsg());
  } else {
    m_allWishCards = msg->wish();
  }
  Messenger::Broadcast(GameEvent::Card_OnLotteryWishSetUpdate);
}

void CardModule::OnFetterActive(const pb::SCCardFetterActive& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // An unknown fetter opens no panel, but the dot and the event still follow. The star is set on
  // the stored record before the panel opens, because the panel receives that same record.
  if (const auto fetter = FindOrNone(m_cardRelationDict, msg.fetterSn())) {
    fetter->setFetterStarLv(msg.fetterStarLv());
    PanelManager::Instance().Open(PanelRegistry::Find("CardRelationUpgradePanel"), fetter);
  }
  RefreshCardRelationStatus();
  Messenger::Broadcast(GameEvent::Card_RelationChange);
}

void CardModule::OnStarLvDrawGold(const pb::SCCardStarLvDrawGold& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  if (const auto fetter = FindOrNone(m_cardRelationDict, msg.fetterSn())) {
    // A reference into the stored fetter, so the entry added below lands in the store. Each claim
    // overwrites the card's existing entry or appends one if there is none, which keeps a single
    // entry per card.
    auto& draws = fetter->starDraw();
    const auto entry = std::find_if(draws.begin(), draws.end(),
                                    [&](const auto& draw) { return draw && draw->cardSn() == msg.cardSn(); });
    if (entry != draws.end()) {
      (*entry)->setDrawStar(msg.cardStarLv());
    } else {
      auto draw = std::make_shared<pb::DCardStarDraw>();
      draw->setCardSn(msg.cardSn());
      draw->setDrawStar(msg.cardStarLv());
      draws.push_back(draw);
    }
  }
  // The popup depends on the config row alone, not on the fetter being stored. The row is that of
  // the claimed star, and the first member with the card's sn supplies the amount: a member with
  // gold 50 shows one item of 50 gold.
  if (const auto row = ConfCardFetter::Get(msg.fetterSn(), msg.cardStarLv())) {
    for (const auto& member : row->confCardFettersub()) {
      if (member.cardSn() != msg.cardSn()) continue;
      auto gold = std::make_shared<pb::DProduce>();
      gold->setSn(kGoldMoney);
      gold->setNum(member.gold());
      PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"),
                                    std::vector<std::shared_ptr<pb::DProduce>>{gold});
      break;
    }
  }
  RefreshCardRelationStatus();
  Messenger::Broadcast(GameEvent::Card_RelationChange);
}

// Cards not in the list stay stored, so a message may carry only those that changed.
void CardModule::UpdateMyCard(const Cards& cards) {
  Quillon::LogRepeats missing(GameLog::Dev(), Quillon::LogLevel::Error);
  for (const Card& card : cards) {
    const auto row = RowOf(card, missing);
    if (!row) continue;
    (row->cardType() == kSkillCardType ? m_myCards : m_myWeapons)[SnOf(card)] = card;
  }
  // Every card is filed before this first event. A list of one sends both events, a longer or
  // empty list only Card_OnCardsUpdate.
  if (cards.size() == 1) Messenger::Broadcast(GameEvent::Card_OnCardItemUpdate, SnOf(cards.front()));
  RefreshCardListStatus();
  RefreshCardRelationStatus();
  Messenger::Broadcast(GameEvent::Card_OnCardsUpdate);
}

void CardModule::UpdateBroCard(const Cards& cards) {
  if (cards.empty()) {
    m_broCards.clear();
    return;
  }
  Quillon::LogRepeats missing(GameLog::Dev(), Quillon::LogLevel::Error);
  for (const Card& card : cards) {
    const auto row = RowOf(card, missing);
    // A weapon card is dropped without a log line; only a missing row is reported.
    if (row && row->cardType() == kSkillCardType) m_broCards[SnOf(card)] = card;
  }
}

// The item must not be null. It replaces the stored record of the same sn, and its count is taken
// as the new total, not added.
void CardModule::AddItem(const Item& item) {
  m_mapItems[item->itemSn()] = item;
  RefreshCardListStatus();
  Messenger::Broadcast(GameEvent::Card_OnItemUpdate);
}

// Removing an sn that is not held changes nothing, but the dot is still recomputed and the event
// sent.
void CardModule::RemoveItem(std::int32_t itemSn) {
  m_mapItems.erase(itemSn);
  RefreshCardListStatus();
  Messenger::Broadcast(GameEvent::Card_OnItemUpdate);
}

// The row's type picks the map, matching how UpdateMyCard filed the card.
CardModule::Card CardModule::GetMyCardInfo(std::int32_t cardSn) const {
  const auto row = ConfCard::Get(cardSn);
  if (!row) return nullptr;
  return row->cardType() == kSkillCardType ? GetMySkillCardInfo(cardSn) : GetMyWeaponInfo(cardSn);
}

CardModule::Card CardModule::GetMySkillCardInfo(std::int32_t cardSn) const {
  return FindOrNone(m_myCards, cardSn);
}

CardModule::Card CardModule::GetMyWeaponInfo(std::int32_t cardSn) const {
  return FindOrNone(m_myWeapons, cardSn);
}

CardModule::Card CardModule::GetBroCardInfo(std::int32_t cardSn) const {
  if (PlayerModule::Instance().BroInfo()) return FindOrNone(m_broCards, cardSn);
  // Built anew on each call and never stored, so changing it does not touch m_broCards. Only with
  // a partner can the result be null.
  auto base = std::make_shared<pb::DCardBaseInfo>();
  base->setCardSn(cardSn);
  auto card = std::make_shared<pb::DCardInfo>();
  card->setDBaseInfo(base);
  return card;
}

std::int32_t CardModule::GetItemNum(std::int32_t itemSn) const {
  const Item item = FindOrNone(m_mapItems, itemSn);
  return item ? item->num() : 0;
}

std::int32_t CardModule::GetCardNum(std::int32_t cardSn) const { return FindOrNone(m_CardNum, cardSn); }

std::int32_t CardModule::GetShopItemNum(std::int32_t shopSn) const {
  return FindOrNone(m_CardShopNum, shopSn);
}

// The map gives the cells in ascending sn. Each call makes new cells, so flags set on one list do
// not reach another, but info is the stored record itself and shows later changes made to it.
CardModule::ItemDatas CardModule::Datas(const std::map<std::int32_t, Card>& cards, bool isSelf,
                                        bool package) const {
  ItemDatas datas;
  datas.reserve(cards.size());
  for (const auto& [sn, card] : cards) {
    auto data = std::make_shared<CardItemData>();
    data->isCanUp = true;
    data->isSelf = isSelf;
    data->isPackage = package;
    data->info = card;
    datas.push_back(std::move(data));
  }
  return datas;
}

CardModule::ItemDatas CardModule::MyCardDatas(bool package, std::int32_t orderByType) const {
  ItemDatas datas = Datas(m_myCards, true, package);
  // Without package the order index is ignored. An index that names no order leaves the cells in
  // ascending sn.
  if (package) SortDatas(datas, orderByType);
  return datas;
}

CardModule::ItemDatas CardModule::MyWeaponDatas(bool package) const {
  return Datas(m_myWeapons, true, package);
}

CardModule::ItemDatas CardModule::BroCardDatas(bool sort) const {
  ItemDatas datas = Datas(m_broCards, false, false);
  if (sort) SortDatas(datas, kDefaultOrder);
  return datas;
}

// The text itself is the key: insert reports true only the first time it is seen. The set is
// mutable so that const rules can log.
void CardModule::LogMissingRow(const std::string& row) const {
  if (m_loggedMissingRows.insert(row).second) GameLog::Dev().Error("{0} has no config row", row);
}

std::string CardModule::GetQualityName(std::int32_t quality) {
  switch (quality) {
    case 1:
      return "R";
    case 2:
      return "SR";
    case 3:
      return "SSR";
    // Any other quality gives an empty name, so the sprite names built from it end at their
    // prefix, such as "card_quality_".
    default:
      return {};
  }
}

namespace {

constexpr std::int32_t kSsr = 3;

// The quality's name, with the star (at least 0) after it for the top quality.
std::string QualityWithStar(std::int32_t quality, std::int32_t starLv) {
  // Quality 3 at star 2 gives "SSR_2" and at star -1 "SSR_0"; quality 2 gives "SR" at any star.
  std::string name = CardModule::GetQualityName(quality);
  if (quality == kSsr) name += "_" + std::to_string(std::max(0, starLv));
  return name;
}

}  // namespace

// Weapon frames ignore the star: quality 3 at star 4 gives "card_quality_SSR_4" for type 2 and
// "Weapon_quality_SSR" for any other type.
std::string CardModule::GetQualityImg(std::int32_t quality, std::int32_t starLv, std::int32_t type) {
  if (type != kSkillCardType) return "Weapon_quality_" + GetQualityName(quality);
  return "card_quality_" + QualityWithStar(quality, starLv);
}

std::string CardModule::GetSeriesBGName(std::int32_t quality, std::int32_t starLv) {
  return "card_quality_W_" + QualityWithStar(quality, starLv);
}

std::string CardModule::GetQualitySmallImg(std::int32_t quality, std::int32_t starLv) {
  return "avatar_quality_" + QualityWithStar(quality, starLv);
}

std::string CardModule::GetQualityTextImgName(std::int32_t quality) {
  return "card_quality_t_" + GetQualityName(quality);
}

std::string CardModule::GetTypeImg(std::int32_t race) { return "card_series_" + std::to_string(race); }

// The number falls as quality rises: quality 1 gives "card_pic_0009", quality 3 "card_pic_0007".
std::string CardModule::GetChipQualityImg(std::int32_t quality) {
  return "card_pic_000" + std::to_string(10 - quality);
}

std::string CardModule::GetCardIdxImg(std::int32_t type, std::int32_t idx) {
  // Odd types use the index as it is, even types start 13 further on: index 5 gives
  // "card_num_0005" for type 1 and "card_num_0018" for type 2.
  const std::int32_t number = type % 2 != 0 ? idx : idx + 13;
  std::string digits = std::to_string(number);
  // "D2": at least two digits, the sign before the padding.
  const bool negative = number < 0;
  // The sign is taken off before padding, or it would count as a digit: -3 becomes "-03", not
  // "-3".
  if (negative) digits.erase(0, 1);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return "card_num_00" + std::string(negative ? "-" : "") + digits;
}

}  // namespace game
