// The store of everything card-shaped the game server reports: own skill and weapon cards, copies held,
// the bag items of item types 1 and 3, the partner's skill cards, the open lotteries with the draw counter,
// the wish list, the card fetters and the card shop counters. The records kept are the received message
// objects themselves; the queries hand them out live.
//
//   SCCardNum (3726)            copies held by sn, merged; card-list dot; Card_OnCardNumUpdate
//   SCCardShopInfo (3728)       kept whole
//   SCCardShopBuyInfo (3732)    shop counters replaced pairwise; Card_OnCardShopNumUpdate after a full fill
//   SCCardLotteryOpenSn (3730)  open lotteries replaced; Card_OnLotteryUpdate
//   SCCardInfo (3703)           own cards (UpdateMyCard: both dots, [22 with the sn of a lone card], 21) or
//                               the partner's (UpdateBroCard, silent); ignored and logged before the
//                               player's data
//   SCCardMerge (3734)          result true: CardMergeResultPanel with the message
//   SCCardLotteryWishSet (3738) wish list replaced, or the refusal's tip; Card_OnLotteryWishSetUpdate
//   SCCardLotteryNum (3740)     draw counter kept whole; Card_OnLotteryUpdate
//   SCCardFetterInfo (3718)     fetters merged by sn; fetter dot
//   SCCardFetterActive (3716)   refusal's tip, or the fetter's star and CardRelationUpgradePanel; fetter
//                               dot; Card_RelationChange
//   SCCardStarLvDrawGold (3746) refusal's tip, or the member's claimed star, the gold popup
//                               (GetProducePanel) when the fetter's row names the card; fetter dot;
//                               Card_RelationChange
//   Player_MoneyChange, Player_HonourLvChange   card-list dot
//
// The lottery's draw (card_lottery.cpp): LotteryBuy draws from the first open lottery, at once while the
// cost items held cover its cost, else after dialog 31000 offers the missing items' gold (tip 5002 when the
// gold read as it opened falls short); an open lottery without its lottery row draws nothing, logged.
//
// A card sn without a card row is skipped and logged. Reset (relogin) empties every map and list but the
// card shop state, draw counter and the card list's position; those go when another role logs in
// (ForgetRole). The rules, dots, orders and trait texts read the store (card_rules.cpp, card_orders.cpp,
// card_traits.cpp): a config row they need that is missing means "cannot" or no dot, logged once a row.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/player/card_item_data.h"
#include "game/shell/core/base_module.h"
#include "game/shell/text/item_widget_data.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/item_records.msg.h"

namespace game {

class ConfCardLottery;
class ConfCardPassiveLevel;

class CardModule final : public BaseModule {
 public:
  using Card = std::shared_ptr<pb::DCardInfo>;
  using Cards = std::vector<Card>;
  using Item = std::shared_ptr<pb::DItem>;
  using ItemData = std::shared_ptr<CardItemData>;
  using ItemDatas = std::vector<ItemData>;

  static constexpr std::string_view kName = "CardModule";
  static CardModule& Instance() { return engine::Singleton<CardModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  void RegMsgAndEvents() override;
  void Reset() override;
  void ResetSingleton();
  // Another role logged in: what Reset keeps of the last one goes too.
  void ForgetRole();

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

  // Every wish slot holds a card; an empty wish list counts as complete.
  bool CanBuy() const;
  void LotteryBuy() const;
  static void SendCSCardLottery(const ConfCardLottery& cfgLottery);
  // The first open lottery and its row; both none without an open lottery, the row none (logged) without
  // its row.
  std::shared_ptr<pb::DCardLotteryOpenSn> FirstOpenLottery() const;
  static std::shared_ptr<const ConfCardLottery> LotteryRow(const pb::DCardLotteryOpenSn& lottery);

  // One cell datum per own skill card (can grow, own); with `package` sorted by the order of that index
  // (0 combat, 1 passive, 2 star, 3 default; any other unsorted), else in store order.
  ItemDatas MyCardDatas(bool package, std::int32_t orderByType) const;
  ItemDatas MyWeaponDatas(bool package) const;
  // One per partner skill card (can grow, not own), by the default order when `sort`.
  ItemDatas BroCardDatas(bool sort) const;

  // The card list's position of the card last opened from it, and whether it was the last.
  std::int32_t curIdx = 0;
  bool isLastCard = false;

  // Card orders: negative puts `a` first. Each is a strict weak order (a card without a passive goes after
  // those with one in the passive order), so std::sort may use `Order(a, b) < 0`.
  static int SortCard(const CardItemData& a, const CardItemData& b);
  static int SortCardByCombat(const CardItemData& a, const CardItemData& b);
  static int SortCardByStar(const CardItemData& a, const CardItemData& b);
  static int SortCardByPassive(const CardItemData& a, const CardItemData& b);
  // Sorts by the order of that index; false (unsorted) for an index that names none.
  static bool SortDatas(ItemDatas& datas, std::int32_t orderByType);

  // Card rules against the store, the player's honour, stage and money, and the tables.
  bool IsCardCanUpStar(std::int32_t cardSn) const;
  bool IsCardCanUpPassive(std::int32_t cardSn) const;
  bool IsCardCanMergePassiveItem(std::int32_t cardSn) const;
  // Up to three own skill cards with passive progress, the furthest first: those that may show the merge
  // dot while three have progress.
  std::vector<std::int32_t> getMaxPassiveCardSn() const;
  bool IsCardRed(std::int32_t cardSn, bool checkPassive) const;
  // Any own skill card red; never before the first honour advance.
  bool IsCardRed() const;
  // Enough chips of a bag item to merge, or a stamina item while stamina is below 20.
  bool IsPkgRed() const;
  void RefreshCardListStatus() const;
  void RefreshCardRelationStatus() const;

  // The card detail screen's trait rows of the current star or passive level, then the coming ones.
  static std::vector<SpecialItemData> GetStarSubs(const pb::DCardInfo& info);
  static std::vector<SpecialItemData> GetPassiveSubs(const pb::DCardInfo& info);
  // The passive's stat bonus: its level, its merged slots and every slot of the levels passed.
  static void GetCardPassiveAddVal(const pb::DCardInfo& cardInfo, std::int32_t& hp, std::int32_t& atk,
                                   std::int32_t& def);

  // The card's quality at that star; 0 (logged once) without its star row.
  static std::int32_t QualityOf(std::int32_t cardSn, std::int32_t star);

  // Sprite names of card frames and badges (quality 1 R, 2 SR, 3 SSR; SSR frames carry the star).
  static std::string GetQualityName(std::int32_t quality);
  static std::string GetQualityImg(std::int32_t quality, std::int32_t starLv, std::int32_t type);
  static std::string GetSeriesBGName(std::int32_t quality, std::int32_t starLv);
  static std::string GetQualitySmallImg(std::int32_t quality, std::int32_t starLv);
  static std::string GetQualityTextImgName(std::int32_t quality);
  static std::string GetTypeImg(std::int32_t race);
  static std::string GetChipQualityImg(std::int32_t quality);
  static std::string GetCardIdxImg(std::int32_t type, std::int32_t idx);

 private:
  // Logs a missing config row the first time the module meets it (the rules run on every refresh).
  void LogMissingRow(const std::string& row) const;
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
  void OnFetterActive(const pb::SCCardFetterActive& msg);
  void OnStarLvDrawGold(const pb::SCCardStarLvDrawGold& msg);
  bool IsCardRed(std::int32_t cardSn, bool checkPassive, const std::vector<std::int32_t>& topPassive) const;
  bool IsFetterRed(const pb::DCardFetterInfo& fetter) const;
  // An owned card's passive below its star's cap, with its level row, once the level's stage is rewarded;
  // none otherwise.
  struct PassiveStep {
    const pb::DCardPassiveInfo* passive = nullptr;
    std::shared_ptr<const ConfCardPassiveLevel> level;
  };
  PassiveStep OpenPassiveLevel(std::int32_t cardSn) const;
  ItemDatas Datas(const std::map<std::int32_t, Card>& cards, bool isSelf, bool package) const;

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
  mutable std::set<std::string> m_loggedMissingRows;
};

}  // namespace game
