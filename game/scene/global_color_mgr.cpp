/*
 * Forwards the tint straight to the engine's global shader state, keeping no copy.
 */
#include "game/scene/global_color_mgr.h"

#include "engine/media/render.h"

namespace game {

void GlobalColorMgr::SetColor(engine::Color color) { engine::Shader::SetGlobalColor(kGlobalColor, color); }

void GlobalColorMgr::RevertColor() { SetColor(DEFAULT_COLOR); }

}  // namespace game
