/*
 * Runs the panel manager through a test fixture one frame at a time, on a clock the tests move by
 * hand, then checks its state, the steps the screens recorded and the logged errors. A first open
 * only starts a load, so the tests run a few frames before they look for the screen; a close
 * without animation is checked straight after the call. The records of shown screens and scene
 * steps keep growing within a test unless it clears them, so later expectations include earlier
 * steps. The last test exercises the idle timer alone, without the manager.
 */
#include "game/ui/panels/panel_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/ui/canvas.h"
#include "framework/assets/asset_cache.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/testing/panel_test.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Screens;

class PanelManagerTest : public testing::PanelTest {};

TEST_F(PanelManagerTest, InitPreloadsThePopUpsAndFindsTheLayerCanvases) {
  for (const char* name : {"Wait", "Dialog", "Mask", "Tips"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(Loaded(name), nullptr);
    // Preloading creates the instance without showing it, so being loaded and being visible are
    // separate states, checked separately throughout these tests.
    EXPECT_FALSE(Loaded(name)->VisibleReal());
    EXPECT_TRUE(Manager().IsPersistent(Type(name)));
  }
  EXPECT_EQ(Loaded("Notice"), nullptr);  // no template in the test bundles
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "LoadUI - not find perfab System broadcasting"));
  ASSERT_TRUE(Manager().LayerCanvasDict());
  EXPECT_EQ(Manager().LayerCanvasDict()->size(), 7u);
  EXPECT_EQ(Loaded("Tips")->transform()->parent()->gameObject()->name(), "CanvasTopSec");
  EXPECT_EQ(Loaded("Wait")->transform()->parent()->gameObject()->name(), "CanvasWait");
}

TEST_F(PanelManagerTest, TwoOpensWhileLoadingOpenOnceWithTheSecondData) {
  Open("TestA", "first");
  // The class is still loading here, so this call only replaces the data that waits for the load.
  // One template arrival then answers both calls: a single show, with "second".
  Open("TestA", "second");
  EXPECT_TRUE(Manager().IsLoading(Type("TestA")));
  EXPECT_TRUE(Manager().IsPanelWillOpen(Type("TestA")));
  EXPECT_TRUE(Manager().showWaiting());
  Frames(3);
  EXPECT_THAT(Screens().shown, ElementsAre("TestA:second"));
  EXPECT_TRUE(Opened("TestA"));
  EXPECT_FALSE(Manager().showWaiting());
  EXPECT_FALSE(Opened("Wait"));
  EXPECT_EQ(Loaded("TestA")->transform()->parent()->gameObject()->name(), "CanvasWindow");

  // A loaded screen without scene or data raises and lowers the indicator within the call.
  Open("TestA", "again");
  EXPECT_FALSE(Manager().showWaiting());
  EXPECT_THAT(Screens().shown, ElementsAre("TestA:second", "TestA:again"));
}

TEST_F(PanelManagerTest, ACloseDuringTheLoadLeavesTheScreenLoadedAndHidden) {
  Open("TestA", "x");
  Manager().Close(Type("TestA"), true);
  // Close withdraws the waiting open at once, and with it the reason for the indicator, but not
  // the load itself. The template still arrives in the frames below and leaves a hidden instance.
  EXPECT_FALSE(Manager().showWaiting());
  Frames(3);
  ASSERT_NE(Loaded("TestA"), nullptr);
  EXPECT_FALSE(Opened("TestA"));
  EXPECT_FALSE(Loaded("TestA")->VisibleReal());
  EXPECT_THAT(Screens().shown, IsEmpty());
}

TEST_F(PanelManagerTest, TheQueueOpensEachScreenWhenTheOneBeforeShows) {
  // Holds TestData back after its load until dataReady is set, which keeps the head of the queue
  // unshown for as long as the test needs.
  Screens().requestData = true;
  Manager().OpenInOrder(Type("TestData"), std::string("d"));
  Manager().OpenInOrder(Type("TestB"), std::string("b"));
  Manager().OpenInOrder(Type("TestC"), std::string("c"));
  // A class stands in the queue at most once. Unlike a repeated Open, the repeat does not replace
  // the data either: TestB shows with "b" at the end.
  Manager().OpenInOrder(Type("TestB"), std::string("dropped"));
  EXPECT_THAT(Manager().OpenInOrderQueue(), ElementsAre(Type("TestData"), Type("TestB"), Type("TestC")));
  Frames(4);
  EXPECT_THAT(Screens().shown, IsEmpty());  // the head waits for its data

  // C opened directly while the head waits: shown out of order, it leaves the queue.
  Open("TestC", "direct");
  Frames(3);
  EXPECT_THAT(Screens().shown, ElementsAre("TestC:direct"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "Panel:TestCPanel is not in order."));
  EXPECT_THAT(Manager().OpenInOrderQueue(), ElementsAre(Type("TestData"), Type("TestB")));

  Screens().dataReady = true;
  // The queue moves on when its head shows, so these frames must cover two steps: TestData shows
  // and leaves the queue, and only then is TestB opened and shown.
  Frames(4);
  EXPECT_THAT(Screens().shown, ElementsAre("TestC:direct", "TestData:d", "TestB:b"));
  EXPECT_THAT(Manager().OpenInOrderQueue(), IsEmpty());
}

TEST_F(PanelManagerTest, ClosingAQueuedScreenThatStillLoadsLetsTheQueueGoOn) {
  Manager().OpenInOrder(Type("TestA"), std::string("a"));
  Manager().OpenInOrder(Type("TestB"), std::string("b"));
  // The head is closed before it ever showed. It has to leave the queue here, or TestB would wait
  // for a show that never comes.
  Manager().Close(Type("TestA"), false);
  Frames(4);
  EXPECT_THAT(Screens().shown, ElementsAre("TestB:b"));
  EXPECT_THAT(Manager().OpenInOrderQueue(), IsEmpty());
}

TEST_F(PanelManagerTest, SceneScreensStackOverTheMainScene) {
  Open("TestS1");
  Frames(3);
  // The new scene is loaded hidden and shown before the old one is hidden, so there is no moment
  // without a visible scene.
  EXPECT_THAT(Screens().scenes,
              ElementsAre("hide Scene one", "load Scene one", "show Scene one", "hide Town"));
  EXPECT_FALSE(Manager().LayerCanvas(PanelLayer::Desktop)->gameObject()->activeSelf());
  Screens().scenes.clear();

  Open("TestS2");
  Frames(3);
  // Only the scene directly beneath is hidden; Town already went when the first screen opened, so
  // it does not appear again.
  EXPECT_THAT(Screens().scenes,
              ElementsAre("hide Scene two", "load Scene two", "show Scene two", "hide Scene one"));
  Screens().scenes.clear();

  Manager().Close(Type("TestS2"), false);
  EXPECT_THAT(Screens().scenes, ElementsAre("hide Scene two", "show Scene one"));
  // The desktop layers return with the last scene screen, not with each close: TestS1 is still
  // open here.
  EXPECT_FALSE(Manager().LayerCanvas(PanelLayer::DesktopSec)->gameObject()->activeSelf());
  Screens().scenes.clear();

  Manager().Close(Type("TestS1"), false);
  EXPECT_THAT(Screens().scenes, ElementsAre("hide Scene one", "show Town"));
  EXPECT_TRUE(Manager().LayerCanvas(PanelLayer::Desktop)->gameObject()->activeSelf());
  Screens().scenes.clear();

  // Closing only hid the scene. It is unloaded when its screen is destroyed, which the test looks
  // for one frame later.
  Manager().Destory(Type("TestS1"));
  Frames(1);
  EXPECT_THAT(Screens().scenes, ElementsAre("unload Scene one"));
}

TEST_F(PanelManagerTest, TheBackKeyCancelsTheTopMostScreenThatTakesIt) {
  struct Case {
    const char* name;
    std::vector<std::string> open;
    std::vector<std::string> closedAfter;
  };
  // In the second row TestTop is opened first and still goes first, because the layer outranks the
  // order of opening. That order decides only between screens on the same layer, as in the third
  // row.
  const Case cases[] = {
      {"only back-key-proof screens", {"Tips"}, {}},
      {"the higher layer first", {"TestTop", "TestA"}, {"TestTop"}},
      {"the later sibling on one layer", {"TestA", "TestB"}, {"TestB"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    for (const std::string& name : row.open) Open(name);
    Frames(3);
    BackKey();
    Frames(20);  // the close animation runs out
    for (const std::string& name : row.open) {
      const bool closed =
          std::find(row.closedAfter.begin(), row.closedAfter.end(), name) != row.closedAfter.end();
      EXPECT_EQ(Opened(name), !closed) << name;
    }
    // Clear leaves some screens open, Tips among them, so the loop after it closes each screen of
    // the row by class. Otherwise one row's screens could take the back key in the next.
    Manager().Clear(false, false);
    for (const std::string& name : row.open) Manager().Close(Type(name), false);
  }
  // Nothing happens while the loading screen shows.
  Open("TestA");
  Frames(3);
  Services().loadingVisible = [] { return true; };
  BackKey();
  Frames(2);
  EXPECT_TRUE(Opened("TestA"));
}

TEST_F(PanelManagerTest, TheCloseAnimationKeepsTheScreenOpenedUntilItEnds) {
  Open("TestTop");
  Frames(3);
  BasePanel* top = Loaded("TestTop");
  top->Close(true);
  // An animated close keeps the view visible until the animation ends, while the object checked
  // next is switched off as soon as the close begins.
  EXPECT_TRUE(top->Visible());
  EXPECT_FALSE(top->FindObject("m_priorHideGo1")->activeSelf());
  Open("TestTop", "during the close");  // rewinds the animation and shows again
  EXPECT_TRUE(top->FindObject("m_priorHideGo1")->activeSelf());
  // Twenty frames are enough for a close to finish, as the end of this test shows. The screen
  // still being open afterwards proves that the second open really cancelled the earlier close.
  Frames(20);
  EXPECT_TRUE(Opened("TestTop"));
  EXPECT_EQ(Screens().shown.back(), "TestTop:during the close");
  EXPECT_TRUE(engine::ui::UiInput::Click("UIRoot/CanvasTop/TestTop(Clone)/btnClosePanel"));
  Frames(20);
  EXPECT_FALSE(Opened("TestTop"));
}

TEST_F(PanelManagerTest, ScreensIdleForMoreThan180SecondsGoAtTheNextClean) {
  Open("TestA");
  Open("TestB");
  Open("Tips", "tip");
  Frames(3);
  Manager().Close(Type("TestA"), false);
  Manager().Close(Type("Tips"), false);
  clock.Advance(1);
  Manager().Close(Type("TestB"), false);
  // With TestA closed at 0 s and TestB at 1 s, the first Clean runs at 180 s and the second at 181
  // s. The limit must be exceeded, not just reached, so only TestA goes, at the second.
  clock.Advance(179);
  Manager().Clean();
  EXPECT_NE(Loaded("TestA"), nullptr);  // exactly 180 s
  clock.Advance(1);
  Manager().Clean();
  EXPECT_EQ(Loaded("TestA"), nullptr);
  EXPECT_NE(Loaded("TestB"), nullptr);  // 180 s
  EXPECT_NE(Loaded("Tips"), nullptr);   // persistent: never stamped

  // Opening again removes the stamp.
  Open("TestB");
  // With its old stamp TestB would now be 190 s idle and would be destroyed by the Clean below.
  clock.Advance(10);
  Manager().Clean();
  EXPECT_NE(Loaded("TestB"), nullptr);
}

TEST_F(PanelManagerTest, ClearClosesAllButTheDontClearScreensAndLowersTheIndicator) {
  // TestData loads but keeps waiting for its data, which holds the indicator up until Clear runs.
  Screens().requestData = true;
  Open("TestData");
  Open("TestA");
  Open("Tips", "tip");
  Frames(3);
  EXPECT_TRUE(Manager().showWaiting());
  EXPECT_TRUE(Opened("Wait"));

  // The first flag decides whether closed screens are also destroyed. Without it the instances
  // stay loaded for a later open.
  Manager().Clear(false, false);
  EXPECT_FALSE(Opened("TestA"));
  EXPECT_EQ(Manager().FindOpenedPanel(Type("TestData")), nullptr);
  EXPECT_TRUE(Opened("Tips"));
  EXPECT_FALSE(Opened("Wait"));
  EXPECT_FALSE(Manager().showWaiting());
  EXPECT_FALSE(Manager().IsWaitingShow(Type("TestData")));
  EXPECT_NE(Loaded("TestA"), nullptr);

  Manager().Clear(true, false);
  Frames(1);
  EXPECT_EQ(Loaded("TestA"), nullptr);
  EXPECT_NE(Loaded("Tips"), nullptr);

  // Clearing the persistent screens also forgets that they were persistent, so Init has to run
  // again to preload and mark them anew.
  Manager().Clear(true, true);
  Frames(1);
  EXPECT_EQ(Loaded("Tips"), nullptr);
  EXPECT_FALSE(Manager().IsPersistent(Type("Tips")));
  Manager().Init();
  Frames(3);
  EXPECT_TRUE(Manager().IsPersistent(Type("Tips")));
  EXPECT_NE(Loaded("Tips"), nullptr);
}

TEST_F(PanelManagerTest, AFailedLoadEndsTheLoadingAndLowersTheIndicator) {
  struct Case {
    const char* screen;
    const char* error;
  };
  const Case cases[] = {
      {"TestMissing", "LoadUI - not find perfab NotInAnyBundle"},
      {"TestBroken", "LoadUI - not find perfab Broken"},
      {"TestNoTemplate",
       "class TestNoTemplatePanel 需要添加[PrefabName(\"\")]。 "
       "例如：PveView需要加[PrefabName(\"PvePanel\")]"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.screen);
    Open(row.screen);
    Frames(4);
    EXPECT_TRUE(m_log.Contains(LogLevel::Error, row.error)) << m_log.Text();
    EXPECT_FALSE(Manager().IsLoading(Type(row.screen)));
    // A failed load must drop the waiting open as well as the loading mark, since a leftover entry
    // would keep the indicator up.
    EXPECT_FALSE(Manager().IsPanelWillOpen(Type(row.screen)));
    EXPECT_FALSE(Manager().showWaiting());
  }
}

TEST_F(PanelManagerTest, AnOpenWhoseTemplateLoadACacheClearCancelsLoadsAgainAndShows) {
  // A scene's end clears the idle caches, which cancels pending loads without answering them.
  Open("TestA", "x");
  Quillon::AssetCache::ClearAllCaches(false);
  // The open and its data outlive the cancelled load: the repeated load ends in a show with "x",
  // without a second call to Open.
  Frames(4);
  EXPECT_THAT(Screens().shown, ElementsAre("TestA:x"));
  EXPECT_FALSE(Manager().IsLoading(Type("TestA")));
  EXPECT_FALSE(Manager().showWaiting());

  // Without an open waiting, the class only stops loading, so that a later open loads it.
  Manager().Preload(Type("TestB"), false);
  Quillon::AssetCache::ClearAllCaches(false);
  Frames(4);
  EXPECT_FALSE(Manager().IsLoading(Type("TestB")));
  Open("TestB", "y");
  Frames(4);
  EXPECT_THAT(Screens().shown, ElementsAre("TestA:x", "TestB:y"));
}

TEST_F(PanelManagerTest, AnOpenOnASwitchedOffCanvasWaitsForTheCanvas) {
  Open("TestA");
  Frames(3);
  Manager().Close(Type("TestA"), false);
  Manager().ShowCanvas(false, {PanelLayer::Window});
  Open("TestA", "later");
  // The manager already lists the screen as opened, but it cannot be visible under an inactive
  // canvas, so the two lookups disagree until the canvas returns.
  EXPECT_FALSE(Opened("TestA"));
  EXPECT_NE(Manager().FindOpenedPanel(Type("TestA")), nullptr);
  Manager().ShowCanvas(true, {PanelLayer::Window});
  Frames(1);
  EXPECT_TRUE(Opened("TestA"));
  EXPECT_EQ(Screens().shown.back(), "TestA:later");
}

TEST_F(PanelManagerTest, SetlanguageStoresTheChoiceAndAnnouncesItWithoutWaitingForNothing) {
  int announced = 0;
  // The callback refers to the counter above, so the connection is declared after it and is
  // therefore destroyed first, when the test ends.
  engine::ScopedConnection listening = Messenger::AddListener(
      GameEvent::UI_ChangeLanguage, MessengerCallback<>::Bind(this, [&] { ++announced; }));
  Manager().Setlanguage("zhCN");
  EXPECT_EQ(engine::Preferences::Instance().GetString("SavedLanguage"), "");
  EXPECT_EQ(announced, 0);
  Manager().Setlanguage("enUS");
  EXPECT_EQ(engine::Preferences::Instance().GetString("SavedLanguage"), "enUS");
  EXPECT_EQ(Quillon::Localization::GetLocaleName(), "enUS");
  Frames(1);
  // Storage and locale are checked right after the call, the announcement only after a frame. A
  // count of exactly one also shows that the zhCN call left no late announcement behind.
  EXPECT_EQ(announced, 1);
}

TEST(CleanTimerTest, CleanReleasesOnlyWhatWasIdleLongerThanItsTime) {
  engine::ManualClock clock;
  engine::Loop loop(clock);
  CleanTimer timer(180);
  // The two integers only supply distinct addresses to use as keys; their values play no part.
  int a = 0, b = 0;
  timer.AddObject(&a);
  clock.Advance(100);
  timer.AddObject(&b);
  // The first key has now been idle for 100 + 81 = 181 s and the second for 81 s, so only the
  // first is released. Another 100 s brings the second to 181 s as well.
  clock.Advance(81);
  std::vector<CleanTimer::Key> released;
  timer.Clean([&](CleanTimer::Key key) { released.push_back(key); });
  EXPECT_THAT(released, ElementsAre(&a));
  EXPECT_FALSE(timer.Contains(&a));
  clock.Advance(100);
  timer.Clean(nullptr);  // forgets without a callback
  EXPECT_EQ(timer.size(), 0u);
}

}  // namespace
}  // namespace game
