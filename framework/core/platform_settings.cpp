#include "framework/core/platform_settings.h"

#include <cmath>
#include <mutex>

#include "engine/device.h"
#include "framework/core/log.h"
#include "framework/core/platform_dependent_value.h"

namespace Quillon {
namespace {

struct Categories {
  OSCategory os = OSCategory::Windows;
  MemoryCategory memory = MemoryCategory::High;
  ScreenCategory screen = ScreenCategory::PC;
  ScreenDensityCategory screenDensity = ScreenDensityCategory::High;
  InputCategory input = InputCategory::Mouse;
};

Categories Examine(const engine::DeviceFacts& device) {
  Categories c;
  switch (device.platform) {
    case engine::RuntimePlatform::OSXEditor:
    case engine::RuntimePlatform::OSXPlayer:
      c.os = OSCategory::Mac;
      break;
    case engine::RuntimePlatform::IPhonePlayer:
      c.os = OSCategory::iOS;
      break;
    case engine::RuntimePlatform::Android:
      c.os = OSCategory::Android;
      break;
    default:
      c.os = OSCategory::Windows;
      break;
  }
  c.input = device.touchSupported ? InputCategory::Touch : InputCategory::Mouse;
  const float dpi = device.screenDpi;
  if (dpi > 0) {
    const float width = static_cast<float>(device.screenWidth);
    const float height = static_cast<float>(device.screenHeight);
    const float diagonal = std::sqrt(width * width + height * height) / dpi;
    if (diagonal > 13) {
      c.screen = ScreenCategory::PC;
    } else if (diagonal > 9) {
      c.screen = ScreenCategory::Tablet;
    } else if (diagonal > 6) {
      c.screen = ScreenCategory::MiniTablet;
    } else {
      c.screen = ScreenCategory::Phone;
    }
  }
  c.screenDensity = dpi > 300 ? ScreenDensityCategory::High : ScreenDensityCategory::Normal;
  const int memory = device.systemMemorySize;
  if (memory < 500) {
    Log::System().Warning("Low Memory Warning: Device has only {0}MBs of system memory", memory);
    c.memory = MemoryCategory::Low;
  } else if (memory < 1000) {
    c.memory = MemoryCategory::Low;
  } else if (memory < 1500) {
    c.memory = MemoryCategory::Medium;
  } else {
    c.memory = MemoryCategory::High;
  }
  return c;
}

struct PlatformSettingsState {
  std::once_flag examined;
  std::mutex mutex;
  Categories categories;
};

PlatformSettingsState& GetState() {
  static PlatformSettingsState state;
  return state;
}

Categories Current() {
  PlatformSettingsState& state = GetState();
  std::call_once(state.examined, [&] {
    Categories examined = Examine(engine::Device::Facts());
    std::lock_guard lock(state.mutex);
    state.categories = examined;
  });
  std::lock_guard lock(state.mutex);
  return state.categories;
}

}  // namespace

namespace detail {
void LogMissingPlatformValue(PlatformCategory category) {
  switch (category) {
    case PlatformCategory::OS:
      Log::System().Error("Could not find OS dependent value");
      return;
    case PlatformCategory::Screen:
      Log::System().Error("Could not find screen dependent value");
      return;
    case PlatformCategory::Memory:
      Log::System().Error("Could not find memory dependent value");
      return;
    case PlatformCategory::Input:
      Log::System().Error("Could not find input dependent value");
      return;
    case PlatformCategory::ScreenDensity:
      Log::System().Error("Could not find screen density dependent value");
      return;
  }
  Log::System().Error("Could not find platform dependent value");
}
}  // namespace detail

OSCategory PlatformSettings::OS() { return Current().os; }
MemoryCategory PlatformSettings::Memory() { return Current().memory; }
ScreenCategory PlatformSettings::Screen() { return Current().screen; }
InputCategory PlatformSettings::Input() { return Current().input; }
ScreenDensityCategory PlatformSettings::ScreenDensity() { return Current().screenDensity; }

std::string PlatformSettings::DeviceName() {
  std::string model = engine::Device::Facts().deviceModel;
  return model.empty() ? "unknown" : model;
}

void PlatformSettings::RecomputeDeviceSettings() {
  PlatformSettingsState& state = GetState();
  std::call_once(state.examined, [] {});
  Categories examined = Examine(engine::Device::Facts());
  std::lock_guard lock(state.mutex);
  state.categories = examined;
}

void PlatformSettings::Dump() {
  const Categories c = Current();
  Log::System().Info("Platform : {0}", c.os);
  Log::System().Info("Input : {0}", c.input);
  Log::System().Info("Screen : {0}", c.screen);
  Log::System().Info("ScreenDensity : {0}", c.screenDensity);
}

}  // namespace Quillon
