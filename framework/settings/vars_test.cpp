/*
 * Checks how client variables are looked up, defaulted and refreshed. The tests write the shipped
 * file through the fixture, or leave it out, refresh, and then read by a Section.Name key.
 */
#include "framework/settings/vars.h"

#include <gtest/gtest.h>

#include "framework/core/log_capture.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

class VarsTest : public ::testing::Test, public FrameworkFixture {
 protected:
  // Captures the Config channel, where the missing-file warning is expected.
  LogCapture m_config{"Config"};
};

TEST_F(VarsTest, ReadsTheShippedFileByExactKey) {
  UseClientConfig(
      "[Application]\nMode = public\nSendErrors =\nSendExceptions = off\nRetries = many\nRetries = 3\n"
      "[Localization]\nLocale = enUS\n");
  EXPECT_EQ(Vars::GetClientConfigPath(), "client.config");
  EXPECT_EQ(Vars::Key("Application.Mode").GetStr("Public"), "public");
  EXPECT_EQ(Vars::Key("application.mode").GetStr("Public"), "Public");
  // A key present with an empty value reads as false; it does not fall back to the default of
  // true.
  EXPECT_FALSE(Vars::Key("Application.SendErrors").GetBool(true));
  EXPECT_FALSE(Vars::Key("Application").Key("SendExceptions").GetBool(true));
  EXPECT_FALSE(VarKey("Application", "SendAsserts").GetBool(false));
  EXPECT_EQ(Vars::Key("Application.Retries").GetInt(1), 3);  // the last of two entries
  EXPECT_EQ(Vars::Key("Localization.Locale").GetStr("zhCN"), "enUS");
  // Text that is not a number reads as 0, whereas the absent Scale below gives the default.
  EXPECT_FLOAT_EQ(Vars::Key("Localization.Locale").GetFloat(2.5f), 0.0f);
  EXPECT_FLOAT_EQ(Vars::Key("Localization.Scale").GetFloat(2.5f), 2.5f);
}

TEST_F(VarsTest, MissingFileLeavesEveryDefault) {
  Vars::RefreshVars();
  EXPECT_EQ(Vars::Key("Application.Mode").GetStr("Public"), "Public");
  EXPECT_TRUE(Vars::Key("Application.SendExceptions").GetBool(true));
  EXPECT_TRUE(m_config.Contains(LogLevel::Warning, "Failed to read \"client.config\""));
}

TEST_F(VarsTest, ReadersKeepTheirInstanceAcrossARefresh) {
  UseClientConfig("[Application]\nMode = Internal\n");
  // Holds on to the old instance: a refresh puts a new one in place and leaves this one's values
  // alone.
  const auto before = VarsInternal::Get();
  UseClientConfig("[Application]\nMode = Public\n");
  EXPECT_EQ(before->Value("Application.Mode"), "Internal");
  EXPECT_EQ(VarsInternal::Get()->Value("Application.Mode"), "Public");
  EXPECT_EQ(VarsInternal::Get()->Value("Application.None"), "");
}

}  // namespace
}  // namespace Quillon
