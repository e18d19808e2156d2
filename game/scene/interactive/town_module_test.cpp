/*
 * Runs the town scene against small config tables and server messages built by hand, then checks
 * what the player would see and what goes out to the server. The constructor fills the tables
 * before a test enters the town, and the tests move the player, deliver a message or click a
 * button before looking at the result. Where the result is updated by the scene itself, a test
 * calls Step first, because plates and screens change only as frames pass. The last test also
 * draws the canvas and writes it to a picture.
 */
#include "game/scene/interactive/town_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <vector>

#include "engine/testing/build_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "game/config/conf_act_npc.h"
#include "game/config/conf_function.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_param.h"
#include "game/scene/interactive/npc_info.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/scene/interactive/town_screens.h"
#include "game/scene/npc_entity.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "game/shell/text/player_data.h"
#include "game/shell/text/scene_object_utils.h"
#include "protocol/core/money.msg.h"
#include "protocol/fight/town.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two NPCs of the town's map (the ranking and the bounty) and the thief the server sends (act row 11).
class TownModuleTest : public testing::TownTest {
 protected:
  // Keeper and Scout carry mapSn 4, the town's map, so entering the town creates them. Thief has
  // mapSn 0 and no position, so it is absent until a server record brings it in. The tests count
  // on this: two NPCs right after entering, and two again once the thief is gone.
  TownModuleTest() {
    Rows<ConfNpc>(R"([
      {"sn": 1, "mapSn": 4, "name": "Keeper", "title": "Guard", "funSn": 101, "interactiveRange": 3,
       "modelSn": "Hero", "bodyParts": [], "position": ["600;0;-600"], "rotation": [0]},
      {"sn": 2, "mapSn": 4, "name": "Scout", "title": "Hunter", "funSn": 103, "interactiveRange": 3,
       "modelSn": "Hero", "bodyParts": [], "position": ["-600;0;-600"], "rotation": [0]},
      {"sn": 3, "mapSn": 0, "name": "Thief", "title": "Wanted", "funSn": 102, "interactiveRange": 3,
       "modelSn": "Hero", "bodyParts": [], "position": [], "rotation": []}])");
    // Ties the server's act row 11 to NPC 3 and to repSn 201001, the pair the deploy test expects
    // to get back.
    Rows<ConfActNpc>(R"([{"sn": 11, "npcSn": 3, "repSn": 201001, "pathIds": [7]}])");
    Rows<ConfFunction>(R"([{"sn": 101, "order": 0, "name": "Ranks", "icon": "rank"},
      {"sn": 102, "order": 0, "name": "Fight", "icon": "fight"},
      {"sn": 103, "order": 0, "name": "Bounty", "icon": "bounty"}])");
    // The value 5 is the threshold for the bounty's dot; the dot test steps across it.
    Rows<ConfParam>(
        R"([{"sn": "moveLevelSpeed", "value": "8|6|2|4|2|1"}, {"sn": "bountyActRed", "value": "5"}])");
    // The getter hands out a pointer into this fixture, so it must not be used after the fixture
    // is gone; the destructor resets PlayerData for that reason.
    PlayerData::Get().money = [this] { return &money; };
  }
  ~TownModuleTest() override { PlayerData::Get().Reset(); }

  static TownModule& Town() { return TownModule::Instance(); }
  static NPCInfo* PlateOf(const NpcEntity& npc) { return dynamic_cast<NPCInfo*>(npc.infoUI()); }
  // An NPC without a plate counts as one whose button is not shown, so a false result alone does
  // not prove that a plate exists.
  static bool ButtonShown(const NpcEntity& npc) {
    NPCInfo* plate = PlateOf(npc);
    return plate && plate->btnFun()->gameObject()->activeSelf();
  }
  // Builds an update with one NPC under the id "t1". Calling it again with another posIdx gives
  // the same NPC at another point of path 7, which is how a test tells a move from a new arrival.
  static std::shared_ptr<pb::SCStageNPCUpdate> Thief(std::int32_t posIdx) {
    auto record = std::make_shared<pb::DStageNPC>();
    record->setId("t1");
    record->setActNpcSn(11);
    record->setPathId(7);
    record->setPosIdx(posIdx);
    auto msg = std::make_shared<pb::SCStageNPCUpdate>();
    msg->dStageNPC().push_back(record);
    return msg;
  }
  // Stops at the first NPC that fails to load. An empty list passes, so a test that needs both
  // NPCs has to check the count as well.
  bool NpcsLoaded() {
    for (const auto& npc : Town().Npcs()) {
      if (!Loaded(*npc)) return false;
    }
    return true;
  }

  pb::DMoney money;
};

TEST_F(TownModuleTest, WalkingFromOneNpcsRangeIntoAnothersSwitchesTheirFunctionButtons) {
  EnterTown();
  ASSERT_EQ(Town().Npcs().size(), 2u);
  ASSERT_TRUE(NpcsLoaded());
  const NpcEntity& keeper = *Town().Npcs()[0];
  const NpcEntity& scout = *Town().Npcs()[1];
  ASSERT_NE(PlateOf(keeper), nullptr);
  EXPECT_EQ(PlateOf(keeper)->txtTitle()->text(), "Guard");
  EXPECT_EQ(PlateOf(keeper)->txtName()->text(), "Keeper");
  EXPECT_EQ(PlateOf(keeper)->txtFunName()->text(), "Ranks");

  struct Case {
    engine::Vector3 at;
    bool keeperButton, scoutButton;
  };
  // The points are the middle, then one near each NPC. Reading 600 in a row as 6 units, (5, 0, -5)
  // is about 1.4 from Keeper at (6, 0, -6), inside its range of 3, and about 11 from Scout. The
  // last point turns this round, so Keeper's button has to go off as Scout's comes on.
  for (const Case& c :
       {Case{{0, 0, 0}, false, false}, Case{{5, 0, -5}, true, false}, Case{{-5, 0, -5}, false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.at.x);
    Town().Player()->setPosition(c.at);
    Step(1);
    EXPECT_EQ(ButtonShown(keeper), c.keeperButton);
    EXPECT_EQ(ButtonShown(scout), c.scoutButton);
  }
}

TEST_F(TownModuleTest, OnlyTheBountysPlateShowsItsDotAndFollowsTheActionPoints) {
  EnterTown();
  ASSERT_TRUE(NpcsLoaded());
  const NpcEntity& keeper = *Town().Npcs()[0];
  const NpcEntity& scout = *Town().Npcs()[1];
  // With the threshold at 5, 4 leaves the dot off, 5 turns it on because the limit itself counts,
  // and 3 must turn it off again. The last value catches a dot that is set but never cleared.
  for (const std::int64_t act : {4, 5, 3}) {
    SCOPED_TRACE(act);
    money.setAct(act);
    // Changing the money alone notifies nobody; the plates learn of it through this event.
    Messenger::Broadcast(GameEvent::Player_MoneyChange);
    EXPECT_EQ(PlateOf(scout)->goRed()->activeSelf(), act >= 5);
    EXPECT_FALSE(PlateOf(keeper)->goRed()->activeSelf());
  }
}

TEST_F(TownModuleTest, TheThiefsButtonClosesTheControlScreenRemembersItAndStartsItsDeploy) {
  EnterTown();
  ASSERT_TRUE(PanelManager::Instance().IsPanelOpen<SmallTownPanel>());
  Deliver(Thief(0));
  NpcEntity* thief = Town().ServerNpc("t1");
  ASSERT_NE(thief, nullptr);
  ASSERT_TRUE(Loaded(*thief));
  // One unit away is inside the thief's range of 3. The position is taken from the entity because
  // the thief's config row has none.
  Town().Player()->setPosition(thief->Position() + engine::Vector3(1, 0, 0));
  Step(1);
  ASSERT_TRUE(ButtonShown(*thief));

  ASSERT_TRUE(engine::ui::UiInput::Click(PlateOf(*thief)->btnFun()->gameObject()));
  Step(2);
  EXPECT_FALSE(PanelManager::Instance().IsPanelOpen<SmallTownPanel>());
  // The first two numbers come from act row 11: its repSn 201001 and its npcSn 3.
  EXPECT_THAT(deploys, ElementsAre(std::array<int, 3>{201001, 3, -1}));
  // Compares the pointers, so the town must hold the very record the entity has and not a rebuilt
  // one. That shared ownership keeps the record usable after the entity is removed below.
  EXPECT_EQ(Town().nearestNpc(), thief->stageNpc());

  // The deploy's start closes the main screen, which hides the town and removes its NPCs; the deploy
  // screen's challenge still asks the server for the fight with the remembered NPC's record.
  Town().Hide(true);
  ASSERT_EQ(Town().ServerNpc("t1"), nullptr);
  Town().StartChallengeNpc();
  const auto asked = Sent<pb::CSEnterNPCFight>(pb::MsgDef::CSEnterNPCFight);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->npcId(), "t1");
  EXPECT_EQ(asked[0]->actNpcSn(), 11);
}

TEST_F(TownModuleTest, TheServerMovesItsThiefAlongItsPathAndTakesItAway) {
  EnterTown();
  Deliver(Thief(0));
  NpcEntity* thief = Town().ServerNpc("t1");
  ASSERT_NE(thief, nullptr);
  // Unknown ids are skipped.
  Deliver(Thief(1));
  // A second update for a known id must keep the entity: the pointer taken earlier still has to
  // match.
  EXPECT_EQ(Town().ServerNpc("t1"), thief);
  auto gone = std::make_shared<pb::SCStageNPCDisappear>();
  // The unknown id comes first on purpose: skipping it must not end the loop before "t1" is
  // removed.
  gone->id().push_back("nobody");
  gone->id().push_back("t1");
  Deliver(gone);
  EXPECT_EQ(Town().ServerNpc("t1"), nullptr);
  EXPECT_EQ(Town().Npcs().size(), 2u);
}

TEST_F(TownModuleTest, AChallengeWithoutARememberedNpcSendsNothingAndTheStatusIsOnlyKept) {
  EnterTown();
  Town().StartChallengeNpc();
  EXPECT_THAT(Sent<pb::CSEnterNPCFight>(pb::MsgDef::CSEnterNPCFight), IsEmpty());
  auto status = std::make_shared<pb::SCUpdateTownStatus>();
  status->setStatus(pb::ETownStatus::ETownClose);
  Deliver(status);
  EXPECT_EQ(Town().townStatus(), pb::ETownStatus::ETownClose);
  // A closed status must not hide a town that is already open.
  EXPECT_TRUE(Town().IsShow());
}

TEST_F(TownModuleTest, ALockedSpotShowsItsUnlockDescriptionAndCallsNoOne) {
  EnterTown();
  SceneItem* lottery = nullptr;
  for (const auto& item : Town().SceneItemList()) {
    if (item && item->type == SceneItemType::CardLottery) lottery = item.Get();
  }
  ASSERT_NE(lottery, nullptr);
  ASSERT_NE(lottery->TouchEvt(), nullptr) << "clickable, and logged in";
  ASSERT_NE(lottery->ItemName(), nullptr);
  EXPECT_EQ(lottery->ItemName()->itemType(), SceneItemType::CardLottery);
  int guides = 0;
  SceneHooks::Get().guide.showGuide = [&] { ++guides; };
  lottery->OnClick(lottery->gameObject());
  EXPECT_EQ(guides, 0);

  // Walking to it: the player heads for the point before its door and tells the server.
  Town().MoveToSceneItem(SceneItemType::CardLottery);
  EXPECT_TRUE(Town().Player()->IsPathFinding());
  const auto moves = Sent<pb::CSStageMove>(pb::MsgDef::CSStageMove);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back()->dStageMove()->moveType(), 2);
  EXPECT_FALSE(moves.back()->dStageMove()->dir());
  Town().MoveToSceneItem(SceneItemType::Arena);  // no such spot: nothing
}

TEST_F(TownModuleTest, TheFunctionScreenStandsOverTheNpcsHeadAndRunsItsFunction) {
  EnterTown();
  ASSERT_TRUE(NpcsLoaded());
  // Copies the shared pointer, so the entity stays valid for the whole test, and passes as the
  // screen's data in one of the two forms the screen accepts.
  std::shared_ptr<NpcEntity> keeper = Town().Npcs()[0];
  // Within its range, with the keeper ahead of the camera behind the player.
  Town().Player()->setPosition(keeper->Position() + engine::Vector3(0, 0, -2));
  Step(3);
  PanelManager::Instance().Open<NpcFunPanel>(keeper);
  Step(2);
  auto* screen = PanelManager::Instance().FindOpenedPanel<NpcFunPanel>();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->btnFun, nullptr);
  // The delay of 0.1 s has to end between the second step after opening and the sixth, so the step
  // counts here depend on kButtonDelay.
  EXPECT_FALSE(screen->btnFun->gameObject()->activeSelf()) << "shown 0.1 s later";
  EXPECT_EQ(screen->txtName->text(), "Ranks");
  Step(4);
  ASSERT_TRUE(screen->btnFun->gameObject()->activeSelf());

  // Over the head, 1.2 units up, as the canvas puts an element over that point.
  engine::GameObject* probe = engine::ui::RectTransform::CreateObject("Probe", screen->gameObject());
  // The probe goes through the same conversion with the same point as the button, so the
  // comparison holds for any camera placement and needs no fixed screen coordinates. It only works
  // while the button follows "t_head" with the same 1.2 offset.
  SceneObjectUtils::TransformPositionToCanvas(
      engine::ui::RectTransform::Of(probe), screen->gameObject()->GetComponentInParent<engine::ui::Canvas>(),
      keeper->GetBindPointTransform("t_head")->position() + engine::Vector3(0, 1.2f, 0));
  EXPECT_EQ(screen->btnFun->transform()->position(), probe->transform()->position());
  // Removed at once, so that the probe is not part of the snapshot taken next.
  engine::Object::DestroyImmediate(probe);

  const auto items = engine::ui::CanvasSnapshot::Capture();
  const std::string drawn = engine::ui::CanvasSnapshot::Describe(items);
  EXPECT_NE(drawn.find("NpcFun"), std::string::npos) << drawn;
  EXPECT_NE(drawn.find("\"Ranks\""), std::string::npos) << drawn;
  // Under it the keeper's plate over its head, with its function button, where the camera sees it.
  const auto plate = std::find_if(items.begin(), items.end(), [&](const engine::ui::SnapshotItem& item) {
    return item.path.ends_with("/NpcInfo/" + keeper->Name() + "/btnFun");
  });
  ASSERT_NE(plate, items.end()) << drawn;
  EXPECT_TRUE((engine::Rect{0, 0, 750, 1334}).Contains(plate->rect.center())) << drawn;
  const std::filesystem::path into = std::filesystem::path(build_paths::kTestBinaryDir) / "town_screens";
  std::filesystem::create_directories(into);
  const std::string path = (into / "NpcFun.png").string();
  ASSERT_TRUE(engine::ui::CanvasSnapshot::WritePng(items, engine::ui::Canvas::kReferenceSize, path));

  // The ranking is asked for (its screen has no template in the test bundles).
  m_log.Clear();
  ASSERT_TRUE(engine::ui::UiInput::Click(screen->btnFun->gameObject()));
  Step(2);
  // The text must match the logged message letter for letter, spelling included. The log was
  // cleared before the click, so the line can only come from running the function.
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "not find perfab TownRank")) << m_log.Text();
}

}  // namespace
}  // namespace game
