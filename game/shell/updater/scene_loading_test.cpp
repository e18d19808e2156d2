/*
 * Drives the built-in loading screen through stages, downloads, questions and its replacement, and
 * checks what a player would see. The fixture writes a small UPDATE text table, loads it, builds
 * the screen and gives it a progress source that reads `loader`. A test then calls the screen,
 * sets `loader`, runs frames and compares the bar, the texts and the visible objects. The bar only
 * follows `loader` when a frame runs, so RunFrames has to stand between a change and its check.
 * Buttons are pressed through UiInput, so the confirm box tests also cover whether a press gets
 * through.
 */
#include "game/shell/updater/scene_loading.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "framework/assets/asset_loader.h"
#include "framework/assets/asset_object.h"
#include "framework/l10n/string_tables.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class SceneLoadingTest : public testing::GameTest {
 protected:
  void SetUp() override {
    m_folder.Write("shipped/Strings/zhCN/UPDATE.txt",
                   "TAG\tTEXT\nUPDATE_PROGRESS\t{0}/{1} {2}% {3}\nDECOMPRESS_PROGRESS\t{0} of {1}\n"
                   "UPDATE_BTN_UPDATE\tUpdate\nGLOBAL_MSGBOX_COMMON_NO\tNo\nUPDATE_BTN_RETRY\tRetry\n");
    // The table has to be written before this load, and the load has to come before the screen is
    // used: the expected tips and button labels below come from these few rows.
    ASSERT_TRUE(Quillon::GameStrings::LoadCategory("UPDATE"));
    screen = SceneLoading::CreateBuiltIn();
    ASSERT_NE(screen, nullptr);
    // The source captures the fixture and reads the field anew on every call, so a test steers the
    // bar by assigning `loader`.
    screen->setCurrentProgress([this] { return loader; });
  }

  // The results of Find are used unchecked, so the name must be one of the box's own children; an
  // unknown name crashes the test instead of failing an expectation.
  engine::ui::Button* ButtonNamed(std::string_view name) const {
    return screen->transform()
        ->Find(std::string("m_confirmBox/") + std::string(name))
        ->gameObject()
        ->GetComponent<engine::ui::Button>();
  }
  // A missing label becomes a readable word, so the comparison fails with a message instead of
  // dereferencing null.
  std::string LabelOf(engine::ui::Text* label) const { return label ? label->text() : "(none)"; }

  SceneLoading* screen = nullptr;
  float loader = 0;  // the progress source's answer
};

TEST_F(SceneLoadingTest, TheBarMovesForwardThroughRisingStages) {
  EXPECT_EQ(SceneLoading::Instance(), screen);
  EXPECT_FALSE(screen->Visible());

  // The second argument is the stage's ceiling: the loader's 0 to 1 is spread between where the
  // bar stands and that value.
  screen->Show(true, 0.3f);
  loader = 0.5f;
  RunFrames(1);
  EXPECT_TRUE(screen->Visible());
  EXPECT_TRUE(screen->gameObject()->GetComponent<engine::ui::Canvas>()->enabled());
  // The bar started at 0, so half of the way to 0.3 is 0.15.
  EXPECT_FLOAT_EQ(screen->ProgressValue(), 0.15f);

  // The next stage starts where the bar stands, however far back the loader's progress falls.
  screen->Show(true, 0.9f);
  loader = 0;
  RunFrames(1);
  EXPECT_FLOAT_EQ(screen->ProgressValue(), 0.15f);
  loader = 0.5f;
  RunFrames(1);
  // The stage began at 0.15 with 0.75 left to its ceiling: 0.15 + 0.5 * 0.75 = 0.525.
  EXPECT_FLOAT_EQ(screen->ProgressValue(), 0.525f);
  loader = 0.2f;
  RunFrames(1);
  // By the same sum 0.2 would give 0.3, which lies behind the bar, so the bar stays.
  EXPECT_FLOAT_EQ(screen->ProgressValue(), 0.525f);

  screen->Show(true, 1.0f);
  loader = 1;
  RunFrames(1);
  EXPECT_FLOAT_EQ(screen->ProgressValue(), 1.0f);
  // A lower ceiling starts the bar again from empty, and it stays there.
  screen->Show(true, 0);
  // `loader` is still 1 here, and with a ceiling of 0 even a finished loader leaves the bar empty.
  RunFrames(2);
  EXPECT_FLOAT_EQ(screen->lastProgress(), 0);
  EXPECT_FLOAT_EQ(screen->ProgressValue(), 0);
}

TEST_F(SceneLoadingTest, HidingTwiceChangesOnlyTheStage) {
  screen->Show(true, 1.0f);
  screen->Show(false, 1.0f);
  EXPECT_FALSE(screen->Visible());
  EXPECT_FALSE(screen->gameObject()->GetComponent<engine::ui::Canvas>()->enabled());
  // The tip is set while the screen is hidden; a second hide that ran the whole change again would
  // empty it.
  screen->setTipsText("kept");
  screen->Show(false, 1.0f);
  EXPECT_EQ(screen->TipsText(), "kept");  // not emptied: the screen did not change
  loader = 1;
  RunFrames(1);
  EXPECT_FLOAT_EQ(screen->ProgressValue(), 0);  // a hidden screen does not read the loader
}

TEST_F(SceneLoadingTest, TheDownloadViewShowsSizesSpeedAndUnpacking) {
  screen->Show(true, 1.0f);
  screen->DownloadProgress(37.0f, "3M", "40M", "512K/S");
  // The percentage comes in as 0 to 100 and the bar holds 0 to 1. The tip fills the
  // UPDATE_PROGRESS row in the order size, total, percent, speed.
  EXPECT_FLOAT_EQ(screen->UpdateProgressValue(), 0.37f);
  EXPECT_EQ(screen->TipsText(), "3M/40M 37% 512K/S");
  screen->DownloadProgress(36.2f, "3M", "40M", "512K/S");
  EXPECT_EQ(screen->TipsText(), "3M/40M 37% 512K/S");

  screen->UnzipProgress(5, 20);
  // 5 of 20 entries is a quarter of the bar.
  EXPECT_FLOAT_EQ(screen->UpdateProgressValue(), 0.25f);
  EXPECT_EQ(screen->TipsText(), "5 of 20");
  // A total of zero must give an empty bar, not the result of a division by zero.
  screen->UnzipProgress(0, 0);
  EXPECT_FLOAT_EQ(screen->UpdateProgressValue(), 0);

  // Showing a stage brings the loading bar back in place of the download view.
  screen->Show(true, 1.0f);
  EXPECT_TRUE(screen->transform()->Find("m_progress")->gameObject()->activeSelf());
  EXPECT_FALSE(screen->transform()->Find("m_UpdateBG")->gameObject()->activeSelf());
}

// The cancel action opens a second question while the first one's click is still being handled.
// The box has to let go of the first question before it runs the action; hiding itself or dropping
// its actions afterwards would take the second question away.
TEST_F(SceneLoadingTest, ACancelThatAsksAgainLeavesTheNewQuestionWorking) {
  screen->Show(true, 1.0f);
  LoadingConfirmBox* box = screen->confirmBox();
  ASSERT_NE(box, nullptr);
  std::vector<std::string> taken;
  screen->ShowConfirmBox(
      "first", [&] { taken.push_back("first confirmed"); },
      [&] {
        taken.push_back("first cancelled");
        screen->ShowConfirmBox(
            "second", [&] { taken.push_back("second confirmed"); },
            [&] { taken.push_back("second cancelled"); });
      });
  EXPECT_TRUE(box->Visible());
  // A question with two actions uses the confirm and cancel buttons, so the middle one is off.
  EXPECT_FALSE(ButtonNamed("m_BtnMid")->gameObject()->activeSelf());

  EXPECT_TRUE(engine::ui::UiInput::Click(ButtonNamed("m_cancelBtn")->gameObject()));
  EXPECT_TRUE(box->Visible());
  EXPECT_EQ(screen->transform()
                ->Find("m_confirmBox/m_confirmInfoLb")
                ->gameObject()
                ->GetComponent<engine::ui::Text>()
                ->text(),
            "second");
  EXPECT_TRUE(engine::ui::UiInput::Click(ButtonNamed("m_confirmBtn")->gameObject()));
  EXPECT_FALSE(box->Visible());
  // The box is gone, and its button with it: the actions were taken once.
  EXPECT_FALSE(engine::ui::UiInput::Click(ButtonNamed("m_confirmBtn")->gameObject()));
  // The order shows that each click ran one action, and that the first question's confirm did not
  // survive into the second.
  EXPECT_THAT(taken, ::testing::ElementsAre("first cancelled", "second confirmed"));
}

TEST_F(SceneLoadingTest, AOneButtonQuestionResetsTheLabelsAndTheCallerRenamesItsButton) {
  screen->Show(true, 1.0f);
  LoadingConfirmBox* box = screen->confirmBox();
  int retries = 0;
  screen->ShowConfirmBox("failed", [&] { ++retries; });
  // With a single action the box still resets all three labels, so a name given for an earlier
  // question cannot linger.
  EXPECT_EQ(LabelOf(box->m_labMid), "Update");
  EXPECT_EQ(LabelOf(box->m_labConfirm), "Update");
  EXPECT_EQ(LabelOf(box->m_labCancel), "No");
  // Renaming has to follow ShowConfirmBox, which would overwrite an earlier name.
  // UpdateManager::ShowConfirm keeps the same order.
  box->m_labMid->setText(Quillon::GameStrings::Get("UPDATE_BTN_RETRY"));
  EXPECT_TRUE(ButtonNamed("m_BtnMid")->gameObject()->activeSelf());
  EXPECT_FALSE(ButtonNamed("m_cancelBtn")->gameObject()->activeSelf());
  // Pressed as a player does: the screen takes presses.
  EXPECT_TRUE(engine::ui::UiInput::Click(ButtonNamed("m_BtnMid")->gameObject()));
  EXPECT_EQ(retries, 1);
  EXPECT_FALSE(box->Visible());

  // Showing the screen hides a question left open.
  screen->ShowConfirmBox("again", [] {});
  // The screen has to be hidden first: showing it is what closes the question.
  screen->Show(false, 1.0f);
  screen->Show(true, 1.0f);
  EXPECT_FALSE(box->Visible());
}

TEST_F(SceneLoadingTest, TheRestartButtonClearsTheCompareFailure) {
  screen->Show(true, 1.0f);
  screen->VersionCompareFailedTip();
  EXPECT_TRUE(screen->needRestart());
  EXPECT_TRUE(engine::ui::UiInput::Click(screen->transform()->Find("m_restartBtn")->gameObject()));
  EXPECT_FALSE(screen->needRestart());
}

TEST_F(SceneLoadingTest, AMissingDeliveredScreenKeepsTheOldOne) {
  SceneLoading::LoadNewLoading("ui.bundle");
  // The failure is logged within the call, before a frame has run.
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "LoadNewLoading Failed"));
  log().Clear();
  RunFrames(1);
  EXPECT_EQ(SceneLoading::Instance(), screen);
}

TEST_F(SceneLoadingTest, TheDeliveredScreenTakesTheOldOnesPlace) {
  // The test's own UPDATE texts stay.
  std::filesystem::copy(
      build_paths::kSampleContentDir, m_folder.Shipped(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
  // Teaches the asset system to turn the text of a ".ui" asset into game objects. A text that does
  // not build yields null.
  Quillon::AssetObject::RegisterTemplateKind(".ui", [](const engine::Asset& asset) {
    auto built = engine::ui::UiTemplate::Build(asset.text());
    return built ? built.value() : nullptr;
  });
  engine::GameObject::Create("Main")->AddComponent<Quillon::AssetLoader>();
  // The old screen gets a parent so that the test can see whether the new one is put under the
  // same object.
  engine::GameObject* holder = engine::GameObject::Create("Screens");
  screen->transform()->SetParent(holder->transform());
  screen->Show(true, 0.5f);

  SceneLoading::LoadNewLoading("ui.bundle");
  RunFrames(1);
  SceneLoading* delivered = SceneLoading::Instance();
  ASSERT_NE(delivered, nullptr);
  // From here on `screen` serves only as an address to compare with; the object behind it has been
  // replaced.
  EXPECT_NE(delivered, screen);
  EXPECT_EQ(delivered->transform()->parent(), holder->transform());
  // A count of one shows that the old screen has left the holder, not merely that the new one has
  // joined it.
  EXPECT_EQ(holder->transform()->childCount(), 1);
  EXPECT_NE(delivered->confirmBox(), nullptr);
  delivered->Show(true, 1.0f);
  EXPECT_TRUE(delivered->Visible());
  Quillon::AssetLoader::Clearup();
}

}  // namespace
}  // namespace game
