// The client's presentation services: the sound manager attached to the root at preload and cleared with the
// scenes, and the presentation components that scenes and templates may carry, by kind name:
//   sound            a sound (clip=name, length=seconds, type=ui|scene|effect|music, trigger=click|enable|
//                    disable|none, volume=, cd=seconds); a value it does not know keeps the default
//   graphicsmanager  the graphics settings
//   screeneffects    the screen-effects manager
//   glow             a glow marker (glowonly)
//   sceneconsole     the scene console
//   scenedebugger    the scene debugger (mintimescale=, maxtimescale=)
//   mountcollect     mount points by name
#pragma once

namespace client {

// Before the root component is created.
void InstallPresentation();
// The loading screen built into the client, the start-up phases' way to it and to a delivered one, and the
// UI's question whether it shows. After the UI is installed, with the loop running its world.
void InstallLoadingScreen();

}  // namespace client
