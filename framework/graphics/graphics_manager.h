// The graphics settings: the quality level chosen for the device (by screen density at start, or as asked),
// applied to the engine (named quality level, shader level of detail, frame rate, vertical sync,
// anti-aliasing), the objects shown only above Low, the screen effects switched on only at High, and the
// device's system information and GPU limits logged once at start.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/result.h"
#include "engine/routine.h"

namespace Quillon {

enum class GraphicsQuality { Low = 0, Medium = 1, High = 2 };

// A component and the process's one manager; a scene carries it.
class GraphicsManager : public engine::Component {
 public:
  static constexpr float ANDROID_MIN_DPI_HIGH_RES_TEXTURES = 180;
  static constexpr int REDUCE_MAX_WINDOW_SIZE_X = 20;
  static constexpr int REDUCE_MAX_WINDOW_SIZE_Y = 60;

  // The native query's record: 13 limits in this order.
  struct GPULimits {
    std::int32_t highPrecisionBits = 0;
    std::int32_t mediumPrecisionBits = 0;
    std::int32_t lowPrecisionBits = 0;
    std::int32_t maxFragmentTextureUnits = 0;
    std::int32_t maxVertexTextureUnits = 0;
    std::int32_t maxCombinedTextureUnits = 0;
    std::int32_t maxTextureSize = 0;
    std::int32_t maxCubeMapSize = 0;
    std::int32_t maxRenderBufferSize = 0;
    std::int32_t maxFragmentUniforms = 0;
    std::int32_t maxVertexUniforms = 0;
    std::int32_t maxVaryings = 0;
    std::int32_t maxVertexAttribs = 0;
  };

  static GraphicsManager* Get();

  GraphicsQuality RenderQualityLevel() const { return m_GraphicsQuality; }
  // The level asked for is kept (written to GFX_QUALITY) and applied; the density rule chooses only the
  // level at start.
  void setRenderQualityLevel(GraphicsQuality quality);
  bool RealtimeShadows() const { return m_RealtimeShadows; }

  // The next application of the level switches them.
  void RegisterLowQualityDisableObject(engine::GameObject* lowQualityObject);
  void DeregisterLowQualityDisableObject(engine::GameObject* lowQualityObject);

  // Fails where the device has no GPU query.
  static engine::Result<GPULimits> GetGPULimits();
  // The engine level of that exact name, the last one when several share it.
  static void SetQualityByName(std::string_view qualityName);
  // The screen's size is the phone's: these change nothing.
  void SetScreenResolution(int width, int height, bool fullscreen);
  engine::Routine SetRes(int width, int height, bool fullscreen);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InitializeScreen();
  void UpdateQualitySettings();
  void UpdateRenderQualitySettings();
  void UpdateAntiAliasing();
  void SetScreenEffects();
  void LogSystemInfo();
  void LogGPULimits();

  GraphicsQuality m_GraphicsQuality = GraphicsQuality::Low;
  bool m_RealtimeShadows = false;
  std::vector<engine::WeakRef<engine::GameObject>> m_DisableLowQualityObjects;
};

// The object that carries the screen effects: their manager names it when it is made, and the graphics
// settings switch it on exactly at High.
class ScreenEffectsObject {
 public:
  static void Set(engine::GameObject* object);
  static engine::GameObject* Get();
};

}  // namespace Quillon
