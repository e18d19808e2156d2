/*
 * Checks that the loader hooks are set, then follows one system message from the placeholder it
 * has without tables to its translated text. The rows come from JSON in the test, so the loader
 * hooks are never called.
 */
#include "apps/client/config_tables.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/config_test.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/panels/ui_services.h"

namespace client {
namespace {

using ::testing::ElementsAre;

class ConfigTablesTest : public game::testing::ConfigTest {};

TEST_F(ConfigTablesTest, TheUiLooksUpSystemMessagesInTheTablesAndReloadsThemAll) {
  InstallConfigTables();
  EXPECT_TRUE(game::ShellSeams::Get().configFactory.loadAsync);
  EXPECT_TRUE(game::Services().reloadConfigTables);
  EXPECT_EQ(game::SysMsgManager::Instance().GetMsg(1), "[str_1]");

  Quillon::Localization::SetLocale(Quillon::Locale::zhTW);
  ASSERT_TRUE(game::ConfLanguages::ReadBytes(Source("Languages", R"([
      {"sn": "Hi", "zhCN": "你好", "zhTW": "妳好", "enUS": "Hello"}, {"sn": "Buttons", "zhTW": "確定|取消"}])")));
  // The title, data and btnName hold keys into Languages: under zhTW, Hi becomes 妳好, and Buttons
  // becomes 確定|取消, which is split at the bar into two names.
  ASSERT_TRUE(game::ConfSysMsg::ReadBytes(
      Source("SysMsg", R"([{"sn": 1, "title": "Hi", "data": "Hi", "btnType": 2, "btnName": "Buttons"}])")));
  EXPECT_EQ(game::SysMsgManager::Instance().GetMsg(1), "妳好");
  const auto row = game::SysMsgManager::Instance().FindRow(1);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->title, "妳好");
  EXPECT_EQ(row->btnType, 2);
  EXPECT_THAT(row->btnName, ElementsAre("確定", "取消"));
}

}  // namespace
}  // namespace client
