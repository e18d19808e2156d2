// The datum of one card cell: the card's record with the cell's display flags. Lists build one per card and
// share it by reference with the screens the cell opens.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/core/card_records.msg.h"

namespace game {

struct CardItemData {
  bool isCanUp = false;    // the card can be grown from here (level text, intimacy, dot)
  bool isSelf = false;     // the player's own card; false shows a partner marker
  bool isPackage = false;  // a cell of the collection list
  std::shared_ptr<pb::DCardInfo> info;
  std::int32_t selected = 0;  // N >= 1 shows the selection marker's N-th child
  bool isDecomposed = false;
  bool disabled = false;    // greyed, with the sleep marker
  std::string unlockDesc;   // not empty: shown instead of the details, clicks ignored
  bool isHeadIcon = false;  // the head icon and the small quality frame
};

}  // namespace game
