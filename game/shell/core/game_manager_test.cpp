/*
 * Drives the game manager through start-up, login, re-login and tear-down and checks phases, calls
 * and failures. The GameManagerTest fixture copies the sample content into a folder of its own and
 * fills ShellSeams with recorders, so work meant for other managers ends up in calls as text with
 * its frame count. A test changes further seams before Main::CreateRoot, runs one frame to reach
 * UpdateVersion, then calls GotoNextPhase in the updater's place, because the recorded startCheck
 * reports nothing back. BrokenContentTest damages the copied content first, and ModuleListTest
 * checks the module list without the fixture.
 */
#include "game/shell/core/game_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/singleton.h"
#include "engine/testing/build_paths.h"
#include "framework/app/application_mgr.h"
#include "framework/assets/asset_bundle_manager.h"
#include "framework/assets/asset_loader.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/main_component.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/core/test_module.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using Quillon::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A module in the player module's slot that counts what the manager does to it.
class GameManagerCountingModule final : public BaseModule {
 public:
  static constexpr std::string_view kName = "PlayerModule";
  static GameManagerCountingModule& Instance() {
    return engine::Singleton<GameManagerCountingModule>::Instance();
  }
  std::string_view Name() const override { return kName; }
  // Counts and then hands on to BaseModule, as DeInit does; the count shows whether a re-login
  // initialises a module a second time.
  void Init() override {
    ++inits;
    BaseModule::Init();
  }
  void RegMsgAndEvents() override {
    // The handler does nothing: registering it gives the tear-down test a message key whose
    // removal it can check.
    EHandler().RegMsg(1004, MsgHandler::Callback::Bind(this, [](MsgHandler::Message) {}));
  }
  void Reset() override { ++resets; }
  void DeInit() override {
    ++deInits;
    BaseModule::DeInit();
  }
  // The registry's reset brings the counts back too.
  void ResetSingleton() {
    BaseModule::ResetSingleton();
    inits = resets = deInits = 0;
  }
  int inits = 0;
  int resets = 0;
  int deInits = 0;
};

// A load that never ends.
class EndlessLoad final : public Quillon::LoadOperation {
 public:
  // Never true, so the operation stays in flight once added and the preload can end only by its
  // time-out.
  bool isDone() const override { return false; }
  float progress() const override { return 0.5f; }
  void Update() override {}
  void OnFinished() override {}
};

// The constructor runs before each test body, so a test can still replace seams before it creates
// the root. The recorders hold a pointer to the fixture and must not run after it is gone.
class GameManagerTest : public testing::GameTest {
 protected:
  GameManagerTest() {
    // The sample content as the build packs it, in a folder of its own that a test may break.
    std::filesystem::copy(build_paths::kSampleContentDir, m_folder.Shipped(),
                          std::filesystem::copy_options::recursive);
    ModuleList::Register<GameManagerCountingModule>();
    ShellSeams& seams = ShellSeams::Get();
    seams.updateManager.startCheck = Record("updateManager.startCheck");
    seams.sceneLoading.loadNewLoading = Record("sceneLoading.loadNewLoading");
    seams.sceneLoading.show = [this](bool visible, float ceiling) {
      Note("sceneLoading.show(" + std::string(visible ? "true" : "false") + ", " + Number(ceiling) + ")");
    };
    seams.configFactory.loadAsync = Record("configFactory.loadAsync");
    seams.luaMgr.init = Record("luaMgr.init");
    seams.timeManager.init = Record("timeManager.init");
    seams.panelManager.init = Record("panelManager.init");
    seams.guideManager.init = Record("guideManager.init");
    seams.sysMsgManager.init = Record("sysMsgManager.init");
    seams.prefabLoader.init = Record("prefabLoader.init");
    seams.uiStageModule.loadResource = Record("uiStageModule.loadResource");
    seams.panelManager.openLoginPanel = Record("panelManager.openLoginPanel");
    seams.panelManager.destroyLoginPanels = Record("panelManager.destroyLoginPanels");
    seams.battlePlaybackModule.playRecord = Record("battlePlaybackModule.playRecord");
    // The phase is read when the event fires, so the note proves that the manager has already
    // moved to Preload, number 2, by then.
    Messenger::AddListener(GameEvent::GameFlow_Preload, MessengerCallback<>::Bind(this, [this] {
                             Note("GameFlow_Preload in phase " + Phase());
                           }));
  }

  // Writes a ceiling in whole tenths and drops the rest: 0.2 becomes 2/10 and 1.0 becomes 10/10,
  // while 0.25 would also read 2/10.
  static std::string Number(float value) { return std::to_string(static_cast<int>(value * 10)) + "/10"; }
  static std::string Phase() { return std::to_string(static_cast<int>(GameManager::Instance().gamePhase())); }
  void Note(std::string call) {
    // The suffix is the frame count at the time of the call, so one string comparison checks order
    // and timing together.
    calls.push_back(std::move(call) + " @" + std::to_string(engine::Time::frameCount()));
  }
  ShellSeams::Action Record(std::string call) {
    return [this, call] { Note(call); };
  }
  // Runs frames until the phase is reached; false when it is not within the frames.
  bool RunUntilPhase(GamePhase phase, int frames = 20) {
    // Relies on the phases being ordered: it stops at or beyond the wanted phase, and checks
    // before each frame, so no frame runs when the phase is already reached.
    for (int i = 0; i < frames && GameManager::Instance().gamePhase() < phase; ++i) RunFrames(1);
    return GameManager::Instance().gamePhase() == phase;
  }

  std::vector<std::string> calls;
};

TEST_F(GameManagerTest, WithAStandInUpdaterThePhasesGoFromStartUpToGamingInOrder) {
  GameManager& manager = GameManager::Instance();
  Main::CreateRoot();
  EXPECT_EQ(manager.gamePhase(), GamePhase::StartUp);  // creating the root only schedules
  RunFrames(1);
  EXPECT_EQ(manager.gamePhase(), GamePhase::UpdateVersion);
  RunFrames(3);
  EXPECT_EQ(manager.gamePhase(), GamePhase::UpdateVersion);  // until the updater reports

  // Stands in for the updater's report. The phase changes inside the call, before another frame
  // runs.
  manager.GotoNextPhase();
  EXPECT_EQ(manager.gamePhase(), GamePhase::Preload);
  ASSERT_TRUE(RunUntilPhase(GamePhase::Login)) << log().Text();
  EXPECT_FALSE(manager.startUpFailure());
  // "@n": the frame count when it ran (frames 0 to 3 have run when the test moves on to the preload). The
  // event comes right after the routine has started; nothing is pending after the tables, so no frame is
  // waited there; the act bundle's loads are waited for.
  EXPECT_THAT(calls,
              ElementsAre("updateManager.startCheck @0", "luaMgr.init @4", "sceneLoading.loadNewLoading @4",
                          "sceneLoading.show(true, 2/10) @4", "GameFlow_Preload in phase 2 @4",
                          "configFactory.loadAsync @4", "timeManager.init @4", "panelManager.init @4",
                          "guideManager.init @4", "sysMsgManager.init @4", "prefabLoader.init @4",
                          "uiStageModule.loadResource @4", "sceneLoading.show(true, 10/10) @4",
                          "sceneLoading.show(false, 10/10) @6", "panelManager.openLoginPanel @6"));
  EXPECT_TRUE(Quillon::AssetLoader::GetAssetBundle("act.bundle"));  // held for the whole process

  // Every module once, in the list's order, the player module's slot taken by its class.
  std::vector<std::string_view> names;
  for (const BaseModule* module : manager.modules()) names.push_back(module->Name());
  EXPECT_THAT(names, ElementsAreArray(ModuleList::kNames));
  EXPECT_EQ(manager.modules()[25], &GameManagerCountingModule::Instance());
  EXPECT_EQ(manager.modules()[30], &TestModule::Instance());
  EXPECT_EQ(GameManagerCountingModule::Instance().inits, 1);

  calls.clear();
  manager.GotoNextPhase();  // the game server accepted the login
  EXPECT_EQ(manager.gamePhase(), GamePhase::Gaming);
  // A further step past Gaming is allowed and leaves the phase at 5, compared as a plain number.
  manager.GotoNextPhase();
  EXPECT_EQ(static_cast<int>(manager.gamePhase()), 5);
  // Login was reached in frame 6, so the count stands at 7, and no frame runs between the two
  // steps.
  EXPECT_THAT(calls, ElementsAre("panelManager.destroyLoginPanels @7", "sceneLoading.show(true, 0/10) @7"));
  EXPECT_THAT(log().Messages(LogLevel::Debug),
              ::testing::IsSupersetOf({"StartUp", "Update Version", "Preload", "Login", "Gaming"}));
}

TEST_F(GameManagerTest, ThePreloadWaitsForTheTablesLoadsInFlight) {
  ShellSeams::Get().configFactory.loadAsync = [this] {
    Note("configFactory.loadAsync");
    // A real load in place of the plain recorder: it is still in flight when loadAsync returns, so
    // the preload has something to wait for.
    Quillon::AssetLoader::LoadAssetAsync("config.bundle", "Languages", {}, nullptr, false);
  };
  Main::CreateRoot();
  RunFrames(1);
  GameManager::Instance().GotoNextPhase();
  ASSERT_TRUE(RunUntilPhase(GamePhase::Login)) << log().Text();
  EXPECT_THAT(calls, ::testing::Contains("configFactory.loadAsync @1"));
  // In the first test both calls share frame 4; here the load puts two frames between them, 1 to
  // 3.
  EXPECT_THAT(calls, ::testing::Contains("timeManager.init @3"));  // once the table's load has finished
}

TEST_F(GameManagerTest, OfflineTheLoginPhasePlaysTheStoredRecord) {
  GameManager::Instance().setOfflineMode(true);
  Main::CreateRoot();
  RunFrames(1);
  GameManager::Instance().GotoNextPhase();
  ASSERT_TRUE(RunUntilPhase(GamePhase::Login));
  EXPECT_THAT(calls, ::testing::Contains(HasSubstr("battlePlaybackModule.playRecord")));
  EXPECT_THAT(calls, ::testing::Not(::testing::Contains(HasSubstr("openLoginPanel"))));
}

TEST_F(GameManagerTest, ReloginResetsEverythingAndStartsOverWithoutNewModules) {
  GameManager& manager = GameManager::Instance();
  ShellSeams& seams = ShellSeams::Get();
  seams.sceneModule.clearAllScene = Record("sceneModule.clearAllScene");
  seams.redPointManager.reset = Record("redPointManager.reset");
  // Reports a live connection, the case in which the disconnect is expected below.
  seams.connectApi.active = [] { return true; };
  seams.connectApi.disconnect = Record("connectApi.disconnect");
  seams.guideManager.reset = Record("guideManager.reset");
  seams.audioManager.stopMusic = Record("audioManager.stopMusic");
  seams.soundManager.clear = Record("soundManager.clear");
  seams.actMgr.clearAllAct = Record("actMgr.clearAllAct");
  seams.panelManager.clear = [this](bool destroy, bool all) {
    Note(std::string("panelManager.clear(") + (destroy ? "true" : "false") + ", " + (all ? "true" : "false") +
         ")");
  };
  seams.uiStageModule.clearResource = Record("uiStageModule.clearResource");
  seams.prefabLoader.clearAll = Record("prefabLoader.clearAll");
  seams.luaMgr.fullGc = Record("luaMgr.fullGc");
  Main::CreateRoot();
  RunFrames(1);
  manager.GotoNextPhase();
  ASSERT_TRUE(RunUntilPhase(GamePhase::Login));
  manager.GotoNextPhase();
  // A copy of the pointers, compared after the second start to show that the same objects sit in
  // the same slots.
  const std::vector<BaseModule*> modules = manager.modules();
  engine::TweenSettings endless;
  endless.seconds = 100;
  // No frame runs between this start and the check after ReLogin, so only the reset can have ended
  // the tween.
  const int tween = engine::Tweens::Start(endless);
  int scheduled = 0;
  // Counts its runs in scheduled; it is still waiting when ReLogin is called, so the empty
  // schedule and the final 0 show that it was dropped.
  Quillon::ApplicationMgr::Get()->ScheduleCallback(
      1, true,
      Quillon::ScheduledCallback::Bind(&scheduled, [&scheduled](const Quillon::UserData&) { ++scheduled; }));
  calls.clear();

  manager.ReLogin();
  EXPECT_EQ(manager.gamePhase(), GamePhase::UpdateVersion);  // set to 0 and gone on at once
  const std::string frame = " @" + std::to_string(engine::Time::frameCount());
  // The clearing comes first and the new start last; loadNewLoading runs before startCheck here,
  // while the first start makes that call in the preload.
  EXPECT_THAT(calls, ElementsAre("sceneModule.clearAllScene" + frame, "redPointManager.reset" + frame,
                                 "connectApi.disconnect" + frame, "guideManager.reset" + frame,
                                 "audioManager.stopMusic" + frame, "soundManager.clear" + frame,
                                 "actMgr.clearAllAct" + frame, "panelManager.clear(true, true)" + frame,
                                 "uiStageModule.clearResource" + frame, "prefabLoader.clearAll" + frame,
                                 "luaMgr.fullGc" + frame, "sceneLoading.loadNewLoading" + frame,
                                 "updateManager.startCheck" + frame));
  EXPECT_EQ(GameManagerCountingModule::Instance().resets, 1);
  EXPECT_TRUE(Quillon::ApplicationMgr::Get()->GetSchedule().empty());
  EXPECT_FALSE(engine::Tweens::Exists(tween));
  EXPECT_FALSE(Quillon::AssetLoader::GetAssetBundle("act.bundle"));  // every cached resource went

  calls.clear();
  manager.GotoNextPhase();
  ASSERT_TRUE(RunUntilPhase(GamePhase::Login)) << log().Text();
  EXPECT_EQ(manager.modules(), modules);
  // Init must not run again, so the count stays at 1 over both starts; ReLogin used Reset instead.
  EXPECT_EQ(GameManagerCountingModule::Instance().inits, 1);
  // guideManager was reset and is initialised again; sysMsgManager and prefabLoader are
  // initialised at the first start only.
  EXPECT_THAT(calls, ::testing::Contains(HasSubstr("guideManager.init")));
  EXPECT_THAT(calls, ::testing::Not(::testing::Contains(HasSubstr("sysMsgManager.init"))));
  EXPECT_THAT(calls, ::testing::Not(::testing::Contains(HasSubstr("prefabLoader.init"))));
  EXPECT_TRUE(Quillon::AssetLoader::GetAssetBundle("act.bundle"));
  RunFrames(60, 0.1);
  EXPECT_EQ(scheduled, 0);
}

TEST_F(GameManagerTest, EndingTheRootTearsEveryModuleDown) {
  ShellSeams::Get().panelManager.deInit = Record("panelManager.deInit");
  ShellSeams::Get().guideManager.deInit = Record("guideManager.deInit");
  Main* main = Main::CreateRoot();
  RunFrames(1);
  GameManager::Instance().GotoNextPhase();
  ASSERT_TRUE(RunUntilPhase(GamePhase::Login));
  // The key is 100000 above the 1004 the counting module registers. It is checked while present,
  // so that its absence later shows removal.
  EXPECT_TRUE(Messenger::HasKey(101004));
  calls.clear();
  engine::Object::DestroyImmediate(main->gameObject());
  EXPECT_FALSE(Main::IsGaming());
  EXPECT_EQ(GameManagerCountingModule::Instance().deInits, 1);
  EXPECT_FALSE(Messenger::HasKey(101004));
  // Both must appear, once and in this order, with no other recorded call; the substrings leave
  // the frame open.
  EXPECT_THAT(calls, ElementsAre(HasSubstr("panelManager.deInit"), HasSubstr("guideManager.deInit")));
}

// One way to damage the content and the failure it must cause. The label becomes part of the
// test's name; breakContent gets the platform folder and runs before the root is created.
struct BrokenContent {
  std::string label;
  std::function<void(const std::filesystem::path& platform)> breakContent;
  std::string reason;  // with {content} for the platform folder
};

class BrokenContentTest : public GameManagerTest, public ::testing::WithParamInterface<BrokenContent> {};

TEST_P(BrokenContentTest, EndsStartUpWithItsReason) {
  const std::string folder = m_folder.Shipped() + "/Windows";
  GetParam().breakContent(folder);
  Quillon::LogCapture logic("Logic");
  Main::CreateRoot();
  RunFrames(1);
  GameManager::Instance().GotoNextPhase();
  RunFrames(5);
  ASSERT_TRUE(GameManager::Instance().startUpFailure());
  std::string reason = GetParam().reason;
  // The placeholder is 9 characters long. Each reason must contain it: otherwise find gives npos
  // and replace throws.
  reason.replace(reason.find("{content}"), 9, folder);
  EXPECT_EQ(*GameManager::Instance().startUpFailure(), reason);
  EXPECT_TRUE(logic.Contains(LogLevel::Error, "Start-up failed: " + reason));
  EXPECT_TRUE(loop().quitRequested());
  EXPECT_EQ(GameManager::Instance().gamePhase(), GamePhase::Preload);
}

// A missing and an unreadable manifest give the same reason, while a bad act.bundle is reported
// with the archive reader's own message. Labels must be unique and made of letters and digits, as
// GoogleTest builds the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Content, BrokenContentTest,
    ::testing::Values(
        BrokenContent{"NoContent",
                      [](const std::filesystem::path& platform) { std::filesystem::remove_all(platform); },
                      "the content in \"{content}\" has no readable bundle manifest "
                      "(Windows.bundle) that lists act.bundle"},
        BrokenContent{"BrokenManifest",
                      [](const std::filesystem::path& platform) {
                        // Opening the stream empties the file, and the temporary closes it at the
                        // end of the statement, so the new text is in place before start-up reads
                        // it.
                        std::ofstream(platform / "Windows.bundle") << "not a bundle";
                      },
                      "the content in \"{content}\" has no readable bundle manifest "
                      "(Windows.bundle) that lists act.bundle"},
        BrokenContent{"BrokenActBundle",
                      [](const std::filesystem::path& platform) {
                        // The manifest stays intact, so start-up gets past it and fails at the
                        // bundle itself.
                        std::ofstream(platform / "act.bundle") << "not a bundle";
                      },
                      "act.bundle in \"{content}\" could not be read: not a readable zip archive (Not a "
                      "zip archive)"}),
    [](const ::testing::TestParamInfo<BrokenContent>& param) { return param.param.label; });

TEST_F(GameManagerTest, APreloadThatDoesNotFinishEndsStartUpAfterItsTimeOut) {
  ShellSeams::Get().configFactory.loadAsync = [] {
    Quillon::AssetBundleManager::AddOperation(std::make_shared<EndlessLoad>());
  };
  Main::CreateRoot();
  RunFrames(1);
  GameManager::Instance().GotoNextPhase();
  RunFrames(17, 10.0);  // 170 s: still loading
  EXPECT_FALSE(GameManager::Instance().startUpFailure());
  EXPECT_FALSE(loop().quitRequested());
  // Two more frames bring the total to 190 s, past the limit of 180 s.
  RunFrames(2, 10.0);
  ASSERT_TRUE(GameManager::Instance().startUpFailure());
  EXPECT_EQ(*GameManager::Instance().startUpFailure(),
            "the preload did not finish within 180 s (its asset loads are still in flight)");
  EXPECT_TRUE(loop().quitRequested());
  // timeManager.init comes after the wait for the tables, so its absence shows that the preload
  // stopped there.
  EXPECT_THAT(calls, ::testing::Not(::testing::Contains(HasSubstr("timeManager.init"))));
}

TEST_F(GameManagerTest, PushMessagingThatCannotRunIsLoggedAndStartUpGoesOn) {
  ShellSeams::Get().messagingManager.checkDependencies = [](std::function<void(bool, std::string)> answer) {
    // Answers within the call itself, unlike a service that answers from another thread.
    answer(false, "UnavailableMissing");
  };
  ShellSeams::Get().messagingManager.init = Record("messagingManager.init");
  Quillon::LogCapture dev("Dev");
  Main::CreateRoot();
  RunFrames(2);
  EXPECT_TRUE(dev.Contains(LogLevel::Error, "UnavailableMissing"));
  EXPECT_THAT(calls, ::testing::Not(::testing::Contains(HasSubstr("messagingManager.init"))));
  EXPECT_EQ(GameManager::Instance().gamePhase(), GamePhase::UpdateVersion);
}

TEST(ModuleListTest, SlotsAreFilledByNameOnly) {
  EXPECT_EQ(ModuleList::kNames.size(), 36u);
  EXPECT_EQ(std::count(ModuleList::kNames.begin(), ModuleList::kNames.end(), "InteractiveSceneModule"), 0);
  EXPECT_THROW(
      ModuleList::Register("InteractiveSceneModule", []() -> BaseModule& { return TestModule::Instance(); }),
      std::invalid_argument);
  // CardModule is a listed name, but the factory delivers the module that belongs in another slot,
  // and that is refused too.
  EXPECT_THROW(ModuleList::Register("CardModule", []() -> BaseModule& { return TestModule::Instance(); }),
               std::invalid_argument);
  const std::vector<BaseModule*> modules = ModuleList::Modules();
  EXPECT_EQ(modules, ModuleList::Modules());  // the same objects every time
  EXPECT_EQ(modules[10]->Name(), "CardModule");
  // There is no fixture here, so the modules built above are reset by hand before other tests run.
  engine::ResetAllSingletons();
}

}  // namespace
}  // namespace game
