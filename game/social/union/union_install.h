// The union room's part of the composition: the union module into its slot, its screens, and the entries it
// answers in the lower rooms' hooks (the union tab, the hall's map, the union id and members the chat, the
// role heads and the money widget read, the day's boss the deploy, the fight screens and the battle read).
#pragma once

namespace game {

void InstallUnion();

}  // namespace game
