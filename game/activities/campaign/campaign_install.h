// Registers the campaign's screens (the chapter map with its first-pass preview, the idle earnings, the stage
// rankings, the chapter board and its popups) and the map templates' marker and place-name kinds. Called once
// by the composition root, before the root component is created.
#pragma once

namespace game {

void InstallCampaign();

}  // namespace game
