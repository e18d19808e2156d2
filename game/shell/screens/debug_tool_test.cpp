/*
 * Drives the overlay as a developer would, by clicking on control texts and painting, then reads
 * back the recorded controls, the window rectangles and the effects on time, session and guide.
 * The fixture fixes the device at 1080 x 1920 on a development desktop, so positions can be
 * checked as exact numbers. Clicks take effect during a paint, so opening a window and using what
 * is inside it need separate paints.
 */
#include "game/shell/screens/debug_tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device.h"
#include "engine/game_object.h"
#include "engine/media/gui.h"
#include "engine/time.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widgets.h"
#include "game/config/conf_guide.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/testing/test_data.h"
#include "game/ui/panels/testing/panel_test.h"

namespace game {
namespace {

using engine::GUI;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class DebugToolTest : public testing::PanelTest {
 protected:
  // This is the combination in which the overlay may draw; a test that wants it hidden changes one
  // of the two.
  DebugToolTest() {
    UseDevice(engine::RuntimePlatform::WindowsPlayer);
    PlatformModel::Instance().UsePlatform(0);
  }
  // The device facts are global, so they are put back for whichever test runs next.
  ~DebugToolTest() override { engine::Device::Reset(); }

  static void UseDevice(engine::RuntimePlatform platform) {
    // Starts from the current facts so that those not named here keep their values.
    engine::DeviceFacts facts = engine::Device::Facts();
    facts.platform = platform;
    facts.screenWidth = 1080;
    facts.screenHeight = 1920;
    facts.processorType = "Test CPU";
    facts.processorFrequency = 2400;
    facts.processorCount = 8;
    engine::Device::Set(facts);
  }

  // The overlay as the start scene carries it, after the preload phase began.
  DebugTool* Started(bool preload = true) {
    DebugTool* tool = DebugTool::CreateInStartScene();
    // The frame lets Start run and register the listener. A broadcast sent before that would go
    // unheard, and the overlay would never draw.
    Frames(1);
    if (preload) Messenger::Broadcast(GameEvent::GameFlow_Preload);
    return tool;
  }
  // One paint, after clicks on controls of these texts.
  static void Paint(std::initializer_list<const char*> clicks = {}) {
    // Each click names a control by its text and waits for the paint below to deliver it.
    for (const char* text : clicks) GUI::Click(text);
    GUI::PaintOverlay();
  }
  static std::vector<std::string> Contents(int id) {
    std::vector<std::string> texts;
    for (const auto& control : GUI::controls()) {
      // A space has no text of its own, so it gets a marker that keeps its place in the expected
      // order.
      if (control.window == id) texts.push_back(control.kind == GUI::Kind::Space ? "(space)" : control.text);
    }
    return texts;
  }
};

TEST_F(DebugToolTest, ThereIsNoOverlayOutsideDevelopmentDesktopBuilds) {
  struct Case {
    const char* name;
    engine::RuntimePlatform device;
    int platformNumber;
    bool preload;
    bool drawn;
  };
  // Each later row differs from the first in a single fact, so a failing row points at the
  // condition that broke.
  const Case cases[] = {
      {"a development desktop build", engine::RuntimePlatform::WindowsPlayer, 0, true, true},
      {"the same on a Linux desktop", engine::RuntimePlatform::LinuxPlayer, 0, true, true},
      {"before the preload phase", engine::RuntimePlatform::WindowsPlayer, 0, false, false},
      {"on Android", engine::RuntimePlatform::Android, 0, true, false},
      {"on an iPhone", engine::RuntimePlatform::IPhonePlayer, 0, true, false},
      {"a mainland test build", engine::RuntimePlatform::WindowsPlayer, 1, true, false},
      {"the shipped build", engine::RuntimePlatform::WindowsPlayer, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseDevice(c.device);
    PlatformModel::Instance().UsePlatform(c.platformNumber);
    DebugTool* tool = Started(c.preload);
    Paint({"菜单"});
    Paint();
    // Even the menu button counts as a control, so a forbidden build must record nothing at all.
    EXPECT_EQ(!GUI::controls().empty(), c.drawn);
    // An overlay left over from one row would go on painting in the next and spoil the rows that
    // expect none.
    engine::Object::Destroy(tool->gameObject());
    Frames(1);
  }
}

TEST_F(DebugToolTest, TheMenuButtonOpensTheMenuAndEachWindowCanBeDragged) {
  DebugTool* tool = Started();
  Paint();
  // 1920 high: the windows start 250 pixels down, at the right edge of the 1080 wide screen.
  EXPECT_THAT(Contents(DebugTool::kMainBtnWindow), ElementsAre("菜单"));
  // 1080 - 100 = 980 across.
  EXPECT_EQ(tool->mainBtnRect().position(), engine::Vector2(980, 250));
  EXPECT_TRUE(Contents(DebugTool::kMenuWindow).empty());

  Paint({"菜单"});
  Paint({"信息显示"});
  EXPECT_THAT(Contents(DebugTool::kMenuWindow), ElementsAre("信息显示", "Home", "启用引导", "处理器信息",
                                                            "Exit", "(space)", "数组超范围", "Null", "Test"));
  // 1080 - 300 = 780 across, level with the button.
  EXPECT_EQ(tool->menuRect().position(), engine::Vector2(780, 250));
  EXPECT_EQ(tool->menuRect().width, 150);
  // Ten frames make 0.2 s, enough for at least one sample of 0.1 s. The check below allows 1
  // either way because the rate is cut to a whole number.
  Frames(10, 0.02);  // 50 frames a second
  Paint();
  EXPECT_NEAR(tool->fps(), 50, 1);
  EXPECT_THAT(Contents(DebugTool::kInfoWindow), ElementsAre("FPS:" + std::to_string(tool->fps())));
  // 1080 - 125 = 955 across and 250 + 70 = 320 down, which is below the menu button.
  EXPECT_EQ(tool->infoRect().position(), engine::Vector2(955, 320));

  for (int id : {DebugTool::kMainBtnWindow, DebugTool::kMenuWindow, DebugTool::kInfoWindow})
    GUI::Drag(id, engine::Vector2(-50, 10));
  // The drags show up in the rectangles with this paint: each window moves by (-50, 10), so the
  // button goes from (980, 250) to (930, 260).
  Paint();
  EXPECT_EQ(tool->mainBtnRect().position(), engine::Vector2(930, 260));
  EXPECT_EQ(tool->menuRect().position(), engine::Vector2(730, 260));
  EXPECT_EQ(tool->infoRect().position(), engine::Vector2(905, 330));

  Paint({"菜单"});
  // The paint before this one handles the click; this one records the controls with the menu
  // closed.
  Paint();
  EXPECT_TRUE(Contents(DebugTool::kMenuWindow).empty());
}

TEST_F(DebugToolTest, HomeStopsGameTimeUntilItIsSwitchedOff) {
  TimeManager::Instance().Init();
  // A second request at 2 tells a proper release from a plain reset: once Home is off, the scale
  // must be 2, not 1.
  TimeManager::Instance().SetScale(ScaleType::Reconnect, 2);
  DebugTool* tool = Started();
  Paint({"菜单"});
  Paint({"Home"});
  EXPECT_TRUE(tool->home());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(GameCenterModule::Instance().isApplicationPaused());

  Paint({"Home"});
  EXPECT_FALSE(tool->home());
  EXPECT_EQ(engine::Time::timeScale(), 2);
  EXPECT_FALSE(GameCenterModule::Instance().isApplicationPaused());
}

TEST_F(DebugToolTest, TheMenusActions) {
  bool guide = false;
  std::vector<std::int32_t> played;
  ShellSeams& seams = ShellSeams::Get();
  // Both hooks share one variable, so the toggle reads back what it wrote, as it would with a real
  // guide manager.
  seams.guideManager.isEnableGuide = [&guide] { return guide; };
  seams.guideManager.setEnableGuide = [&guide](bool enable) { guide = enable; };
  seams.guideManager.playGuide = [&played](std::shared_ptr<const ConfGuide> cfg) {
    // A missing row is recorded as -1, so it fails the comparison with 6 instead of crashing the
    // test.
    played.push_back(cfg ? cfg->sn() : -1);
  };
  testing::LoadConfRows<ConfGuide>("Guide", R"([{"sn": 6}])");

  Started();
  Paint({"菜单"});
  Paint({"启用引导"});
  EXPECT_TRUE(guide);
  // Both buttons are clicked in one paint; the single entry in played shows that "Null" starts no
  // guide.
  Paint({"Test", "Null"});
  EXPECT_THAT(played, ElementsAre(6));

  Paint({"处理器信息"});
  Frames(2);
  EXPECT_THAT(Drawn(), HasSubstr("Test CPU, 2400, 8"));

  Paint({"Exit"});
  Frames(2);
  ASSERT_TRUE(Opened("Dialog"));
  EXPECT_THAT(Drawn(), HasSubstr("确定返回登录界面吗？"));
  // Opening the dialog must not end the session yet; only the confirm button may do that.
  EXPECT_FALSE(GameCenterModule::Instance().isExit());
  EXPECT_TRUE(engine::ui::UiInput::Click(
      Loaded("Dialog")->FindWidget<engine::ui::Button>("m_confirmBtn")->gameObject()));
  EXPECT_TRUE(GameCenterModule::Instance().isExit());
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Debug, "ReLogin"));

  // The failure reaches whoever reports the frame's failures; the other drawers still painted.
  GUI::Click("数组超范围");
  EXPECT_THROW(GUI::PaintOverlay(), std::out_of_range);
  EXPECT_FALSE(Contents(DebugTool::kMainBtnWindow).empty());
}

}  // namespace
}  // namespace game
