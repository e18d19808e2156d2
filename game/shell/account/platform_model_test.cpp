#include "game/shell/account/platform_model.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/preferences.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class PlatformModelTest : public testing::GameTest {};

TEST_F(PlatformModelTest, TheDeviceIdIsMadeOnceAndKept) {
  PlatformModel& model = PlatformModel::Instance();
  const std::string id = model.deviceUniqueIdentifier();
  EXPECT_TRUE(
      std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
      << id;
  EXPECT_EQ(model.deviceUniqueIdentifier(), id);
  EXPECT_EQ(engine::Preferences::Instance().GetString(PlatformDataConst::DeviceUniqueIdentifier), id);
  engine::Preferences::ResetInstance();  // a restart reads the file again
  EXPECT_EQ(model.deviceUniqueIdentifier(), id);
}

TEST_F(PlatformModelTest, TheResourceVersionIsCachedOnceItIsNotZero) {
  PlatformModel& model = PlatformModel::Instance();
  engine::Preferences::Instance().SetInt(PlatformDataConst::ResVersion, 0);
  EXPECT_EQ(model.resVersion(), 0);
  engine::Preferences::Instance().SetInt(PlatformDataConst::ResVersion, 7);
  EXPECT_EQ(model.resVersion(), 7);  // 0 counted as not read
  model.setResVersion(12);
  engine::Preferences::Instance().SetInt(PlatformDataConst::ResVersion, 3);
  EXPECT_EQ(model.resVersion(), 12);
  engine::Preferences::ResetInstance();
  PlatformModel::Instance().ResetSingleton();
  EXPECT_EQ(PlatformModel::Instance().resVersion(), 12);
}

TEST_F(PlatformModelTest, EachPlatformHasItsFlagsAndAccountCentre) {
  struct Row {
    int platform;
    bool develop, mainland, hasCentre;
  };
  for (const Row row : {Row{0, true, false, true}, Row{1, false, true, true}, Row{2, false, false, true},
                        Row{3, false, false, false}, Row{-1, true, false, false}}) {
    SCOPED_TRACE(row.platform);
    PlatformModel& model = PlatformModel::Instance();
    model.UsePlatform(row.platform);
    EXPECT_EQ(model.IsDevelopMode(), row.develop);
    EXPECT_EQ(model.IsMainland(), row.mainland);
    EXPECT_EQ(!model.CenterURL().empty(), row.hasCentre);
    if (row.hasCentre) {
      EXPECT_EQ(model.CenterURL().back(), '/');
    }
    if (row.platform >= 1 && row.hasCentre) {
      EXPECT_EQ(model.CenterURL().rfind("https://", 0), 0u);
    }
  }
  EXPECT_EQ(PlatformModel().version(), "0.6.0");
  EXPECT_EQ(PlatformModel().Channel(), 0);
}

TEST_F(PlatformModelTest, OnlyHttpsOrThisMachineOutsideDevelopBuilds) {
  struct Row {
    const char* url;
    bool shipped, develop;
  };
  for (const Row row :
       {Row{"https://centre.example/api/", true, true}, Row{"http://127.0.0.1:8790/", true, true},
        Row{"http://localhost:8790/", true, true}, Row{"http://[::1]:8790/", true, true},
        Row{"http://10.0.0.5/", false, true}, Row{"http://127.0.0.1.evil.example/", false, true},
        Row{"http://user@127.0.0.1/", false, false}, Row{"https://centre.example/api", false, false},
        Row{"ftp://127.0.0.1/", false, false}, Row{"", false, false}}) {
    SCOPED_TRACE(row.url);
    EXPECT_EQ(PlatformModel::IsAllowedCenterURL(row.url, 2), row.shipped);
    EXPECT_EQ(PlatformModel::IsAllowedCenterURL(row.url, 0), row.develop);
  }
  PlatformModel& model = PlatformModel::Instance();
  model.UsePlatform(2);
  const std::string before = model.CenterURL();
  EXPECT_FALSE(model.setCenterURL("http://10.0.0.5/"));
  EXPECT_EQ(model.CenterURL(), before);
  EXPECT_TRUE(model.setCenterURL("http://127.0.0.1:9/"));
  EXPECT_EQ(model.CenterURL(), "http://127.0.0.1:9/");
}

}  // namespace
}  // namespace game
