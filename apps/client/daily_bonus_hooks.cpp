/*
 * Answers how much dig drop bonus is left by asking the daily activity module at each call, so no
 * count is kept here.
 */
#include "apps/client/daily_bonus_hooks.h"

#include "game/activities/pass_and_offers/activity_daily_module.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screen_hooks.h"
#include "protocol/cards/activity.msg.h"

namespace client {

void InstallDailyBonusHooks() {
  game::TreasureHuntScreenHooks::Get().digDropBonusLeft = [] {
    return game::ActivityDailyModule::Instance().GetLeftActivityValue(pb::EActivityDaily::EAD_DigDropAdd);
  };
}

}  // namespace client
