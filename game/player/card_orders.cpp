// The four card orders. Every key is compared, never subtracted, so that no difference can overflow.
#include <cstdint>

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

}  // namespace

int CardModule::SortCard(const CardItemData& a, const CardItemData& b) {
  return DefaultOrder(KeysOf(a), KeysOf(b));
}

int CardModule::SortCardByCombat(const CardItemData& a, const CardItemData& b) {
  const Keys ka = KeysOf(a);
  const Keys kb = KeysOf(b);
  if (int c = Desc(ka.combat, kb.combat)) return c;
  if (int c = Desc(ka.quality, kb.quality)) return c;
  if (int c = Asc(ka.race, kb.race)) return c;
  if (int c = Desc(ka.star, kb.star)) return c;
  if (int c = Desc(ka.sn, kb.sn)) return c;
  return CanUpFirst(ka, kb);
}

int CardModule::SortCardByStar(const CardItemData& a, const CardItemData& b) {
  const Keys ka = KeysOf(a);
  const Keys kb = KeysOf(b);
  if (int c = Desc(ka.star, kb.star)) return c;
  if (int c = Desc(ka.quality, kb.quality)) return c;
  if (int c = Asc(ka.race, kb.race)) return c;
  if (int c = Desc(ka.sn, kb.sn)) return c;
  return CanUpFirst(ka, kb);
}

int CardModule::SortCardByPassive(const CardItemData& a, const CardItemData& b) {
  const Keys ka = KeysOf(a);
  const Keys kb = KeysOf(b);
  // A card without a passive goes after those with one; two such cards by the default order. (Falling back
  // to the default order whenever one side lacks a passive would not be a consistent order.)
  if (int c = Desc(ka.hasPassive, kb.hasPassive)) return c;
  if (!ka.hasPassive) return DefaultOrder(ka, kb);
  if (int c = Desc(ka.passiveLv, kb.passiveLv)) return c;
  if (int c = Desc(ka.star, kb.star)) return c;
  if (int c = Desc(ka.quality, kb.quality)) return c;
  if (int c = Asc(ka.race, kb.race)) return c;
  if (int c = Desc(ka.sn, kb.sn)) return c;
  return CanUpFirst(ka, kb);
}

}  // namespace game
