// The union contest's part of the composition: its module into its slot, its screens, and the entries it
// answers in the lower rooms' hooks (the setup screen's challenge, the fight screen's title, the battle's
// wait for the fight's end and its way back, the resource links, the union hall's final entrance).
#pragma once

namespace game {

void InstallUnionContest();

}  // namespace game
