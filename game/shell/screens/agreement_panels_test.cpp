#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/ui/ui_input.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/screens/migrating_data_panel.h"
#include "game/shell/screens/nonage_remind_panel.h"
#include "game/shell/screens/service_agreement_panel.h"
#include "game/shell/screens/test_agreement_panel.h"
#include "game/shell/screens/testing/screens_test.h"
#include "game/shell/screens/user_agreement_panel.h"

namespace game {
namespace {

class AgreementTest : public testing::ScreensTest {
 protected:
  static bool Active(engine::Component* widget) {
    return widget && widget->gameObject()->activeInHierarchy();
  }
  static bool Active(engine::GameObject* object) { return object && object->activeInHierarchy(); }
};

TEST_F(AgreementTest, AtFirstStartOnlyAgreeingLeavesAndIsRemembered) {
  OpenAndShow("TestAgreementPanel", std::int32_t{1});
  auto* view = Shown<TestAgreementPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Active(view->goFirst));
  EXPECT_FALSE(Active(view->closeButton()));

  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  Frames(2);
  EXPECT_TRUE(Opened("TestAgreementPanel"));  // the back key is no way past it

  EXPECT_TRUE(engine::ui::UiInput::Click(view->btnAgree->gameObject()));
  Frames(2);
  EXPECT_FALSE(Opened("TestAgreementPanel"));
  EXPECT_EQ(engine::Preferences::Instance().GetInt(kIsFirstPlayGame), 1);
}

TEST_F(AgreementTest, ExitAtFirstStartQuitsTheApplication) {
  OpenAndShow("ServiceAgreementPanel", std::int32_t{1});
  EXPECT_TRUE(engine::ui::UiInput::Click(Shown<ServiceAgreementPanel>()->btnExit->gameObject()));
  EXPECT_TRUE(loop.quitRequested());
  EXPECT_FALSE(engine::Preferences::Instance().HasKey(kIsFirstPlayGame));
}

TEST_F(AgreementTest, FromTheSettingsItIsAPlainTextWithAClose) {
  OpenAndShow("ServiceAgreementPanel");
  auto* view = Shown<ServiceAgreementPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Active(view->goFirst));
  ASSERT_TRUE(Active(view->closeButton()));
  EXPECT_TRUE(engine::ui::UiInput::Click(view->closeButton()->gameObject()));
  Frames(2);
  EXPECT_FALSE(Opened("ServiceAgreementPanel"));
}

TEST_F(AgreementTest, TheUserAgreementShowsTheTextOfTheBuildsRegion) {
  for (const int platform : {1, 2}) {
    SCOPED_TRACE(platform);
    PlatformModel::Instance().UsePlatform(platform);
    OpenAndShow("UserAgreementPanel");
    auto* view = Shown<UserAgreementPanel>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Active(view->goMainLand), platform == 1);
    EXPECT_EQ(Active(view->goOther), platform != 1);
    Manager().Close(Type("UserAgreementPanel"), false);
    Frames(2);
  }
}

TEST(NonageRemindTest, UnderAgeIsBelowEighteenYearsOf365AndAQuarterDays) {
  constexpr std::int64_t kYear = 31'557'600'000;
  const std::int64_t now = 56 * kYear;
  struct Case {
    std::int64_t birthday;
    bool underAge;
  };
  for (const Case& c : {Case{now - 18 * kYear, false}, Case{now - 18 * kYear + 1, true},
                        Case{now - 3 * kYear, true}, Case{0, false}}) {
    SCOPED_TRACE(c.birthday);
    EXPECT_EQ(NonageRemindCtrl::IsUnderAge(c.birthday, now), c.underAge);
  }
  // A birth time of 0 counts as born in 1970: an adult now, a child in 1980.
  EXPECT_TRUE(NonageRemindCtrl::IsUnderAge(0, 10 * kYear));
}

class MigratingDataTest : public testing::ScreensTest {};

TEST_F(MigratingDataTest, CountsDownTenRealSecondsAndStopsAtZero) {
  OpenAndShow("MigratingDataPanel");
  auto* view = Shown<MigratingDataPanel>();
  ASSERT_NE(view, nullptr);
  auto* countDown = static_cast<MigratingDataCtrl*>(view->ctrl());
  EXPECT_EQ(view->txtCountDown->text(), "10");
  // Shown again at a known time; the time scale does not matter, the count is in real time.
  engine::Time::setTimeScale(0.5f);
  Frames(1);
  countDown->OnPanelShow({});
  struct Step {
    double seconds;  // clock time of the next frame after the one before
    std::string shown;
  };
  for (const Step& step : {Step{0.5, "10"}, Step{0.5, "9"}, Step{1.0, "8"}, Step{6.9, "2"}, Step{0.2, "1"},
                           Step{1.0, "0"}, Step{5.0, "0"}}) {
    Frames(1, step.seconds);
    EXPECT_EQ(view->txtCountDown->text(), step.shown);
  }
}

TEST_F(MigratingDataTest, ALateFrameShowsZeroNotANegativeCount) {
  OpenAndShow("MigratingDataPanel");
  auto* view = Shown<MigratingDataPanel>();
  ASSERT_NE(view, nullptr);
  Frames(1, 25.0);
  Frames(1);
  EXPECT_EQ(view->txtCountDown->text(), "0");
  EXPECT_EQ(static_cast<MigratingDataCtrl*>(view->ctrl())->curNum(), 0);
}

}  // namespace
}  // namespace game
