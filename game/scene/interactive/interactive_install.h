// Puts the town and the city into their module-list slots, registers their screens and the template kinds of
// walkable scenes, plugs the NPC plates into the NPC entities, routes the town map's entry to the town, and
// answers the scene hooks' unlock questions from the player module. Called once by the composition root.
//
// Template kinds (each also takes the node's pose, as the scene kinds do):
//   sceneitem      an interactive spot: type= showname content= click mode2d platescale= dist= close= post=
//                  (close and post name nodes under it: where the player walks to, where the plate stands)
//   smallcamera    the scene's map camera, orthographic: size= (its half height)
//   npcinfo        an NPC's plate (npc_info.h)
//   playercontrol  the player control, which makes its joystick (static, over the node) unless one is set;
//                  the children "btnGo" and "txtStatus" are its go button and mode label when present
#pragma once

namespace game {

struct ShellSeams;

void RegisterInteractiveTemplateKinds();
void InstallInteractiveScenes(ShellSeams& seams);

}  // namespace game
