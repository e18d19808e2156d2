// The furniture, upgrade, property and suite screens' classes, registered with their stand-in widgets.
#pragma once

namespace game::Home {

void RegisterFurnitureScreens();

}  // namespace game::Home
