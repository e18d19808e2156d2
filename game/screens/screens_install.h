// The common screens' classes (bag, item tips, use dialog, reward preview, settings); once, from the
// composition root.
#pragma once

namespace game {

void InstallCommonScreens();

}  // namespace game
