#include "game/ui/panels/panel_declarations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/ui/panels/panel_layer.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/screen_snapshots.h"
#include "game/ui/panels/testing/panel_test.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"

namespace game {
namespace {

TEST(PanelDeclarationsTest, EveryViewClassHasItsTemplateAndController) {
  const auto declarations = PanelDeclarations();
  ASSERT_EQ(declarations.size(), 214u);
  std::set<std::string_view> names;
  for (const PanelDeclaration& declaration : declarations) {
    SCOPED_TRACE(declaration.className);
    EXPECT_TRUE(names.insert(declaration.className).second);
    EXPECT_TRUE(declaration.className.ends_with("Panel"));
    EXPECT_FALSE(declaration.prefabName.empty());
    PanelType type = PanelRegistry::Find(declaration.className);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->prefabName, declaration.prefabName);
  }
  struct Case {
    const char* className;
    const char* prefabName;
    const char* ctrlName;
  };
  const Case cases[] = {
      {"CreateRolePanel", "CreateRole 1", "CreateRoleCtrl"},
      {"BootCampRecruitArchivesPanel", "Recruits files", "BootCampRecruitArchivesCtrl"},
      {"GunMagazineDetailPanel", "3.2GunMagazineDetail", "GunMagazineDetailCtrl"},
      {"Arena.IntroducePanel", "DuelInfo", "Arena.IntroduceCtrl"},
      {"UnionContest.IntroducePanel", "CompetitionInfo", "UnionContest.IntroduceCtrl"},
      {"TargetAchievement2Panel", "TargetAchievement2", "TargetAchievement2Ctrl"},
      {"MaskPanel", "MainSceneLoading", "MaskCtrl"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.className);
    PanelType type = PanelRegistry::Find(row.className);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->prefabName, row.prefabName);
    EXPECT_EQ(type->ctrlName, row.ctrlName);
  }
  // Names compare exactly; a class that declares nothing has nothing.
  EXPECT_EQ(FindPanelDeclaration("CreateRole"), nullptr);
  EXPECT_EQ(PanelRegistry::Find("IntroducePanel"), nullptr);
  EXPECT_EQ(LayerCanvasName(PanelLayer::Window), "CanvasWindow");
  EXPECT_EQ(LayerCanvasName(PanelLayer::Guide), "CanvasGuide");
}

class SnapshotTest : public testing::PanelTest {};

TEST_F(SnapshotTest, ADialogOverAScreen) {
  testing::LoadTable<ConfLanguages>(
      "Languages", R"([{"sn": "UI_Mail_Title", "zhCN": "邮件", "zhTW": "郵件", "enUS": "Mail"}])");
  Open("Mail");
  Frames(3);
  PopupManager::ShowDialog("领取奖励", "全部领取？", "领取", "取消", nullptr, nullptr);
  Frames(1);
  EXPECT_EQ(Drawn(),
            "image CanvasWindow/Mail(Clone)/Background 0,0 750x1334 \"mail_bg\"\n"
            "text CanvasWindow/Mail(Clone)/Title 20,20 710x80 \"邮件\"\n"
            "text CanvasWindow/Mail(Clone)/List/Row1 20,120 98x33.6 \"Welcome\"\n"
            "text CanvasWindow/Mail(Clone)/List/Row2 20,163.6 98x33.6 \"Rewards\"\n"
            "image CanvasWindow/Mail(Clone)/btnClosePanel 275,1180 200x80 \"button\"\n"
            "text CanvasWindow/Mail(Clone)/btnClosePanel/Text 275,1180 200x80 \"Close\"\n"
            "image CanvasTop/Dialog(Clone)/Shade 0,0 750x1334 \"shade\"\n"
            "image CanvasTop/Dialog(Clone)/Frame 75,400 600x460 \"dialog_frame\"\n"
            "text CanvasTop/Dialog(Clone)/Frame/m_title 95,420 560x60 \"领取奖励\"\n"
            "text CanvasTop/Dialog(Clone)/Frame/m_message 95,500 560x200 \"全部领取？\"\n"
            "image CanvasTop/Dialog(Clone)/Frame/m_confirmBtn 135,740 200x80 \"button\"\n"
            "text CanvasTop/Dialog(Clone)/Frame/m_confirmBtn/Text 135,740 200x80 \"领取\"\n"
            "image CanvasTop/Dialog(Clone)/Frame/m_cancelBtn 415,740 200x80 \"button\"\n"
            "text CanvasTop/Dialog(Clone)/Frame/m_cancelBtn/Text 415,740 200x80 \"取消\"\n");
}

TEST_F(SnapshotTest, EveryScreenShownIsDrawnToAPictureNamedAfterItsTemplate) {
  const std::string folder = m_folder.Persistent() + "/snapshots";
  ScreenSnapshots snapshots(folder);
  Open("Mail");
  Frames(3);
  PopupManager::ShowTips("hello");
  Open("Mail", "again");
  // The waiting indicator showed while the screen loaded (and is drawn as it showed); the tip is still
  // fading in, so it waits.
  EXPECT_THAT(snapshots.Flush(), ::testing::ElementsAre(folder + "/Wait.png", folder + "/Mail.png"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/Mail.png"));
  std::ifstream mail(folder + "/Mail.txt");
  const std::string drawn{std::istreambuf_iterator<char>(mail), std::istreambuf_iterator<char>()};
  EXPECT_THAT(drawn, ::testing::HasSubstr("Mail(Clone)/btnClosePanel"));
  EXPECT_THAT(snapshots.Flush(true), ::testing::ElementsAre(folder + "/Tips.png"));
  EXPECT_THAT(snapshots.Flush(), ::testing::IsEmpty());
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The transition mask opening on the next screen still covers it: the screen's picture waits until the mask
// has gone. A mask that opens again without a loading screen is drawn as it was once closed, alone.
TEST_F(SnapshotTest, AScreenUnderTheOpeningMaskIsDrawnOnceTheMaskHasGone) {
  const std::string folder = m_folder.Persistent() + "/snapshots";
  ScreenSnapshots snapshots(folder);
  PopupManager::ShowMask(true, nullptr);
  Frames(35, 0.02);
  EXPECT_THAT(snapshots.Flush(), ::testing::Not(::testing::Contains(folder + "/MainSceneLoading.png")));
  Open("Mail");
  Frames(3, 0.02);
  PopupManager::ShowMask(false, nullptr);
  Frames(1, 0.02);
  EXPECT_THAT(snapshots.Flush(), ::testing::Not(::testing::Contains(folder + "/Mail.png")));
  Frames(35, 0.02);
  ASSERT_FALSE(Opened("Mask"));
  EXPECT_THAT(snapshots.Flush(),
              ::testing::ElementsAre(folder + "/MainSceneLoading.png", folder + "/Mail.png"));
  const std::string mask = ReadText(folder + "/MainSceneLoading.txt");
  EXPECT_THAT(mask, ::testing::HasSubstr("MainSceneLoading(Clone)/m_gameObjects1"));
  EXPECT_THAT(mask, ::testing::Not(::testing::HasSubstr("Mail(Clone)")));
  const std::string drawn = ReadText(folder + "/Mail.txt");
  EXPECT_THAT(drawn, ::testing::HasSubstr("Mail(Clone)/btnClosePanel"));
  EXPECT_THAT(drawn, ::testing::Not(::testing::HasSubstr("MainSceneLoading")));
}

// A scene change as the player sees it: the mask closes over the screen and the loading screen comes up over
// the mask. The mask's picture is the loading screen over it, without the screen it covers; the loading
// screen's own picture is drawn once it has gone, as it last showed.
TEST_F(SnapshotTest, TheClosedMaskIsDrawnWithTheLoadingScreenOverIt) {
  const std::string folder = m_folder.Persistent() + "/snapshots";
  ScreenSnapshots snapshots(folder);
  Open("Mail");
  Frames(3, 0.02);
  ASSERT_THAT(snapshots.Flush(), ::testing::Contains(folder + "/Mail.png"));
  PopupManager::ShowMask(true, nullptr);
  Frames(35, 0.02);
  EXPECT_THAT(snapshots.Flush(), ::testing::Not(::testing::Contains(folder + "/MainSceneLoading.png")));
  bool loading = true;
  Services().loadingVisible = [&loading] { return loading; };
  EXPECT_THAT(snapshots.Flush(), ::testing::ElementsAre(folder + "/MainSceneLoading.png"));
  const std::string mask = ReadText(folder + "/MainSceneLoading.txt");
  EXPECT_THAT(mask, ::testing::HasSubstr("MainSceneLoading(Clone)/m_gameObjects2"));
  EXPECT_THAT(mask, ::testing::Not(::testing::HasSubstr("Mail(Clone)")));
  EXPECT_THAT(snapshots.Flush(), ::testing::IsEmpty());
  loading = false;
  EXPECT_THAT(snapshots.Flush(), ::testing::ElementsAre(folder + "/SceneLoading.png"));
  EXPECT_THAT(snapshots.Flush(), ::testing::IsEmpty());
  Services().loadingVisible = nullptr;
}

// A screen drawn again under another name (a tab of it) keeps its first picture; a hidden one is not redrawn.
TEST_F(SnapshotTest, AShownScreenIsDrawnAgainUnderAnotherName) {
  const std::string folder = m_folder.Persistent() + "/snapshots";
  ScreenSnapshots snapshots(folder);
  Open("Mail");
  Frames(3);
  ASSERT_THAT(snapshots.Flush(), ::testing::Contains(folder + "/Mail.png"));
  BasePanel* mail = PanelManager::Instance().FindOpenedPanel("MailPanel");
  ASSERT_NE(mail, nullptr);
  snapshots.Retake(mail, "Mail read");
  EXPECT_THAT(snapshots.Flush(), ::testing::ElementsAre(folder + "/Mail read.png"));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/Mail.png"));
  const engine::WeakRef<BasePanel> held(mail);
  PanelManager::Instance().Close(PanelRegistry::Find("MailPanel"), false);
  Frames(2);
  ASSERT_TRUE(!held.Get() || !held.Get()->Visible());
  snapshots.Retake(held.Get(), "Mail hidden");
  EXPECT_THAT(snapshots.Flush(true), ::testing::IsEmpty());
}

// A screen that showed under a dialog opened before it is drawn again under its own name once the dialog has
// gone: the new picture replaces the first, without the dialog.
TEST_F(SnapshotTest, AScreenDrawnAgainUnderItsOwnNameLeavesOutWhatCoveredItFirst) {
  const std::string folder = m_folder.Persistent() + "/snapshots";
  ScreenSnapshots snapshots(folder);
  PopupManager::ShowDialog("Notice", "Read me", "OK", "", nullptr, nullptr);
  Open("Mail");
  Frames(3);
  ASSERT_THAT(snapshots.Flush(), ::testing::Contains(folder + "/Mail.png"));
  ASSERT_THAT(ReadText(folder + "/Mail.txt"), ::testing::HasSubstr("Dialog(Clone)/Frame"));
  PanelManager::Instance().Close(PanelRegistry::Find("DialogPanel"), false);
  Frames(2);
  snapshots.Retake(PanelManager::Instance().FindOpenedPanel("MailPanel"));
  EXPECT_THAT(snapshots.Flush(), ::testing::ElementsAre(folder + "/Mail.png"));
  const std::string drawn = ReadText(folder + "/Mail.txt");
  EXPECT_THAT(drawn, ::testing::HasSubstr("Mail(Clone)/btnClosePanel"));
  EXPECT_THAT(drawn, ::testing::Not(::testing::HasSubstr("Dialog(Clone)")));
}

// The town's control screen opens while the map still loads: its picture waits for the loading screen.
TEST_F(SnapshotTest, AScreenShownUnderTheLoadingScreenIsDrawnOnceItHasGone) {
  const std::string folder = m_folder.Persistent() + "/snapshots";
  ScreenSnapshots snapshots(folder);
  bool loading = true;
  Services().loadingVisible = [&loading] { return loading; };
  Open("Mail");
  Frames(3);
  EXPECT_THAT(snapshots.Flush(), ::testing::IsEmpty());
  loading = false;
  EXPECT_THAT(snapshots.Flush(), ::testing::Contains(folder + "/Mail.png"));
  Services().loadingVisible = nullptr;
}

}  // namespace
}  // namespace game
