/*
 * Decides which commerce orders are listed, in what sequence, and what a row offers. The functions
 * keep no state: the time and the partner's presence are passed in, while quality comes from the
 * config table and progress from HomeModule.
 */
#include "game/home/screens/commerce_order_rules.h"

#include <algorithm>

#include "game/config/conf_home_order_business.h"
#include "game/home/core/home_module.h"

namespace game::Home {

using Status = pb::EOrderStatus;

bool Listed(const pb::DHomeOrderBusinessInfo& order, std::int64_t now) {
  return order.status() != Status::orderUndone || order.isSpecial() || order.endTime() > now;
}

// Agrees with Listed at the boundary: for an open, non-special order ending at 1000, a time of
// 1000 is already expired and no longer listed.
bool Expired(const pb::DHomeOrderBusinessInfo& order, std::int64_t now) {
  return !order.isSpecial() && now >= order.endTime();
}

namespace {

int StatusRank(Status status) {
  if (status == Status::orderFinish) return 0;
  if (status == Status::orderEnd) return 2;
  return 1;
}

}  // namespace

std::int32_t QualityOf(const pb::DHomeOrderBusinessInfo& order) {
  const auto row = ConfHomeOrderBusiness::Get(order.orderSn());
  return row ? row->quality() : 0;
}

std::vector<CommerceOrder> SortOrders(std::vector<CommerceOrder> orders, std::int32_t sortIdx) {
  // The comparison reads through both pointers, so null entries must go first.
  std::erase(orders, nullptr);
  const auto before = [sortIdx](const CommerceOrder& x, const CommerceOrder& y) {
    const int rx = StatusRank(x->status());
    const int ry = StatusRank(y->status());
    if (rx != ry) return rx < ry;
    switch (sortIdx) {
      case 0:
        // Equal progress compares false both ways, and the stable sort then keeps the incoming
        // order.
        return HomeModule::GetCommerceOrderProgress(*x) < HomeModule::GetCommerceOrderProgress(*y);
      case 1:
        if (QualityOf(*x) != QualityOf(*y)) return QualityOf(*x) > QualityOf(*y);
        break;
      case 2:
        if (x->endTime() != y->endTime()) return x->endTime() < y->endTime();
        break;
      default:
        break;
    }
    // The ids are strings, so "10" comes before "9".
    return x->orderId() < y->orderId();
  };
  std::stable_sort(orders.begin(), orders.end(), before);
  return orders;
}

RowShows RowShowsOf(const pb::DHomeOrderBusinessInfo& order, std::int32_t quality, bool partnerOffline) {
  const bool open = order.status() == Status::orderUndone;
  const bool claimedByMe = order.status() == Status::orderEnd;
  RowShows shows;
  shows.countdown = open && !order.isSpecial();
  shows.attack = open && order.challengeNum() > 0;
  shows.attackAgain = open && order.challengeNum() <= 0;
  shows.claim = order.status() == Status::orderFinish;
  shows.claimed = claimedByMe;
  shows.finishedMark = !open;
  shows.callToAttack = shows.attackAgain && partnerOffline;
  // Offered only after the player's own claim, and not once both award ids are set.
  shows.callToClaim = claimedByMe && !(order.awardId1() != 0 && order.awardId2() != 0) &&
                      quality > kCallToClaimQuality && partnerOffline;
  return shows;
}

}  // namespace game::Home
