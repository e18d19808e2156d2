/*
 * Fills two battle hooks with lambdas that fetch the card module's instance on each call, so
 * installing them reads no card records.
 */
#include "apps/client/battle_card_hooks.h"

#include "game/battle/battle_hooks.h"
#include "game/player/card_module.h"

namespace client {

void InstallBattleCardHooks() {
  using game::CardModule;
  auto& cards = game::BattleHooks::Get().cards;
  cards.myCardInfo = [](std::int32_t cardSn) { return CardModule::Instance().GetMyCardInfo(cardSn); };
  cards.broCardInfo = [](std::int32_t cardSn) { return CardModule::Instance().GetBroCardInfo(cardSn); };
}

}  // namespace client
