// The four card orders. Every key is compared, never subtracted, so that no difference can overflow.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/player/card_module.h"

namespace game {

std::int32_t CardModule::QualityOf(std::int32_t cardSn, std::int32_t star) {
  if (const auto row = ConfCardAddStar::Get(cardSn, star)) return row->quality();
  Instance().LogMissingRow("CardAddStar " + std::to_string(cardSn) + " star " + std::to_string(star));
  return 0;
}

namespace {

// The keys of one cell that the orders read; a cell without a record reads zeros.
struct Keys {
  std::int32_t quality = 0;
  std::int32_t combat = 0;
  std::int32_t race = 0;
  std::int32_t star = 0;
  std::int32_t sn = 0;
  bool hasPassive = false;
  std::int32_t passiveLv = 0;
  bool canUp = false;
};

Keys KeysOf(const CardItemData& data) {
  Keys keys;
  keys.canUp = data.isCanUp;
  if (!data.info) return keys;
  keys.combat = data.info->cardCombat();
  if (const auto& base = data.info->dBaseInfo()) {
    keys.sn = base->cardSn();
    keys.star = base->cardStarLv();
    keys.quality = CardModule::QualityOf(keys.sn, keys.star);
  }
  if (const auto row = ConfCard::Get(keys.sn)) keys.race = row->race();
  if (!data.info->dCardPassiveInfo().empty() && data.info->dCardPassiveInfo().front()) {
    keys.hasPassive = true;
    keys.passiveLv = data.info->dCardPassiveInfo().front()->passiveLv();
  }
  return keys;
}

template <class T>
int Desc(T a, T b) {
  return a > b ? -1 : (a < b ? 1 : 0);
}

template <class T>
int Asc(T a, T b) {
  return -Desc(a, b);
}

// The one whose isCanUp is set goes first.
int CanUpFirst(const Keys& a, const Keys& b) { return Desc(a.canUp, b.canUp); }

int DefaultOrder(const Keys& a, const Keys& b) {
  if (int c = Desc(a.quality, b.quality)) return c;
  if (int c = Desc(a.combat, b.combat)) return c;
  if (int c = Asc(a.race, b.race)) return c;
  if (int c = Desc(a.star, b.star)) return c;
  if (int c = Desc(a.sn, b.sn)) return c;
  return CanUpFirst(a, b);
}

int ByCombat(const Keys& a, const Keys& b) {
  if (int c = Desc(a.combat, b.combat)) return c;
  if (int c = Desc(a.quality, b.quality)) return c;
  if (int c = Asc(a.race, b.race)) return c;
  if (int c = Desc(a.star, b.star)) return c;
  if (int c = Desc(a.sn, b.sn)) return c;
  return CanUpFirst(a, b);
}

int ByStar(const Keys& a, const Keys& b) {
  if (int c = Desc(a.star, b.star)) return c;
  if (int c = Desc(a.quality, b.quality)) return c;
  if (int c = Asc(a.race, b.race)) return c;
  if (int c = Desc(a.sn, b.sn)) return c;
  return CanUpFirst(a, b);
}

int ByPassive(const Keys& a, const Keys& b) {
  // A card without a passive goes after those with one; two such cards by the default order. (Falling back
  // to the default order whenever one side lacks a passive would not be a consistent order.)
  if (int c = Desc(a.hasPassive, b.hasPassive)) return c;
  if (!a.hasPassive) return DefaultOrder(a, b);
  if (int c = Desc(a.passiveLv, b.passiveLv)) return c;
  if (int c = Desc(a.star, b.star)) return c;
  if (int c = Desc(a.quality, b.quality)) return c;
  if (int c = Asc(a.race, b.race)) return c;
  if (int c = Desc(a.sn, b.sn)) return c;
  return CanUpFirst(a, b);
}

// By the order index of the card lists: 0 combat, 1 passive, 2 star, 3 default.
constexpr int (*kOrders[])(const Keys&, const Keys&) = {&ByCombat, &ByPassive, &ByStar, &DefaultOrder};

}  // namespace

int CardModule::SortCard(const CardItemData& a, const CardItemData& b) {
  return DefaultOrder(KeysOf(a), KeysOf(b));
}

int CardModule::SortCardByCombat(const CardItemData& a, const CardItemData& b) {
  return ByCombat(KeysOf(a), KeysOf(b));
}

int CardModule::SortCardByStar(const CardItemData& a, const CardItemData& b) {
  return ByStar(KeysOf(a), KeysOf(b));
}

int CardModule::SortCardByPassive(const CardItemData& a, const CardItemData& b) {
  return ByPassive(KeysOf(a), KeysOf(b));
}

bool CardModule::SortDatas(ItemDatas& datas, std::int32_t orderByType) {
  if (orderByType < 0 || orderByType >= static_cast<std::int32_t>(std::size(kOrders))) return false;
  const auto order = kOrders[orderByType];
  // Each cell's keys are read once, not at every comparison.
  std::vector<std::pair<Keys, ItemData>> keyed;
  keyed.reserve(datas.size());
  for (ItemData& data : datas) keyed.emplace_back(KeysOf(*data), std::move(data));
  std::sort(keyed.begin(), keyed.end(),
            [order](const auto& a, const auto& b) { return order(a.first, b.first) < 0; });
  for (std::size_t i = 0; i < keyed.size(); ++i) datas[i] = std::move(keyed[i].second);
  return true;
}

}  // namespace game
