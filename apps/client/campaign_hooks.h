// What the campaign's screens and the town rankings ask of the boot camp and the union, rooms they do not
// see: the camp's last ranking and percentile, the player's union and a union's row.
#pragma once

namespace client {

void InstallCampaignHooks();

}  // namespace client
