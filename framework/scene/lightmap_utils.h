// A scene's stored lighting: the render settings, the lightmaps with their light probes and mode, and each
// lightmapped renderer's placement, put back into the engine when the component starts.
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/media/lighting.h"
#include "engine/media/renderer.h"

namespace Quillon {

class LightmapUtils : public engine::Component {
 public:
  struct RendererInfo {
    engine::WeakRef<engine::Renderer> renderer;
    int lightmapIndex = -1;
    int realtimeLightmapIndex = -1;
    engine::Vector4 lightmapOffsetScale{1, 1, 0, 0};
    engine::Vector4 realtimeLightmapScaleOffset{1, 1, 0, 0};
    engine::WeakRef<engine::Transform> probeAnchor;
    engine::ReflectionProbeUsage reflectionProbeUsage = engine::ReflectionProbeUsage::BlendProbes;
    bool useLightProbes = true;
  };

  // Set on the scene that carries it, or by the save operations.
  std::vector<std::shared_ptr<engine::Texture2D>> lightmapFar;   // colour lightmaps
  std::vector<std::shared_ptr<engine::Texture2D>> lightmapNear;  // directional lightmaps
  std::shared_ptr<engine::LightProbes> lightProbes;
  engine::LightmapsMode lightmapsMode = engine::LightmapsMode::NonDirectional;
  std::vector<RendererInfo> rendererInfo;
  // fog to customReflection, in that order.
  engine::RenderSettings renderSettings;

  void LoadRenderSetting();
  // With no texture in either list the engine's lightmaps stay; the probes and mode are set in every case.
  void LoadLightmapSetting();
  // For each stored renderer that still exists.
  void LoadRendererInfo();
  void SaveRenderSetting();
  void SaveLightmapSetting();
  // Every mesh renderer of the object and its active descendants that is lightmapped.
  void SaveRendererInfo();

 protected:
  void Start() override {
    LoadRenderSetting();
    LoadLightmapSetting();
  }
};

}  // namespace Quillon
