// The card requests the card screens send, each built and handed to the connection at once; their answers
// are separate server messages.
//
//   SendCardAddStar(cardSn)                    CSCardAddStar (3713), answered by SCCardAddStar (3714)
//   SendCardPassiveAddLv(cardSn, several)      CSCardPassiveAddLv (3711), answered by 3712 (a level) or
//                                              3710 (a weapon card's experience)
//   SendCardPassiveMerge(cardSn, several, i)   CSCardPassiveMerge (3735); index -1 merges every slot
//   SendCardFetterActive(fetterSn)             CSCardFetterActive (3715): activate or raise a fetter,
//                                              answered by 3716
//   SendCardStarLvDrawGold(fetterSn, cardSn)   CSCardStarLvDrawGold (3745): a member's star gold, answered
//                                              by 3746
//   SendCardLotteryWishSet(index, cardSn)      CSCardLotteryWishSet (3737), answered by 3738 (card store)
//   SendBroCPOk()                              CSBroCPOk (3623): the pairing was shown; no answer
#pragma once

#include <cstdint>

namespace game {

void SendCardAddStar(std::int32_t cardSn);
void SendCardPassiveAddLv(std::int32_t cardSn, std::int32_t several);
void SendCardPassiveMerge(std::int32_t cardSn, std::int32_t several, std::int32_t index);
void SendCardFetterActive(std::int32_t fetterSn);
void SendCardStarLvDrawGold(std::int32_t fetterSn, std::int32_t cardSn);
void SendCardLotteryWishSet(std::int32_t index, std::int32_t cardSn);
void SendBroCPOk();

}  // namespace game
