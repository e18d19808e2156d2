// The player's cards as the peer keeps them ("/cards" of the player's state, answers/cards.json):
//
//   "owned":       [{"cardSn": 3, "cardStarLv": 0, "cardCombat": 120,
//                    "passive": {"several": 1, "passiveLv": 1, "itemIndex": [0]}}, ...]
//   "held":        {"3": 4, ...}          copies held, the owned card included
//   "starCosts":   {"3": [0, 2, 3], ...}  the copies that reaching each star costs (none past the last)
//   "starUpOrder": ["SCCardAddStar", "SCCardInfo", "SCCardNum"]   the order of a star-up's three answers
//   "passiveSlots": {"3": [0, 2, 2], ...}  the item slots of each passive level (none past the last)
//   "maxPassiveLv": {"3": [1, 2, 3], ...}  the highest passive level at each star
#pragma once

#include <memory>
#include <vector>

#include "protocol/cards/card.msg.h"
#include "protocol/core/card_records.msg.h"

namespace devpeer {

class PlayerState;

// The owned cards as records; entries that are no object are skipped.
std::vector<std::shared_ptr<pb::DCardInfo>> OwnedCards(const PlayerState& state);
// The copy counts as SCCardNum.
pb::SCCardNum HeldCards(const PlayerState& state);

}  // namespace devpeer
