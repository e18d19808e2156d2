// The union boss room's part of the composition: the raid, list, fight-count, result, storehouse and
// distribution screens with their controllers, and the boss map's door item kind.
#pragma once

namespace game {

void InstallUnionBoss();

}  // namespace game
