// The union's screens on the sample content's templates, pressed through the UI's input.
#include "game/social/union/union_screens.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_template.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_message.h"
#include "game/config/conf_param.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/conf_union_level.h"
#include "game/config/conf_union_position.h"
#include "game/config/loc_text.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/screens/fcm_button.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/shell/text/words_filter.h"
#include "game/social/union/contest_hooks.h"
#include "game/social/union/faction_hall_panels.h"
#include "game/social/union/faction_info_panels.h"
#include "game/social/union/faction_join_panels.h"
#include "game/social/union/faction_module.h"
#include "game/social/union/union_requests.h"
#include "game/ui/loaders/render_image.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/social/union_contest.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Post = pb::EUnionPost;

// The snapshot, the unlock message and the player's entry in the member lists must share this id,
// or the module would not find the own entry.
constexpr std::int64_t kUnionScreensSelf = 1001;
constexpr std::int32_t kOwn = 7;

// Name and account follow from the id: member 2 is "P2" with account 102. The experience is fixed
// at 3 from the boss and 4 from the contest, which the member screen shows as "+7".
std::shared_ptr<pb::DUnionMember> UnionScreensMember(std::int64_t humanId, Post post, bool regular = true,
                                                     std::int64_t bro = 0) {
  auto member = std::make_shared<pb::DUnionMember>();
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(humanId);
  base->setAccountId(humanId + 100);
  base->setName("P" + std::to_string(humanId));
  member->setDHumanBase(base);
  member->setEUnionPost(post);
  member->setIsRegulars(regular);
  member->setUnionId(kOwn);
  member->setBroHumanId(bro);
  member->setBossAddExp(3);
  member->setContestAddExp(4);
  return member;
}

// Starts its tests as a member of union 7 with the union feature unlocked and the real screens
// registered. The three panels named to WidgetsTest are ones RegisterUnionScreens does not
// register, but the screens under test lead to them. A test that needs a player without a union
// first delivers an SCUnionInfo with id 0.
class UnionScreensTest : public testing::WidgetsTest {
 protected:
  UnionScreensTest() : WidgetsTest({"MainUIPanel", "RoleInfoPanel", "UnionContest.UnionContestPanel"}) {
    testing::LoadTable<ConfUnionPosition>("UnionPosition", R"([
      {"sn": 0, "name": "Member", "rights": []}, {"sn": 1, "name": "Elite", "rights": [1]},
      {"sn": 2, "name": "Assistant", "rights": [1, 2, 3, 4, 5]}, {"sn": 3, "name": "Captain", "rights": [1, 2, 3, 4, 5]}])");
    // Level 1 holds one elite, one assistant and one captain.
    testing::LoadTable<ConfUnionLevel>("UnionLevel", R"([{"sn": 1, "maxRole": 20, "exp": 100,
      "confUnionLevelsub": [{"position": 1, "count": 1}, {"position": 2, "count": 1}, {"position": 3, "count": 1}]}])");
    // A message row's text shows its own number, which is how the tests recognise a dialog, as by
    // "msg 42003".
    testing::SysMsgRows::Numbered(2, {"Yes", "No"});
    RegisterRenderImageKinds();
    RegisterUnionScreens();
    Deliver(testing::Snapshot(kUnionScreensSelf, 2));
    // Lists ModUnion among the unlocked features, for the same human id as the snapshot.
    auto unlocks = std::make_shared<pb::SCModUnlockAll>();
    unlocks->setHumanId(kUnionScreensSelf);
    auto mod = std::make_shared<pb::DModInfo>();
    mod->setSn(static_cast<std::int32_t>(pb::EMod::ModUnion));
    unlocks->snList().push_back(mod);
    Deliver(unlocks);
    faction.Init();
    // Delivered after Init, so that the module is there to take it. It also makes the module ask
    // for the member list once, a request that later counts of CSUnionMember include.
    auto info = std::make_shared<pb::SCUnionInfo>();
    info->setMyUnionId(kOwn);
    auto own = std::make_shared<pb::DUnion>();
    own->setUnionId(kOwn);
    own->setName("Lions");
    own->setLevel(1);
    own->setRoleCount(4);
    own->setMaxRoleCount(20);
    own->setExp(40);
    info->dUnion().push_back(own);
    Deliver(info);
  }
  ~UnionScreensTest() override {
    faction.Reset();
    faction.DeInit();
  }

  // The message carries the own union's id, so the module takes it and replaces its whole list.
  void Members(FactionModule::Members members) {
    auto msg = std::make_shared<pb::SCUnionMember>();
    msg->setUnionId(kOwn);
    msg->dUnionMember() = std::move(members);
    Deliver(msg);
  }
  // The player at that post, with an ordinary member 2, an elite 3, an assistant 4 and an applicant 5.
  void Union(Post mine) {
    Members({UnionScreensMember(kUnionScreensSelf, mine), UnionScreensMember(2, Post::Post_Normal),
             UnionScreensMember(3, Post::Post_Elite), UnionScreensMember(4, Post::Post_Assistant),
             UnionScreensMember(5, Post::Post_Normal, false)});
  }
  bool Shows(const std::string& screen, const std::string& widget) { return Showing(screen, widget); }

  FactionModule& faction = FactionModule::Instance();
};

// Each case opens the appointment screen on a member, presses the toggle of the target post and
// then confirms. An accepted choice sends one CSUnionPosition; a refused one shows a tip and sends
// nothing.
TEST_F(UnionScreensTest, AppointmentsFollowThePostsRightsAndTheLevelsLimits) {
  struct Case {
    const char* name;
    Post mine;
    std::int64_t member;  // 2 normal, 3 elite (the level's one), 4 assistant
    // The number serves twice: it picks the toggle, as in "tglPost1", and is the post expected in
    // the request.
    int target;
    const char* tip;  // the refusal's key, or "" when accepted
    bool dialog;      // the captaincy asks first
  };
  const Case cases[] = {
      {"assistant: elite for a normal member, the elite's place emptied", Post::Post_Assistant, 2, 1, "",
       false},
      {"assistant: no one to assistant", Post::Post_Assistant, 2, 2, "Code_Faction_4", false},
      {"assistant: not another assistant", Post::Post_Assistant, 4, 0, "Code_Faction_4", false},
      {"captain: the captaincy asks", Post::Post_Captain, 3, 3, "", true},
      {"captain: elite at the level's limit", Post::Post_Captain, 2, 1, "Code_Faction_3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The module takes a fresh list for each case, so an earlier case leaves no changed posts
    // behind.
    Union(c.mine);
    if (c.target == 1 && c.mine == Post::Post_Assistant) {
      // The elite place is free here.
      Members({UnionScreensMember(kUnionScreensSelf, c.mine), UnionScreensMember(2, Post::Post_Normal),
               UnionScreensMember(4, Post::Post_Assistant)});
    }
    // Sent requests add up over the cases, so a case is judged by the growth since this count.
    const std::size_t sentBefore = Sent<pb::CSUnionPosition>(0).size();
    OpenAndShow("FactionCommissionPanel", faction.GetMember(c.member));
    ASSERT_TRUE(Click("FactionCommissionPanel", "tglPost" + std::to_string(c.target)));
    Frames(2);
    auto* ctrl = CtrlOf<FactionCommissionCtrl, FactionCommissionPanel>();
    ASSERT_NE(ctrl, nullptr);
    if (*c.tip) {
      EXPECT_EQ(Tip(), LocText::GetLocString(c.tip));
      // After a refusal the choice has gone back to the post the member holds, and its toggle is
      // on again.
      EXPECT_EQ(ctrl->prePos(), static_cast<int>(faction.GetMember(c.member)->eUnionPost()));
      EXPECT_TRUE(
          Widget<engine::ui::Toggle>("FactionCommissionPanel", "tglPost" + std::to_string(ctrl->prePos()))
              ->isOn());
    }
    // Confirm is pressed after a refusal too: with the choice back at the member's present post it
    // must send nothing.
    ASSERT_TRUE(Click("FactionCommissionPanel", "btnConfirm"));
    Frames(2);
    // Handing over the captaincy sends its request only once the dialog is confirmed, so without
    // this press the count below would not grow.
    if (c.dialog) {
      EXPECT_THAT(DialogText(), ::testing::HasSubstr("msg 42003"));
      ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
    }
    const auto sent = Sent<pb::CSUnionPosition>(*c.tip ? 0 : sentBefore + 1);
    if (*c.tip) {
      EXPECT_EQ(sent.size(), sentBefore);
    } else {
      ASSERT_EQ(sent.size(), sentBefore + 1);
      EXPECT_EQ(sent.back()->humanId(), c.member);
      EXPECT_EQ(sent.back()->eUnionPost(), c.target);
    }
    // Closed so that the next case opens the screen anew with its own member.
    Manager().Close(PanelRegistry::Find("FactionCommissionPanel"), false);
    Frames(2);
  }
  // The ordinary post's count leaves the applicant out.
  Union(Post::Post_Captain);
  OpenAndShow("FactionCommissionPanel", faction.GetMember(2));
  // Of the five entries the player is captain, 3 and 4 hold higher posts and 5 is an applicant,
  // which leaves member 2 alone in the ordinary post.
  EXPECT_EQ(Widget<engine::ui::Text>("FactionCommissionPanel", "txtCount0")->text(), "1/20");
  EXPECT_EQ(Widget<engine::ui::Text>("FactionCommissionPanel", "txtName1")->text(), "Elite");
}

// Goes through pairs of viewer and viewed member, then through the whole expulsion. The list is
// delivered before the screen opens, since the buttons depend on both the viewer's post and the
// member's.
TEST_F(UnionScreensTest, TheExpelAndAppointButtonsFollowTheViewersRights) {
  struct Case {
    Post mine;
    std::int64_t member;
    bool appoint;
    bool expel;
  };
  // An assistant may open the appointment for an elite or another assistant but expel just the
  // ordinary member, and gets neither button on the own entry. An elite gets neither, although
  // that row holds one right.
  const Case cases[] = {
      {Post::Post_Assistant, 2, true, true},  {Post::Post_Assistant, 3, true, false},
      {Post::Post_Assistant, 4, true, false}, {Post::Post_Assistant, kUnionScreensSelf, false, false},
      {Post::Post_Elite, 2, false, false},    {Post::Post_Normal, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mine)) + " viewing " + std::to_string(c.member));
    Union(c.mine);
    OpenAndShow("MemberInformationPanel", faction.GetMember(c.member));
    ASSERT_TRUE(Opened("MemberInformationPanel")) << m_log.Text();
    ASSERT_NE(faction.GetMember(c.member), nullptr);
    ASSERT_NE((CtrlOf<MemberInformationCtrl, MemberInformationPanel>()), nullptr);
    ASSERT_NE((CtrlOf<MemberInformationCtrl, MemberInformationPanel>()->member()), nullptr);
    EXPECT_EQ(faction.GetMyPosition(), c.mine);
    EXPECT_EQ(Shows("MemberInformationPanel", "btnAppoint"), c.appoint);
    EXPECT_EQ(Shows("MemberInformationPanel", "btnExpel"), c.expel);
    // 3 from the boss plus 4 from the contest.
    EXPECT_EQ(Widget<engine::ui::Text>("MemberInformationPanel", "txtExp")->text(), "+7");
    Manager().Close(PanelRegistry::Find("MemberInformationPanel"), false);
    Frames(2);
  }
  // Nobody appoints or expels the captain.
  Members({UnionScreensMember(kUnionScreensSelf, Post::Post_Assistant),
           UnionScreensMember(9, Post::Post_Captain)});
  OpenAndShow("MemberInformationPanel", faction.GetMember(9));
  EXPECT_FALSE(Shows("MemberInformationPanel", "btnAppoint"));

  // Expelling asks, sends, and a success closes the screen.
  Union(Post::Post_Captain);
  OpenAndShow("MemberInformationPanel", faction.GetMember(2));
  ASSERT_TRUE(Click("MemberInformationPanel", "btnExpel"));
  Frames(2);
  // The request goes out after this confirmation, not on the button press itself.
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  ASSERT_EQ(Sent<pb::CSUnionExpel>().size(), 1u);
  EXPECT_EQ(Sent<pb::CSUnionExpel>()[0]->humanId(), 2);
  auto expelled = std::make_shared<pb::SCUnionExpel>();
  // Result code 0 is the success that closes the screen.
  expelled->setResultCode(0);
  Deliver(expelled);
  Frames(3);
  EXPECT_FALSE(Opened("MemberInformationPanel"));
}

// Runs the refusals first, on one open screen, and then a valid founding, so the single
// CSCreateUnion at the end must come from the last press.
TEST_F(UnionScreensTest, FoundingChecksTheTrimmedTextsAndSendsThemAsTyped) {
  // The blocked word is added without blanks; the case "  evil  " therefore matches through the
  // trimmed name.
  WordsFilter::Inst().AddendWordByList({"evil"});
  struct Case {
    const char* name;
    const char* proclaim;
    const char* minCombat;
    const char* tip;
  };
  const Case cases[] = {
      {"   ", "Hello", "", "Code_FactionEstablish_1"},
      {"Lions", " ", "", "Code_FactionEstablish_1"},
      {"  evil  ", "Hello", "", "Faction_Create_1"},
  };
  // Opened once for the three cases: a refusal leaves the screen open, and the fields are simply
  // filled again.
  OpenAndShow("FactionEstablishPanel");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter("FactionEstablishPanel", "inputName", c.name);
    Enter("FactionEstablishPanel", "inputProclaim", c.proclaim);
    Enter("FactionEstablishPanel", "inputMinCombat", c.minCombat);
    ASSERT_TRUE(Click("FactionEstablishPanel", "btnCreate"));
    Frames(2);
    EXPECT_EQ(Tip(), LocText::GetLocString(c.tip));
  }
  // None of the three refused presses sent anything.
  EXPECT_THAT(Sent<pb::CSCreateUnion>(0), IsEmpty());
  // A minimum beyond 32 bits (the field holds digits only) is refused rather than cut.
  EXPECT_TRUE(std::holds_alternative<union_requests::Refusal>(union_requests::MinCombat("99999999999")));

  Enter("FactionEstablishPanel", "inputName", " Lions ");
  Enter("FactionEstablishPanel", "inputProclaim", "Hello");
  Enter("FactionEstablishPanel", "inputMinCombat", "");
  // btnNext is looked up below switchJoinType, because it belongs to that switch and not to the
  // screen as a whole. One press moves the join type to the 1 checked below.
  ASSERT_TRUE(engine::ui::UiInput::Click(
      FindNamed(Loaded("FactionEstablishPanel")->FindObject("switchJoinType")->transform(), "btnNext")));
  ASSERT_TRUE(Click("FactionEstablishPanel", "btnCreate"));
  const auto sent = Sent<pb::CSCreateUnion>();
  ASSERT_EQ(sent.size(), 1u);
  // The blanks around the name are still there: trimming serves the checks and does not change
  // what is sent.
  EXPECT_EQ(sent[0]->name(), " Lions ");
  EXPECT_EQ(sent[0]->joinType(), 1);
  // An empty minimum is left out of the founding request, which the receiver can tell from a 0.
  EXPECT_FALSE(sent[0]->minCombatSpecified());

  // The settings send 0 for an empty minimum.
  OpenAndShow("FactionEDITPanel");
  Enter("FactionEDITPanel", "inputMinCombat", "");
  ASSERT_TRUE(Click("FactionEDITPanel", "btnConfirm"));
  const auto edits = Sent<pb::CSUnionEdit>();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_TRUE(edits[0]->minCombatSpecified());
  EXPECT_EQ(edits[0]->minCombat(), 0);
}

// The founding screen stays loaded while the picker opens over it, so its proclamation field can
// be read after each confirmation.
TEST_F(UnionScreensTest, TheSloganPickerFillsEveryProclamationField) {
  OpenAndShow("FactionEstablishPanel");
  Enter("FactionEstablishPanel", "inputProclaim", "typed");
  OpenAndShow("FactionSlogonPanel");
  ASSERT_TRUE(Click("FactionSlogonPanel", "btnConfirm"));  // none chosen
  Frames(2);
  // Confirming without a choice writes an empty text, so what was typed is gone.
  EXPECT_EQ(Widget<engine::ui::InputField>("FactionEstablishPanel", "inputProclaim")->text(), "");

  // The slogans come from one text split at the bars, so this row gives three of them. It has to
  // be loaded before the picker opens again and builds its list.
  testing::LoadTable<ConfLanguages>(
      "Languages", R"([{"sn": "Code_Faction_Slogon", "zhCN": "One|Two|Three", "enUS": "One|Two|Three"}])");
  OpenAndShow("FactionSlogonPanel");
  auto* list = Loaded("FactionSlogonPanel")->FindObject("lstSlogans");
  ASSERT_GE(list->transform()->childCount(), 2) << LocText::GetLocString("Code_Faction_Slogon");
  // Child 1 is the second row, which matches index 1 of the array compared below, the slogan
  // "Two".
  auto* row = list->transform()->GetChild(1)->gameObject();
  ASSERT_TRUE(engine::ui::UiInput::Click(FindNamed(row->transform(), "tglChoose")));
  ASSERT_TRUE(Click("FactionSlogonPanel", "btnConfirm"));
  Frames(2);
  EXPECT_EQ(Widget<engine::ui::InputField>("FactionEstablishPanel", "inputProclaim")->text(),
            LocText::GetLocStringArray("Code_Faction_Slogon").at(1));
}

// The partners are set so that each kind of pair occurs: the player and 2 name each other, 3 names
// 77, who is not in the list, and 4 names nobody. 5 is an applicant and belongs to the
// applications, not the pairs.
TEST_F(UnionScreensTest, TheInfoScreenWaitsForAFreshListAndShowsPairsAndApplications) {
  Members({UnionScreensMember(kUnionScreensSelf, Post::Post_Captain, true, 2),
           UnionScreensMember(2, Post::Post_Normal, true, kUnionScreensSelf),
           UnionScreensMember(3, Post::Post_Normal, true, 77), UnionScreensMember(4, Post::Post_Elite),
           UnionScreensMember(5, Post::Post_Normal, false)});
  // Plain Open is used because the screen must not appear yet; the frames after it show that it is
  // still waiting.
  Open("FactioninfoPanel", faction.MyUnion());
  Frames(4);
  EXPECT_FALSE(Opened("FactioninfoPanel"));  // waits for the list it asked for
  // One request came from the fixture's union info, the other from opening this screen.
  ASSERT_EQ(Sent<pb::CSUnionMember>(2).size(), 2u);
  // The same list is delivered once more, so it is the arrival that releases the screen and not
  // any change in the content. The parameter is taken by value, which copies the list before the
  // module replaces its own.
  Members(*faction.allMembers());
  Frames(4);
  ASSERT_TRUE(Opened("FactioninfoPanel"));
  // For a captain the leave button carries the dismissal's text.
  EXPECT_EQ(Widget<engine::ui::Text>("FactioninfoPanel", "txtLeave")->text(),
            LocText::GetLocString("Code_Faction_Dismiss"));
  EXPECT_EQ(Widget<engine::ui::Text>("FactioninfoPanel", "txtAppliesCount")->text(), "1");
  EXPECT_TRUE(Shows("FactioninfoPanel", "btnEdit"));

  // Three pairs: the player with 2, 3 with a partner outside, 4 alone.
  auto* pairs = Loaded("FactioninfoPanel")->FindObject("lstMembers");
  int shown = 0;
  // Children that are switched off are not visible rows and are left out of the count.
  for (auto* child : pairs->transform()->children()) shown += child->gameObject()->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 3);
  Picture("union-screens", "info");

  // The captain's leave is the dismissal.
  ASSERT_TRUE(Click("FactioninfoPanel", "btnLeave"));
  Frames(2);
  EXPECT_THAT(DialogText(), ::testing::HasSubstr("msg 42001"));
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  // No answer to the dismissal is delivered, so the union and this screen are still there for the
  // next step.
  EXPECT_EQ(Sent<pb::CSUnionDismiss>().size(), 1u);

  // An application's row opens the role's information.
  ASSERT_TRUE(Click("FactioninfoPanel", "tglApplies"));
  Frames(2);
  auto* applies = Loaded("FactioninfoPanel")->FindObject("lstApplies");
  // Member 5 is the one applicant, so the first row is that role's.
  ASSERT_TRUE(engine::ui::UiInput::Click(FindNamed(applies->transform()->GetChild(0), "btnItem")));
  Frames(3);
  EXPECT_THAT(ShownNames(), ElementsAre("RoleInfoPanel"));
}

// The detail of another union waits for that union's member list, then turns its join button into
// the withdraw button once an application is accepted. The module ignores lists of other unions,
// so the screen has to pick up this one itself.
TEST_F(UnionScreensTest, AnApplicationKeepsTheDetailOpenWithTheWithdrawButton) {
  // The fixture starts in union 7, so the player leaves it first to be able to apply elsewhere.
  auto leave = std::make_shared<pb::SCUnionInfo>();
  leave->setMyUnionId(0);
  Deliver(leave);
  Frames(2);
  auto owls = std::make_shared<pb::DUnion>();
  owls->setUnionId(8);
  owls->setName("Owls");
  owls->setJoinType(1);
  Open("JoinFactionPanel", owls);
  Frames(3);
  EXPECT_FALSE(Opened("JoinFactionPanel"));
  // The own union's list, asked by someone else, is not the detail's.
  Members({UnionScreensMember(kUnionScreensSelf, Post::Post_Normal)});
  Frames(3);
  EXPECT_FALSE(Opened("JoinFactionPanel"));
  auto list = std::make_shared<pb::SCUnionMember>();
  // The id alone releases the screen; the list may be empty, as it is here.
  list->setUnionId(8);
  Deliver(list);
  Frames(3);
  ASSERT_TRUE(Opened("JoinFactionPanel"));
  EXPECT_FALSE(Shows("JoinFactionPanel", "btnWithdraw"));
  ASSERT_TRUE(Click("JoinFactionPanel", "btnJoin"));
  ASSERT_EQ(Sent<pb::CSUnionJoin>().size(), 1u);
  // Result code 0 means the application was taken. The player is still in no union, so the screen
  // stays and just swaps its buttons.
  auto joined = std::make_shared<pb::SCUnionJoin>();
  joined->setResultCode(0);
  Deliver(joined);
  Frames(2);
  EXPECT_TRUE(Opened("JoinFactionPanel"));
  EXPECT_TRUE(Shows("JoinFactionPanel", "btnWithdraw"));
  EXPECT_FALSE(Shows("JoinFactionPanel", "btnJoin"));
  Picture("union-screens", "detail");
}

// Opening the list is enough to send a query, with no search pressed. The player leaves the
// fixture's union first, so the create and quick join buttons are offered.
TEST_F(UnionScreensTest, TheListSearchesAtOnceAndNumbersItsRows) {
  auto leave = std::make_shared<pb::SCUnionInfo>();
  leave->setMyUnionId(0);
  Deliver(leave);
  OpenAndShow("FactionlistPanel");
  EXPECT_TRUE(Shows("FactionlistPanel", "btnCreate"));
  EXPECT_TRUE(Shows("FactionlistPanel", "btnQuickJoin"));
  ASSERT_EQ(Sent<pb::CSUnionQuery>().size(), 1u);
  // The first query names no union id, so it asks for no union in particular.
  EXPECT_FALSE(Sent<pb::CSUnionQuery>()[0]->unionIdSpecified());
  auto found = std::make_shared<pb::SCUnionQuery>();
  for (const char* name : {"Lions", "Owls"}) {
    auto record = std::make_shared<pb::DUnion>();
    record->setName(name);
    // The size is read before the record is added, giving ids 8 and 9.
    record->setUnionId(found->dUnion().size() + 8);
    found->dUnion().push_back(record);
  }
  Deliver(found);
  Frames(2);
  auto* rows = Loaded("FactionlistPanel")->FindObject("lstUnions");
  // Row numbers start at 1, so child 1 reads "2.".
  EXPECT_EQ(FindNamedWidget<engine::ui::Text>(rows->transform()->GetChild(1), "txtPos")->text(), "2.");
  Picture("union-screens", "list");
}

// FinalEntranceAt is given the final's times and the present time, so the cases need neither the
// fixture nor a clock. It tells whether the entrance shows and gives its state, countdown and
// title.
TEST(FinalEntranceTest, TheEntranceFollowsTheFinalsLegs) {
  pb::DUnionContestFinalConfInfo final;
  final.setTimeShowOpen(1'000);
  final.setTimeShowClose(900'000);
  final.setTimeEndRank(800'000);
  // The legs come out as preparation at 100'000, entry at 165'000, fight at 200'000 and ranking at
  // 300'000, then 400'000, 465'000, 500'000 and 600'000, in milliseconds.
  for (std::int64_t start : {100'000, 400'000}) {
    auto leg = std::make_shared<pb::DFinalInfo>();
    leg->setTimePrepare(start);
    leg->setTimeEnter(start + 65'000);
    leg->setTimeFight(start + 100'000);
    leg->setTimeRank(start + 200'000);
    final.dFinalInfo().push_back(leg);
  }
  struct Case {
    std::int64_t now;
    bool shown;
    int state;
    const char* countdown;
    int leg;  // the title's leg, 0 for the final's own title
  };
  // The preparation's own instant already counts as preparing: at 100'000 there are 65 seconds to
  // the entry, "01:05". At 350'000 the first leg is ranked, so the countdown runs to the second
  // entry: 465'000 - 350'000 is 115 seconds, "01:55". Before the first leg the countdown has hours
  // as well, "00:00:10" for 10 seconds.
  const Case cases[] = {
      {500, false, 0, "", 0},            // before the show window
      {90'000, true, 0, "00:00:10", 0},  // before the first leg prepares
      {100'000, true, 1, "01:05", 1},    // preparing: minutes and seconds to the entry
      {170'000, true, 2, "", 1},         // contesting
      {250'000, true, 3, "", 1},         // checking
      {350'000, true, 1, "01:55", 2},    // between the legs the second one's preparation counts
      {470'000, true, 2, "", 2},
      {700'000, true, 3, "", 0},   // after the last leg: checking until the ranking ends
      {850'000, true, 4, "", 0},   // over
      {950'000, false, 0, "", 0},  // after the show window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    const auto entrance = faction_hall::FinalEntranceAt(&final, c.now);
    EXPECT_EQ(entrance.shown, c.shown);
    // For a hidden entrance the other values are not compared.
    if (!c.shown) continue;
    EXPECT_EQ(entrance.state, c.state);
    EXPECT_EQ(entrance.countdown, c.countdown);
    // Leg 0 selects the title without a number.
    EXPECT_EQ(entrance.title, c.leg ? LocText::GetLocString("Code_UnionContest_6", std::int64_t{c.leg})
                                    : LocText::GetLocString("Code_UnionContest_8"));
  }
  // Without any information about the final the entrance stays hidden.
  EXPECT_FALSE(faction_hall::FinalEntranceAt(nullptr, 1).shown);
}

// The button needs two things at once: the captain's or an assistant's post, and a time within the
// 30 minutes of the notice parameter before the leg prepares.
TEST_F(UnionScreensTest, ThePushButtonCallsTheFinalOnlyForTheCaptainAndAssistantsBeforeItsPreparation) {
  testing::LoadTable<ConfMessage>("Message", R"([{"sn": 2, "maxTimes": 2, "CD": 60, "btnName": "Remind"}])");
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "noticeTimeBeforeFinalUnionContest", "value": "30"}])");
  // The hall's joystick is the walkable scenes' kind, which this room's tests leave out.
  if (!engine::ui::UiTemplate::HasKind("playercontrol"))
    engine::ui::UiTemplate::RegisterKind("playercontrol", [](engine::GameObject&, const auto&) {});
  // The hall's btnFCM needs this template kind, so it is registered before the hall is opened.
  FCMButton::RegisterTemplateKind();
  constexpr std::int64_t kNow = 1'767'225'600'000;
  constexpr std::int64_t kMinute = 60'000;
  // The server time is set to the same instant the leg is counted from, so prepareIn is the
  // distance to the preparation.
  TimeManager::Instance().SetServerTime(kNow);
  // The hook below holds this variable by reference, so changing it moves the leg for the next
  // opening without setting the hook again.
  std::int64_t prepareIn = 0;
  ContestHooks::Get().finalInfo = [&prepareIn] {
    auto leg = std::make_shared<pb::DFinalInfo>();
    leg->setTimePrepare(kNow + prepareIn);
    leg->setTimeFight(kNow + prepareIn + 10 * kMinute);
    auto final = std::make_shared<pb::DUnionContestFinalConfInfo>();
    final->dFinalInfo().push_back(leg);
    return final;
  };
  // The notice limit is tried a second to either side: 29:59 before the preparation shows the
  // button, 30:01 does not. At the preparation itself, with 0 left, it is already gone.
  const struct {
    const char* name;
    Post mine;
    std::int64_t prepareIn;
    bool shown;
  } cases[] = {
      {"the captain, ten minutes before", Post::Post_Captain, 10 * kMinute, true},
      {"an assistant, ten minutes before", Post::Post_Assistant, 10 * kMinute, true},
      {"an elite", Post::Post_Elite, 10 * kMinute, false},
      {"an ordinary member", Post::Post_Normal, 10 * kMinute, false},
      {"the captain, a second inside the notice time", Post::Post_Captain, 30 * kMinute - 1000, true},
      {"the captain, a second before the notice time", Post::Post_Captain, 30 * kMinute + 1000, false},
      {"the captain, at the preparation", Post::Post_Captain, 0, false},
      {"the captain, after it", Post::Post_Captain, -kMinute, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Union(c.mine);
    // Set before the hall opens, because the hall asks the hook for the final's times.
    prepareIn = c.prepareIn;
    OpenAndShow("FactionMainPanel");
    Frames(2);
    auto* hall = Shown<FactionMainPanel>();
    ASSERT_NE(hall, nullptr);
    // The button must exist in every case; only its visibility may differ.
    ASSERT_NE(hall->btnFCM, nullptr);
    EXPECT_EQ(hall->btnFCM->gameObject()->activeSelf(), c.shown);
    Manager().Close(Type("FactionMainPanel"), false);
    Frames(2);
  }
  // The hook refers to a local variable of this test and must be gone before that variable is.
  ContestHooks::Get().Reset();
}

// Checks that the map screen's template holds the small map and the list of scene items, and that
// the close button takes the screen down within two frames.
TEST_F(UnionScreensTest, TheUnionMapScreenBuildsFromItsTemplateAndItsButtonClosesIt) {
  OpenAndShow(FactionMapPanel::kClassName);
  ASSERT_TRUE(Opened(FactionMapPanel::kClassName));
  EXPECT_NE(Loaded(FactionMapPanel::kClassName)->FindObject("smallMap"), nullptr);
  EXPECT_NE(Loaded(FactionMapPanel::kClassName)->FindObject("lstSceneItems"), nullptr);
  ASSERT_TRUE(Click(FactionMapPanel::kClassName, "btnClosePanel"));
  Frames(2);
  EXPECT_FALSE(Opened(FactionMapPanel::kClassName));
}

}  // namespace
}  // namespace game
