// Registers the union's screens with their controllers and row classes.
#pragma once

namespace game {

void RegisterUnionScreens();

}  // namespace game
