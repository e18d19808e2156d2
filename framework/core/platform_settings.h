// The device's categories (OS, screen size, memory, input, screen density), examined once from the engine's
// device facts, and values declared per category member that resolve for the running device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/enum_utils.h"

namespace Quillon {

enum class OSCategory : std::int32_t { Windows = 1, Mac = 2, iOS = 3, Android = 4 };
enum class ScreenCategory : std::int32_t { Phone = 1, MiniTablet = 2, Tablet = 3, PC = 4 };
enum class MemoryCategory : std::int32_t { Low = 0, Medium = 1, High = 2 };
enum class InputCategory : std::int32_t { Mouse = 0, Touch = 1 };
enum class ScreenDensityCategory : std::int32_t { Normal = 0, High = 1 };
enum class PlatformCategory : std::int32_t { OS = 0, Screen = 1, Memory = 2, Input = 3, ScreenDensity = 4 };

template <>
struct EnumTable<OSCategory> {
  static constexpr std::string_view FullName = "Quillon.OSCategory";
  static constexpr EnumEntry<OSCategory> Entries[] = {{OSCategory::Windows, "Windows"},
                                                      {OSCategory::Mac, "Mac"},
                                                      {OSCategory::iOS, "iOS"},
                                                      {OSCategory::Android, "Android"}};
};
template <>
struct EnumTable<ScreenCategory> {
  static constexpr std::string_view FullName = "Quillon.ScreenCategory";
  static constexpr EnumEntry<ScreenCategory> Entries[] = {{ScreenCategory::Phone, "Phone"},
                                                          {ScreenCategory::MiniTablet, "MiniTablet"},
                                                          {ScreenCategory::Tablet, "Tablet"},
                                                          {ScreenCategory::PC, "PC"}};
};
template <>
struct EnumTable<MemoryCategory> {
  static constexpr std::string_view FullName = "Quillon.MemoryCategory";
  static constexpr EnumEntry<MemoryCategory> Entries[] = {
      {MemoryCategory::Low, "Low"}, {MemoryCategory::Medium, "Medium"}, {MemoryCategory::High, "High"}};
};
template <>
struct EnumTable<InputCategory> {
  static constexpr std::string_view FullName = "Quillon.InputCategory";
  static constexpr EnumEntry<InputCategory> Entries[] = {{InputCategory::Mouse, "Mouse"},
                                                         {InputCategory::Touch, "Touch"}};
};
template <>
struct EnumTable<ScreenDensityCategory> {
  static constexpr std::string_view FullName = "Quillon.ScreenDensityCategory";
  static constexpr EnumEntry<ScreenDensityCategory> Entries[] = {{ScreenDensityCategory::Normal, "Normal"},
                                                                 {ScreenDensityCategory::High, "High"}};
};
template <>
struct EnumTable<PlatformCategory> {
  static constexpr std::string_view FullName = "Quillon.PlatformCategory";
  static constexpr EnumEntry<PlatformCategory> Entries[] = {
      {PlatformCategory::OS, "OS"},
      {PlatformCategory::Screen, "Screen"},
      {PlatformCategory::Memory, "Memory"},
      {PlatformCategory::Input, "Input"},
      {PlatformCategory::ScreenDensity, "ScreenDensity"}};
};

// The categories of the device, fixed the first time any of them is read.
class PlatformSettings {
 public:
  static OSCategory OS();
  static MemoryCategory Memory();
  static ScreenCategory Screen();
  static InputCategory Input();
  static ScreenDensityCategory ScreenDensity();
  // The device model, or "unknown" when the engine reports none.
  static std::string DeviceName();

  // Examines the engine's device facts again (it runs by itself on first use; tests call it after
  // setting the facts).
  static void RecomputeDeviceSettings();
  // Logs the OS, input, screen and density categories on the System channel.
  static void Dump();
};

}  // namespace Quillon
