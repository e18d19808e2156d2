// A value declared with one setting per member of a device category, resolved once for the running device.
#pragma once

#include <initializer_list>
#include <utility>

#include "framework/core/platform_settings.h"

namespace Quillon {

// One setting of a platform-dependent value, with whether it was given.
template <typename T>
class PlatformSetting {
 public:
  void Set(T val) {
    Setting = std::move(val);
    WasSet = true;
  }
  const T& Get() const { return Setting; }

  T Setting{};
  bool WasSet = false;
};

namespace detail {
// Logs that a category's fall-back chain ended without a setting (on the System channel).
void LogMissingPlatformValue(PlatformCategory category);
}  // namespace detail

// Declared as, for example, PlatformDependentValue<bool> fromOptions(PlatformCategory::OS) with iOS and
// Android set to true and PC and Mac to false. A member without a setting falls back along a fixed chain
// (Mac, iOS and Android to PC; Phone and MiniTablet to Tablet, then PC; memory downwards; Touch to Mouse;
// high density to normal); a chain that ends unset logs an error and reads as T's default.
template <typename T>
class PlatformDependentValue {
 public:
  explicit PlatformDependentValue(PlatformCategory category) : type(category) {}

#define QUILLON_PLATFORM_SETTING(name, field)   \
  const T& name() const { return field.Get(); } \
  void set##name(T val) { field.Set(std::move(val)); }
  QUILLON_PLATFORM_SETTING(PC, PCSetting)
  QUILLON_PLATFORM_SETTING(Mac, MacSetting)
  QUILLON_PLATFORM_SETTING(iOS, iOSSetting)
  QUILLON_PLATFORM_SETTING(Android, AndroidSetting)
  QUILLON_PLATFORM_SETTING(Tablet, TabletSetting)
  QUILLON_PLATFORM_SETTING(MiniTablet, MiniTabletSetting)
  QUILLON_PLATFORM_SETTING(Phone, PhoneSetting)
  QUILLON_PLATFORM_SETTING(Mouse, MouseSetting)
  QUILLON_PLATFORM_SETTING(Touch, TouchSetting)
  QUILLON_PLATFORM_SETTING(LowMemory, LowMemorySetting)
  QUILLON_PLATFORM_SETTING(MediumMemory, MediumMemorySetting)
  QUILLON_PLATFORM_SETTING(HighMemory, HighMemorySetting)
  QUILLON_PLATFORM_SETTING(NormalScreenDensity, NormalScreenDensitySetting)
  QUILLON_PLATFORM_SETTING(HighScreenDensity, HighScreenDensitySetting)
#undef QUILLON_PLATFORM_SETTING

  // The setting for the running device, resolved on the first read; settings given later count only
  // after Reset.
  const T& Value() {
    if (!resolved) {
      switch (type) {
        case PlatformCategory::OS:
          result = GetOSSetting(PlatformSettings::OS());
          break;
        case PlatformCategory::Screen:
          result = GetScreenSetting(PlatformSettings::Screen());
          break;
        case PlatformCategory::Memory:
          result = GetMemorySetting(PlatformSettings::Memory());
          break;
        case PlatformCategory::Input:
          result = GetInputSetting(PlatformSettings::Input());
          break;
        case PlatformCategory::ScreenDensity:
          result = GetScreenDensitySetting(PlatformSettings::ScreenDensity());
          break;
        default:
          detail::LogMissingPlatformValue(type);
          result = T{};
          break;
      }
      resolved = true;
    }
    return result;
  }
  operator const T&() { return Value(); }

  void Reset() { resolved = false; }

  T GetOSSetting(OSCategory os) const {
    switch (os) {
      case OSCategory::Mac:
        return First(PlatformCategory::OS, {&MacSetting, &PCSetting});
      case OSCategory::iOS:
        return First(PlatformCategory::OS, {&iOSSetting, &PCSetting});
      case OSCategory::Android:
        return First(PlatformCategory::OS, {&AndroidSetting, &PCSetting});
      case OSCategory::Windows:
        return First(PlatformCategory::OS, {&PCSetting});
    }
    return First(PlatformCategory::OS, {});
  }
  T GetScreenSetting(ScreenCategory screen) const {
    switch (screen) {
      case ScreenCategory::Phone:
        return First(PlatformCategory::Screen, {&PhoneSetting, &TabletSetting, &PCSetting});
      case ScreenCategory::MiniTablet:
        return First(PlatformCategory::Screen, {&MiniTabletSetting, &TabletSetting, &PCSetting});
      case ScreenCategory::Tablet:
        return First(PlatformCategory::Screen, {&TabletSetting, &PCSetting});
      case ScreenCategory::PC:
        return First(PlatformCategory::Screen, {&PCSetting});
    }
    return First(PlatformCategory::Screen, {});
  }
  T GetMemorySetting(MemoryCategory memory) const {
    switch (memory) {
      case MemoryCategory::High:
        return First(PlatformCategory::Memory, {&HighMemorySetting, &MediumMemorySetting, &LowMemorySetting});
      case MemoryCategory::Medium:
        return First(PlatformCategory::Memory, {&MediumMemorySetting, &LowMemorySetting});
      case MemoryCategory::Low:
        return First(PlatformCategory::Memory, {&LowMemorySetting});
    }
    return First(PlatformCategory::Memory, {});
  }
  T GetInputSetting(InputCategory input) const {
    switch (input) {
      case InputCategory::Touch:
        return First(PlatformCategory::Input, {&TouchSetting, &MouseSetting});
      case InputCategory::Mouse:
        return First(PlatformCategory::Input, {&MouseSetting});
    }
    return First(PlatformCategory::Input, {});
  }
  T GetScreenDensitySetting(ScreenDensityCategory density) const {
    switch (density) {
      case ScreenDensityCategory::High:
        return First(PlatformCategory::ScreenDensity,
                     {&HighScreenDensitySetting, &NormalScreenDensitySetting});
      case ScreenDensityCategory::Normal:
        return First(PlatformCategory::ScreenDensity, {&NormalScreenDensitySetting});
    }
    return First(PlatformCategory::ScreenDensity, {});
  }

  PlatformSetting<T> PCSetting, MacSetting, iOSSetting, AndroidSetting;
  PlatformSetting<T> TabletSetting, MiniTabletSetting, PhoneSetting;
  PlatformSetting<T> MouseSetting, TouchSetting;
  PlatformSetting<T> LowMemorySetting, MediumMemorySetting, HighMemorySetting;
  PlatformSetting<T> NormalScreenDensitySetting, HighScreenDensitySetting;

 private:
  static T First(PlatformCategory category, std::initializer_list<const PlatformSetting<T>*> chain) {
    for (const PlatformSetting<T>* setting : chain) {
      if (setting->WasSet) return setting->Setting;
    }
    detail::LogMissingPlatformValue(category);
    return T{};
  }

  PlatformCategory type;
  bool resolved = false;
  T result{};
};

}  // namespace Quillon
