/*
 * Tests the role panel through the real panel manager, with small config tables, a prepared player
 * state and a scripted centre. Server messages are fed in with Deliver and HTTP answers with
 * centre.Reply; the panel is then opened, clicked and pumped for some frames. The checks read the
 * widgets, the tips, the packets sent, the requests posted and the data handed to other screens.
 * Config and player state are set up before the panel opens, while tests of live updates deliver
 * their message with the panel already open.
 */
#include "game/gear/screens/role_info_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/conf_function.h"
#include "game/config/conf_honour_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_player.h"
#include "game/config/conf_prop.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/clothing_item.h"
#include "game/gear/screens/clothing_wardrobe.h"
#include "game/gear/screens/honour_promotion.h"
#include "game/gear/screens/testing/fashion_screens_test.h"
#include "game/scene/role_head_info.h"
#include "game/scene/ui_show_entity.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/login.msg.h"
#include "protocol/social/friend.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using M = pb::EMod;

// Unlike the 43 in Reply, so a test can see whether the panel kept the id it was opened with or
// took the centre's.
constexpr std::int64_t kRoleInfoPanelAccount = 42;
// Above 32 bits, so that a truncated id shows.
constexpr std::int64_t kRoleInfoPanelOtherRole = 5'000'000'123;

// Rank 1 has two levels and three conditions (level 20, 40, 50); rank 2 two levels and one (level 20); rank 3
// one level and no rank after it. Card star and card passive caps rise from 1 to 2, the weapon star cap from
// 2 to 3.
constexpr const char* kRanks = R"([
  {"sn": 1, "maxHonourLv": 2, "name": "Private", "icon": "rank_1", "color": "#aaaaaa",
   "maxCardStarLv": 1, "maxWeaponStarLv": 1, "maxCardPassiveLevel": 1, "maxWeaponPassiveLevel": 1,
   "addHP": 10, "addAtk": 5, "addDef": 2, "confHonourPromotesub": [
     {"type": 9, "par": 20, "desc": "Reach level 20"}, {"type": 9, "par": 40, "desc": "Reach level 40"},
     {"type": 9, "par": 50, "desc": "Reach level 50"}]},
  {"sn": 2, "maxHonourLv": 2, "name": "Sergeant", "icon": "rank_2", "color": "#33cc33",
   "maxCardStarLv": 2, "maxWeaponStarLv": 1, "maxCardPassiveLevel": 2, "maxWeaponPassiveLevel": 1,
   "addHP": 30, "addAtk": 15, "addDef": 6, "confHonourPromotesub": [{"type": 9, "par": 20, "desc": "Reach level 20"}]},
  {"sn": 3, "maxHonourLv": 1, "name": "Captain", "icon": "rank_3", "color": "#3366ff",
   "maxCardStarLv": 2, "maxWeaponStarLv": 3, "maxCardPassiveLevel": 2, "maxWeaponPassiveLevel": 1,
   "addHP": 70, "addAtk": 35, "addDef": 16}])";
// Level numbers restart in each rank, and "promote" names the rank. The player holds 1000 of item
// 1, so 5000 at rank 2 level 1 is the one cost out of reach. Level rises are differences between
// neighbours: 4/3/2 less 1/1/1 gives +3/+2/+1.
constexpr const char* kLevels = R"([
  {"sn": 1, "promote": 1, "costItemSn": 1, "costItemNum": 100, "addHP": 1, "addAtk": 1, "addDef": 1},
  {"sn": 2, "promote": 1, "costItemSn": 1, "costItemNum": 200, "addHP": 4, "addAtk": 3, "addDef": 2},
  {"sn": 1, "promote": 2, "costItemSn": 1, "costItemNum": 5000, "addHP": 10, "addAtk": 10, "addDef": 10},
  {"sn": 2, "promote": 2, "costItemSn": 1, "costItemNum": 300, "addHP": 20, "addAtk": 20, "addDef": 20},
  {"sn": 1, "promote": 3, "costItemSn": 1, "costItemNum": 0}])";

// Collects the completion marks of active rows in list order. Inactive rows are passed over, since
// a list may keep rows it is not using at the moment.
std::vector<bool> Completes(const UIList* list) {
  std::vector<bool> completes;
  list->Foreach<ConditionItemItem>([&completes](ConditionItemItem* row) {
    if (row->gameObject()->activeSelf()) completes.push_back(row->isComplete());
  });
  return completes;
}

// The server's notice of a new level and rank. Delivered while the panel is open, it sets off the
// refresh after a change; delivered earlier, it just sets the state the next opening reads.
std::shared_ptr<pb::SCPromoteChange> Honour(std::int32_t lv, std::int32_t advLv) {
  auto change = std::make_shared<pb::SCPromoteChange>();
  change->setPromoteLv(lv);
  change->setPromoteAdvLv(advLv);
  return change;
}

// Prepares a player at rank 1 level 1, with a system partner and the honour, clothing and pairing
// functions unlocked. Tests then change just the part they are about.
class RoleInfoTest : public testing::FashionScreensTest {
 protected:
  RoleInfoTest()
      : FashionScreensTest(
            {"ChatBoxPanel", "AddFriendPanel", "RoleAttrsPanel", "FashionUpgeradPanel", "ClothesTipsPanel"}) {
    UsePlatform(0);
    testing::LoadTable<ConfHonourPromote>("HonourPromote", kRanks);
    testing::LoadTable<ConfHonourLevel>("HonourLevel", kLevels);
    // One row, for the level the player has here: 3 experience of 10 is what the bar's 0.3 comes
    // from.
    testing::LoadTable<ConfLevelUp>("LevelUp", R"([{"sn": 30, "expUpgrade": 10}])");
    // Stage 104 is the player's own and 105 the other role's, so a stage name read from the wrong
    // source shows up.
    testing::LoadTable<ConfStage>("Stage",
                                  R"([{"sn": 104, "name": "Old Docks"}, {"sn": 105, "name": "Harbour"}])");
    // Row 26 asks for stage 100 before pairing: the other role's 105 passes and an override of 99
    // fails. The 35 of row 27 is the number the locked honour tab's tip quotes.
    testing::LoadTable<ConfFunction>("Function", R"([{"sn": 26, "order": 0, "confFunctionsub": [
      {"openType": 2, "openValue": 100}]}, {"sn": 27, "order": 0, "confFunctionsub": [
      {"openType": 1, "openValue": 35}]}])");
    testing::LoadTable<ConfProp>("Prop", R"([{"sn": "HpMax", "name": "HP", "icon": "prop_hp"},
      {"sn": "Atk", "name": "Attack", "icon": "prop_atk"}, {"sn": "Def", "name": "Defence", "icon": "prop_def"}])");
    testing::LoadTable<ConfPlayer>("Player", R"([{"sn": 2, "modelSn": "PlayerFemale"}])");
    // Sends tips raised through the shell seam to PopupManager as well, so they can be checked in
    // the same way as the panel's own tips.
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    player.humanInfo()->money()->setExp(3);
    auto prop = std::make_shared<pb::DProp>();
    prop->setHpMax(1200);
    prop->setAtk(140);
    prop->setDef(70);
    player.humanInfo()->setDProp(prop);
    player.setCurChallengeSn(104);
    // All three functions start unlocked; a test of a locked tab delivers a shorter list later.
    Deliver(testing::UnlockAll(kPlayerId, {{M::ModPromote, 0}, {M::ModClothing, 0}, {M::ModCP, 0}}));
    Deliver(Honour(1, 1));
    Partner(-1);  // a system partner
  }
  // The hooks live in singletons and the tests fill them with lambdas that refer to local
  // variables, so they must be emptied before the next test runs.
  ~RoleInfoTest() override {
    RoleInfoHooks::Get() = RoleInfoHooks{};
    MainScreenHooks::Get().Reset();
  }

  // Replaces the player's partner record: a negative id gives a system partner, a positive one a
  // real player. With the panel open this also refreshes the action buttons.
  void Partner(std::int64_t humanId) {
    auto base = testing::HumanBase(humanId, 20);
    base->setName("Kai");
    auto bro = std::make_shared<pb::DBro>();
    bro->setDHumanBase(base);
    auto data = std::make_shared<pb::SCBroData>();
    data->setDBro(bro);
    Deliver(data);
  }
  RoleInfoPanel* View() { return Shown<RoleInfoPanel>(); }
  RoleInfoCtrl* Ctrl() { return CtrlOf<RoleInfoCtrl, RoleInfoPanel>(); }
  // The default ids carry no tab value, which selects the info tab. The log is printed when the
  // panel fails to appear.
  void OpenOwn(std::vector<std::int64_t> ids = {kRoleInfoPanelAccount, kPlayerId}) {
    OpenAndShow("RoleInfoPanel", std::move(ids));
    ASSERT_NE(View(), nullptr) << m_log.Text();
  }
  // Another role's panel, once the centre's reply (or failure) has been taken.
  void OpenOther(std::int64_t accountId = kRoleInfoPanelAccount) {
    OpenAndShow("RoleInfoPanel", std::vector<std::int64_t>{accountId, kRoleInfoPanelOtherRole});
    // The answer comes asynchronously, so the helper waits until no request is pending and then
    // runs a few frames for the panel to show, or to close after a failure. It does not assert
    // that the panel is open, because the failure tests use it too.
    ASSERT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(3);
  }
  void Close() {
    Manager().Close(PanelRegistry::Of<RoleInfoPanel>(), false);
    // Lets the closing finish, so that the next case in a loop goes through a full opening.
    Frames(2);
  }
  bool On(const char* object) { return Showing("RoleInfoPanel", object); }
  std::string Text(const char* name) { return Widget<engine::ui::Text>("RoleInfoPanel", name)->text(); }
  // Returns the name once per showing, so comparing with a single element also proves that the
  // screen was opened just once.
  std::vector<std::string> ShownWith(const std::string& screen) {
    std::vector<std::string> names;
    for (const auto& shown : testing::ShownScreens()) {
      if (shown.screen == screen) names.push_back(shown.screen);
    }
    return names;
  }
  // Another role's reply: "Ash" with a partner, rank 2 level 1, furthest stage 105.
  static std::string Reply(const std::string& roleOverrides = "") {
    // The overrides are appended inside the role object, after the default fields. An override may
    // therefore repeat a key, and the tests rely on the later value winning.
    return R"({"retcode": 0, "role": {"gm_account_id": 43, "gm_account_role_id": 5000000123, "name": "Ash",
      "level": 33, "fight_val": 4200, "icon": 3, "honour_promote": 2, "honour_lv": 1, "hpMax": 900,
      "atk": 120, "def": 60, "max_stage": 105, "player_sn": 2, "headSn": 3, "hairSn": 4, "skinSn": 5,
      "bro_account_id": 44, "bro_role_id": 5000000999, "bro_name": "Kai")" +
           roleOverrides + R"(}, "broInfo": {"icon": 7, "icon_frame": 0, "honour_promote": 1}})";
  }
  // Repeats a key already in the reply: 5000000999 stands first and this 0 after it, which turns
  // the role into one without a partner.
  static constexpr const char* kNoPartner = R"(, "bro_role_id": 0)";
};

TEST_F(RoleInfoTest, TheOwnRoleShowsAtOnceFromThePlayersState) {
  OpenOwn();
  EXPECT_TRUE(View()->Visible());
  // An empty request list proves that the own role was shown without asking the centre.
  EXPECT_THAT(centre.Requests(), IsEmpty());
  EXPECT_EQ(Text("txtID"), "ID:7001");
  EXPECT_EQ(View()->m_roleHeadInfo->humanId(), kPlayerId);
  EXPECT_THAT(AttrRows(View()->lstAttrs), ElementsAre("HpMax 1200", "Atk 140", "Def 70"));
  EXPECT_EQ(Text("txtStageName"), "Old Docks");
  EXPECT_EQ(Text("txtCurExp") + "/" + Text("txtMaxExp"), "3/10");
  EXPECT_FLOAT_EQ(View()->proExp->fillAmount(), 0.3f);
  // This title comes from the honour refresh, rank 1's name with level 1, and not from any reply.
  EXPECT_EQ(Text("txtTitle"), "Private 1");
  // The system partner counts as none.
  EXPECT_FALSE(On("m_broHeadInfo"));
  EXPECT_TRUE(On("m_noBroGo"));
  for (const char* own : {"tglHonour", "tglClothing", "goExp", "btnAttrs"}) EXPECT_TRUE(On(own)) << own;
  // The own role gets none of the social actions, and the gain list starts hidden because opening
  // is not a level change.
  for (const char* other : {"btnAddFriend", "btnChat", "btnAddBro", "btnBreakBro", "lstAniAttrs"})
    EXPECT_FALSE(On(other)) << other;
  // Copies the shared pointer, which keeps the first entity alive. A new entity then cannot take
  // over its address, so the later inequality is meaningful.
  const auto firstModel = Ctrl()->modelEntity();
  ASSERT_NE(firstModel, nullptr);
  Picture("role_screens", "role_info");
  // A new look rebuilds the model.
  Messenger::Broadcast(GameEvent::Player_ModelChange);
  EXPECT_NE(Ctrl()->modelEntity(), firstModel);

  ASSERT_TRUE(Click("RoleInfoPanel", "btnAttrs"));
  Frames(3);
  ASSERT_THAT(ShownWith("RoleAttrsPanel"), ElementsAre("RoleAttrsPanel"));
  // No reply was involved, so the account id is still the one from the opening data.
  EXPECT_EQ(std::any_cast<std::vector<std::int64_t>>(testing::ShownScreens().back().data),
            (std::vector<std::int64_t>{kRoleInfoPanelAccount, kPlayerId}));
}

// Opens the panel once for each tab value and checks that the matching tab body, and no other, is
// on.
TEST_F(RoleInfoTest, TheOpenDataPicksTheTab) {
  const struct {
    std::vector<std::int64_t> ids;
    const char* tab;
  } cases[] = {
      {{kRoleInfoPanelAccount, kPlayerId}, "goInfo"},
      {{kRoleInfoPanelAccount, kPlayerId, 2}, "goHonour"},
      {{kRoleInfoPanelAccount, kPlayerId, 1}, "goFashion"},
      {{kRoleInfoPanelAccount, kPlayerId, 0x1'0000'0002}, "goHonour"},  // the low 32 bits
      {{kRoleInfoPanelAccount, kPlayerId, 7}, "goInfo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    OpenOwn(c.ids);
    // Checks the hidden bodies too, so two tabs showing together would fail. The value
    // 0x1'0000'0002 keeps 2 in its low half and selects honour, while 7 matches no tab and gives
    // info.
    for (const char* tab : {"goInfo", "goHonour", "goFashion"})
      EXPECT_EQ(On(tab), std::string(tab) == c.tab) << tab;
    Close();
  }

  // A locked honour tab tells its condition and falls back to the info tab.
  Deliver(testing::UnlockAll(kPlayerId, {{M::ModClothing, 0}}));
  // Honour is no longer among the unlocked functions. Selecting its toggle raises the unlock tip
  // and sets the info toggle on instead, so goInfo ends up as the visible body.
  OpenOwn({kRoleInfoPanelAccount, kPlayerId, 2});
  EXPECT_TRUE(On("goInfo"));
  EXPECT_FALSE(On("goHonour"));
  EXPECT_EQ(TakeTip(), LocText::GetLocString("Code_UnlockDesc_2", "35"));
}

// Walks the three states of the honour tab: below the top level, at the top with a rank to follow,
// and at the top of the last rank.
TEST_F(RoleInfoTest, TheHonourTabShowsTheNextLevelOrTheNextRankAndItsConditions) {
  // The rises follow from the tables. Rank 1 to 2 is 30-10, 15-5 and 6-2, giving +20, +10 and +4;
  // rank 2 to 3 is 70-30, 35-15 and 16-6, giving +40, +20 and +10. Rank 3 has one level and no
  // successor, so level 1 is already the end.
  const struct {
    std::int32_t lv, advLv;
    const char* part;  // the one of goPromote, goPromoteAdv, goMaxPromote shown
    std::vector<std::string> rise;
    std::vector<bool> conditions;
    std::string unlock;
    bool canPromote;
  } cases[] = {
      {1, 1, "goPromote", {"HpMax +3", "Atk +2", "Def +1"}, {}, "", false},
      // Card star and card passive caps rise: the later is told.
      {2,
       1,
       "goPromoteAdv",
       {"HpMax +20", "Atk +10", "Def +4"},
       {true, false, false},
       LocText::GetLocString("UI_RoleInfo_Code_6", "2"),
       false},
      {2,
       2,
       "goPromoteAdv",
       {"HpMax +40", "Atk +20", "Def +10"},
       {true},
       LocText::GetLocString("UI_RoleInfo_Code_4", "3"),
       true},
      {1, 3, "goMaxPromote", {}, {}, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lv) + "," + std::to_string(c.advLv));
    // Delivered while the panel is closed, so what the tab shows comes from the refresh made on
    // opening.
    Deliver(Honour(c.lv, c.advLv));
    OpenOwn({kRoleInfoPanelAccount, kPlayerId, 2});
    for (const char* part : {"goPromote", "goPromoteAdv", "goMaxPromote"})
      EXPECT_EQ(On(part), std::string(part) == c.part) << part;
    EXPECT_EQ(Text("txtPromoteLv"), std::to_string(c.lv));
    if (std::string(c.part) == "goPromote") {
      EXPECT_EQ(AttrRows(View()->lstPromoteAttrs), c.rise);
      // The first number is what the player holds and the second the current level's cost, taken
      // from the row for level 1 and not from level 2's 200.
      EXPECT_EQ(Text("txtCurHonour"), "1000");
      EXPECT_EQ(Text("txtCostHonour"), "100");
    }
    if (std::string(c.part) == "goPromoteAdv") {
      EXPECT_EQ(AttrRows(View()->lstPromoteAdvAttrs), c.rise);
      // One mark per condition row: at rank 1 the player meets level 20 but neither 40 nor 50,
      // giving true, false, false. All three rows must be present although the check stops at the
      // first unmet one.
      EXPECT_EQ(Completes(View()->lstConditions), c.conditions);
      EXPECT_EQ(Text("txtNextAdvUnlock"), c.unlock);
    }
    EXPECT_EQ(Ctrl()->isCanPromote(), c.canPromote);
    Close();
  }
}

// Covers both kinds of promotion, each once granted and once held back before anything is sent.
TEST_F(RoleInfoTest, ThePromoteActionAsksOnlyWhatCanBeGranted) {
  // Level 1 of rank 1 costs 100 of the 1000 held and is sent; level 1 of rank 2 costs 5000 and is
  // not. At the top level no cost is tested, just the conditions.
  const struct {
    std::int32_t lv, advLv;
    const char* button;
    std::string tip;  // "" when CSPromote leaves
  } cases[] = {
      {1, 1, "btnLvUp", ""},
      {1, 2, "btnLvUp", SysMsgManager::Instance().GetMsg(5001)},  // 5000 coins are not held
      {2, 1, "btnPromote", "Reach level 40"},                     // the first of two unmet
      {2, 2, "btnPromote", ""},
  };
  // A running total over all cases. A refused case leaves it unchanged, so a packet sent by
  // mistake would make the count one too high.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lv) + "," + std::to_string(c.advLv));
    Deliver(Honour(c.lv, c.advLv));
    OpenOwn({kRoleInfoPanelAccount, kPlayerId, 2});
    ASSERT_TRUE(Click("RoleInfoPanel", c.button));
    if (c.tip.empty()) ++sent;
    EXPECT_EQ(Sent<pb::CSPromote>(sent).size(), sent);
    EXPECT_EQ(TakeTip(), c.tip);
    Close();
  }

  // A refusal is its system message's tip.
  OpenOwn();
  // The server's refusal arrives as a message number, which the panel turns into a tip; the number
  // itself is not shown.
  auto refused = std::make_shared<pb::SCPromote>();
  refused->setSysMsg(10207);
  Deliver(refused);
  EXPECT_EQ(TakeTip(), SysMsgManager::Instance().GetMsg(10207));
}

// Follows one panel through a series of changes. The order matters, because each change is judged
// by the flag the refresh before it left.
TEST_F(RoleInfoTest, TheRankUpShowOpensOnlyForAChangeAfterARefreshThatCouldAdvance) {
  // A level gained: the gain list, hidden 3 s of game time later.
  OpenOwn({kRoleInfoPanelAccount, kPlayerId, 2});
  // At level 1 the flag is false, so the move to level 2 is a level gain and plays the list
  // instead of opening the show.
  Deliver(Honour(2, 1));
  Frames(2);
  EXPECT_TRUE(On("lstAniAttrs"));
  EXPECT_THAT(AttrRows(View()->lstAniAttrs), ElementsAre("HpMax +3", "Atk +2", "Def +1"));
  EXPECT_FALSE(Opened("HonorLVupShowPanel"));
  // Ten steps of 0.25 s make 2.5 s, short of the 3 s limit; the five after them bring it to 3.75
  // s, past it.
  Frames(10, 0.25f);
  EXPECT_TRUE(On("lstAniAttrs"));
  Frames(5, 0.25f);
  EXPECT_FALSE(On("lstAniAttrs"));
  EXPECT_FALSE(Ctrl()->isCanPromote());  // rank 1's conditions are not all met

  // The advance to rank 2 followed a refresh that could not advance: no show.
  Deliver(Honour(1, 2));
  // The refresh at rank 1 level 2 left the flag false because two conditions were unmet. The gain
  // list does not play either, as rank 2 has no level 0 to compare with.
  Frames(3);
  EXPECT_FALSE(Opened("HonorLVupShowPanel"));
  Deliver(Honour(2, 2));
  Frames(3);
  // Rank 2's single condition is level 20, which the player meets, so this refresh sets the flag
  // that the advance further down needs.
  EXPECT_TRUE(Ctrl()->isCanPromote());
  // Showing the panel again keeps the flag and opens nothing.
  Close();
  // Reopening refreshes the tab without treating it as a change. The flag is computed again from
  // the same state and stays true, and no show opens.
  OpenOwn({kRoleInfoPanelAccount, kPlayerId, 2});
  EXPECT_TRUE(Ctrl()->isCanPromote());
  EXPECT_FALSE(Opened("HonorLVupShowPanel"));

  // The first change that finds the flag set, so the rank-up show opens for the new rank 3.
  Deliver(Honour(1, 3));
  Frames(4);
  auto* show = Shown<HonorLVupShowPanel>();
  ASSERT_NE(show, nullptr) << m_log.Text();
  EXPECT_EQ(show->imgIcon->sprite(), "rank_3");
  EXPECT_EQ(show->txtName->text(), "Captain");
  const auto* items = show->lstItems;
  // Three attribute rises and one line for the cap that went up.
  ASSERT_EQ(items->Count(), 4);
  auto text = [items](int i, const char* name) {
    return FindNamedWidget<engine::ui::Text>(items->GetItem(i)->transform(), name)->text();
  };
  // The rises compare the new rank with the one before: 70-30 gives HP +40, and 16-6 gives Defence
  // +10.
  EXPECT_EQ(text(0, "txtTitle") + " " + text(0, "txtDesc"), "HP +40");
  EXPECT_EQ(text(2, "txtTitle") + " " + text(2, "txtDesc"), "Defence +10");
  EXPECT_EQ(text(3, "txtTitle"), LocText::GetLocString("UI_RoleInfo_8"));
  // From rank 2 to 3 the weapon star cap is the one that rises, and the text names its new value,
  // 3.
  EXPECT_EQ(text(3, "txtDesc"), LocText::GetLocString("UI_RoleInfo_Code_4", "3"));
  Picture("role_screens", "rank_up_show");
  // At the top of the last rank the top mark shows.
  Manager().Close(PanelRegistry::Of<HonorLVupShowPanel>(), false);
  Frames(2);
  // The refresh behind the show has already moved the tab on: rank 3 ends at level 1 and has no
  // successor.
  EXPECT_TRUE(On("goMaxPromote"));
  EXPECT_FALSE(On("goPromoteAdv"));
  Picture("role_screens", "honour_tab");
}

// Opens directly on the clothing tab, then delivers further records to show that the wardrobe
// follows without a reopening.
TEST_F(RoleInfoTest, TheClothingTabShowsTheWardrobeOnItsSuitsAndFollowsTheRecords) {
  Hold({testing::Clothing(testing::kCap, true), testing::Clothing(testing::kCoat)});
  OpenOwn({kRoleInfoPanelAccount, kPlayerId, 1});
  ClothingWardrobe* wardrobe = View()->wardrobe;
  ASSERT_NE(wardrobe, nullptr);
  EXPECT_TRUE(On("goFashion"));
  EXPECT_FALSE(On("goInfo"));
  EXPECT_TRUE(wardrobe->goSuit->activeSelf());
  EXPECT_FALSE(wardrobe->goClothing->activeSelf());
  // The cap fills slot 1, while slot 7 has no item yet and hides its details. That empty slot is
  // what the next step fills.
  EXPECT_EQ(wardrobe->bodyClothingParts[1]->ClothingSn(), testing::kCap);
  EXPECT_FALSE(wardrobe->bodyClothingParts[7]->goAllInfo->activeSelf());

  // New records reach the open tab.
  Hold({testing::Clothing(testing::kShoes, true)});
  // The panel stays open here. The new records raise the fashion event, which refreshes the
  // wardrobe in place.
  Frames(2);
  EXPECT_EQ(wardrobe->bodyClothingParts[7]->ClothingSn(), testing::kShoes);
  EXPECT_TRUE(wardrobe->bodyClothingParts[7]->goAllInfo->activeSelf());
  Picture("role_screens", "wardrobe_tab");
}

TEST_F(RoleInfoTest, AnotherRoleIsAskedOfTheCentreWithItsIdsWhole) {
  centre.Reply("/Role/getRoleInfo", Reply());
  // Opened with account 99 while the reply says 43: the request must carry the first, and what
  // follows the reply must use the second.
  OpenOther(99);
  const auto requests = centre.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_THAT(requests[0].Keys(), ElementsAre("aid", "rid"));
  EXPECT_EQ(requests[0]["aid"], "99");
  // Cut to 32 bits this id would read 705032827, so the text comparison catches a truncation.
  EXPECT_EQ(requests[0]["rid"], "5000000123");
  ASSERT_NE(View(), nullptr) << m_log.Text();
  EXPECT_EQ(Text("txtID"), "ID:5000000123");
  EXPECT_EQ(View()->m_roleHeadInfo->humanId(), kRoleInfoPanelOtherRole);
  EXPECT_EQ(View()->m_broHeadInfo->humanId(), 5'000'000'999);
  EXPECT_TRUE(On("m_broHeadInfo"));
  EXPECT_FALSE(On("m_noBroGo"));
  // The reply's rank 2 and level 1. The player is at rank 1, so "Private 1" here would mean the
  // honour refresh had overwritten the title.
  EXPECT_EQ(Text("txtTitle"), "Sergeant 1");
  EXPECT_THAT(AttrRows(View()->lstAttrs), ElementsAre("HpMax 900", "Atk 120", "Def 60"));
  EXPECT_EQ(Text("txtStageName"), "Harbour");
  ASSERT_NE(Ctrl()->modelEntity()->dModel(), nullptr);
  // The model is built from the reply's appearance fields, so its hair number must be the reply's
  // 4.
  EXPECT_EQ(Ctrl()->modelEntity()->playerSn(), 2);
  EXPECT_EQ(Ctrl()->modelEntity()->dModel()->hairSn(), 4);
  for (const char* own : {"tglHonour", "tglClothing", "goExp"}) EXPECT_FALSE(On(own)) << own;
  EXPECT_TRUE(On("btnAddFriend"));  // no friend entry
  Picture("role_screens", "another_role");

  // The breakdown takes the account id the centre gave.
  ASSERT_TRUE(Click("RoleInfoPanel", "btnAttrs"));
  Frames(3);
  // 43 is the centre's account id, which has replaced the 99 from the opening data.
  EXPECT_EQ(std::any_cast<std::vector<std::int64_t>>(testing::ShownScreens().back().data),
            (std::vector<std::int64_t>{43, kRoleInfoPanelOtherRole}));
  ASSERT_TRUE(Click("RoleInfoPanel", "btnAddFriend"));
  Frames(3);
  EXPECT_EQ(std::any_cast<std::int64_t>(testing::ShownScreens().back().data), kRoleInfoPanelOtherRole);
}

// Each case must leave its tip and a closed panel, whichever way the request went wrong.
TEST_F(RoleInfoTest, AFailedOrRefusedRoleRequestTipsAndCloses) {
  // The first three cases share one tip: a failed request, a reply that is valid JSON but no
  // object, and a success code without a role. A code other than zero has its own tip, which
  // quotes the number.
  const struct {
    testing::RecordingAccountCentre::Answer answer;
    std::string tip;
  } cases[] = {
      {{500, ""}, LocText::GetLocString("UI_RoleAttrs_4")},
      {{200, "[]"}, LocText::GetLocString("UI_RoleAttrs_4")},
      {{200, R"({"retcode": 0})"}, LocText::GetLocString("UI_RoleAttrs_4")},  // no role
      {{200, R"({"retcode": 5202, "desc": "no such role"})"},
       LocText::GetLocString("UI_RoleAttrs_5", "5202")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.body);
    centre.Reply("/Role/getRoleInfo", std::vector<testing::RecordingAccountCentre::Answer>{c.answer});
    OpenOther();
    EXPECT_EQ(TakeTip(), c.tip);
    EXPECT_FALSE(Opened("RoleInfoPanel"));
  }
}

TEST_F(RoleInfoTest, TheSocialButtonsFollowTheFriendEntryAndThePartners) {
  std::optional<retFriend> entry;
  // Holds entry by reference, so each case can change the friend list without setting the hook
  // again. It answers only for the matching role id, which also checks the id the panel asks with.
  RoleInfoHooks::Get().getFriend = [&entry](std::int64_t roleId) {
    return entry && entry->friend_role_id == roleId ? entry : std::nullopt;
  };
  retFriend asFriend;
  asFriend.friend_role_id = kRoleInfoPanelOtherRole;
  retFriend asking = asFriend;
  // The value that marks a friend who already asks to pair, which hides the player's own pairing
  // button.
  asking.request_type = 2;
  // The third case meets every pairing condition; the two after it each break one, the friend's
  // own request and a stage of 99 against the required 100. The second fails because the other
  // role already has a partner.
  const struct {
    const char* what;
    std::optional<retFriend> entry;
    std::string overrides;
    std::vector<std::string> shown;  // of btnAddFriend, btnChat, btnAddBro
  } cases[] = {
      {"no friend", std::nullopt, kNoPartner, {"btnAddFriend"}},
      {"a friend with a partner", asFriend, "", {"btnChat"}},
      {"a friend who can pair", asFriend, kNoPartner, {"btnChat", "btnAddBro"}},
      {"a friend asking to pair", asking, kNoPartner, {"btnChat"}},
      {"a friend not far enough", asFriend, std::string(kNoPartner) + R"(, "max_stage": 99)", {"btnChat"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Set before opening, because the buttons read the friend entry when the panel is shown.
    entry = c.entry;
    centre.Reply("/Role/getRoleInfo", Reply(c.overrides));
    OpenOther();
    ASSERT_NE(View(), nullptr) << m_log.Text();
    std::vector<std::string> shown;
    for (const char* button : {"btnAddFriend", "btnChat", "btnAddBro"}) {
      if (On(button)) shown.emplace_back(button);
    }
    EXPECT_EQ(shown, c.shown);
    // The player's partner is the system one with id -1, which does not match the shown role, so
    // there is nobody to leave.
    EXPECT_FALSE(On("btnBreakBro"));
    Close();
  }
  // A friend chats on the friend channel.
  entry = asFriend;
  centre.Reply("/Role/getRoleInfo", Reply());
  OpenOther();
  ASSERT_TRUE(Click("RoleInfoPanel", "btnChat"));
  Frames(3);
  EXPECT_EQ(std::any_cast<ChatNotifyItemData>(testing::ShownScreens().back().data).type, 6);
  Close();

  // A real partner of the player's own: no pairing, but leaving.
  entry = asFriend;
  // The shown role is now the player's partner. Its reply still says it has none, so it is the
  // player's positive partner id that rules out pairing.
  Partner(kRoleInfoPanelOtherRole);
  centre.Reply("/Role/getRoleInfo", Reply(kNoPartner));
  OpenOther();
  EXPECT_FALSE(On("btnAddBro"));
  EXPECT_TRUE(On("btnBreakBro"));
  // The partner chats on the partner channel.
  ASSERT_TRUE(Click("RoleInfoPanel", "btnChat"));
  Frames(3);
  const auto chat = std::any_cast<ChatNotifyItemData>(testing::ShownScreens().back().data);
  // The role is a friend and the partner at once, and the partner channel must win over the friend
  // channel's 6.
  EXPECT_EQ(chat.type, 5);
  EXPECT_EQ(chat.humanId, kRoleInfoPanelOtherRole);
  // The partner left: the leave button goes with the next partner record.
  Partner(-1);
  // The panel stays open: the new partner record alone must refresh the buttons.
  Frames(2);
  EXPECT_FALSE(On("btnBreakBro"));
}

// Runs three failures and then a success through the same click, each with its own tip.
TEST_F(RoleInfoTest, AskingToPairPostsTheIdsWholeAndOnlySuccessCloses) {
  bool reloaded = false;
  RoleInfoHooks::Get().getFriend = [](std::int64_t roleId) {
    retFriend entry;
    entry.friend_role_id = roleId;
    return std::optional<retFriend>(entry);
  };
  RoleInfoHooks::Get().refreshFriends = [&reloaded] { reloaded = true; };
  // The success stands last on purpose: reloaded is not reset between cases, so an earlier success
  // would spoil the checks after it.
  const struct {
    testing::RecordingAccountCentre::Answer answer;
    std::string tip;
    bool closes;
  } cases[] = {
      {{200, R"({"retcode": 5201})"}, LocText::GetLocString("UI_RoleInfo_18"), false},
      {{200, R"({"retcode": 9})"}, LocText::GetLocString("UI_RoleInfo_19", "9"), false},
      {{500, ""}, LocText::GetLocString("UI_RoleInfo_16"), false},
      {{200, R"({"retcode": 0})"}, LocText::GetLocString("UI_RoleInfo_17"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.body);
    centre.Reply("/Role/getRoleInfo", Reply(kNoPartner));
    centre.Reply("/Friend/addBro", std::vector<testing::RecordingAccountCentre::Answer>{c.answer});
    OpenOther();
    ASSERT_TRUE(Click("RoleInfoPanel", "btnAddBro"));
    // Clicking posts the request at once, but the tip, the reload and the closing wait for the
    // reply.
    ASSERT_TRUE(PumpUntil([] { return NetWorkUtils::Pending() == 0; }));
    Frames(3);
    EXPECT_EQ(TakeTip(), c.tip);
    // A failed request leaves the panel open so the player can try again; success closes it and
    // reloads the friends.
    EXPECT_EQ(Opened("RoleInfoPanel"), !c.closes);
    EXPECT_EQ(reloaded, c.closes);
    Close();
  }
  const auto requests = centre.Requests();
  ASSERT_FALSE(requests.empty());
  // The last request is the pairing post of the final case, after that case's role request.
  const auto& ask = requests.back();
  EXPECT_EQ(ask.path, "/Friend/addBro");
  // The signed-in role's ids (none signed in here), then the shown role's.
  EXPECT_EQ(ask.body, "aid=0&rid=0&friendAid=43&friendRid=5000000123");
}

TEST_F(RoleInfoTest, LeavingThePartnerAsksFirstAndNotWhileTheTownIsClosed) {
  Partner(kRoleInfoPanelOtherRole);
  centre.Reply("/Role/getRoleInfo", Reply(kNoPartner));
  // Starts as the closed state. The hook refers to this variable, so changing it further down
  // changes the answer for the next click without reopening the panel.
  std::int32_t town = 1;
  MainScreenHooks::Get().townStatus = [&town] { return town; };
  OpenOther();
  ASSERT_TRUE(Click("RoleInfoPanel", "btnBreakBro"));
  EXPECT_EQ(TakeTip(), "城镇关闭中，暂时无法离队!");
  // A closed town stops the action before the dialog, so the tip must be all that appears.
  EXPECT_EQ(DialogText(), "");

  town = 0;
  ASSERT_TRUE(Click("RoleInfoPanel", "btnBreakBro"));
  Frames(3);
  // An empty title: the dialog's own.
  EXPECT_THAT(DialogText(), ::testing::EndsWith(" | " + LocText::GetLocString("UI_RoleInfo_Code_5")));
  // With the dialog open nothing has been sent yet; the packet leaves on the confirm click below,
  // and just once.
  EXPECT_THAT(Sent<pb::CSLeaveBro>(0), IsEmpty());
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  EXPECT_EQ(Sent<pb::CSLeaveBro>().size(), 1u);
}

}  // namespace
}  // namespace game
