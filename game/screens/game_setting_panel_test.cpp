/*
 * Drives the settings screen through its real controller and checks what leaves it: the language
 * message, the stored preferences, the engine's frame rate and the posts to the account centre.
 * The fixture sets up the tables, player and settings; a test then opens the panel, works its
 * widgets, pumps frames and reads the results. Preferences, platform, player and recorded screens
 * are shared state, so the looping tests set them again before a case. Message and request counts
 * run on within a test, which is why expected totals grow from case to case.
 */
#include "game/screens/game_setting_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/preferences.h"
#include "engine/time.h"
#include "engine/ui/ui_input.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/screens_install.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/account/sign_in_providers.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/outside/game_setting_manager.h"
#include "game/shell/screens/nonage_remind_panel.h"
#include "protocol/core/login.msg.h"

namespace game {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

class GameSettingTest : public testing::WidgetsTest {
 protected:
  // The snapshot is delivered before the account id is set; id 11 comes back as "oldAid" in the
  // binding test.
  GameSettingTest()
      : WidgetsTest({"NonageRemindPanel", "AccountLoginPanel", "ServiceAgreementPanel", "TestAgreementPanel",
                     "UserAgreementPanel"}) {
    InstallCommonScreens();
    UsePlatform(2);
    // A row packs a menu's entries into one text split at "|", so an entry's position is the menu
    // value: in the second row 0 is "30" and 1 is "60".
    testing::LoadTable<ConfLanguages>("Languages", R"([
      {"sn": "UI_GameSetting_9", "zhCN": "Low|Medium|High|Ultra"},
      {"sn": "Code_GameSetting_16", "zhCN": "30|60|300|Default"}])");
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    Deliver(testing::Snapshot(7001));
    player.setAccountID(11);
    GameSettingManager& settings = GameSettingManager::Instance();
    settings.SetGLevel(1);
    settings.SetTargetFrameRate(1);
    // Music muted and effects audible: unequal values, so a mix-up of the two toggles would show.
    settings.SetBgmMute(true);
    settings.SetSoundEffectMute(false);
  }

  GameSettingPanel* View() { return Shown<GameSettingPanel>(); }
  bool Press(const std::string& button) { return Click("GameSettingPanel", button); }
  // The count covers the whole test so far: after a second closing, 2 returns both languages,
  // oldest first.
  std::vector<pb::ELanguage> SentLanguages(std::size_t count) {
    std::vector<pb::ELanguage> languages;
    for (const auto& sent : Sent<pb::CSLanguageSwitch>(count)) languages.push_back(sent->language());
    return languages;
  }
  // Reads the preferences, not the manager, so a setting that was changed but never saved fails
  // the check.
  static std::int32_t Stored(const char* key) { return engine::Preferences::Instance().GetInt(key); }
  // Frames until the account centre has had that many forms and their replies have been handled.
  bool PumpPosts(std::size_t count) {
    // Both conditions are needed: a recorded request may still have its reply outstanding. The
    // comma expression runs four more frames only after success, as && stops at a timeout, and
    // then yields true.
    return PumpUntil([&] { return centre.Requests().size() >= count && NetWorkUtils::Pending() == 0; }) &&
           (Frames(4), true);
  }
};

TEST_F(GameSettingTest, EveryClosingSendsTheLanguageAndSavesAndOnlyANewFrameRateReachesTheEngine) {
  // A rate that no menu entry gives: the screen must leave it alone while the menu stays where it was.
  engine::Time::setTargetFrameRate(45);
  OpenAndShow("GameSettingPanel");
  ASSERT_NE(View(), nullptr);
  // A toggle shows the opposite of its mute flag: music is muted, so its toggle is off.
  EXPECT_FALSE(View()->tglMusic->isOn());
  EXPECT_TRUE(View()->tglEffect->isOn());
  EXPECT_EQ(View()->ddGraph->value(), 1);
  EXPECT_EQ(View()->m_frameRateDdn->value(), 1);
  EXPECT_THAT(View()->ddGraph->options(), ElementsAre("Low", "Medium", "High", "Ultra"));
  EXPECT_THAT(View()->m_frameRateDdn->options(), ElementsAre("30", "60", "300", "Default"));
  EXPECT_EQ(View()->ddLanguage->value(), 0);  // the fixture's zhCN
  ASSERT_TRUE(Press("btnOK"));
  Frames(2);
  EXPECT_FALSE(Opened("GameSettingPanel"));
  EXPECT_THAT(SentLanguages(1), ElementsAre(pb::ELanguage::zhCN));
  // Still 45: the menu stayed at index 1, so closing did not apply that entry's rate.
  EXPECT_EQ(engine::Time::targetFrameRate(), 45);
  EXPECT_EQ(Stored(GameSettingManager::kBgmMuteKey), 1);
  EXPECT_EQ(Stored(GameSettingManager::kSoundEffectMuteKey), 0);
  EXPECT_EQ(Stored(GameSettingManager::kGraphicsLevelKey), 1);
  EXPECT_EQ(Stored(GameSettingManager::kTargetFrameRateKey), 1);

  // Changed, and closed by the back key.
  OpenAndShow("GameSettingPanel");
  // Each control leaves the value it had at the first closing (graphics 1 to 3, frame rate 1 to 0,
  // language 0 to 1), so a stale value cannot pass.
  View()->tglMusic->setIsOn(true);
  View()->tglEffect->setIsOn(false);
  View()->ddGraph->setValue(3);
  View()->m_frameRateDdn->setValue(0);
  View()->ddLanguage->setValue(1);
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  Frames(3);
  EXPECT_FALSE(Opened("GameSettingPanel"));
  EXPECT_THAT(SentLanguages(2), ElementsAre(pb::ELanguage::zhCN, pb::ELanguage::zhTW));
  EXPECT_EQ(Quillon::Localization::GetLocaleName(), "zhTW");
  EXPECT_EQ(engine::Preferences::Instance().GetString(Quillon::Localization::SavedLanguage), "zhTW");
  EXPECT_EQ(engine::Time::targetFrameRate(), 30);
  EXPECT_EQ(Stored(GameSettingManager::kBgmMuteKey), 0);
  EXPECT_EQ(Stored(GameSettingManager::kSoundEffectMuteKey), 1);
  EXPECT_EQ(Stored(GameSettingManager::kGraphicsLevelKey), 3);
  EXPECT_EQ(Stored(GameSettingManager::kTargetFrameRateKey), 0);
}

TEST_F(GameSettingTest, TheSavedLanguageChoosesTheMenuAndEachPositionItsServerLanguage) {
  struct Case {
    const char* saved;
    int index;
    pb::ELanguage sent;
  };
  // "jaJP" has no entry of its own and falls to position 2, so closing sends enUS and replaces the
  // locale with that position's.
  const Case cases[] = {{"zhCN", 0, pb::ELanguage::zhCN},
                        {"zhTW", 1, pb::ELanguage::zhTW},
                        {"enUS", 2, pb::ELanguage::enUS},
                        {"jaJP", 2, pb::ELanguage::enUS}};
  std::size_t closings = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    engine::Preferences::Instance().SetString(Quillon::Localization::SavedLanguage, c.saved);
    OpenAndShow("GameSettingPanel");
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->ddLanguage->value(), c.index);
    ASSERT_TRUE(Press("m_closeBtn"));
    Frames(2);
    // The counter is raised before use: the first case asks for 1 message, the fourth for 4, and
    // back() is the one just sent.
    EXPECT_EQ(SentLanguages(++closings).back(), c.sent);
    EXPECT_EQ(Quillon::Localization::GetLocaleName(), GameSettingCtrl::LocaleName(c.index));
  }
}

TEST_F(GameSettingTest, TheRowsOfEachBuildAndTheButtonsThatLeadOn) {
  struct Case {
    int platform;
    int channel;
    bool bind, account, providers;
    const char* agreement;
  };
  for (const Case& c : {Case{2, 0, true, false, true, "TestAgreementPanel"},
                        Case{2, 1, false, false, true, "TestAgreementPanel"},
                        Case{1, 0, true, true, false, "ServiceAgreementPanel"}}) {
    SCOPED_TRACE(std::to_string(c.platform) + "/" + std::to_string(c.channel));
    // The list of shown screens outlives a case, and the exact match below would fail on
    // leftovers.
    testing::ShownScreens().clear();
    UsePlatform(c.platform);
    PlatformModel::Instance().setChannel(c.channel);
    OpenAndShow("GameSettingPanel");
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(Showing("GameSettingPanel", "goBind"), c.bind);
    EXPECT_EQ(Showing("GameSettingPanel", "btnAccount"), c.account);
    EXPECT_EQ(Showing("GameSettingPanel", "btnGoogle"), c.providers);
    EXPECT_EQ(Showing("GameSettingPanel", "btnFB"), c.providers);
    EXPECT_EQ(Showing("GameSettingPanel", "goLanguage"), c.providers);
    for (const char* button : {"btnAgreement", "btnTestAgreement"}) EXPECT_TRUE(Press(button)) << button;
    Frames(4);
    EXPECT_THAT(ShownNames(), UnorderedElementsAre(c.agreement, "UserAgreementPanel"));
    // Comes after the exact match, since AccountLoginPanel would be a third name in it.
    if (c.account) {
      EXPECT_TRUE(Press("btnAccount"));
      Frames(4);
      ASSERT_EQ(ShownNames().back(), "AccountLoginPanel");
      EXPECT_EQ(std::any_cast<int>(testing::ShownScreens().back().data), 1);
    }
    // The panel must close here so that the next case opens it anew under its own platform and
    // channel.
    Manager().Close(Type("GameSettingPanel"), false);
    Frames(2);
  }
}

TEST_F(GameSettingTest, ABindingThatSucceedsHidesTheRowAndRemindsOnlyAPlayerUnderEighteen) {
  SignInProviders::Get().gameServices = MakeStandInGameServices("ann@example.com");
  centre.Reply("/server/bindAccount", R"({"retcode":0})");
  const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count();
  const auto eighteenYears = static_cast<std::int64_t>(18 * NonageRemindCtrl::kMillisecondsPerYear);
  constexpr std::int64_t kDay = 24 * 3600 * 1000;
  constexpr const char* kNoRoles = R"({"retcode":0,"aid":77,"roleList":[]})";
  struct Case {
    const char* name;
    const char* account;  // the account centre's answer about the provider's account
    std::int64_t birthday;
    bool bound, reminded;
  };
  // The last case is under age as well, so its missing reminder is due to the refused binding and
  // not to the birthday.
  const Case cases[] = {
      {"on the 18th birthday", kNoRoles, now - eighteenYears, true, false},
      {"a day before it", kNoRoles, now - eighteenYears + kDay, true, true},
      {"an account with roles", R"({"retcode":0,"aid":78,"roleList":[{"gm_account_role_id":5}]})",
       now - eighteenYears + kDay, false, false},
  };
  // A sign-in without a code binds nothing.
  OpenAndShow("GameSettingPanel");
  Messenger::Broadcast(GameEvent::Account_Login, std::string());
  // Gives a wrongly sent request time to appear before the list is checked for being empty.
  Frames(4);
  EXPECT_THAT(centre.Requests(), IsEmpty());
  Manager().Close(Type("GameSettingPanel"), false);
  std::size_t posts = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ShownScreens().clear();
    centre.Reply("/server", c.account);
    // A successful case leaves channel 1 and the provider's code behind; both go back to a guest's
    // here, or the binding row would stay hidden.
    PlatformModel::Instance().setChannel(0);
    player.setAccountCode("device-id");
    player.setBirthdayTime(c.birthday);
    OpenAndShow("GameSettingPanel");
    ASSERT_TRUE(Showing("GameSettingPanel", "goBind"));
    ASSERT_TRUE(Press("btnGoogle"));
    // A binding takes two posts, the account query and bindAccount; an account with roles ends
    // after the query. The totals are 2, 4 and 5.
    posts += c.bound ? 2 : 1;
    ASSERT_TRUE(PumpPosts(posts));
    // The controller holds the provider's code even when the binding is refused, while the
    // player's own code changes only on success. The inner parentheses keep the template's comma
    // from splitting the macro argument.
    EXPECT_EQ((CtrlOf<GameSettingCtrl, GameSettingPanel>()->accountCode()), "Google|ann@example.com");
    EXPECT_EQ(Showing("GameSettingPanel", "goBind"), !c.bound);
    EXPECT_EQ(PlatformModel::Instance().Channel(), c.bound ? 1 : 0);
    EXPECT_EQ(player.AccountCode(), c.bound ? "Google|ann@example.com" : "device-id");
    if (c.reminded) {
      EXPECT_THAT(ShownNames(), Contains("NonageRemindPanel"));
    } else {
      EXPECT_THAT(ShownNames(), Not(Contains("NonageRemindPanel")));
    }
    Manager().Close(Type("GameSettingPanel"), false);
    Frames(2);
  }
  const auto posted = centre.Requests();
  // Guards the indexing below. The first two requests belong to the first case: 77 is the "aid" of
  // its reply, 11 the fixture's account id.
  ASSERT_GE(posted.size(), 2u);
  EXPECT_EQ(posted[0].path, "/server");
  EXPECT_EQ(posted[0]["code"], "Google|ann@example.com");
  EXPECT_EQ(posted[0]["isLogin"], "0");
  EXPECT_EQ(posted[1].path, "/server/bindAccount");
  EXPECT_EQ(posted[1]["newAid"], "77");
  EXPECT_EQ(posted[1]["oldAid"], "11");
}

}  // namespace
}  // namespace game
