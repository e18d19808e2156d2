#include "apps/client/client_options.h"

#include <gtest/gtest.h>

#include "apps/client/main_component.h"
#include "engine/game_object.h"
#include "engine/loop.h"
#include "framework/app/application_mgr.h"
#include "framework/l10n/string_tables.h"
#include "game/testing/game_test.h"

namespace client {
namespace {

TEST(ClientOptionsTest, GoodCommandLines) {
  ParsedOptions none = ParseClientOptions({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->frames);

  ParsedOptions all = ParseClientOptions({"--frames", "100", "--data=/tmp/d", "--content", "build/content"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->frames, 100);
  EXPECT_EQ(all.options->dataFolder, "/tmp/d");
  EXPECT_EQ(all.options->contentFolder, "build/content");
  EXPECT_TRUE(ParseClientOptions({"--help"}).options->help);
}

TEST(ClientOptionsTest, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number from 1, not \"0\""},
      {{"--frames", "-5"}, "--frames needs a whole number from 1, not \"-5\""},
      {{"--frames", "10x"}, "--frames needs a whole number from 1, not \"10x\""},
      {{"--frames", "99999999999"}, "--frames needs a whole number from 1, not \"99999999999\""},
      {{"--data="}, "--data needs a value"},
      {{"--content"}, "--content needs a value"},
      {{"--fast"}, "unknown argument \"--fast\""},
      {{"content"}, "unknown argument \"content\""},
      {{"--data", std::string(5000, 'd')}, "an argument longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ParsedOptions parsed = ParseClientOptions(c.arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, c.error);
  }
}

TEST(MainTest, TheRootComponentMarksTheGameAsRunning) {
  EXPECT_FALSE(Main::IsGaming());
  {
    engine::ManualClock clock;
    engine::Loop loop(clock);
    Main* main = Main::CreateRoot();
    EXPECT_EQ(Main::Instance(), main);
    EXPECT_TRUE(Main::IsGaming());
    loop.world().LoadScene("Town", engine::LoadSceneMode::Single);
    EXPECT_EQ(Main::Instance(), main);  // the root survives scene loads
    EXPECT_EQ(engine::GameObject::Find(Main::kRootObjectName), main->gameObject());
  }
  EXPECT_FALSE(Main::IsGaming());
}

class MainRootTest : public game::testing::GameTest {};

TEST_F(MainRootTest, TheRootCarriesTheApplicationObject) {
  Main* main = Main::CreateRoot();
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->gameObject(), main->gameObject());

  int calls = 0;
  auto count = [&calls](const Quillon::UserData&) { ++calls; };
  ASSERT_TRUE(application->ScheduleNextFrame(Quillon::ScheduledCallback::Bind(&calls, count)));
  RunFrames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(MainRootTest, TheStringTablesFollowTheApplicationsResets) {
  m_folder.Write("shipped/Strings/zhCN/GLOBAL.txt", "TAG\tTEXT\nHELLO\tni hao\n");
  Main::CreateRoot();
  RunFrames(1);  // starts the root: the wiring is in place
  EXPECT_FALSE(Quillon::GameStrings::IsLoaded("GLOBAL"));

  Quillon::ApplicationMgr::Get()->ResetImmediately();

  EXPECT_TRUE(Quillon::GameStrings::IsLoaded("GLOBAL"));
}

}  // namespace
}  // namespace client
