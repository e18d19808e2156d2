// The store of everything card-shaped the game server reports: own skill and weapon cards, copies held,
// the bag items of item types 1 and 3, the partner's skill cards, the open lotteries with the draw counter,
// the wish list, the card fetters and the card shop counters. The records kept are the received message
// objects themselves; the queries hand them out live.
//
//   SCCardNum (3726)            copies held by sn, merged; Card_OnCardNumUpdate
//   SCCardShopInfo (3728)       kept whole
//   SCCardShopBuyInfo (3732)    shop counters replaced pairwise; Card_OnCardShopNumUpdate after a full fill
//   SCCardLotteryOpenSn (3730)  open lotteries replaced; Card_OnLotteryUpdate
//   SCCardInfo (3703)           own cards (UpdateMyCard) or the partner's (UpdateBroCard); ignored and
//                               logged before the player's data
//   SCCardLotteryWishSet (3738) wish list replaced, or the refusal's tip; Card_OnLotteryWishSetUpdate
//   SCCardLotteryNum (3740)     draw counter kept whole; Card_OnLotteryUpdate
//   SCCardFetterInfo (3718)     fetters merged by sn
//
// A card sn without a card row is skipped and logged. Reset (relogin) empties every map and list but the
// card shop state, draw counter and the card list's position. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/shell/core/base_module.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/item_records.msg.h"

namespace game {

class CardModule final : public BaseModule {
 public:
  using Card = std::shared_ptr<pb::DCardInfo>;
  using Cards = std::vector<Card>;
  using Item = std::shared_ptr<pb::DItem>;

  static constexpr std::string_view kName = "CardModule";
  static CardModule& Instance() { return engine::Singleton<CardModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();

  // Feeds the player module's card hook and the shell's bag count from this module.
  static void FillSeams();

  // Own cards of a snapshot or of SCCardInfo: each filed by its card type (2 skill, else weapon), merged.
  void UpdateMyCard(const Cards& cards);
  // The partner's skill cards merged (weapon cards ignored); an empty list empties the partner store.
  void UpdateBroCard(const Cards& cards);
  void ClearBroData() { m_broCards.clear(); }
  // Bag items of item types 1 and 3, from the equipment module; Card_OnItemUpdate.
  void AddItem(const Item& item);
  void RemoveItem(std::int32_t itemSn);

  // Live records; none when absent.
  Card GetMyCardInfo(std::int32_t cardSn) const;
  Card GetMySkillCardInfo(std::int32_t cardSn) const;
  Card GetMyWeaponInfo(std::int32_t cardSn) const;
  // The partner's card with a partner (none when not held); without one a bare record of the sn alone.
  Card GetBroCardInfo(std::int32_t cardSn) const;
  Cards MyCards() const { return Values(m_myCards); }
  Cards MyWeapons() const { return Values(m_myWeapons); }
  Cards BroCards() const { return Values(m_broCards); }
  std::vector<Item> Items() const { return Values(m_mapItems); }
  // 0 when absent.
  std::int32_t GetItemNum(std::int32_t itemSn) const;
  // Copies held, the owned card included (spares are one less); 0 when absent.
  std::int32_t GetCardNum(std::int32_t cardSn) const;
  std::int32_t GetShopItemNum(std::int32_t shopSn) const;
  const std::map<std::int32_t, std::shared_ptr<pb::DCardFetterInfo>>& CardRelationDict() const {
    return m_cardRelationDict;
  }

  const std::shared_ptr<pb::SCCardShopInfo>& CardShopInfo() const { return m_cardShopInfo; }
  const std::vector<std::shared_ptr<pb::DCardLotteryOpenSn>>& CardLotteryOpenSn() const {
    return m_cardLotteryOpenSn;
  }
  const std::vector<std::shared_ptr<pb::DCardWishInfo>>& AllWishCards() const { return m_allWishCards; }
  // Both counts 0 until the first push.
  const std::shared_ptr<pb::SCCardLotteryNum>& CardLotteryNum() const { return m_cardLotteryNum; }

  // The card list's position of the card last opened from it, and whether it was the last.
  std::int32_t curIdx = 0;
  bool isLastCard = false;

 private:
  template <class Map>
  static std::vector<typename Map::mapped_type> Values(const Map& map) {
    std::vector<typename Map::mapped_type> values;
    values.reserve(map.size());
    for (const auto& [sn, value] : map) values.push_back(value);
    return values;
  }
  void OnCardNum(const pb::SCCardNum& msg);
  void OnCardShopBuyInfo(const pb::SCCardShopBuyInfo& msg);
  void OnCardInfo(const std::shared_ptr<pb::SCCardInfo>& msg);
  void OnLotteryWishSet(const std::shared_ptr<pb::SCCardLotteryWishSet>& msg);

  std::map<std::int32_t, std::int32_t> m_CardNum;
  std::map<std::int32_t, Card> m_myCards;
  std::map<std::int32_t, Item> m_mapItems;
  std::shared_ptr<pb::SCCardShopInfo> m_cardShopInfo;
  std::map<std::int32_t, std::int32_t> m_CardShopNum;
  std::vector<std::shared_ptr<pb::DCardLotteryOpenSn>> m_cardLotteryOpenSn;
  std::vector<std::shared_ptr<pb::DCardWishInfo>> m_allWishCards;
  std::shared_ptr<pb::SCCardLotteryNum> m_cardLotteryNum = std::make_shared<pb::SCCardLotteryNum>();
  std::map<std::int32_t, std::shared_ptr<pb::DCardFetterInfo>> m_cardRelationDict;
  std::map<std::int32_t, Card> m_myWeapons;
  std::map<std::int32_t, Card> m_broCards;
};

}  // namespace game
