// Puts the scene, world and overlay modules into the module list, registers the scene and model template
// kinds, and answers the UI framework's scene questions and the shell's scene, tint and overlay seams.
// Called once by the composition root, before the root component is created.
#pragma once

namespace game {

struct ShellSeams;

void InstallScene(ShellSeams& seams);

}  // namespace game
