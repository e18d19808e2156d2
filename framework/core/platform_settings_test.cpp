#include "framework/core/platform_settings.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "framework/core/log_capture.h"
#include "framework/core/platform_dependent_value.h"

namespace Quillon {
namespace {

class PlatformSettingsTest : public ::testing::Test {
 protected:
  void Examine(engine::DeviceFacts facts) {
    engine::Device::Set(std::move(facts));
    PlatformSettings::RecomputeDeviceSettings();
  }
  void TearDown() override {
    engine::Device::Reset();
    PlatformSettings::RecomputeDeviceSettings();
  }

  LogCapture m_log{"System"};
};

engine::DeviceFacts Screen(int width, int height, float dpi) {
  engine::DeviceFacts facts;
  facts.screenWidth = width;
  facts.screenHeight = height;
  facts.screenDpi = dpi;
  facts.systemMemorySize = 4096;
  return facts;
}

TEST_F(PlatformSettingsTest, ScreenAndDensityFromSizeAndDpi) {
  struct Case {
    const char* name;
    engine::DeviceFacts facts;
    ScreenCategory screen;
    ScreenDensityCategory density;
  } cases[] = {
      {"phone of 4.6 inches", Screen(1080, 1920, 480), ScreenCategory::Phone, ScreenDensityCategory::High},
      {"exactly 13 inches", Screen(1300, 0, 100), ScreenCategory::Tablet, ScreenDensityCategory::Normal},
      {"just over 13", Screen(1301, 0, 100), ScreenCategory::PC, ScreenDensityCategory::Normal},
      {"exactly 9 inches", Screen(900, 0, 100), ScreenCategory::MiniTablet, ScreenDensityCategory::Normal},
      {"exactly 6 inches", Screen(1800, 0, 300), ScreenCategory::Phone, ScreenDensityCategory::Normal},
      {"unknown density", Screen(1080, 1920, 0), ScreenCategory::PC, ScreenDensityCategory::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Examine(c.facts);
    EXPECT_EQ(PlatformSettings::Screen(), c.screen);
    EXPECT_EQ(PlatformSettings::ScreenDensity(), c.density);
  }
}

TEST_F(PlatformSettingsTest, MemoryCategories) {
  struct Case {
    int megabytes;
    MemoryCategory memory;
    bool warns;
  } cases[] = {
      {499, MemoryCategory::Low, true},      {500, MemoryCategory::Low, false},
      {999, MemoryCategory::Low, false},     {1000, MemoryCategory::Medium, false},
      {1499, MemoryCategory::Medium, false}, {1500, MemoryCategory::High, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.megabytes);
    m_log.Clear();
    engine::DeviceFacts facts;
    facts.systemMemorySize = c.megabytes;
    Examine(facts);
    EXPECT_EQ(PlatformSettings::Memory(), c.memory);
    EXPECT_EQ(m_log.Contains(LogLevel::Warning, "Low Memory Warning: Device has only " +
                                                    std::to_string(c.megabytes) + "MBs of system memory"),
              c.warns);
  }
}

TEST_F(PlatformSettingsTest, OperatingSystemInputAndName) {
  struct Case {
    engine::RuntimePlatform platform;
    OSCategory os;
  } cases[] = {
      {engine::RuntimePlatform::Android, OSCategory::Android},
      {engine::RuntimePlatform::IPhonePlayer, OSCategory::iOS},
      {engine::RuntimePlatform::OSXEditor, OSCategory::Mac},
      {engine::RuntimePlatform::WindowsPlayer, OSCategory::Windows},
      {engine::RuntimePlatform::LinuxPlayer, OSCategory::Windows},
  };
  for (const Case& c : cases) {
    engine::DeviceFacts facts;
    facts.platform = c.platform;
    facts.touchSupported = true;
    facts.systemMemorySize = 2048;
    Examine(facts);
    EXPECT_EQ(PlatformSettings::OS(), c.os);
    EXPECT_EQ(PlatformSettings::Input(), InputCategory::Touch);
  }
  EXPECT_EQ(PlatformSettings::DeviceName(), "unknown");
  PlatformSettings::Dump();
  EXPECT_EQ(m_log.Messages(LogLevel::Info),
            (std::vector<std::string>{"Platform : Windows", "Input : Touch", "Screen : PC",
                                      "ScreenDensity : Normal"}));
}

TEST_F(PlatformSettingsTest, ValuesFallBackAlongTheirChains) {
  PlatformDependentValue<bool> onlyPC(PlatformCategory::OS);
  onlyPC.setPC(true);
  for (auto os : {OSCategory::Windows, OSCategory::Mac, OSCategory::iOS, OSCategory::Android}) {
    EXPECT_TRUE(onlyPC.GetOSSetting(os));
  }

  PlatformDependentValue<int> onlyTablet(PlatformCategory::Screen);
  onlyTablet.setTablet(7);
  EXPECT_EQ(onlyTablet.GetScreenSetting(ScreenCategory::Phone), 7);
  EXPECT_EQ(onlyTablet.GetScreenSetting(ScreenCategory::MiniTablet), 7);
  EXPECT_TRUE(m_log.Messages(LogLevel::Error).empty());
  EXPECT_EQ(onlyTablet.GetScreenSetting(ScreenCategory::PC), 0);
  EXPECT_EQ(m_log.Messages(LogLevel::Error),
            std::vector<std::string>{"Could not find screen dependent value"});

  PlatformDependentValue<int> density(PlatformCategory::ScreenDensity);
  density.setNormalScreenDensity(3);
  EXPECT_EQ(density.GetScreenDensitySetting(ScreenDensityCategory::High), 3);
  PlatformDependentValue<int> memory(PlatformCategory::Memory);
  memory.setMediumMemory(2);
  EXPECT_EQ(memory.GetMemorySetting(MemoryCategory::High), 2);
  EXPECT_EQ(memory.GetMemorySetting(MemoryCategory::Low), 0);
  PlatformDependentValue<int> input(PlatformCategory::Input);
  input.setMouse(1);
  EXPECT_EQ(input.GetInputSetting(InputCategory::Touch), 1);
}

TEST_F(PlatformSettingsTest, ResolvedOnceUntilReset) {
  engine::DeviceFacts facts;
  facts.platform = engine::RuntimePlatform::Android;
  facts.systemMemorySize = 2048;
  Examine(facts);
  PlatformDependentValue<bool> fromOptions(PlatformCategory::OS);
  fromOptions.setiOS(true);
  fromOptions.setAndroid(true);
  fromOptions.setPC(false);
  fromOptions.setMac(false);
  EXPECT_TRUE(fromOptions.Value());
  fromOptions.setAndroid(false);
  EXPECT_TRUE(static_cast<const bool&>(fromOptions));
  fromOptions.Reset();
  EXPECT_FALSE(fromOptions.Value());
}

}  // namespace
}  // namespace Quillon
