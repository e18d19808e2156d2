/*
 * Keeps the render settings and the lightmap settings as one shared, mutable singleton each.
 */
#include "engine/media/lighting.h"

#include "engine/singleton.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return Singleton<RenderSettings>::Instance(); }
LightmapSettings& LightmapSettings::Current() { return Singleton<LightmapSettings>::Instance(); }

}  // namespace engine
