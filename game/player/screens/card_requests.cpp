/*
 * Turns plain numbers into protocol messages, one function per request, and queues them through
 * ConnectAPI. Each call makes a new message and keeps nothing, so two calls queue two requests. No
 * argument is checked here, so the caller decides whether a request makes sense.
 */
#include "game/player/screens/card_requests.h"

#include <memory>

#include "game/shell/link/connect_api.h"
#include "protocol/cards/card.msg.h"
#include "protocol/social/friend.msg.h"

namespace game {

void SendCardAddStar(std::int32_t cardSn) {
  auto request = std::make_shared<pb::CSCardAddStar>();
  request->setCardSn(cardSn);
  ConnectAPI::QueuePacket(request);
}

void SendCardPassiveAddLv(std::int32_t cardSn, std::int32_t several) {
  auto request = std::make_shared<pb::CSCardPassiveAddLv>();
  request->setCardSn(cardSn);
  request->setSeveral(several);
  ConnectAPI::QueuePacket(request);
}

// The index is sent as given, so -1 reaches the server unchanged and is not expanded into one
// request per slot here.
void SendCardPassiveMerge(std::int32_t cardSn, std::int32_t several, std::int32_t index) {
  auto request = std::make_shared<pb::CSCardPassiveMerge>();
  request->setCardSn(cardSn);
  request->setSeveral(several);
  request->setIndex(index);
  ConnectAPI::QueuePacket(request);
}

void SendCardFetterActive(std::int32_t fetterSn) {
  auto request = std::make_shared<pb::CSCardFetterActive>();
  request->setFetterSn(fetterSn);
  ConnectAPI::QueuePacket(request);
}

void SendCardStarLvDrawGold(std::int32_t fetterSn, std::int32_t cardSn) {
  auto request = std::make_shared<pb::CSCardStarLvDrawGold>();
  request->setFetterSn(fetterSn);
  request->setCardSn(cardSn);
  ConnectAPI::QueuePacket(request);
}
void SendCardLotteryWishSet(std::int32_t index, std::int32_t cardSn) {
  // The index and card travel in a nested DCardWishInfo, not as fields of the request itself.
  auto wish = std::make_shared<pb::DCardWishInfo>();
  wish->setIndex(index);
  wish->setCardSn(cardSn);
  auto request = std::make_shared<pb::CSCardLotteryWishSet>();
  request->setWish(wish);
  ConnectAPI::QueuePacket(request);
}

void SendBroCPOk() { ConnectAPI::QueuePacket(std::make_shared<pb::CSBroCPOk>()); }

}  // namespace game
