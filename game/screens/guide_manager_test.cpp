/*
 * Exercises the played list's text format by itself, then the unlock queue, the guides and the
 * unlock screens together through simulated frames. The fixture installs the tutorial, loads a
 * small guide table and calls Init; the tests then drive it with guide calls, touches, clicks and
 * server messages, and read the outcome from panels, log, sent messages and attribution events.
 * Template loads, next-frame target checks and the gap between advances all need frames to pass,
 * so the frame counts between steps matter and cannot be cut freely.
 */
#include "game/screens/guide_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "game/config/conf_guide.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/function_unlock_panels.h"
#include "game/screens/guide_components.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/played_mods.h"
#include "game/screens/right_fun_panel.h"
#include "game/screens/screen_parts.h"
#include "game/screens/screens_install.h"
#include "game/screens/testing/main_screen_test.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/outside/attribution_object.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/ui_services.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

TEST(PlayedModsTest, TheListReadsAndWritesAsSnAndOrderObjects) {
  const std::vector<ModInfo> played{{2, 0}, {6, 1}};
  EXPECT_EQ(played_mods::Write(played), R"([{"sn":2,"order":0},{"sn":6,"order":1}])");
  // The round trip guards the reader and the writer against drifting apart, which the fixed text
  // above would show only for the writer.
  EXPECT_EQ(played_mods::Parse(played_mods::Write(played)).value(), played);
  struct Case {
    const char* text;
    std::vector<ModInfo> read;  // empty with an error below
    const char* error;
  };
  // Fields left out read as 0, so {} gives (0, 0), and an empty text is an empty list while a lone
  // object is an error. Elements are counted from 0, hence "element 1" for the 7. The order
  // 4294967296 is 2 to the 32nd, too large for a 32-bit integer.
  const Case cases[] = {
      {"", {}, nullptr},
      {"[]", {}, nullptr},
      {R"([{"order": 3, "sn": 4}, {}])", {{4, 3}, {0, 0}}, nullptr},
      {R"({"sn": 1})", {}, "no array"},
      {R"([{"sn": 1}, 7])", {}, "element 1: no object"},
      {R"([{"sn": "1"}])", {}, "\"sn\" is no integer"},
      {R"([{"sn": 1, "order": 4294967296}])", {}, "\"order\" is out of range"},
      {R"([{"sn": 1.5}])", {}, "\"sn\" is no integer"},
      {"[{", {}, "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = played_mods::Parse(c.text);
    // A null error marks a case that must parse. The ASSERT forms stop the test before a value or
    // an error is taken from the wrong kind of result.
    if (c.error) {
      ASSERT_FALSE(read);
      EXPECT_THAT(read.error(), ::testing::HasSubstr(c.error));
    } else {
      ASSERT_TRUE(read) << read.error();
      EXPECT_EQ(read.value(), c.read);
    }
  }
}

class GuideTest : public testing::MainScreenTest {
 protected:
  GuideTest() {
    InstallTutorial(ShellSeams::Get());
    PrefabLoader::Init();
    AttributionService::Instance().InitSdk("dev-key", "Attribution");
    // OnTouch opens this dialog by its number, so the row must be there; the ninth-touch test
    // looks for its text.
    testing::SysMsgRows::Add({{GuideManager::kStuckDialog, {"Guide", "Stuck?", 2, {}}}});
    // The bar in content separates two strings, one fewer than the three steps the first test
    // walks through. The trigger [2, 0] starts guide 2 after the unlock show of (2, 0). Guide 7
    // names a template that cannot be found, and its trigger type keeps unlocks from starting it.
    testing::LoadTable<ConfGuide>("Guide", R"([
      {"sn": 2, "prefabName": "Guide_CardList", "triggerType": 1, "triggerValue": [2, 0],
       "content": "Look here|Open the bar"},
      {"sn": 7, "prefabName": "Guide_Missing", "triggerType": 2}])");
    // Must follow the table load, because Init copies the rows into its map by trigger.
    guide.Init();
  }
  ~GuideTest() override {
    // The manager is a singleton that outlives the fixture, so its listener is cut here.
    guide.DeInit();
    Services().isInGuide = nullptr;
  }

  void Play(std::int32_t sn) {
    guide.PlayGuide(sn);
    // The frames let the template arrive; until then PlayNext finds no copy and does nothing.
    Frames(3);
  }
  std::string StepText() {
    engine::GameObject* copy = guide.curGuideObject();
    engine::Transform* step = copy ? copy->transform()->GetChild(guide.curIdx()) : nullptr;
    auto* texts = step ? step->gameObject()->GetComponent<GuideTexts>() : nullptr;
    // Reads the first text only. An empty result can mean no guide, no step or no texts, so tests
    // that need a step check the guide itself as well.
    return texts && !texts->allTexts.empty() ? texts->allTexts[0]->text() : "";
  }
  // A release of the pointer at a canvas point, as the platform reports it.
  void ReleaseAt(engine::Vector2 point) {
    const engine::Vector2 screen = engine::ui::UiInput::screenSize();
    // The canvas measures 750 by 1334 with y running down, while the mouse position has y running
    // up. The point (100, 100) therefore lands at 100/750 of the screen's width and 1234/1334 of
    // its height.
    engine::Input::SetMousePosition({point.x / 750 * screen.x, (1 - point.y / 1334) * screen.y});
    engine::Input::PressMouseButton(0);
    // Press and release each get a frame, so that the input is seen in both states.
    Frames(1);
    engine::Input::ReleaseMouseButton(0);
    Frames(1);
  }
  std::vector<std::shared_ptr<pb::CSPlayerData>> Saved(std::size_t count) {
    return Sent<pb::CSPlayerData>(count);
  }

  GuideManager& guide = GuideManager::Instance();
};

TEST_F(GuideTest, AdvancesAreAtLeastFourHundredthsOfASecondApartAndStepTextsRunOut) {
  Play(2);
  ASSERT_NE(guide.curGuideObject(), nullptr);
  EXPECT_TRUE(guide.isInGuide());
  EXPECT_EQ(guide.curIdx(), 0);
  EXPECT_EQ(StepText(), "Look here");
  guide.PlayNext();
  EXPECT_EQ(guide.curIdx(), 1);
  EXPECT_EQ(StepText(), "Open the bar");
  // 0.03 s is under the 0.04 s limit, so the next call is dropped. The gap is measured from the
  // accepted advance, so the further 0.02 s make 0.05 s and the call after that reaches step 2.
  Frames(1, 0.03);
  guide.PlayNext();
  EXPECT_EQ(guide.curIdx(), 1);
  Frames(1, 0.02);
  guide.PlayNext();
  EXPECT_EQ(guide.curIdx(), 2);
  // Steps 0 and 1 used up both strings. The shortage is only logged: step 2 is current all the
  // same.
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "引导配置表中的文字内容数量不够!!"));
  // Past the last step the guide ends and reports its completion.
  Frames(1, 0.05);
  guide.PlayNext(2, 1);  // another step: nothing
  EXPECT_TRUE(guide.isInGuide());
  // Step 2 is the last child, so the advance to index 3 finds nothing and ends the guide.
  guide.PlayNext(2, 2);
  EXPECT_FALSE(guide.isInGuide());
  const auto events = AttributionService::Instance().events();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().name, "af_tutorial_completion");
  // The pairs are matched in key order, which differs from the order in which EndGuide writes
  // them.
  EXPECT_THAT(events.back().values,
              ElementsAre(Pair("af_success", "true"), Pair("af_tutorial_content", "Guide_CardList"),
                          Pair("af_tutorial_id", "2")));
}

TEST_F(GuideTest, AStepWithoutItsControlHidesBehindTheBlockerUntilTheControlComes) {
  Play(2);
  guide.PlayNext();
  // No open screen holds the step's control at this point, so the target check hides the guide.
  Frames(2);
  EXPECT_EQ(guide.curGuideItemId(), "guide_showbar");
  EXPECT_FALSE(guide.curGuideObject()->activeSelf());
  EXPECT_TRUE(Opened("HideGuidePanel"));
  // The point is the middle of the 750 by 1334 canvas; hitting the blocker there shows that
  // touches no longer reach the screens below.
  EXPECT_EQ(engine::ui::UiInput::RaycastTop({375, 667})->gameObject()->name(), "Blocker");
  // The bar opens: on the next frame its show button stands above the guide with the hand.
  OpenAndShow("RightFunPanel");
  RightFunPanel* bar = Shown<RightFunPanel>();
  auto* showButton = bar->btnShow->GetComponent<GuideButton>();
  ASSERT_NE(showButton, nullptr);
  EXPECT_TRUE(showButton->raised());
  EXPECT_NE(showButton->hand(), nullptr);
  EXPECT_EQ(bar->btnShow->GetComponent<engine::ui::Canvas>()->sortingOrder(), 800);
  // The check that raised the button also called ShowGuide, which brings the copy back and closes
  // the blocker.
  EXPECT_TRUE(guide.curGuideObject()->activeSelf());
  EXPECT_FALSE(Opened("HideGuidePanel"));
  const engine::Vector2 at = screen_parts::CentreOf(bar->btnShow->gameObject());
  EXPECT_EQ(engine::ui::UiInput::RaycastTop(at)->GetComponentInParent<engine::ui::Button>(), bar->btnShow);
  // Using it advances: the bar opens, the button goes back, and the cards entry rises once it shows.
  Frames(3, 0.05);
  // The frames just run carry the click past the 0.04 s gap; an advance inside it would be
  // dropped.
  ASSERT_TRUE(engine::ui::UiInput::ClickAt(at));
  EXPECT_EQ(guide.curGuideItemId(), "guide_cards");
  EXPECT_FALSE(showButton->raised());
  // The cards entry is raised by a target check on a later frame, not by the click itself.
  Frames(2);
  EXPECT_TRUE(bar->btnCards->GetComponent<GuideButton>()->raised());
  EXPECT_TRUE(guide.curGuideObject()->activeSelf());
}

// The partner attribute step is the one step whose missing control blocks nothing.
TEST_F(GuideTest, ThePartnerAttributeStepWithoutItsControlHidesTheGuideButLeavesTouchesThrough) {
  // Opened first so that a real button lies under the point tested below.
  OpenAndShow("RightFunPanel");
  Play(2);
  engine::Transform* step = guide.curGuideObject()->transform()->GetChild(1);
  // Changing the id on the loaded copy turns step 1 into the exempt one without a second template.
  // It must happen before PlayNext, which reads the id as it shows the step.
  step->gameObject()->GetComponent<GuideItem>()->guideItemId = GuideManager::kNoBlockerStep;
  Frames(1, 0.05);
  guide.PlayNext();
  Frames(2);
  EXPECT_EQ(guide.curGuideItemId(), "huobanshuxing_01");
  EXPECT_FALSE(guide.curGuideObject()->activeSelf());
  EXPECT_FALSE(Opened("HideGuidePanel"));
  RightFunPanel* bar = Shown<RightFunPanel>();
  const engine::Vector2 at = screen_parts::CentreOf(bar->btnShow->gameObject());
  // The ray reaches the bar's own button, which a blocker would have covered.
  EXPECT_EQ(engine::ui::UiInput::RaycastTop(at)->GetComponentInParent<engine::ui::Button>(), bar->btnShow);
  EXPECT_FALSE(bar->btnShow->GetComponent<GuideButton>()->raised()) << "tagged for another step";
}

TEST_F(GuideTest, TheNinthTouchOfAStepAsksToEndTheGuideAndTheConfirmCleansTheStepUp) {
  OpenAndShow("RightFunPanel");
  Play(2);
  Frames(1, 0.05);
  guide.PlayNext();
  Frames(2);
  auto* showButton = Shown<RightFunPanel>()->btnShow->GetComponent<GuideButton>();
  // The button has to be raised beforehand, or finding it lowered at the end would prove nothing.
  ASSERT_TRUE(showButton->raised());
  const engine::Vector2 inside{695, 605};
  // Eight touches stay one short of kStuckTouches, so no dialog may appear yet.
  for (int touch = 1; touch <= 8; ++touch) ReleaseAt(inside);
  ReleaseAt({100, 100});  // outside the touch area: not counted
  EXPECT_EQ(DialogText(), "");
  // The miss left the count at 8, and this touch makes it 9.
  ReleaseAt(inside);
  Frames(3);
  EXPECT_THAT(DialogText(), ::testing::HasSubstr("Stuck"));
  // The dialog has to share the guide's layer to be usable above it; the frames before give
  // MoveDialog time to find it.
  EXPECT_EQ(Loaded("DialogPanel")->Layer(), PanelLayer::Guide);
  ASSERT_TRUE(Click("DialogPanel", "m_okBtn"));
  Frames(2);
  EXPECT_FALSE(guide.isInGuide());
  // Holds only because the confirm releases the controls before EndGuide clears the id they are
  // found by.
  EXPECT_FALSE(showButton->raised());
  EXPECT_EQ(showButton->hand(), nullptr);
  EXPECT_EQ(Loaded("DialogPanel")->Layer(), PanelLayer::Top);
}

TEST_F(GuideTest, AGuideWhoseTemplateFailsToLoadEndsUnreported) {
  Play(7);
  EXPECT_FALSE(guide.isInGuide());
  EXPECT_EQ(guide.curGuide(), nullptr);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "LoadGuide - not find perfab Guide_Missing"));
  // A failed load ends through EndGuide(false), so nothing is reported.
  EXPECT_THAT(AttributionService::Instance().events(), IsEmpty());
  // With guides off a guide ends at once; on the stage tab the queue goes on.
  guide.setEnableGuide(false);
  Play(2);
  EXPECT_FALSE(guide.isInGuide());
  // With guides off the guide still counts as completed, which makes this the one event of the
  // test.
  EXPECT_EQ(AttributionService::Instance().events().size(), 1u);
}

TEST_F(GuideTest, TheLoginQueueSkipsPlayedShowsAndSortsByTheFirstConditionNoneLast) {
  auto data = std::make_shared<pb::SCPlayerData>();
  auto played = std::make_shared<pb::DPlayerData>();
  // The played list is kept under key 1; the save checked at the end goes out under the same key.
  played->setKey(1);
  played->setStrData(R"([{"sn":6,"order":1}])");
  data->datas().push_back(played);
  Deliver(data);
  // Bag (5) shows no unlock; the partner's show (6, 1) was played.
  Deliver(testing::UnlockAll(kHuman, {{pb::EMod::ModFight, 0},
                                      {pb::EMod::ModWeapon, 0},
                                      {pb::EMod::ModCard, 0},
                                      {pb::EMod::ModCardBag, 0},
                                      {pb::EMod::ModEquip, 0},
                                      {pb::EMod::ModBroDeploy, 1}}));
  // The openValues are 5 for Gear, 10 for Cards, none for Weapons and 1 for Partner. Partner would
  // lead the queue had its show not been played, so the order expected is Gear, Cards, Weapons.
  testing::LoadTable<ConfFunction>("Function", R"([
    {"sn": 1, "order": 0, "name": "Gear", "showUnlock": true, "confFunctionsub": [{"openType": 1, "openValue": 5}]},
    {"sn": 2, "order": 0, "name": "Cards", "showUnlock": true, "confFunctionsub": [{"openType": 1, "openValue": 10}]},
    {"sn": 3, "order": 0, "name": "Weapons", "showUnlock": true},
    {"sn": 5, "order": 0, "name": "Bag"},
    {"sn": 6, "order": 1, "name": "Partner", "showUnlock": true, "confFunctionsub": [{"openType": 1, "openValue": 1}]}])");
  // Empties the player's own list, so that an unlock event cannot queue the same functions again
  // beside the login queue.
  player.clearNewUnlockMod();
  guide.CheckNeedGuide();
  Frames(3);
  auto* card = Shown<FunctionUnlockPanel>();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->txtName->text(), "Gear");
  std::vector<std::int32_t> queued;
  for (const auto& info : guide.NewUnlockMod()) queued.push_back(info->sn());
  // Gear has left the queue for its card; the function without a condition stands last.
  EXPECT_THAT(queued, ElementsAre(2, 3));
  // While queued, a function counts as locked.
  EXPECT_FALSE(player.HasFun(pb::EMod::ModCard, true));
  // With false the queue is left out of the question, and the same function counts as open.
  EXPECT_TRUE(player.HasFun(pb::EMod::ModCard, false));
  // Its end records it, saved with what the server had.
  guide.CheckModUnlock(1, 0);
  const auto saved = Saved(1);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->data()->key(), 1);
  // The new show is appended behind the server's (6, 1), so the save keeps the older entry.
  EXPECT_EQ(saved[0]->data()->strData(), R"([{"sn":6,"order":1},{"sn":1,"order":0}])");
}

TEST_F(GuideTest, AnUnreadablePlayedListIsLoggedAndNeverSavedOver) {
  auto data = std::make_shared<pb::SCPlayerData>();
  auto played = std::make_shared<pb::DPlayerData>();
  played->setKey(1);
  // The text breaks off inside an object, so parsing fails as a whole.
  played->setStrData("[{\"sn\":");
  data->datas().push_back(played);
  Deliver(data);
  guide.CheckNeedGuide();
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "The played unlock shows cannot be read"));
  guide.CheckModUnlock(1, 0);
  // The show is still remembered in memory, which keeps it from being queued again, while nothing
  // is sent to the server.
  EXPECT_THAT(guide.playedMods(), ElementsAre(ModInfo{1, 0}));
  EXPECT_THAT(Saved(0), IsEmpty());
}

// Adds nothing to the fixture; it only groups the unlock screen tests under a name of their own.
class UnlockShowTest : public GuideTest {};

TEST_F(UnlockShowTest, TheCardClosesAfterAThirdOfASecondAndTheIconFliesToItsPlace) {
  OpenAndShow("MainUIPanel");
  AfterMask();
  std::vector<std::pair<int, int>> guided;
  const engine::ScopedConnection hearing = Messenger::AddListener(
      GameEvent::Guide_PlayModUnlockGuide,
      MessengerCallback<std::int32_t, std::int32_t>::Bind(
          this, [&guided](std::int32_t sn, std::int32_t order) { guided.emplace_back(sn, order); }));
  // Opened directly rather than through the queue, with the (2, 0) that triggers guide 2.
  Open("FunctionUnlockPanel", testing::Step(pb::EMod::ModCard, 0));
  Frames(3);
  ASSERT_NE(Shown<FunctionUnlockPanel>(), nullptr);
  EXPECT_FALSE(Manager().LayerCanvas(PanelLayer::Window)->gameObject()->activeSelf());
  Frames(10);  // about 0.2 s since it showed
  // The click lands but comes too early: at about 0.2 s the card stays open. The nine frames that
  // follow take it past a third of a second, and the second click closes it.
  ASSERT_TRUE(Click("FunctionUnlockPanel", "btnClose"));
  Frames(1);
  EXPECT_TRUE(Opened("FunctionUnlockPanel"));
  Frames(8);
  ASSERT_TRUE(Click("FunctionUnlockPanel", "btnClose"));
  Frames(2);
  EXPECT_FALSE(Opened("FunctionUnlockPanel"));
  EXPECT_TRUE(Manager().LayerCanvas(PanelLayer::Window)->gameObject()->activeSelf());
  // 0.3 s of game time later the fly-in: Cards (1, 3) flies to the stage tab.
  Frames(12);
  // At about 0.02 s a frame, the 14 frames since the click make 0.28 s, just short of the 0.3 s
  // wait.
  EXPECT_FALSE(Opened("FunctionUnlockShowPanel"));
  // Waits for the panel within a bound of 30 frames, so a fly-in that never comes fails here
  // instead of hanging.
  ASSERT_TRUE(FramesUntil([] { return Shown<FunctionUnlockShowPanel>() != nullptr; }, 30));
  auto* show = Shown<FunctionUnlockShowPanel>();
  ASSERT_NE(show, nullptr);
  auto* fly = dynamic_cast<FunctionUnlockShowCtrl*>(show->ctrl());
  EXPECT_EQ(fly->target(), Shown<MainUIPanel>()->Tab(2)->gameObject());
  // The icon grows from a third to one and a half ("StartScale"), then shrinks to a half on its way.
  const auto scale = [&show] { return show->imgIcon->transform()->localScale().x; };
  // Checked at once, while the icon is still near its starting third; the two waits below then
  // follow its growth and its shrinking.
  EXPECT_LT(scale(), 0.5f);
  ASSERT_TRUE(FramesUntil([&] { return scale() > 1.45f; }, 60));
  ASSERT_TRUE(FramesUntil([&] { return !Opened("FunctionUnlockShowPanel"); }, 120));
  EXPECT_FLOAT_EQ(scale(), 0.5f);
  EXPECT_EQ(screen_parts::CentreOf(show->imgIcon->gameObject()),
            screen_parts::CentreOf(Shown<MainUIPanel>()->Tab(2)->gameObject()));
  // The end records the show and starts its guide.
  EXPECT_THAT(guide.playedMods(), ElementsAre(ModInfo{2, 0}));
  // Sent from CheckModUnlock for the matching guide row, just before that guide starts.
  EXPECT_THAT(guided, ElementsAre(Pair(2, 0)));
  EXPECT_TRUE(guide.isInGuide());
}

TEST_F(UnlockShowTest, FlyInTargetsFollowThePlaceOfTheFunction) {
  struct Case {
    std::int32_t type, position;
    const char* target;  // "" none
  };
  // Each pair is a type and a position within it. A known type with an unused position, such as
  // (1, 9) or (4, 3), has no target, and neither has type 6.
  const Case cases[] = {{1, 3, "Tab2"},
                        {1, 9, ""},
                        {2, 0, "btnShow"},
                        {3, 1, "goTeamHasBro"},
                        {3, 0, "goRoleHead"},
                        {4, 0, "goTargetAchievement"},
                        {4, 1, "goNewbie"},
                        {4, 2, "goMoneyReward"},
                        {4, 3, ""},
                        {5, 0, "btnQuickPlace"},
                        {6, 0, ""}};
  auto target = [](std::int32_t type, std::int32_t position) {
    // The table is replaced by a single row for each pair, so that FlyInTarget sees only the place
    // under test.
    testing::LoadTable<ConfFunction>("Function", R"([{"sn": 1, "order": 0, "positonType": )" +
                                                     std::to_string(type) + R"(, "position": )" +
                                                     std::to_string(position) + "}]");
    engine::GameObject* found = FlyInTarget(*ConfFunction::Get(1, 0));
    return found ? found->name() : std::string();
  };
  // The same pair gives goTargetAchievement once the screen is open, so the empty result comes
  // from the closed screen and not from the pair.
  EXPECT_EQ(target(4, 0), "");  // the main screen is not open
  OpenAndShow("MainUIPanel");
  OpenAndShow("RightFunPanel");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.position));
    EXPECT_EQ(target(c.type, c.position), c.target);
  }
}

TEST_F(UnlockShowTest, TheInfoScreenTellsHowALockedFunctionOpens) {
  OpenAndShow("FunctioninfoPanel", ConfFunction::Get(2, 0));
  auto* info = Shown<FunctioninfoPanel>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->txtName->text(), "Cards");
  EXPECT_EQ(info->imgIcon->sprite(), "fun_card");
  // Compared with the shared description function, so a change of wording there does not break
  // this test.
  EXPECT_EQ(info->txtUnlock->text(), PlayerModule::GetFunUnlockDesc(*ConfFunction::Get(2, 0)));
}

TEST_F(UnlockShowTest, PicturesOfTheTabsTheOpenBarAGuideStepAndTheUnlockCard) {
  Deliver(testing::UnlockAll(
      kHuman, {{pb::EMod::ModHome, 0}, {pb::EMod::ModFight, 0}, {pb::EMod::ModRewardHall, 0}}));
  OpenAndShow("MainUIPanel");
  AfterMask();
  OpenAndShow("RightFunPanel");
  for (int tab : {0, 2, 4}) {
    // Opening the panel again with a number selects that tab.
    Open("MainUIPanel", std::int32_t{tab});
    AfterMask();
    Picture("main_screen", "tab" + std::to_string(tab));
  }
  ASSERT_TRUE(engine::ui::UiInput::Click(Shown<RightFunPanel>()->btnShow->gameObject()));
  Frames(2);
  Picture("main_screen", "open_bar");
  // The bar is closed again because the guide step pictured next points at its show button.
  ASSERT_TRUE(engine::ui::UiInput::Click(Shown<RightFunPanel>()->btnHide->gameObject()));
  Play(2);
  // Keeps the advance clear of the 0.04 s gap, so that the picture shows step 1 and not step 0.
  Frames(1, 0.05);
  guide.PlayNext();
  Frames(3);
  Picture("main_screen", "guide_step");
  // Opened while the guide is still running, so the last picture is taken with both in play.
  Open("FunctionUnlockPanel", testing::Step(pb::EMod::ModCard, 0));
  Frames(4);
  Picture("main_screen", "unlock_card");
}

}  // namespace
}  // namespace game
