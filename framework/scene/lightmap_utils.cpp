/*
 * Copies lighting between the component's fields and the engine's current settings, in both
 * directions. The save methods overwrite the stored fields and the load methods write them back;
 * Start loads the render settings first, then the lightmaps. The lightmap methods carry the
 * renderer placements along, because a renderer's index refers to a position in the lightmap
 * array.
 */
#include "framework/scene/lightmap_utils.h"

#include <algorithm>

#include "engine/game_object.h"

namespace Quillon {

void LightmapUtils::LoadRenderSetting() { engine::RenderSettings::Current() = renderSettings; }

void LightmapUtils::SaveRenderSetting() { renderSettings = engine::RenderSettings::Current(); }

void LightmapUtils::SaveLightmapSetting() {
  const engine::LightmapSettings& current = engine::LightmapSettings::Current();
  // Both lists are emptied and refilled together, so entry i of each belongs to the same lightmap
  // and a repeated save does not append.
  lightmapFar.clear();
  lightmapNear.clear();
  for (const engine::LightmapData& lightmap : current.lightmaps) {
    lightmapFar.push_back(lightmap.lightmapColor);
    lightmapNear.push_back(lightmap.lightmapDir);
  }
  lightProbes = current.lightProbes;
  lightmapsMode = current.lightmapsMode;
  SaveRendererInfo();
}

void LightmapUtils::LoadLightmapSetting() {
  engine::LightmapSettings& current = engine::LightmapSettings::Current();
  // The lists may differ in length: with 3 colour and 1 directional texture, 3 entries are built
  // and the last two keep their default lightmapDir.
  const std::size_t count = std::max(lightmapFar.size(), lightmapNear.size());
  if (count > 0) {
    std::vector<engine::LightmapData> lightmaps(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (i < lightmapFar.size()) lightmaps[i].lightmapColor = lightmapFar[i];
      if (i < lightmapNear.size()) lightmaps[i].lightmapDir = lightmapNear[i];
    }
    current.lightmaps = std::move(lightmaps);
  }
  current.lightProbes = lightProbes;
  current.lightmapsMode = lightmapsMode;
  LoadRendererInfo();
}

void LightmapUtils::SaveRendererInfo() {
  rendererInfo.clear();
  for (engine::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    // Index -1 means no lightmap is assigned, so no placement is stored.
    if (renderer->lightmapIndex == -1) continue;
    rendererInfo.push_back({renderer, renderer->lightmapIndex, renderer->realtimeLightmapIndex,
                            renderer->lightmapScaleOffset, renderer->realtimeLightmapScaleOffset,
                            renderer->probeAnchor, renderer->reflectionProbeUsage, renderer->useLightProbes});
  }
}

void LightmapUtils::LoadRendererInfo() {
  for (const RendererInfo& info : rendererInfo) {
    // The weak reference gives null once the renderer is destroyed.
    engine::Renderer* renderer = info.renderer.Get();
    if (!renderer) continue;
    renderer->lightmapIndex = info.lightmapIndex;
    renderer->realtimeLightmapIndex = info.realtimeLightmapIndex;
    renderer->lightmapScaleOffset = info.lightmapOffsetScale;
    renderer->realtimeLightmapScaleOffset = info.realtimeLightmapScaleOffset;
    renderer->probeAnchor = info.probeAnchor;
    renderer->reflectionProbeUsage = info.reflectionProbeUsage;
    renderer->useLightProbes = info.useLightProbes;
  }
}

}  // namespace Quillon
