// The reward hall's part of the composition: its module into its slot, its overlay, and the entries it
// answers below it (the main screen's fifth tab, the entry of map type 6).
#pragma once

namespace game {

void InstallHall();

}  // namespace game
