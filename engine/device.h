// Facts about the device the client runs on (model, memory, screen, input, GPU, network, identity), settable
// in tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class RuntimePlatform {
  OSXEditor,
  OSXPlayer,
  WindowsPlayer,
  WindowsEditor,
  IPhonePlayer,
  Android,
  LinuxPlayer
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class NPOTSupport { None, Restricted, Full };

struct DeviceFacts {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::string deviceName;
  std::string deviceModel;
  std::string deviceUniqueIdentifier;
  std::string operatingSystem;
  std::string processorType;
  int processorCount = 1;
  int processorFrequency = 0;  // megahertz, 0 when unknown
  int systemMemorySize = 0;    // megabytes

  int screenWidth = 1280;  // pixels
  int screenHeight = 720;
  float screenDpi = 0;  // 0 when the density is unknown
  bool touchSupported = false;

  int graphicsDeviceID = 0;
  std::string graphicsDeviceName;
  std::string graphicsDeviceVendor;
  std::string graphicsDeviceVersion;
  int graphicsMemorySize = 0;  // megabytes
  int graphicsShaderLevel = 0;
  NPOTSupport npotSupport = NPOTSupport::Full;
  int supportedRenderTargetCount = 1;
  bool supports3DTextures = false;
  bool supportsComputeShaders = false;
  bool supportsImageEffects = false;
  bool supportsRenderToCubemap = false;
  bool supportsShadows = false;
  bool supportsSparseTextures = false;
  bool supportsHalfArgbRenderTexture = false;
  bool supportsRenderTextures = true;
  // The GPU's limits as the native query gives them (13 values, in the query's order); none where the
  // query is missing, as on a host without a GPU.
  std::optional<std::array<std::int32_t, 13>> gpuLimits;

  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;

  // A development build (one built without NDEBUG): diagnostics may take shortcuts a release must not.
  bool developmentBuild = false;
};

// The screen's part of the facts, read without copying the rest.
struct DeviceScreenFacts {
  int width = 0;
  int height = 0;
  float dpi = 0;
};

// Process-wide device facts. The first read examines the host (a headless desktop with no GPU);
// tests replace the facts whole or field by field through Set.
class Device {
 public:
  static DeviceFacts Facts();
  // Cheap: asked for every point a camera projects.
  static DeviceScreenFacts ScreenFacts();
  static void Set(DeviceFacts facts);
  // Back to the facts of the host (tests).
  static void Reset();

  static DeviceFacts Examine();

  static bool IsMobilePlatform(RuntimePlatform platform) {
    return platform == RuntimePlatform::IPhonePlayer || platform == RuntimePlatform::Android;
  }
};

}  // namespace engine
