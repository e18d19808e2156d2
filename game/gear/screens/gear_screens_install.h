// Registers the equipment and weapon screens' classes (the equipment screen, its suit tips, the equipment
// tips and the operations' screens; the weapon screen, its detail, picker and skill sheet, weapon development
// and ammunition), and has the store answer the function bar's equipment dot; adds the weapon cell's template
// kind "weaponitem" and fills WeaponCellHooks. Called once by the composition root, before the root component
// is created.
#pragma once

namespace game {

void InstallGearScreens();

}  // namespace game
