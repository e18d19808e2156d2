#include "game/social/team/my_team_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_template.h"
#include "game/config/conf_function.h"
#include "game/config/conf_level_up.h"
#include "game/shell/core/messenger.h"
#include "game/shell/core/msg_handler.h"
#include "game/social/chat/testing/social_test.h"
#include "game/social/team/team_install.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class MyTeamTest : public testing::SocialTest {
 protected:
  MyTeamTest() {
    Texts({{"UI_MyTeam_6", "idle"},
           {"UI_MyTeam_11", "searching"},
           {"UI_MyTeam_9", "cancel refused {0}"},
           {"UI_MyTeam_12", "match refused {0}"},
           {"Code_MyTeam_Lv", "Lv {0}"}});
    // The row's sn has to equal the test player's level, or the threshold texts are never filled
    // in.
    testing::LoadTable<ConfLevelUp>("LevelUp", R"([{"sn": 1, "matchLv1": 10, "matchLv2": 20}])");
    InstallTeam();
  }
  // The module is a singleton and outlives the test. Without this reset a later test would start
  // in a running search, and its first button press would cancel instead of register.
  ~MyTeamTest() override {
    GameCenterModule::Instance().EndMatching();
    GameCenterModule::Instance().setMatchInfo({});
  }

  // Goes through the message handler rather than setting the record directly, so the change event
  // that the panel and the widget listen for is raised as well.
  static void Partner(std::int64_t id) {
    auto bro = std::make_shared<pb::DBro>();
    bro->setDHumanBase(testing::HumanBase(id));
    auto msg = std::make_shared<pb::SCBroData>();
    msg->setDBro(std::move(bro));
    MsgHandler::Call(pb::MsgDef::SCBroData, msg);
  }
  MyTeamPanel* Show() {
    Open("MyTeam");
    Frames(2);
    return static_cast<MyTeamPanel*>(Loaded("MyTeam"));
  }
  // ASSERT_TRUE needs a function returning void. A failure leaves only this helper, and the
  // calling test carries on.
  static void Press(engine::Component* widget) {
    ASSERT_TRUE(engine::ui::UiInput::Click(widget->gameObject()));
  }
  // Paths in the order the requests were posted, so the last one belongs to the latest action.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& request : Requests()) paths.push_back(request.path);
    return paths;
  }
};

// Checks the partner cases first, then the untouched toggles, and last a running search, since
// each later step changes state that the earlier ones rely on.
TEST_F(MyTeamTest, ThePreferencesShowOnlyWithoutAPartnerAndFollowTheAcceptedOnes) {
  struct Case {
    std::int64_t partner;
    bool preferences;
  };
  for (const Case c : {Case{5, false}, Case{-1, true}}) {
    Partner(c.partner);
    MyTeamPanel* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->goPreferences->activeSelf(), c.preferences) << c.partner;
    EXPECT_EQ(view->txtStatus->text(), "idle");
    EXPECT_EQ(view->level.txtOption2->text(), "Lv 20");
    // Closing makes the next Show() run OnPanelShow again, so each case is drawn from the start.
    Manager().Close(Type("MyTeam"), false);
    Frames(1);
  }

  // Nothing accepted yet: the template's options stand.
  MyTeamPanel* view = Show();
  for (engine::ui::Toggle* toggle : view->Toggles()) EXPECT_FALSE(toggle->isOn());

  // A running search shown again does not register again.
  retMatchInfo accepted;
  // Combat is left unset on purpose: its 0 must turn on noChoice, as checked below.
  accepted.match_lv = 2;
  accepted.match_stage = 1;
  accepted.is_sex_first = 1;
  GameCenterModule::Instance().StartMatching();
  GameCenterModule::Instance().setMatchInfo(accepted);
  // The state was written straight into the module, so the event is sent by hand to make the open
  // panel redraw.
  Messenger::Broadcast(GameEvent::Player_TeamInfoChange);
  EXPECT_EQ(view->txtStatus->text(), "searching");
  EXPECT_TRUE(view->level.option2->isOn());
  EXPECT_TRUE(view->stage.option1->isOn());
  EXPECT_TRUE(view->combat.noChoice->isOn());
  EXPECT_TRUE(view->tglSexFirst->isOn());
  // Comes before the check so that a request wrongly set off by the redraw would have been
  // counted.
  Answered();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(MyTeamTest, RegisteringSendsTheChosenOptionsAndARunningSearchFollowsEachChoice) {
  Partner(-1);
  MyTeamPanel* view = Show();
  ASSERT_NE(view, nullptr);
  // Not searching: choosing posts nothing.
  view->level.option2->setIsOn(true);
  // Turning on noChoice sends 0, the same value as a preference with nothing turned on.
  view->combat.noChoice->setIsOn(true);
  view->stage.option1->setIsOn(true);
  view->activity.option1->setIsOn(true);
  view->tglSexFirst->setIsOn(true);
  // The reply leaves out match_activity although 1 is sent, and the stored preferences are read
  // from the reply, not from the request.
  centre.Reply("/Match", R"({"retcode": 0, "matchInfo": {"match_lv": 2, "match_stage": 1}})");
  Press(view->btnMatch);
  Answered();
  ASSERT_THAT(Paths(), ElementsAre("/Match"));
  const auto sent = Requests().back();
  // updateMatchInfo does not list aid and rid; they are put in front on the way out. The rest
  // follows its order.
  EXPECT_THAT(sent.Keys(), ElementsAre("aid", "rid", "fight_val", "db_id", "server_id", "sex", "is_sex_first",
                                       "match_lv", "match_combat", "match_stage", "match_activity"));
  EXPECT_EQ(sent["rid"], std::to_string(kOwnId));
  EXPECT_EQ(sent["is_sex_first"], "1");
  EXPECT_EQ(sent["match_lv"], "2");
  EXPECT_EQ(sent["match_combat"], "0");
  EXPECT_EQ(sent["match_stage"], "1");
  EXPECT_EQ(sent["match_activity"], "1");
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().is_matching, 1);
  ASSERT_TRUE(GameCenterModule::Instance().matchInfo());
  EXPECT_EQ(GameCenterModule::Instance().matchInfo()->match_stage, 1);
  EXPECT_EQ(view->txtStatus->text(), "searching");

  // Searching: turning one off posts nothing, turning one on registers again.
  view->tglSexFirst->setIsOn(false);
  Answered();
  EXPECT_EQ(Requests().size(), 1u);
  view->combat.option1->setIsOn(true);
  Answered();
  ASSERT_THAT(Paths(), ElementsAre("/Match", "/Match"));
  EXPECT_EQ(Requests().back()["match_combat"], "1");
  // The sex toggle turned off earlier posted nothing itself, but its new value travels with this
  // request.
  EXPECT_EQ(Requests().back()["is_sex_first"], "0");

  // A refused cancel keeps the search.
  centre.Reply("/Match/cancel", R"({"retcode": 7})");
  // The button now cancels, because the accepted registration set is_matching to 1. The refusal
  // code 7 fills the {0} of the tip.
  Press(view->btnMatch);
  Answered();
  EXPECT_EQ(Tip(), "cancel refused 7");
  EXPECT_EQ(Paths().back(), "/Match/cancel");
  EXPECT_THAT(Requests().back().Keys(), ElementsAre("aid", "rid"));
  EXPECT_EQ(view->txtStatus->text(), "searching");
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().is_matching, 1);

  // The same press is now accepted, so only the reply decides whether the search ends.
  centre.Reply("/Match/cancel", R"({"retcode": 0})");
  Press(view->btnMatch);
  Answered();
  EXPECT_EQ(view->txtStatus->text(), "idle");
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().is_matching, 0);
}

// A non-zero retcode must not reach the accepting handler, so neither the search state nor the
// preferences nor the status may change. The empty matchInfo also relies on the fixture's reset
// after earlier tests.
TEST_F(MyTeamTest, ARefusedRegistrationKeepsTheStateAndTellsTheCode) {
  Partner(-1);
  MyTeamPanel* view = Show();
  centre.Reply("/Match", R"({"retcode": 3})");
  Press(view->btnMatch);
  Answered();
  EXPECT_EQ(Tip(), "match refused 3");
  EXPECT_EQ(GameCenterModule::Instance().roleInfo().is_matching, 0);
  EXPECT_FALSE(GameCenterModule::Instance().matchInfo());
  EXPECT_EQ(view->txtStatus->text(), "idle");
}

// The first line's kind attaches TeammatesInfo, and the indented names are the children its Awake
// looks up. The time starts as "00:10" so that the test can see OnBroMatched clear it.
constexpr const char* kWidget = R"(Partner teammatesinfo
  goHasPartner
  goNoPartner
  goPairing
    txtPairingTime text "00:10"
    txtPairingStatus text
  btnTeam button
)";

class TeammatesInfoTest : public MyTeamTest {
 protected:
  // The base constructor has already run InstallTeam, which registers the "teammatesinfo" kind;
  // without it the template could not be built with the component.
  TeammatesInfoTest() {
    auto built = engine::ui::UiTemplate::Build(kWidget);
    EXPECT_TRUE(built) << built.error();
    root = built.value();
    root->transform()->SetParent(Manager().LayerCanvas(PanelLayer::Window)->transform(), false);
    root->SetActive(true);
    widget = root->GetComponent<TeammatesInfo>();
  }
  // The fixture built this object itself and placed it on the window layer, so it also removes it.
  ~TeammatesInfoTest() override { engine::Object::Destroy(root); }

  // (has partner, no partner, pairing) as shown.
  std::vector<bool> Parts() const {
    return {widget->goHasPartner->activeSelf(), widget->goNoPartner->activeSelf(),
            widget->goPairing->activeSelf()};
  }

  engine::GameObject* root = nullptr;
  TeammatesInfo* widget = nullptr;
};

// Follows the widget from no record through each sign of the id to a match and out of it again.
TEST_F(TeammatesInfoTest, ShowsThePartnerStateAndAMatchUntilThePartnerChanges) {
  ASSERT_NE(widget, nullptr);
  EXPECT_THAT(Parts(), ElementsAre(false, true, false));  // no partner record yet
  struct Case {
    std::int64_t partner;
    std::vector<bool> parts;
  };
  // The 0 case is the edge: it is neither above nor below zero, so all three parts are hidden.
  for (const Case& c :
       {Case{5, {true, false, false}}, Case{-2, {false, true, false}}, Case{0, {false, false, false}}}) {
    Partner(c.partner);
    EXPECT_EQ(Parts(), c.parts) << c.partner;
  }

  Messenger::Broadcast(GameEvent::Player_BroMatched);
  EXPECT_THAT(Parts(), ElementsAre(false, false, true));
  EXPECT_EQ(widget->txtPairingTime->text(), "");
  EXPECT_EQ(widget->txtPairingStatus->text(), "组队中...");
  // A new partner record must end the pairing view without any separate event for it.
  Partner(9);
  EXPECT_THAT(Parts(), ElementsAre(true, false, false));
}

// The same press is made twice, and only the unlock between them differs. The first must leave the
// panel closed, which shows that CheckHasFun decides and not the click binding.
TEST_F(TeammatesInfoTest, TheButtonOpensTheSearchOnceThePartnerFunctionIsOpen) {
  testing::LoadTable<ConfFunction>("Function", R"([{"sn": 26, "order": 0, "confFunctionsub": [
      {"openType": 1, "openValue": 35}]}])");
  Press(widget->btnTeam);
  Frames(3);
  EXPECT_FALSE(Opened("MyTeam"));

  Deliver(testing::UnlockAll(kOwnId, {{pb::EMod::ModCP, 0}}));
  Press(widget->btnTeam);
  Frames(3);
  EXPECT_TRUE(Opened("MyTeam"));
}

}  // namespace
}  // namespace game
