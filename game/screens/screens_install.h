// The common screens' classes (bag, item tips, use dialog, reward preview, settings, the main screen and the
// function bar, the unlock screens) and the tutorial; once each, from the composition root.
#pragma once

namespace game {

struct ShellSeams;

void InstallCommonScreens();
// The tutorial: its start-up, relogin and debug entries, the answers the UI, the player module and the scene
// module ask of it, and the tags its templates use.
void InstallTutorial(ShellSeams& seams);

}  // namespace game
