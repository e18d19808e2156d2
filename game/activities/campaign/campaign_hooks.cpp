/*
 * Gives the campaign's screens and their hooks' installer one shared instance.
 */
#include "game/activities/campaign/campaign_hooks.h"

#include "engine/singleton.h"

namespace game {

CampaignHooks& CampaignHooks::Get() { return engine::Singleton<CampaignHooks>::Instance(); }

}  // namespace game
