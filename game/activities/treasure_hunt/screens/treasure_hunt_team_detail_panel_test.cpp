// The team detail screen: portraits leader-first and reversed, the buttons each role sees, the cost check
// before ready and auto-ready, toggles set from the record running their actions, the leader's portrait
// menu, and the password kept from everyone but the leader's rename screen.
#include "game/activities/treasure_hunt/screens/treasure_hunt_team_detail_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/activities/treasure_hunt/screens/testing/hunt_screens_test.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "protocol/fight/team.msg.h"
#include "protocol/social/chat.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kTeamDetailScreen = "TreasureHuntTeamDetailPanel";
// A further team mate, who leads in the test where the player is an ordinary member.
constexpr std::int64_t kMate3 = 7003;

class TeamDetailPanelTest : public testing::HuntScreensTest {
 protected:
  // The record is delivered before the screen opens, so the first draw already has a team. A
  // failed ASSERT in here returns from this helper alone, and the calling test runs on.
  void Show(const std::vector<Mate>& mates, std::int32_t teamTimes = 1, const std::string& password = "") {
    EnterHunt();
    Deliver(DigTeam(mates, teamTimes, password));
    OpenAndShow(kTeamDetailScreen);
    ASSERT_TRUE(Opened(kTeamDetailScreen));
  }
  // The pointers belong to the list, so tests fetch them again after delivering another team.
  std::vector<TreasureHuntTeamMemberPortraitItem*> Portraits() {
    std::vector<TreasureHuntTeamMemberPortraitItem*> portraits;
    Shown<TreasureHuntTeamDetailPanel>()->m_memberList->Foreach<TreasureHuntTeamMemberPortraitItem>(
        [&portraits](TreasureHuntTeamMemberPortraitItem* p) { portraits.push_back(p); });
    return portraits;
  }
  // The portraits as names, "-" for an empty slot.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (auto* p : Portraits()) names.push_back(p->MemberInfo() ? p->m_nameLb->text() : "-");
    return names;
  }
  // Names come in the order of this array, not in screen order, and expected strings have to
  // follow it: a leader gives "m_renameBtn m_gotoAcceptTaskBtn".
  std::string Buttons() {
    std::string shown;
    for (const char* button : {"m_renameBtn", "m_readyBtn", "m_cancelReadyBtn", "m_gotoAcceptTaskBtn"}) {
      if (Showing(kTeamDetailScreen, button)) shown += std::string(shown.empty() ? "" : " ") + button;
    }
    return shown;
  }
};

TEST_F(TeamDetailPanelTest, PortraitsReadEmptySlotsFirstAndTheLeaderLast) {
  // The leader stands second on purpose, so the swap shows. 7001, own, 7002 becomes own, 7001,
  // 7002, then an empty fourth slot is added and the row is reversed.
  Show({{kMate}, {kOwnId, true}, {kMate2}});
  // The leader swaps places with the first member; then four slots, reversed.
  EXPECT_THAT(Order(), ElementsAre("-", "P7002", "P7001", "P4000000001"));
  EXPECT_TRUE(Portraits()[3]->HasModel());
  Picture("treasure_hunt", "TeamDetail");
  EXPECT_FALSE(Portraits()[0]->HasModel());
  // Delivered while the screen is open, so this goes through the team-change redraw. Own plus
  // three empty slots, reversed, puts the player last again.
  Deliver(DigTeam({{kOwnId, true}}));
  EXPECT_THAT(Order(), ElementsAre("-", "-", "-", "P4000000001"));
}

TEST_F(TeamDetailPanelTest, EachRoleSeesItsOwnButtons) {
  struct Case {
    const char* name;
    bool leader;
    pb::EMemberStatus status;
    const char* buttons;
  };
  // The last two rows pin down that a member who has started or is leaving sees neither ready nor
  // cancel.
  const Case cases[] = {
      {"leader", true, pb::EMemberStatus::EMS_Null, "m_renameBtn m_gotoAcceptTaskBtn"},
      {"member", false, pb::EMemberStatus::EMS_Null, "m_readyBtn"},
      {"ready member", false, pb::EMemberStatus::EMS_Ready, "m_cancelReadyBtn"},
      {"started member", false, pb::EMemberStatus::EMS_Start, ""},
      {"leaving member", false, pb::EMemberStatus::EMS_Leave, ""},
  };
  // Show() is not used: the screen is opened first, and each case then arrives as a change to a
  // visible screen.
  EnterHunt();
  OpenAndShow(kTeamDetailScreen);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mate leads exactly when the player does not, so each case has one leader.
    Deliver(DigTeam({{kMate, !c.leader}, {kOwnId, c.leader, c.status}}));
    EXPECT_EQ(Buttons(), c.buttons);
  }
}

TEST_F(TeamDetailPanelTest, ReadyAndAutoReadyNeedTheCostsHelpModeOnlyTheGold) {
  // 1 team time: 4 digs of 10 coins; 2 own times: 2 x 4 x 10 gold.
  CoinsAndGold(0, 0);
  // Both moneys are short here, 0 of 40 coins and 0 of 80 gold, yet the tip names the coins
  // because they are checked first.
  Show({{kMate, true}, {kOwnId, false, pb::EMemberStatus::EMS_Null, 2}});
  Press(kTeamDetailScreen, "m_readyBtn");
  EXPECT_EQ(ShownTip(), "msg 5001");
  // In help mode the coins are not due, the gold still is; the record's help mode turns the toggle on,
  // which tells the server as a tap would.
  Deliver(DigTeam({{kMate, true}, {kOwnId, false, pb::EMemberStatus::EMS_Null, 2, true}}));
  const auto help = Sent<pb::CSTeamMemberHelp>();
  ASSERT_EQ(help.size(), 1u);
  EXPECT_TRUE(help[0]->isHelp());
  EXPECT_EQ(TextOf(kTeamDetailScreen, "m_costCoinLb"), "0");
  // The tap turns the toggle on, the gold check fails and the handler turns it off again. The
  // three checks below cover the tip, the toggle and the stored setting.
  ASSERT_TRUE(engine::ui::UiInput::Click(
      Widget<engine::ui::Toggle>(kTeamDetailScreen, "m_autoReadyToggle")->gameObject()));
  EXPECT_EQ(ShownTip(), "msg 5002");
  EXPECT_FALSE(Widget<engine::ui::Toggle>(kTeamDetailScreen, "m_autoReadyToggle")->isOn());
  EXPECT_FALSE(team.AutoReady());
  // Neither failed attempt, by button or by toggle, may have sent a ready message.
  EXPECT_THAT(Sent<pb::CSTeamMemberReady>(0), IsEmpty());

  // Exactly the price of 2 x 4 x 10 = 80 gold, so this also shows that having just enough passes.
  CoinsAndGold(0, 80);
  ASSERT_TRUE(engine::ui::UiInput::Click(
      Widget<engine::ui::Toggle>(kTeamDetailScreen, "m_autoReadyToggle")->gameObject()));
  EXPECT_TRUE(team.AutoReady());
  const auto ready = Sent<pb::CSTeamMemberReady>();
  ASSERT_EQ(ready.size(), 1u);
  EXPECT_EQ(ready[0]->eMemberStatus(), pb::EMemberStatus::EMS_Ready);
}

TEST_F(TeamDetailPanelTest, TheLeaderGoesToTheTaskOnlyWithEveryoneReady) {
  CoinsAndGold(1000, 1000);
  // The second mate has no status given and counts as not ready, which is enough to hold the
  // leader back although the first mate is ready.
  Show({{kOwnId, true}, {kMate, false, pb::EMemberStatus::EMS_Ready}, {kMate2}});
  Press(kTeamDetailScreen, "m_gotoAcceptTaskBtn");
  EXPECT_EQ(ShownTip(), "msg 41005");
  EXPECT_TRUE(Opened(kTeamDetailScreen));
  // The same team without the unready mate. Now the tap passes both checks, and the screen closes
  // itself.
  Deliver(DigTeam({{kOwnId, true}, {kMate, false, pb::EMemberStatus::EMS_Ready}}));
  Press(kTeamDetailScreen, "m_gotoAcceptTaskBtn");
  EXPECT_FALSE(Opened(kTeamDetailScreen));
}

TEST_F(TeamDetailPanelTest, OnlyTheLeaderManagesOtherMembersAndAKickAsksFirst) {
  Show({{kOwnId, true}, {kMate}, {kMate2}});
  auto portraits = Portraits();  // -, P7002, P7001, own
  // The player's own portrait, which offers no management even to the leader.
  EXPECT_FALSE(portraits[3]->m_changeLeaderBtn->gameObject()->activeSelf());
  EXPECT_TRUE(portraits[2]->m_kickOutBtn->gameObject()->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(portraits[2]->m_itemBtn->gameObject()));
  EXPECT_TRUE(portraits[2]->m_menuGo->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(portraits[2]->m_kickOutBtn->gameObject()));
  EXPECT_THAT(DialogText(), HasSubstr("msg 41019"));
  // The kick is sent from the dialog's callback, so the message is looked for after the answer.
  Answer();
  const auto kicked = Sent<pb::CSTeamKickout>();
  ASSERT_EQ(kicked.size(), 1u);
  EXPECT_EQ(kicked[0]->humanId(), kMate);
  // Changing the leader asks nothing, so no answer is needed before the message is checked.
  ASSERT_TRUE(engine::ui::UiInput::Click(portraits[1]->m_itemBtn->gameObject()));
  ASSERT_TRUE(engine::ui::UiInput::Click(portraits[1]->m_changeLeaderBtn->gameObject()));
  const auto lead = Sent<pb::CSTeamLeaderChange>();
  ASSERT_EQ(lead.size(), 1u);
  EXPECT_EQ(lead[0]->humanId(), kMate2);
  // An empty slot opens the invite screen, which first asks for the friend list.
  ASSERT_TRUE(engine::ui::UiInput::Click(portraits[0]->m_itemBtn->gameObject()));
  ASSERT_TRUE(
      PumpUntil([this] { return !centre.Requests().empty() && centre.Requests().back().path == "/Friend"; }));

  // A member sees no management on anyone.
  Deliver(DigTeam({{kMate3, true}, {kMate}, {kOwnId}}));
  // Empty slots are skipped because UpdateData returns before it sets the management buttons for
  // them, which leaves their state without meaning.
  for (auto* portrait : Portraits()) {
    if (portrait->MemberInfo()) EXPECT_FALSE(portrait->m_kickOutBtn->gameObject()->activeSelf());
  }
}

TEST_F(TeamDetailPanelTest, TheChatButtonOpensTheChatOnTheTeamChannel) {
  Show({{kOwnId, true}, {kMate}});
  ASSERT_TRUE(engine::ui::UiInput::Click(Shown<TreasureHuntTeamDetailPanel>()->m_chatBtn->gameObject()));
  Frames(2);
  // Without this check the loop below could pass by finding no chat screen at all.
  ASSERT_THAT(ShownNames(), ::testing::Contains("ChatBoxPanel"));
  for (const auto& shown : testing::ShownScreens()) {
    if (shown.screen != "ChatBoxPanel") continue;
    // The cast gives null if the chat was opened with data of another type, so this also checks
    // the type that OnChatClick passes.
    const auto* opening = std::any_cast<ChatNotifyItemData>(&shown.data);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->type, static_cast<std::int32_t>(pb::EChannel::ChannelTeam));
    EXPECT_EQ(opening->humanId, kOwnId);
  }
}

TEST_F(TeamDetailPanelTest, TheTaskStartingClosesItAndTheRewardTimesEvenWhenHidden) {
  Show({{kOwnId, true}});
  Press(kTeamDetailScreen, "m_modifyRewardTimesBtn");
  Frames(4);
  EXPECT_TRUE(Opened("TreasureHuntRewardTimesSettingPanel"));
  // Closes the detail screen first, so the event finds it hidden. The reward-times screen must
  // close all the same, which fails if the handler gains a visibility check.
  Manager().Close(Type(kTeamDetailScreen), false);
  Frames(2);
  Messenger::Broadcast(GameEvent::TreasureHunt_TaskReady);
  Frames(4);
  EXPECT_FALSE(Opened("TreasureHuntRewardTimesSettingPanel"));
}

// Every text of a screen's tree.
void AllTexts(const engine::Transform* root, std::vector<std::string>& out) {
  // Input fields are read through their own text, since a masked field displays something other
  // than what it holds.
  if (!root) return;
  if (auto* text = root->gameObject()->GetComponent<engine::ui::Text>()) out.push_back(text->text());
  if (auto* input = root->gameObject()->GetComponent<engine::ui::InputField>()) out.push_back(input->text());
  for (const engine::Transform* child : root->children()) AllTexts(child, out);
}

TEST_F(TeamDetailPanelTest, ThePasswordShowsOnlyInTheLeadersRenameScreen) {
  // The player is an ordinary member of a locked team: the lock sign may show, but the password
  // may not appear in either screen.
  Show({{kMate, true}, {kOwnId}}, 1, kPassword);
  EXPECT_TRUE(Showing(kTeamDetailScreen, "m_encryptionGo"));
  Open("TreasureHuntTeamCreatePanel", false);
  Frames(4);
  std::vector<std::string> shown;
  AllTexts(Loaded(kTeamDetailScreen)->transform(), shown);
  AllTexts(Loaded("TreasureHuntTeamCreatePanel")->transform(), shown);
  for (const std::string& text : shown) EXPECT_THAT(text, ::testing::Not(HasSubstr(kPassword)));

  // The rename screen fills its fields when shown, so it is closed here and opened again once the
  // player leads.
  Manager().Close(Type("TreasureHuntTeamCreatePanel"), false);
  Frames(2);
  Deliver(DigTeam({{kOwnId, true}, {kMate}}, 1, kPassword));
  Press(kTeamDetailScreen, "m_renameBtn");
  Frames(4);
  EXPECT_EQ(Widget<engine::ui::InputField>("TreasureHuntTeamCreatePanel", "m_passwordInput")->text(),
            kPassword);
  // The field masks it even there.
  EXPECT_EQ(TextOf("TreasureHuntTeamCreatePanel", "m_titleLb"), "Rename");
  Picture("treasure_hunt", "TeamRename");
}

}  // namespace
}  // namespace game
