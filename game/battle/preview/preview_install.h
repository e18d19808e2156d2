// Lets the act events and the entity code reach the act preview stage's fighters while a stage exists: the
// preview bind points through FighterProxy, hits to ActDebugger::OnFighterHurt, and the fighters'
// visibility, skins, bind points, weapons and talk bubbles. Called once by the composition root; without a
// stage every entry answers none.
#pragma once

namespace game {

void InstallActPreview();

}  // namespace game
