#include "game/shell/outside/game_setting_manager.h"

#include <gtest/gtest.h>

#include "engine/device.h"
#include "engine/media/quality_settings.h"
#include "engine/media/screen.h"
#include "engine/preferences.h"
#include "engine/time.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class GameSettingManagerTest : public testing::GameTest {
 protected:
  void UseDevice(int width, int height, std::string gpu = "Mali-G76") {
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.graphicsDeviceName = std::move(gpu);
    facts.platform = engine::RuntimePlatform::Android;
    engine::Device::Set(facts);
  }
  GameSettingManager& settings() { return GameSettingManager::Instance(); }
  static engine::Preferences& preferences() { return engine::Preferences::Instance(); }
};

TEST_F(GameSettingManagerTest, FirstStartOnAnEmulatorRecommendsUltraAndWritesTheSevenKeys) {
  UseDevice(2340, 1080, "Android Emulator");
  engine::QualitySettings::setNames({"Low", "Medium", "High", "Ultra"});
  settings().Load();
  EXPECT_EQ(settings().GLevel(), 3);
  EXPECT_EQ(settings().Quality(), 3);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3);
  EXPECT_EQ(settings().Resolution(), 3);
  EXPECT_TRUE(settings().PostProcessing());
  EXPECT_EQ(engine::Time::targetFrameRate(), 60);
  for (const char* key : {GameSettingManager::kGraphicsLevelKey, GameSettingManager::kQualityKey,
                          GameSettingManager::kResolutionKey, GameSettingManager::kTargetFrameRateKey,
                          GameSettingManager::kPostProcessingKey, GameSettingManager::kBgmMuteKey,
                          "GameSetting_SountEffectMute"})
    EXPECT_TRUE(preferences().HasKey(key)) << key;
}

TEST_F(GameSettingManagerTest, OrdinaryDevicesGetMediumAt30FramesAndNeverLow) {
  UseDevice(1280, 720);
  settings().Load();
  EXPECT_EQ(settings().GLevel(), 1);
  EXPECT_FALSE(settings().PostProcessing());
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
}

TEST_F(GameSettingManagerTest, ResolutionKeepsTheStartUpAspectAndNeverExceedsItsWidth) {
  struct Case {
    int screenWidth, screenHeight, index;
    int width, height;
    float scale;
  };
  for (const Case& c : {Case{2340, 1080, 2, 720, 332, 750.0f / 720}, Case{600, 1000, 3, 600, 1000, 1.25f},
                        Case{2340, 1080, 9, 640, 295, 750.0f / 640}, Case{0, 1080, 2, 0, 0, 1}}) {
    SCOPED_TRACE(c.screenWidth * 10 + c.index);
    settings().Reset();
    UseDevice(c.screenWidth, c.screenHeight);
    preferences().SetInt(GameSettingManager::kGraphicsLevelKey, 1);
    preferences().SetInt(GameSettingManager::kResolutionKey, c.index);
    settings().Load();
    std::int32_t width = -1;
    EXPECT_EQ(settings().GetResolutions(c.index, width), c.height);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(engine::Screen::currentResolution().width, c.width);
    EXPECT_FLOAT_EQ(settings().ScreenScale(), c.scale);
  }
}

TEST_F(GameSettingManagerTest, StoredSettingsApplyAsTheyAreAndAnUnknownFrameRateIsThePlatformDefault) {
  UseDevice(1280, 720);
  preferences().SetInt(GameSettingManager::kGraphicsLevelKey, 2);
  preferences().SetInt(GameSettingManager::kQualityKey, 0);
  preferences().SetInt(GameSettingManager::kTargetFrameRateKey, 7);
  preferences().SetInt(GameSettingManager::kBgmMuteKey, 1);
  settings().Load();
  EXPECT_EQ(settings().GLevel(), 2);
  EXPECT_EQ(settings().Quality(), 0);  // taken as stored, not from the level
  EXPECT_LE(engine::Time::targetFrameRate(), 0);
  EXPECT_TRUE(settings().BgmMute());
  EXPECT_FALSE(settings().PostProcessing());

  settings().SetGLevel(2);  // the same level applies nothing again
  EXPECT_EQ(settings().Quality(), 0);
  settings().SetGLevel(3);
  EXPECT_EQ(settings().Quality(), 3);
  EXPECT_TRUE(settings().PostProcessing());
}

}  // namespace
}  // namespace game
