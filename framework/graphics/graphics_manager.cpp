/*
 * Chooses a quality level and pushes it into the engine. Awake publishes the manager and picks the
 * level from the screen density, while setRenderQualityLevel takes one from the caller. Both then
 * run UpdateRenderQualitySettings, which applies everything that depends on the level, followed by
 * UpdateAntiAliasing. The current manager and the screen effects object sit in one process-wide
 * state behind weak references, and the other tunable values are read from Options each time they
 * are applied.
 */
#include "framework/graphics/graphics_manager.h"

#include <algorithm>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/quality_settings.h"
#include "engine/media/render.h"
#include "engine/media/screen.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "framework/core/log.h"
#include "framework/settings/options.h"

namespace Quillon {

namespace {

// Weak references: the state neither keeps these objects alive nor leaves a dangling pointer, and
// Get yields null once the object is destroyed.
struct GraphicsState {
  engine::WeakRef<GraphicsManager> instance;
  engine::WeakRef<engine::GameObject> screenEffects;
};

GraphicsState& State() { return engine::Singleton<GraphicsState>::Instance(); }

const char* Text(bool value) { return value ? "True" : "False"; }

// Full leaves the switch and shares the final return. With no default label, the compiler can warn
// when an enumerator is added but not listed.
const char* Text(engine::NPOTSupport support) {
  switch (support) {
    case engine::NPOTSupport::None:
      return "None";
    case engine::NPOTSupport::Restricted:
      return "Restricted";
    case engine::NPOTSupport::Full:
      break;
  }
  return "Full";
}

}  // namespace

// Storing the object does not switch it. Its active state changes at the next SetScreenEffects, so
// an object named after Awake keeps its own state until a level is applied again.
void ScreenEffectsObject::Set(engine::GameObject* object) { State().screenEffects = object; }
engine::GameObject* ScreenEffectsObject::Get() { return State().screenEffects.Get(); }

GraphicsManager* GraphicsManager::Get() { return State().instance.Get(); }

void GraphicsManager::Awake() {
  // The latest manager to wake takes over as the one Get returns.
  State().instance = this;
  // Registrations made before this point are dropped, and the level applied below finds no objects
  // to switch. Objects have to be registered after Awake.
  m_DisableLowQualityObjects.clear();
  m_GraphicsQuality =
      static_cast<GraphicsQuality>(Options::Get().GetValue<std::int32_t>(Option::GFX_QUALITY));
  InitializeScreen();
  UpdateQualitySettings();
}

void GraphicsManager::Start() {
  engine::Time::setTargetFrameRate(Options::Get().GetValue<std::int32_t>(Option::GFX_TARGET_FRAME_RATE));
  LogSystemInfo();
  LogGPULimits();
}

void GraphicsManager::OnDestroy() {
  // The size is stored for a window but not for full screen, where it would overwrite the stored
  // window size with the display's.
  if (!engine::Screen::fullScreen()) {
    Options::Get().SetValue(Option::GFX_WIDTH, static_cast<std::int32_t>(engine::Screen::width()));
    Options::Get().SetValue(Option::GFX_HEIGHT, static_cast<std::int32_t>(engine::Screen::height()));
  }
  // A newer manager may have replaced this one already, and clearing without the check would make
  // Get return null while that manager is alive.
  if (State().instance.Get() == this) State().instance = nullptr;
}

void GraphicsManager::InitializeScreen() {
  // Read as the desktop did; a phone's screen keeps its size.
  const bool fullScreen = Options::Get().GetValue<bool>(Option::GFX_FULLSCREEN, engine::Screen::fullScreen());
  if (fullScreen) {
    (void)Options::Get().GetValue<std::int32_t>(Option::GFX_WIDTH, engine::Screen::width());
    (void)Options::Get().GetValue<std::int32_t>(Option::GFX_HEIGHT, engine::Screen::height());
  }
}

void GraphicsManager::setRenderQualityLevel(GraphicsQuality quality) {
  // Set before the two updates, which take the level from this field and not from a parameter.
  m_GraphicsQuality = quality;
  Options::Get().SetValue(Option::GFX_QUALITY, static_cast<std::int32_t>(quality));
  UpdateRenderQualitySettings();
  UpdateAntiAliasing();
}

// A density of 0 counts as high enough: 0 and 180 give Medium, 179.9 gives Low. High is not chosen
// here, and GFX_QUALITY is not written, so a stored choice is left alone.
void GraphicsManager::UpdateQualitySettings() {
  const float dpi = engine::Screen::dpi();
  m_GraphicsQuality =
      dpi == 0 || dpi >= ANDROID_MIN_DPI_HIGH_RES_TEXTURES ? GraphicsQuality::Medium : GraphicsQuality::Low;
  UpdateRenderQualitySettings();
  UpdateAntiAliasing();
}

// Applies m_GraphicsQuality in full, so it can be called again at any time. Shadows are reported
// off at every level.
void GraphicsManager::UpdateRenderQualitySettings() {
  m_RealtimeShadows = false;
  int lod = 101;
  switch (m_GraphicsQuality) {
    case GraphicsQuality::Low:
      SetQualityByName("Low");
      lod = 101;
      break;
    case GraphicsQuality::Medium:
      SetQualityByName("Medium");
      lod = 201;
      break;
    case GraphicsQuality::High:
      // High uses the engine's "Medium" level as well. What sets it apart is the larger shader
      // limit, 301 against 201, and the screen effects.
      SetQualityByName("Medium");
      lod = 301;
      break;
  }
  // Written after the named level has been selected, so the values from Options have the last word
  // on frame rate and vertical sync.
  engine::Time::setTargetFrameRate(Options::Get().GetValue<std::int32_t>(Option::GFX_TARGET_FRAME_RATE));
  engine::QualitySettings::setVSyncCount(Options::Get().GetValue<std::int32_t>(Option::GFX_VSYNC));
  Log::System().Info("Target frame rate: {0}", engine::Time::targetFrameRate());
  // Covers the shaders loaded at this moment, each through its own limit. The global limit set
  // further down gets the same number.
  for (const auto& shader : engine::Shader::AllLoaded()) shader->setMaximumLOD(lod);
  // Medium and High both switch the registered objects on, even ones that something else had
  // switched off.
  const bool aboveLow = m_GraphicsQuality != GraphicsQuality::Low;
  for (const auto& registered : m_DisableLowQualityObjects) {
    engine::GameObject* object = registered.Get();
    // A destroyed object leaves its entry in the list, so the null is skipped here.
    if (!object) continue;
    Log::System().Info(aboveLow ? "Low Quality Enable: {0}" : "Low Quality Disable: {0}", object->name());
    object->SetActive(aboveLow);
  }
  engine::Shader::setGlobalMaximumLOD(lod);
  SetScreenEffects();
}

// With GFX_FXAA on, the engine's own anti-aliasing is set to 0. Otherwise it gets the GFX_MSAA
// value.
void GraphicsManager::UpdateAntiAliasing() {
  engine::QualitySettings::setAntiAliasing(Options::Get().GetValue<bool>(Option::GFX_FXAA)
                                               ? 0
                                               : Options::Get().GetValue<std::int32_t>(Option::GFX_MSAA));
}

void GraphicsManager::SetScreenEffects() {
  // Null when no object was named or it has been destroyed, and then there is nothing to switch.
  if (engine::GameObject* effects = ScreenEffectsObject::Get())
    effects->SetActive(m_GraphicsQuality == GraphicsQuality::High);
}

// Keeps an object listed once however often it is registered, so it is switched and logged once
// per application.
void GraphicsManager::RegisterLowQualityDisableObject(engine::GameObject* lowQualityObject) {
  const engine::WeakRef<engine::GameObject> entry(lowQualityObject);
  if (std::find(m_DisableLowQualityObjects.begin(), m_DisableLowQualityObjects.end(), entry) ==
      m_DisableLowQualityObjects.end())
    m_DisableLowQualityObjects.push_back(entry);
}

// The object keeps whatever active state it had, so one removed while switched off stays off.
void GraphicsManager::DeregisterLowQualityDisableObject(engine::GameObject* lowQualityObject) {
  std::erase(m_DisableLowQualityObjects, engine::WeakRef<engine::GameObject>(lowQualityObject));
}

engine::Result<GraphicsManager::GPULimits> GraphicsManager::GetGPULimits() {
  const auto& limits = engine::Device::Facts().gpuLimits;
  if (!limits) return engine::Error{"the device has no GPU limits query"};
  const auto& l = *limits;
  // Filled by position, so this order has to match the fields of GPULimits: l[0] is
  // highPrecisionBits, l[6] maxTextureSize, l[12] maxVertexAttribs. All are the same integer type,
  // so a swap would compile and merely log wrong values.
  return GPULimits{l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11], l[12]};
}

void GraphicsManager::SetQualityByName(std::string_view qualityName) {
  const std::vector<std::string> names = engine::QualitySettings::names();
  int found = -1;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    // No break, so a later entry with the same name wins.
    if (names[i] == qualityName) found = i;
  }
  // The engine keeps its current level. UpdateRenderQualitySettings does not learn of this and
  // carries on with the shader limit and the rest.
  if (found < 0) {
    Log::System().Error("GraphicsManager: Quality Level not found: {0}", qualityName);
    return;
  }
  engine::QualitySettings::SetQualityLevel(found, true);
}

void GraphicsManager::SetScreenResolution(int width, int height, bool fullscreen) {
  (void)width;
  (void)height;
  (void)fullscreen;
}

engine::Routine GraphicsManager::SetRes(int width, int height, bool fullscreen) {
  (void)width;
  (void)height;
  (void)fullscreen;
  // Makes the function a coroutine, so the caller gets a Routine that ends without waiting.
  co_return;
}

void GraphicsManager::LogSystemInfo() {
  // One copy of the facts serves all the lines below. Resolution and density are asked of Screen
  // instead.
  const engine::DeviceFacts d = engine::Device::Facts();
  const Logger& log = Log::System();
  log.Info("System Info:");
  log.Info("SystemInfo - Device Name: {0}", d.deviceName);
  log.Info("SystemInfo - Device Model: {0}", d.deviceModel);
  log.Info("SystemInfo - OS: {0}", d.operatingSystem);
  log.Info("SystemInfo - CPU Type: {0}", d.processorType);
  log.Info("SystemInfo - CPU Cores: {0}", d.processorCount);
  log.Info("SystemInfo - System Memory: {0}", d.systemMemorySize);
  log.Info("SystemInfo - Screen Resolution: {0}x{1}", engine::Screen::currentResolution().width,
           engine::Screen::currentResolution().height);
  log.Info("SystemInfo - Screen DPI: {0}", engine::Screen::dpi());
  log.Info("SystemInfo - GPU ID: {0}", d.graphicsDeviceID);
  log.Info("SystemInfo - GPU Name: {0}", d.graphicsDeviceName);
  log.Info("SystemInfo - GPU Vendor: {0}", d.graphicsDeviceVendor);
  log.Info("SystemInfo - GPU Memory: {0}", d.graphicsMemorySize);
  log.Info("SystemInfo - GPU Shader Level: {0}", d.graphicsShaderLevel);
  log.Info("SystemInfo - GPU NPOT Support: {0}", Text(d.npotSupport));
  log.Info("SystemInfo - Graphics API: {0}", d.graphicsDeviceVersion);
  log.Info("SystemInfo - Graphics Supported Render Target Count: {0}", d.supportedRenderTargetCount);
  log.Info("SystemInfo - Graphics Supports 3D Textures: {0}", Text(d.supports3DTextures));
  log.Info("SystemInfo - Graphics Supports Compute Shaders: {0}", Text(d.supportsComputeShaders));
  log.Info("SystemInfo - Graphics Supports Image Effects: {0}", Text(d.supportsImageEffects));
  log.Info("SystemInfo - Graphics Supports Render To Cubemap: {0}", Text(d.supportsRenderToCubemap));
  log.Info("SystemInfo - Graphics Supports Shadows: {0}", Text(d.supportsShadows));
  log.Info("SystemInfo - Graphics Supports Sparse Textures: {0}", Text(d.supportsSparseTextures));
  log.Info("SystemInfo - Graphics RenderTextureFormat.ARGBHalf: {0}", Text(d.supportsHalfArgbRenderTexture));
  // Derived from the start of the version string, case included: "Metal 2" gives True.
  log.Info("SystemInfo - Graphics Metal Support: {0}", Text(d.graphicsDeviceVersion.starts_with("Metal")));
}

void GraphicsManager::LogGPULimits() {
  const engine::Result<GPULimits> queried = GetGPULimits();
  // A device without the query costs one error line. The check must come before value() is used.
  if (!queried) {
    Log::System().Error("GraphicsManager.LogGPULimits() - GPU limits unavailable: {0}", queried.error());
    return;
  }
  const GPULimits& g = queried.value();
  const Logger& log = Log::System();
  log.Info("GPU Limits:");
  log.Info("GPU - Fragment High Precision: {0}", g.highPrecisionBits);
  log.Info("GPU - Fragment Medium Precision: {0}", g.mediumPrecisionBits);
  log.Info("GPU - Fragment Low Precision: {0}", g.lowPrecisionBits);
  log.Info("GPU - Fragment Max Texture Units: {0}", g.maxFragmentTextureUnits);
  log.Info("GPU - Vertex Max Texture Units: {0}", g.maxVertexTextureUnits);
  log.Info("GPU - Combined Max Texture Units: {0}", g.maxCombinedTextureUnits);
  log.Info("GPU - Max Texture Size: {0}", g.maxTextureSize);
  log.Info("GPU - Max Cube-Map Texture Size: {0}", g.maxCubeMapSize);
  log.Info("GPU - Max Renderbuffer Size: {0}", g.maxRenderBufferSize);
  log.Info("GPU - Fragment Max Uniform Vectors: {0}", g.maxFragmentUniforms);
  log.Info("GPU - Vertex Max Uniform Vectors: {0}", g.maxVertexUniforms);
  log.Info("GPU - Max Varying Vectors: {0}", g.maxVaryings);
  log.Info("GPU - Vertex Max Attribs: {0}", g.maxVertexAttribs);
}

}  // namespace Quillon
