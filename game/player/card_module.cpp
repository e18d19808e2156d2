#include "game/player/card_module.h"

#include "game/config/conf_card.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/text/player_data.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr std::int32_t kSkillCardType = 2;

// A handler of one message class; a message of another class under its id is dropped.
template <class T, class Handler>
MsgHandler::Callback On(CardModule* module, Handler handler) {
  return MsgHandler::Callback::Bind(module, [handler](const MsgHandler::Message& m) {
    if (const std::shared_ptr<T> typed = MsgHandler::As<T>(m)) handler(typed);
  });
}

template <class Map>
typename Map::mapped_type FindOrNone(const Map& map, const typename Map::key_type& key) {
  const auto found = map.find(key);
  return found == map.end() ? typename Map::mapped_type{} : found->second;
}

std::int32_t SnOf(const CardModule::Card& card) {
  return card->dBaseInfo() ? card->dBaseInfo()->cardSn() : 0;
}

// The card's row, or none with the sn logged: the store files a card by its row's type.
std::shared_ptr<const ConfCard> RowOf(const CardModule::Card& card) {
  auto row = ConfCard::Get(SnOf(card));
  if (!row) GameLog::Dev().Error("Card {0} has no card row: not stored", SnOf(card));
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
  handler.RegMsg(pb::MsgDef::SCCardLotteryWishSet,
                 On<pb::SCCardLotteryWishSet>(this, [this](const auto& msg) { OnLotteryWishSet(msg); }));
  handler.RegMsg(pb::MsgDef::SCCardLotteryNum, On<pb::SCCardLotteryNum>(this, [this](const auto& msg) {
                   m_cardLotteryNum = msg;
                   Messenger::Broadcast(GameEvent::Card_OnLotteryUpdate);
                 }));
  handler.RegMsg(pb::MsgDef::SCCardFetterInfo, On<pb::SCCardFetterInfo>(this, [this](const auto& msg) {
                   for (const auto& fetter : msg->dCardFetterInfo())
                     m_cardRelationDict[fetter->fetterSn()] = fetter;
                 }));
}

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

void CardModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  m_cardShopInfo = nullptr;
  m_cardLotteryNum = std::make_shared<pb::SCCardLotteryNum>();
  curIdx = 0;
  isLastCard = false;
}

void CardModule::FillSeams() {
  PlayerHooks::Get().cardModule.updateMyCard = [](const Cards& cards) { Instance().UpdateMyCard(cards); };
  PlayerData::Get().bagCount = [](std::int32_t itemSn) { return Instance().GetItemNum(itemSn); };
}

void CardModule::OnCardNum(const pb::SCCardNum& msg) {
  const auto& sns = msg.cardSn();
  const auto& counts = msg.cardNum();
  for (std::size_t i = 0; i < sns.size(); ++i) {
    if (i < counts.size()) {
      m_CardNum[sns[i]] = counts[i];
    } else {
      GameLog::Dev().Error("服务端卡牌数据出错!");
    }
  }
  Messenger::Broadcast(GameEvent::Card_OnCardNumUpdate);
}

void CardModule::OnCardShopBuyInfo(const pb::SCCardShopBuyInfo& msg) {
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
  if (msg->id() == ownId) {
    UpdateMyCard(msg->dCardInfo());
  } else {
    UpdateBroCard(msg->dCardInfo());
  }
}

void CardModule::OnLotteryWishSet(const std::shared_ptr<pb::SCCardLotteryWishSet>& msg) {
  if (msg->sysMsg() != 0) {
    PopupManager::ShowTips(msg->sysMsg());
  } else {
    m_allWishCards = msg->wish();
  }
  Messenger::Broadcast(GameEvent::Card_OnLotteryWishSetUpdate);
}

void CardModule::UpdateMyCard(const Cards& cards) {
  for (const Card& card : cards) {
    const auto row = RowOf(card);
    if (!row) continue;
    (row->cardType() == kSkillCardType ? m_myCards : m_myWeapons)[SnOf(card)] = card;
  }
  if (cards.size() == 1) Messenger::Broadcast(GameEvent::Card_OnCardItemUpdate, SnOf(cards.front()));
  Messenger::Broadcast(GameEvent::Card_OnCardsUpdate);
}

void CardModule::UpdateBroCard(const Cards& cards) {
  if (cards.empty()) {
    m_broCards.clear();
    return;
  }
  for (const Card& card : cards) {
    const auto row = RowOf(card);
    if (row && row->cardType() == kSkillCardType) m_broCards[SnOf(card)] = card;
  }
}

void CardModule::AddItem(const Item& item) {
  m_mapItems[item->itemSn()] = item;
  Messenger::Broadcast(GameEvent::Card_OnItemUpdate);
}

void CardModule::RemoveItem(std::int32_t itemSn) {
  m_mapItems.erase(itemSn);
  Messenger::Broadcast(GameEvent::Card_OnItemUpdate);
}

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

}  // namespace game
