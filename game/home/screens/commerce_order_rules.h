// The commerce orders' rules, apart from their screens.
//
//   Listed(order, now)   kept unless it is open, not special and past its end
//   SortOrders           finished first, claimed last, open and submitted together; among equals by the
//                        chosen sort: 0 progress ascending (ties unordered), 1 quality descending, 2 end time
//                        ascending, any other none; 1, 2 and the rest fall back to the order id
//   Expired(order, now)  an attack is refused: not special and the end time reached
//   RowShows             which of the row's buttons and marks show; the two partner calls still pass the push
//                        button's own check afterwards
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/cards/home_records.msg.h"

namespace game::Home {

using CommerceOrder = std::shared_ptr<pb::DHomeOrderBusinessInfo>;

inline constexpr std::int32_t kExpiredOrderTip = 34008;
// From this quality a claimed order may call the partner to claim theirs.
inline constexpr std::int32_t kCallToClaimQuality = 4;

// The quality of the order's table row; 0 for an order without one.
std::int32_t QualityOf(const pb::DHomeOrderBusinessInfo& order);
bool Listed(const pb::DHomeOrderBusinessInfo& order, std::int64_t now);
bool Expired(const pb::DHomeOrderBusinessInfo& order, std::int64_t now);
std::vector<CommerceOrder> SortOrders(std::vector<CommerceOrder> orders, std::int32_t sortIdx);

struct RowShows {
  bool countdown = false;
  bool attack = false;
  bool attackAgain = false;
  bool claim = false;
  bool claimed = false;
  bool finishedMark = false;
  bool callToAttack = false;
  bool callToClaim = false;
};
// partnerOffline: the player has a partner who is not online.
RowShows RowShowsOf(const pb::DHomeOrderBusinessInfo& order, std::int32_t quality, bool partnerOffline);

}  // namespace game::Home
