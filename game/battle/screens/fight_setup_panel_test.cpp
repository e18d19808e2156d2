// The fight setup screen over a real deploy staging: the sample battle map "Place" with the stage's monsters,
// the screen built from its sample template, the player's groups and cards from the scripted server's
// messages, and what the screen sends read back from that server.
#include "game/battle/screens/fight_setup_panel.h"

#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/build_paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_snapshot.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_input.h"
#include "game/battle/battle_deploy_module.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/monster_entity.h"
#include "game/battle/screens/battle_screens_install.h"
#include "game/battle/screens/fight_condition_item.h"
#include "game/battle/screens/fight_setup_monster_info.h"
#include "game/battle/screens/stage_buff_block.h"
#include "game/battle/screens/testing/fight_screens_test.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_function.h"
#include "game/config/conf_skill.h"
#include "game/config/conf_stage_buff_extract.h"
#include "game/config/conf_stage_monster.h"
#include "game/config/conf_union_boss.h"
#include "game/gear/screens/gear_screens_install.h"
#include "game/gear/testing/weapon_test_data.h"
#include "game/gear/weapon_module.h"
#include "game/player/card_module.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_group.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/screens/player_screens_install.h"
#include "game/player/testing/player_test_data.h"
#include "game/scene/role_head_info.h"
#include "game/scene/world_module.h"
#include "game/screens/widgets/weapon_cell_hooks.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/cards/card.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/social/friend.msg.h"
#include "protocol/social/union_boss.msg.h"

namespace game {
namespace {

using FightSetupPanelKind = pb::ECardDeploy;
using Sns = std::vector<std::int32_t>;

// The partner's snapshot, unlocks and cards all come in under this id, so in a Sent entry it marks
// the partner's save as against the player's own.
constexpr std::int64_t kPartnerId = 2002;
constexpr const char* kScreen = "FightSetupPanel";

// The position in sns is the slot and 0 is an empty one: {21, 0, 0} puts card 21 in slot 1 and
// leaves slots 2 and 3 empty.
std::shared_ptr<pb::DCardDeploy> Group(FightSetupPanelKind kind, Sns sns) {
  auto group = std::make_shared<pb::DCardDeploy>();
  group->setECardDeploy(kind);
  group->cardSns() = std::move(sns);
  return group;
}

// Stages: 1 a chapter stage (its last wave: monsters at slots 1 and 3), 4 a place stage of the same map,
// 110/112/113 the arena's three pages (their last waves: slot 2; slots 1 and 2; slot 3), 501 a union boss
// door, 301 a bounty, 401 a home challenge. Arena 9 has the three pages, arena 8 one.
// The player (1001) owns cards 21 to 24 and has slots 1 and 2 open; the partner (2002) owns 31 to 33 with
// the same two slots.
class FightSetupTest : public testing::FightScreensTest {
 protected:
  FightSetupTest() {
    m_shown = Messenger::AddListener(
        GameEvent::UI_Show, MessengerCallback<BasePanel*>::Bind(
                                this, [this](BasePanel* panel) { opens.push_back(panel->type()->name); }));

    // Stage 1 alone carries an affix, a race and a buff. Stage 111 is left out: the arena's second
    // page is 112, so a page's stage has to come from the arena row and not from 110 plus the page
    // index.
    Rows<ConfStage>(R"([
      {"sn": 1, "type": 101, "mode": 1, "limitSec": 90, "mapSN": 10, "placeMapSN": 10, "name": "Old Mill",
       "affix": "Enemies heal each other", "race": 2, "snStageBuffExtract": 5},
      {"sn": 4, "type": 101, "mode": 1, "mapSN": 10, "placeMapSN": 10, "name": "Old Mill"},
      {"sn": 110, "type": 110, "mapSN": 10}, {"sn": 112, "type": 110, "mapSN": 10},
      {"sn": 113, "type": 110, "mapSN": 10}, {"sn": 301, "type": 301, "mapSN": 10},
      {"sn": 401, "type": 401, "mapSN": 10,
       "confStagesub2": [{"conditionType": 2, "conditionPar2": 60, "conditionDesc": "Within 60 s"}]}, {"sn": 501, "type": 501, "mapSN": 10}])");
    // The sn 5 is what stage 1 names in snStageBuffExtract; with another number here the buff
    // button would have nothing to show.
    Rows<ConfStageBuffExtract>(R"([{"sn": 5, "seq": 1, "name": "Iron Skin", "icon": "buff_iron",
      "confStageBuffExtractsub": [{"buffDesc": "Defence +10%"}]}])");
    // The order of confArenasub is the order of the pages: 110, 112, 113.
    Rows<ConfArena>(R"([
      {"sn": 9, "stageNum": 3, "confArenasub": [{"stageSn": 110}, {"stageSn": 112}, {"stageSn": 113}]},
      {"sn": 8, "stageNum": 1, "confArenasub": [{"stageSn": 110}]}])");
    // The pair (3, 1) that the union boss test's hook returns is this row's sn and seq, and
    // doorMapSn is the map that test passes to Stage.
    Rows<ConfUnionBoss>(R"([{"sn": 3, "seq": 1, "name": "Marsh king",
      "confUnionBosssub2": [{"doorName": "East gate", "doorIcon": "doorIcon_3", "doorMapSn": 10}]}])");
    // Here num is the wave and numAll the number of waves. The first wave of stage 1 has a monster
    // on position 2 that must not show: it would take badge 4, while the chapter test expects
    // badges 3 and 5 from the last wave. Stage 501 has no row, since its monsters come from the
    // door record.
    Rows<ConfStageMonster>(R"([
      {"sn": 1, "type": 2, "num": 1, "numAll": 3, "confStageMonstersub": [{"pos": 2, "monsterSn": 7}]},
      {"sn": 1, "type": 2, "num": 3, "numAll": 3,
       "confStageMonstersub": [{"pos": 1, "monsterSn": 7}, {"pos": 3, "monsterSn": 8}]},
      {"sn": 4, "type": 1, "num": 1, "numAll": 1, "confStageMonstersub": [{"pos": 2, "monsterSn": 7}]},
      {"sn": 110, "type": 2, "num": 1, "numAll": 3, "confStageMonstersub": []},
      {"sn": 110, "type": 2, "num": 3, "numAll": 3, "confStageMonstersub": [{"pos": 2, "monsterSn": 7}]},
      {"sn": 112, "type": 2, "num": 1, "numAll": 3, "confStageMonstersub": []},
      {"sn": 112, "type": 2, "num": 3, "numAll": 3,
       "confStageMonstersub": [{"pos": 1, "monsterSn": 7}, {"pos": 2, "monsterSn": 8}]},
      {"sn": 113, "type": 2, "num": 1, "numAll": 3, "confStageMonstersub": []},
      {"sn": 113, "type": 2, "num": 3, "numAll": 3, "confStageMonstersub": [{"pos": 3, "monsterSn": 8}]},
      {"sn": 301, "type": 2, "num": 1, "numAll": 1, "confStageMonstersub": [{"pos": 2, "monsterSn": 7}]},
      {"sn": 401, "type": 2, "num": 1, "numAll": 1, "confStageMonstersub": [{"pos": 2, "monsterSn": 7}]}])");
    // Monster 7 has a special skill and monster 8 has none, so one stage with both covers the
    // badge with its skill part and the badge without it.
    Rows<ConfMonster>(R"([{"sn": 7, "modelSn": "Fighter", "specialAffix": "Thick hide", "specialSkillSn": 30},
      {"sn": 8, "modelSn": "Fighter", "specialAffix": "Swift"}])");
    Rows<ConfSkill>(R"([{"sn": 30, "name": "Quake", "CD": 4500, "icon": "skill_30"}])");
    Rows<ConfCard>(R"([
      {"sn": 21, "name": "Healer", "cardType": 2, "series": 1}, {"sn": 22, "name": "Mender", "cardType": 2, "series": 2},
      {"sn": 23, "name": "Striker", "cardType": 2, "series": 3}, {"sn": 24, "name": "Brawler", "cardType": 2, "series": 4},
      {"sn": 31, "name": "Sage", "cardType": 2, "series": 1}, {"sn": 32, "name": "Scout", "cardType": 2, "series": 3},
      {"sn": 33, "name": "Guard", "cardType": 2, "series": 4}, {"sn": 39, "name": "Banner", "cardType": 1}])");
    // This is the source of the unlock hint: the row of order 3 with openValue 20 gives slot 3's
    // lock the text "Unlocks at level 20".
    Rows<ConfFunction>(R"([{"sn": 6, "order": 3, "confFunctionsub": [{"openType": 1, "openValue": 20}]}])");

    PlayerModule::FillSeams();
    CardModule::FillSeams();
    CardModule::Instance().Init();
    deploy.Init();
  }
  // The staging, the hooks and the card module are shared by the whole process, so whatever a test
  // leaves in them would reach the next one. The staging is stopped first and gets 0.1 s of frames
  // to wind down before the hooks it may call are reset and the cards are dropped.
  ~FightSetupTest() override {
    deploy.ForceStop();
    Run(0.1f);
    DeployHooks::Get().Reset();
    CardModule::Instance().DeInit();
  }

  // The player's login with these stored groups, cards 21 to 24 and slots 1 and 2 open; with a partner
  // (2002, cards 31 to 33, slots 1 and 2) holding those groups.
  void LogIn(std::vector<std::shared_ptr<pb::DCardDeploy>> groups,
             std::optional<std::vector<std::shared_ptr<pb::DCardDeploy>>> partner = std::nullopt) {
    // Call this before Stage: the screen builds its groups from the stored teams, the unlocked
    // slots and the owned cards that these messages bring.
    auto snapshot = testing::Snapshot(kOwnId);
    snapshot->dHuman()->dCardDeploy() = std::move(groups);
    Deliver(snapshot);
    Deliver(testing::UnlockAll(kOwnId, {{pb::EMod::ModBroDeploy, 2}}));
    Deliver(Cards(kOwnId, {21, 22, 23, 24}));
    // No value means that the player is alone and the partner area stays hidden. An empty vector
    // still brings in the partner, only without a stored group; the activity test relies on that
    // difference.
    if (!partner) return;
    auto bro = std::make_shared<pb::SCBroData>();
    bro->setDBro(std::make_shared<pb::DBro>());
    bro->dBro()->setDHumanBase(testing::HumanBase(kPartnerId, 12));
    bro->dBro()->dHumanBase()->setName("Mia");
    bro->dBro()->dCardDeploy() = std::move(*partner);
    Deliver(bro);
    Deliver(testing::UnlockAll(kPartnerId, {{pb::EMod::ModBroDeploy, 2}}));
    Deliver(Cards(kPartnerId, {31, 32, 33}));
  }
  static std::shared_ptr<pb::SCCardInfo> Cards(std::int64_t id, const Sns& sns) {
    auto msg = std::make_shared<pb::SCCardInfo>();
    msg->setId(id);
    for (const std::int32_t sn : sns) msg->dCardInfo().push_back(testing::Card(sn, 0, std::nullopt, sn * 10));
    return msg;
  }
  // The opponent of an arena page: cards 31 to 33 (and a weapon card, 39, that never fights) in its group.
  static std::shared_ptr<pb::DBro> Opponent(int page) {
    // The page counts from 0: page 1 gives the id -2, the name "Rival 2" and the kind arena2. The
    // cast relies on the arena kinds following one another in the enum. The group runs 33, 32, 31,
    // against the order of the card list, so a screen that filled the slots from the list would
    // fail the tests.
    auto npc = std::make_shared<pb::DBro>();
    npc->setDHumanBase(testing::HumanBase(-(page + 1), 30));
    npc->dHumanBase()->setName("Rival " + std::to_string(page + 1));
    for (const std::int32_t sn : {31, 32, 33, 39}) npc->dCardInfo().push_back(testing::Card(sn, 0));
    npc->dCardDeploy().push_back(
        Group(static_cast<FightSetupPanelKind>(static_cast<int>(FightSetupPanelKind::arena1) + page),
              {33, 32, 31}));
    return npc;
  }
  // The server's confirmation of a stored group.
  void Confirm(std::int64_t id, std::shared_ptr<pb::DCardDeploy> group) {
    // The message plays the server's part and need not echo what was sent: the arena test sends
    // {0, 23, 0} and then confirms {23, 22, 0}. The two frames give the screen time to redo its
    // groups before the test reads them.
    auto msg = std::make_shared<pb::SCCardDeploy>();
    msg->setId(id);
    msg->setDCardDeploy(std::move(group));
    Deliver(msg);
    Frames(2);
  }

  // Starts the staging and steps until the screen shows.
  void Stage(std::int32_t stageSn, FightSetupPanelKind kind, std::int32_t mapSn = -1) {
    // The wait ends as soon as the screen shows and gives up after 80 steps of 0.05 s, which is 4
    // s. A screen still showing from an earlier staging would end it at once, so close that one
    // first. A failed ASSERT leaves this helper but not the test that called it.
    deploy.Start(stageSn, kind, mapSn);
    for (int frame = 0; frame < 80 && !Showing(); ++frame) Run(0.05f);
    ASSERT_TRUE(Showing());
    Frames(2);
  }
  // A panel can exist and still be hidden, as while it waits for its data, so finding it is not
  // enough.
  static bool Showing() {
    BasePanel* view = View();
    return view && view->Visible();
  }
  // Looked up on each call, because the screen does not exist before the first staging and is
  // closed and opened again within some tests. The helpers below turn a missing view into false or
  // an empty string; Panel() and Ctrl() return null then, so use them after Stage.
  static BasePanel* View() { return PanelManager::Instance().FindPanel(PanelRegistry::Find(kScreen)); }
  static FightSetupCtrl* Ctrl() { return View() ? dynamic_cast<FightSetupCtrl*>(View()->ctrl()) : nullptr; }
  static FightSetupPanel* Panel() { return dynamic_cast<FightSetupPanel*>(View()); }
  // A widget under a hidden parent counts as hidden. A name that is not found gives false as well,
  // so an EXPECT_FALSE on a misspelt name would pass.
  static bool Shown(const std::string& object) {
    engine::GameObject* found = View() ? View()->FindObject(object) : nullptr;
    return found && found->activeInHierarchy();
  }
  static std::string Label(const std::string& object) {
    auto* text = View() ? View()->FindWidget<engine::ui::Text>(object) : nullptr;
    return text ? text->text() : "";
  }
  static bool Press(const std::string& object) {
    return View() && engine::ui::UiInput::Click(View()->FindObject(object));
  }
  static bool Press(engine::Component* widget) {
    return widget && engine::ui::UiInput::Click(widget->gameObject());
  }
  // The text counts while the tip panel is visible; otherwise the result is empty. Some tests
  // therefore step two frames between the click and this call.
  static std::string Tip() {
    BasePanel* tips = PanelManager::Instance().FindPanel(PanelRegistry::Find("TipsPanel"));
    auto* text = tips && tips->Visible() ? tips->FindWidget<engine::ui::Text>("m_txt") : nullptr;
    return text ? text->text() : "";
  }
  // Each slot's card sn, 0 for an empty one, and whether it shows.
  static Sns Slots(const CardGroup* group) {
    // Hidden slots are read too, so the result has an entry per slot, and a card can still be
    // listed for a closed one.
    Sns sns;
    for (const CardItemSelect* slot : group->cards())
      sns.push_back(slot->Data() && slot->Data()->info ? cards::SnOf(*slot->Data()->info) : 0);
    return sns;
  }
  static std::vector<bool> SlotsShown(const CardGroup* group) {
    std::vector<bool> shown;
    // This asks for the slot's own switch, whatever its parents do: it tells a closed slot from an
    // open one even if the whole group is hidden.
    for (const CardItemSelect* slot : group->cards()) shown.push_back(slot->gameObject()->activeSelf());
    return shown;
  }
  static engine::Vector2 Centre(const engine::Component* cell) {
    return engine::ui::RectTransform::Of(cell->gameObject())->WorldRect().center();
  }
  // A picture of the canvases as they show now, into the test's build folder as "fight_setup/<moment>.png".
  static void Picture(const std::string& moment) {
    // The pictures are for a person to look at and are compared with nothing; the one way to fail
    // here is that the file cannot be written.
    const auto into = std::filesystem::path(build_paths::kTestBinaryDir) / "fight_setup";
    std::filesystem::create_directories(into);
    const std::string path = (into / (moment + ".png")).string();
    const auto written = engine::ui::CanvasSnapshot::WritePng(engine::ui::CanvasSnapshot::Capture(),
                                                              engine::ui::Canvas::kReferenceSize, path);
    ASSERT_TRUE(written) << written.error();
  }
  // The deploy groups the server was sent, as (id, kind, card sns).
  struct Sent {
    std::int64_t id;
    FightSetupPanelKind kind;
    Sns sns;
    // The comparison lets a test check the whole list in one EXPECT_EQ, in which the order of the
    // messages counts as well.
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> Deploys() {
    // The list covers everything sent so far in the test, not just what came after the previous
    // call. To prove that an action sent nothing, a test checks that the size has not grown.
    std::vector<Sent> sent;
    for (const auto& msg : SentOf<pb::CSCardDeploy>(pb::MsgDef::CSCardDeploy))
      sent.push_back({msg->id(), msg->dCardDeploy()->eCardDeploy(), msg->dCardDeploy()->cardSns()});
    return sent;
  }
  // The badges shown, by index, with the monster's affix.
  std::vector<std::pair<int, std::string>> Badges() const {
    std::vector<std::pair<int, std::string>> shown;
    // The list runs by badge index and so against the slots: monsters at slots 1 and 3 have badges
    // 5 and 3, and badge 3 comes first in the result.
    const auto& badges = Panel()->m_monsterInfos;
    for (std::size_t i = 0; i < badges.size(); ++i) {
      if (badges[i]->gameObject()->activeSelf())
        shown.emplace_back(static_cast<int>(i), badges[i]->m_nameLb->text());
    }
    return shown;
  }

  // This is the one shared staging module, which the fixture's constructor starts and its
  // destructor stops.
  BattleDeployModule& deploy = BattleDeployModule::Instance();
  std::vector<std::string> opens;

 private:
  engine::ScopedConnection m_shown;
};

TEST_F(FightSetupTest, AChapterChallengeShowsTheStageAndSavesBothGroupsOnEveryChange) {
  LogIn({Group(FightSetupPanelKind::mainChallenge, {21, 22, 0})},
        std::vector{Group(FightSetupPanelKind::mainChallenge, {31, 32, 33})});
  // A monster on the player's side has no badge.
  pb::DMonsterPos stray;
  // The stray has the sn of a monster with an affix, so a badge made for it would appear as an
  // extra entry in the exact list that Badges() is compared with.
  stray.setSn(7);
  stray.setEPosType(pb::EPosType::Pos11);
  auto strayMonster = std::make_shared<MonsterEntity>();
  strayMonster->Init(stray);
  WorldModule::Instance().AddEntity(strayMonster);
  Stage(1, FightSetupPanelKind::mainChallenge);
  FightSetupPanel* panel = Panel();
  EXPECT_EQ(Label("m_titleLb"), "Old Mill");
  EXPECT_EQ(Label("m_stageFixLb"), "Enemies heal each other");
  // Stage 1 has race 2, which is added to the fixed start of the sprite name.
  EXPECT_EQ(panel->imgRace->sprite(), "card_series_2");
  EXPECT_TRUE(Shown("m_challengeBtn"));
  EXPECT_FALSE(Shown("m_pageGo"));
  EXPECT_FALSE(Shown("goUnionBoss"));
  EXPECT_FALSE(Shown("lstConditions"));
  // The stage's buff opens its description.
  ASSERT_TRUE(Press("btnBuff"));
  EXPECT_TRUE(Shown("goBuffDesc"));
  ASSERT_TRUE(Press("btnCloseInfo"));
  EXPECT_FALSE(Shown("goBuffDesc"));
  // Slot 1 takes badge 5, slot 3 badge 3; only the first has a special skill.
  EXPECT_EQ(Badges(), (std::vector<std::pair<int, std::string>>{{3, "Swift"}, {5, "Thick hide"}}));
  // Skill 30 has a CD of 4500, which the badge shows in whole seconds: 4, with the remainder
  // dropped.
  EXPECT_EQ(panel->m_monsterInfos[5]->m_cdLb->text(), "<b>4</b>\"");
  EXPECT_FALSE(panel->m_monsterInfos[3]->m_skillGo->activeSelf());
  // These monsters come from the stage table and have no hp record, so the bar stays hidden; the
  // union boss test has the opposite case.
  EXPECT_FALSE(panel->m_monsterInfos[5]->goHP->activeSelf());
  // Each badge stands over its monster's head, on the screen.
  for (const int badge : {3, 5}) {
    // A badge has to have settled before its centre means anything. The centre must then lie
    // inside the 750 by 1334 screen.
    EXPECT_FALSE(panel->m_monsterInfos[badge]->NeedUpdatePosition());
    const engine::Vector2 at = Centre(panel->m_monsterInfos[badge]);
    EXPECT_TRUE(at.x > 0 && at.x < 750 && at.y > 0 && at.y < 1334) << at.x << ", " << at.y;
  }
  EXPECT_EQ(Slots(panel->m_selfCardGroup), (Sns{21, 22, 0}));
  // The player's third slot is closed and therefore hidden, which is why the 0 in it does not
  // count as a gap in the team.
  EXPECT_EQ(SlotsShown(panel->m_selfCardGroup), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(Shown("m_teammateDeployGo"));
  EXPECT_EQ(panel->teammateHead->GetComponentInChildren<engine::ui::Text>()->text(), "Mia");
  // Card 33 sits in the partner's slot 3 although that slot is closed for the partner. Showing the
  // group does not remove it; saving does.
  EXPECT_EQ(Slots(panel->m_teammateCardGroup), (Sns{31, 32, 33}));
  Picture("chapter_challenge");

  // The closed slot's lock tells how it opens.
  ASSERT_TRUE(Press(panel->m_selfCardsLockBtns[2]));
  Frames(2);
  EXPECT_EQ(Tip(), "Unlocks at level 20");

  // A swap of the two own cards sends the own group; the partner's closed slot 3 is saved as 0, which is a
  // change from the stored group: both go.
  ASSERT_TRUE(engine::ui::UiInput::Drag(Centre(panel->m_selfCardGroup->cards()[0]),
                                        Centre(panel->m_selfCardGroup->cards()[1])));
  Frames(2);
  EXPECT_EQ(Deploys(), (std::vector<Sent>{{kOwnId, FightSetupPanelKind::mainChallenge, {22, 21, 0}},
                                          {kPartnerId, FightSetupPanelKind::mainChallenge, {31, 32, 0}}}));

  // Nothing is stored until the server confirms; its confirmation redoes the groups.
  Confirm(kOwnId, Group(FightSetupPanelKind::mainChallenge, {22, 21, 0}));
  Confirm(kPartnerId, Group(FightSetupPanelKind::mainChallenge, {31, 32, 0}));
  EXPECT_EQ(Slots(panel->m_selfCardGroup), (Sns{22, 21, 0}));
  EXPECT_EQ(Tip(), "Line-up saved");
  // A card dropped back on its own place changes nothing and sends nothing.
  ASSERT_TRUE(engine::ui::UiInput::Drag(Centre(panel->m_selfCardGroup->cards()[0]),
                                        Centre(panel->m_selfCardGroup->cards()[0])));
  Frames(2);
  EXPECT_EQ(Deploys().size(), 2u);
}

TEST_F(FightSetupTest, AnArenaHasAPagePerStageWithItsMonstersAndTheOpponentsTeamReadOnly) {
  // Arena 9 is the row with three stages. The hooks are set before the staging starts because the
  // pages and the opponent's team are built from them when the screen opens.
  DeployHooks::Get().arena.currArenaSn = [] { return 9; };
  DeployHooks::Get().arena.getNpc = [](int page) { return Opponent(page); };
  std::vector<std::pair<bool, bool>> fights;
  DeployHooks::Get().arena.startFight = [&fights](bool nextArena, bool nextFight) {
    fights.emplace_back(nextArena, nextFight);
  };
  // Team 2 leaves its open slot 2 empty.
  LogIn({Group(FightSetupPanelKind::arena1, {21, 22, 0}), Group(FightSetupPanelKind::arena2, {23, 0, 0}),
         Group(FightSetupPanelKind::arena3, {24, 21, 0})});
  Stage(110, FightSetupPanelKind::arena1);
  FightSetupPanel* panel = Panel();
  FightSetupCtrl* ctrl = Ctrl();
  EXPECT_TRUE(Shown("Page1") && Shown("Page2") && Shown("Page3"));
  EXPECT_EQ(Badges(), (std::vector<std::pair<int, std::string>>{{4, "Thick hide"}}));
  EXPECT_TRUE(Shown("m_teammateDeployGo"));
  EXPECT_EQ(Label("txtName"), "Rival 1");
  // The opponent's team of its fighting cards, which the player cannot change.
  EXPECT_EQ(Slots(panel->m_teammateCardGroup), (Sns{33, 32, 31}));
  EXPECT_TRUE(panel->m_teammateCardGroup->DisableEdit());
  EXPECT_EQ(Slots(panel->m_selfCardGroup), (Sns{21, 22, 0}));
  // Each own card tells the team it serves; the last team naming it wins.
  std::map<std::int32_t, std::int32_t> serves;
  for (const CardItemSelect* slot : panel->m_selfCardGroup->cards()) {
    if (slot->Data()) serves[cards::SnOf(*slot->Data()->info)] = slot->Data()->selected;
  }
  EXPECT_EQ(serves, (std::map<std::int32_t, std::int32_t>{{21, 1}, {22, 1}}));
  // The marks are indexed by page from 0, so index 1 is team 2; they show for pages that are not
  // open as well.
  EXPECT_FALSE(panel->m_undeployStatusGo[0]->activeSelf());
  EXPECT_TRUE(panel->m_undeployStatusGo[1]->activeSelf());
  EXPECT_FALSE(panel->m_undeployStatusGo[2]->activeSelf());

  // Team 2's empty slot stops the fight.
  ASSERT_TRUE(Press("m_challengeBtn"));
  Frames(2);
  EXPECT_EQ(Tip(), "Place a card in every open slot first");
  EXPECT_TRUE(fights.empty());

  // Page 2: its stage's monsters replace page 1's, and the groups and the head follow.
  ASSERT_TRUE(Press("Page2"));
  Frames(2);
  EXPECT_EQ(ctrl->DeployType(), FightSetupPanelKind::arena2);
  // The size shows that the monsters were replaced and not added: page 1's single monster and page
  // 2's two would make three. Slots 1 and 2 of stage 112 then give badges 5 and 4.
  ASSERT_EQ(deploy.MonsterList().size(), 2u);
  EXPECT_EQ(Badges(), (std::vector<std::pair<int, std::string>>{{4, "Swift"}, {5, "Thick hide"}}));
  EXPECT_EQ(Slots(panel->m_selfCardGroup), (Sns{23, 0, 0}));
  EXPECT_EQ(Slots(panel->m_teammateCardGroup), (Sns{33, 32, 31}));
  EXPECT_EQ(Label("txtName"), "Rival 2");
  Picture("arena_page_2");

  // A drag on the opponent's team does nothing; an own change sends the own team of the page only.
  ASSERT_TRUE(engine::ui::UiInput::Drag(Centre(panel->m_teammateCardGroup->cards()[0]),
                                        Centre(panel->m_teammateCardGroup->cards()[1])));
  Frames(2);
  ASSERT_TRUE(engine::ui::UiInput::Drag(Centre(panel->m_selfCardGroup->cards()[0]),
                                        Centre(panel->m_selfCardGroup->cards()[1])));
  Frames(2);
  // Card 23 moved into the empty open slot 2 and left slot 1 empty. The list holds one entry: the
  // opponent's team is never saved, and teams 1 and 3 were not touched.
  EXPECT_EQ(Deploys(), (std::vector<Sent>{{kOwnId, FightSetupPanelKind::arena2, {0, 23, 0}}}));

  // Once team 2 is full the arena fight starts.
  Confirm(kOwnId, Group(FightSetupPanelKind::arena2, {23, 22, 0}));
  // The confirmation alone clears the mark; no page change or click is needed.
  EXPECT_FALSE(panel->m_undeployStatusGo[1]->activeSelf());
  ASSERT_TRUE(Press("m_challengeBtn"));
  EXPECT_EQ(fights, (std::vector<std::pair<bool, bool>>{{true, true}}));
}

TEST_F(FightSetupTest, AnArenaOfOneStageOrWithoutItsRowHasNoPages) {
  LogIn({Group(FightSetupPanelKind::arena1, {21, 22, 0})});
  // Arena 8 has a single stage and 99 has no row at all. Both must end with the same screen: the
  // page area without toggles, and the kind left at arena1 because the page index stays 0.
  for (const int arenaSn : {8, 99}) {
    SCOPED_TRACE(arenaSn);
    DeployHooks::Get().arena.currArenaSn = [arenaSn] { return arenaSn; };
    Stage(110, FightSetupPanelKind::arena1);
    EXPECT_TRUE(Shown("m_pageGo"));
    EXPECT_FALSE(Shown("Page1") || Shown("Page2") || Shown("Page3"));
    EXPECT_EQ(Ctrl()->DeployType(), FightSetupPanelKind::arena1);
    // The second pass needs a closed screen to start from: Stage stops waiting as soon as it sees
    // one, and would take this pass's screen for the next.
    deploy.ForceStop();
    PanelManager::Instance().Close(PanelRegistry::Find(kScreen), false);
    Run(0.2f);
  }
}

TEST_F(FightSetupTest, AUnionBossDoorShowsItsProgressAndTheMonstersHp) {
  auto door = std::make_shared<pb::DUnionBossDoor>();
  auto wave = std::make_shared<pb::DUnionMonsters>();
  wave->setNum(3);  // in the zone the staging's camera looks at
  auto monster = std::make_shared<pb::DMonsterPos>();
  monster->setSn(7);
  monster->setEPosType(pb::EPosType::Pos2);
  // With hpMax 200 and hpCur 50 the badge's bar has to stand at 50 / 200 = 0.25.
  monster->setHpMax(200);
  monster->setHpCur(50);
  auto entry = std::make_shared<pb::DUnionMonsterPos>();
  entry->setDMonsterPos(monster);
  wave->dUnionMonsterPos().push_back(entry);
  door->dUnionMonsters().push_back(wave);
  // The hook reads this variable by reference, so the test can move to a door outside the list
  // later without setting the hook again.
  int doorIdx = 0;
  int bossFights = 0;
  auto& boss = DeployHooks::Get().unionBoss;
  boss.doors = [door] { return std::vector<std::shared_ptr<pb::DUnionBossDoor>>{door}; };
  boss.doorIdx = [&doorIdx] { return doorIdx; };
  boss.boss = [] { return std::optional(std::pair<std::int32_t, std::int32_t>(3, 1)); };
  // The progress is in percent: 37.5 becomes the label "37.50%" with two decimals, and a fill of
  // 37.5 / 100 = 0.375.
  boss.doorPro = [](int) { return 37.5f; };
  boss.bossFight = [&bossFights] { ++bossFights; };
  LogIn({Group(FightSetupPanelKind::unionBoss, {21, 22, 0})});
  // The map is passed in here, where the other tests leave it at -1; it is the door's doorMapSn.
  Stage(501, FightSetupPanelKind::unionBoss, 10);
  FightSetupPanel* panel = Panel();
  EXPECT_TRUE(Shown("goUnionBoss"));
  EXPECT_EQ(Label("txtBossName"), "East gate");
  EXPECT_EQ(Label("txtBossPro"), "37.50%");
  EXPECT_FLOAT_EQ(panel->imgBossPro->fillAmount(), 0.375f);
  EXPECT_EQ(panel->imgBossIcon->sprite(), "doorIcon_3");
  // The door's monster with its hp; no partner, no partner area.
  EXPECT_EQ(Badges(), (std::vector<std::pair<int, std::string>>{{4, "Thick hide"}}));
  EXPECT_TRUE(panel->m_monsterInfos[4]->goHP->activeSelf());
  EXPECT_FLOAT_EQ(panel->m_monsterInfos[4]->sldHP->value(), 0.25f);
  EXPECT_FALSE(Shown("m_teammateDeployGo"));
  EXPECT_FALSE(Shown("m_titleGo"));
  Picture("union_boss_door");
  ASSERT_TRUE(Press("m_challengeBtn"));
  EXPECT_EQ(bossFights, 1);
  // The staging is stopped and the screen closed so that the next Stage waits for a newly opened
  // one.
  deploy.ForceStop();
  PanelManager::Instance().Close(PanelRegistry::Find(kScreen), false);
  Run(0.2f);

  // A door outside the day's boss shows no door (the staging refuses it as well).
  doorIdx = -1;
  // The screen still opens for a door index of -1, as Stage asserts; what must be missing is the
  // door block. The count of 1 in the logged error is the hook's list with its one door.
  Stage(501, FightSetupPanelKind::unionBoss, 10);
  EXPECT_FALSE(Shown("goUnionBoss"));
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "狩猎门超出范围doorIdx:-1;Count:1"));
}

// The first press has card 21 in slot 1 and the open slot 2 empty, so the screen shows the tip and
// sends no enter request. The second comes after a full team was confirmed and must send exactly
// one.
TEST_F(FightSetupTest, WithoutAPartnerOnlyTheOwnOpenSlotsMustBeFilledToEnterTheChallenge) {
  LogIn({Group(FightSetupPanelKind::mainChallenge, {21, 0, 0})});
  Stage(1, FightSetupPanelKind::mainChallenge);
  EXPECT_FALSE(Shown("m_teammateDeployGo"));
  ASSERT_TRUE(Press("m_challengeBtn"));
  Frames(2);
  EXPECT_EQ(Tip(), "Place a card in every open slot first");
  EXPECT_TRUE(SentOf<pb::CSFightEnter>(pb::MsgDef::CSFightEnter).empty());

  // Slot 3 is closed: two cards are a full team.
  Confirm(kOwnId, Group(FightSetupPanelKind::mainChallenge, {21, 22, 0}));
  // The request goes out during the click itself, so the sent messages can be read without
  // stepping a frame.
  ASSERT_TRUE(Press("m_challengeBtn"));
  const auto enters = SentOf<pb::CSFightEnter>(pb::MsgDef::CSFightEnter);
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0]->stageSn(), 1);
  EXPECT_EQ(enters[0]->type(), pb::EStageMonsterType::SMChallenge);
}

// Both teams leave the open slot 2 empty, which would stop a challenge but must not stop the close
// button.
TEST_F(FightSetupTest, ThePlaceFightAndTheBountyHaveNoChallengeAndCloseStopsTheStaging) {
  LogIn({Group(FightSetupPanelKind::mainPlace, {21, 0, 0}), Group(FightSetupPanelKind::bounty, {21, 0, 0})});
  for (const auto& [stageSn, kind] :
       {std::pair(4, FightSetupPanelKind::mainPlace), std::pair(301, FightSetupPanelKind::bounty)}) {
    SCOPED_TRACE(stageSn);
    Stage(stageSn, kind);
    EXPECT_FALSE(Shown("m_challengeBtn"));
    EXPECT_TRUE(Shown("m_closeBtn"));
    ASSERT_TRUE(Press("m_closeBtn"));
    // Closing takes some frames. They have to pass before the checks, and also before the next
    // pass, whose Stage would otherwise find this screen still showing.
    Run(1.5f);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(deploy.IsActive());
    EXPECT_TRUE(deploy.MonsterList().empty());
  }
}

TEST_F(FightSetupTest, AnActivityChallengeWaitsForItsPartnerAndSavesItUnderThePartnersId) {
  // The hook reads this by reference; setting it to true later plays the arrival of the partner's
  // data.
  bool arrived = false;
  int cleared = 0;
  auto& activity = DeployHooks::Get().activity;
  activity.clearActivityDeploy = [&cleared] { ++cleared; };
  activity.hasActivityDeploy = [&arrived] { return arrived; };
  auto mate = std::make_shared<pb::DBro>();
  mate->setDHumanBase(testing::HumanBase(3003, 20));
  mate->dHumanBase()->setName("Helper");
  for (const std::int32_t sn : {31, 32}) mate->dCardInfo().push_back(testing::Card(sn, 0));
  mate->dCardDeploy().push_back(Group(FightSetupPanelKind::activChallenge, {31, 32, 33}));
  // The helper, with id 3003, comes from this hook, while the login below also brings in the usual
  // partner, "Mia" with id 2002. The head and the saved id must be the helper's.
  BattleHooks::Get().player.activityBro = [mate] { return mate; };
  LogIn({Group(FightSetupPanelKind::activChallenge, {21, 22, 0})},
        std::vector<std::shared_ptr<pb::DCardDeploy>>{});
  // The staging is started directly, since Stage would fail when the screen does not show within
  // its 4 s.
  deploy.Start(401, FightSetupPanelKind::activChallenge, -1);
  Run(2);
  EXPECT_EQ(cleared, 1);
  const auto asked = SentOf<pb::CSActivityFightDeploy>(pb::MsgDef::CSActivityFightDeploy);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->eActivity(), pb::EActivity::Activ_HomeChallenge);
  EXPECT_FALSE(Showing());

  // No message announces the partner here: the screen finds out because it asks the hook again
  // while it waits.
  arrived = true;
  Frames(3);
  ASSERT_TRUE(Showing());
  EXPECT_EQ(Label("txtName"), "Helper");
  // The star conditions show for the home challenge only.
  EXPECT_TRUE(Shown("lstConditions"));
  // The helper's stored group names 33, but the helper's cards are 31 and 32, so slot 3 reads 0.
  // In the chapter test the partner owns 33 and the same closed slot reads 33.
  EXPECT_EQ(Slots(Panel()->m_teammateCardGroup), (Sns{31, 32, 0}));
  // The helper's closed slot 3 is saved as 0, under the helper's id.
  ASSERT_TRUE(engine::ui::UiInput::Drag(Centre(Panel()->m_selfCardGroup->cards()[0]),
                                        Centre(Panel()->m_selfCardGroup->cards()[0])));
  Frames(2);
  EXPECT_EQ(Deploys(), (std::vector<Sent>{{3003, FightSetupPanelKind::activChallenge, {31, 32, 0}}}));
}

TEST_F(FightSetupTest, TheFightScreensConditionRowsAndStageBuffShowHere) {
  // Stage 1 is given again, now with a star condition and without the name, affix and race.
  Rows<ConfStage>(
      R"([{"sn": 1, "type": 101, "mode": 1, "mapSN": 10, "placeMapSN": 10, "snStageBuffExtract": 5,
    "confStagesub2": [{"conditionType": 2, "conditionPar2": 60, "conditionDesc": "Within 60 s"}]}])");
  Rows<ConfStageBuffExtract>(R"([{"sn": 5, "seq": 1, "name": "Iron Skin", "icon": "buff_iron",
    "confStageBuffExtractsub": [{"buffDesc": "Defence +10%"}]}])");
  LogIn({Group(FightSetupPanelKind::mainChallenge, {21, 0, 0})});
  Stage(1, FightSetupPanelKind::mainChallenge);
  EXPECT_TRUE(Shown("btnBuff"));
  EXPECT_EQ(Label("txtBuffName"), "Iron Skin");
  std::vector<std::string> lines;
  View()->FindWidget<UIList>("lstBuffs")->Foreach<StageBuffLine>([&](StageBuffLine* line) {
    lines.push_back(line->GetComponent<engine::ui::Text>()->text());
  });
  // The list opens with the buff's name, and the lines of its description follow.
  EXPECT_EQ(lines, (std::vector<std::string>{"Iron Skin", "Defence +10%"}));
  // A row filled here knows it, so that it leaves the time limit alone.
  std::vector<const FightConditionItem*> rows;
  // The rows are read without asking whether the list shows: a chapter stage hides it, yet its
  // rows are filled.
  View()->FindWidget<UIList>("lstConditions")->Foreach<FightConditionItem>([&](FightConditionItem* row) {
    rows.push_back(row);
  });
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->Data()->conditionDesc(), "Within 60 s");
  EXPECT_TRUE(rows[0]->IsSetup());
}

TEST_F(FightSetupTest, AHomeChallengesCardConditionsCountTheOwnAndTheActivityPartnersGroups) {
  Rows<ConfStage>(R"([{"sn": 401, "type": 401, "mode": 1, "mapSN": 10, "confStagesub2": [
    {"conditionType": 3, "conditionPar1": 4, "conditionPar2": 3, "conditionDesc": "3 purple"},
    {"conditionType": 4, "conditionPar1": 2, "conditionPar2": 2, "conditionDesc": "2 of race 2"},
    {"conditionType": 6, "conditionPar1": 2, "conditionPar2": 2, "conditionDesc": "At most 2 of race 2"}]}])");
  Rows<ConfStageMonster>(
      R"([{"sn": 401, "type": 2, "num": 1, "numAll": 1, "confStageMonstersub": [{"pos": 2, "monsterSn": 7}]}])");
  Rows<ConfCard>(R"([{"sn": 21, "race": 2, "cardType": 2}, {"sn": 22, "race": 1, "cardType": 2},
    {"sn": 31, "race": 2, "cardType": 2}, {"sn": 32, "race": 2, "cardType": 2}])");
  // Card 31 has no star row at its level: it counts for its race only.
  Rows<ConfCardAddStar>(R"([{"sn": 21, "star": 0, "quality": 4}, {"sn": 22, "star": 0, "quality": 4}])");
  // A card's quality comes from this table by sn and star. Cards 21 and 22 have quality 4 at star
  // 0; card 31 is at star 1, which has no row.
  BattleHooks& hooks = BattleHooks::Get();
  hooks.cards.myCardInfo = [](std::int32_t sn) { return CardModule::Instance().GetMyCardInfo(sn); };
  // The activity partner's group holds 31, which its records know, and 32, which they do not.
  auto partner = std::make_shared<pb::DBro>();
  partner->setDHumanBase(testing::HumanBase(kPartnerId, 12));
  partner->dCardDeploy().push_back(Group(FightSetupPanelKind::activChallenge, {31, 32, 0}));
  partner->dCardInfo().push_back(testing::Card(31, 1));
  hooks.player.activityBro = [partner] { return partner; };
  // Card 32 is in the partner's group but has no record, so this returns null for it and it must
  // count for no condition, although its card row says race 2.
  hooks.cards.activityBroCardInfo = [](std::int32_t sn) {
    return sn == 31 ? testing::Card(31, 1) : std::shared_ptr<pb::DCardInfo>();
  };
  LogIn({Group(FightSetupPanelKind::activChallenge, {21, 22, 0})});
  Stage(401, FightSetupPanelKind::activChallenge);
  std::vector<std::pair<std::string, bool>> stars;
  View()->FindWidget<UIList>("lstConditions")->Foreach<FightConditionItem>([&](FightConditionItem* row) {
    const auto* star = FindDescendantComponent<engine::ui::Image>(row->transform(), "imgStar");
    stars.emplace_back(row->Data()->conditionDesc(), star->color() == FightConditionItem::kBroken);
  });
  // The flag is true when the star has the colour kBroken, which is here the colour of a condition
  // that holds. Quality 4 is reached by 21 and 22, two of the three needed: false. Race 2 is held
  // by 21 and 31, which makes two: enough for "2 of race 2" and within "At most 2". Counting 32
  // would make three and turn the last one false.
  EXPECT_EQ(stars, (std::vector<std::pair<std::string, bool>>{
                       {"3 purple", false}, {"2 of race 2", true}, {"At most 2 of race 2", true}}));
}

TEST_F(FightSetupTest, TheRecommendedDeployIsSentLikeAChangeAndOnceInPlaceSendsNothing) {
  Rows<ConfStage>(R"([{"sn": 1, "type": 101, "mode": 1, "mapSN": 10, "placeMapSN": 10,
    "recommendDeploy1": [0, 1, 2, 3], "recommendDeploy2": [0, 3, 2, 1]}])");
  // The stored team is empty, so a recommendation that places any card differs from it and has to
  // be sent.
  LogIn({Group(FightSetupPanelKind::mainChallenge, {0, 0, 0})});
  Stage(1, FightSetupPanelKind::mainChallenge);
  ASSERT_TRUE(Press("m_quickDeplayBtn2"));
  const auto sent = Deploys();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, kOwnId);
  EXPECT_EQ(sent[0].kind, FightSetupPanelKind::mainChallenge);
  // Which cards are recommended is left open; the test asks that some card was placed and uses the
  // sent team as the stored one from here on.
  EXPECT_NE(sent[0].sns, (Sns{0, 0, 0}));

  // Stored by the server, the same recommendation changes nothing.
  Confirm(kOwnId, Group(FightSetupPanelKind::mainChallenge, sent[0].sns));
  EXPECT_EQ(Slots(Panel()->m_selfCardGroup)[0], sent[0].sns[0]);
  ASSERT_TRUE(Press("m_quickDeplayBtn2"));
  Frames(2);
  // The count is still the one from the first press, so the second press sent nothing and answered
  // with the tip alone.
  EXPECT_EQ(Deploys().size(), 1u);
  EXPECT_EQ(Tip(), "Your line-up is already the recommended one");
}

TEST_F(FightSetupTest, EachGroupsWeaponCellShowsTheWornWeaponOfItsStoredWeaponsKind) {
  testing::LoadWeaponTables();
  WeaponModule& weapons = WeaponModule::Instance();
  weapons.Init();
  auto stored = Group(FightSetupPanelKind::mainChallenge, {21, 0, 0});
  stored->setWeaponSn(testing::kSingleR);  // stored before the player wore the rifle of that kind
  LogIn({stored});
  // Both weapons are worn, so being worn does not decide between them. The kind does: the stored
  // kSingleR leads to kSingleSR and not to kMultiSR.
  Deliver(testing::WeaponInfo({testing::Weapon("w1", testing::kSingleSR, 10, true),
                               testing::Weapon("w2", testing::kMultiSR, 10, true)}));
  Stage(1, FightSetupPanelKind::mainChallenge);
  const UIListItem* cell = Panel()->m_selfCardGroup->weapon();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(WeaponCellHooks::WeaponSnOf(WeaponCellHooks::ShownRecord(cell)), testing::kSingleSR);
  // The fixture's destructor does not stop this module, so the test that started it has to, or its
  // weapons would stay for the tests after it.
  weapons.DeInit();
}

}  // namespace
}  // namespace game
