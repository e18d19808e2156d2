// Finding a dig team: the list waits for its answer, quick join's choice, joining a locked team with its
// password, leave-then-join from another team, the search, and the name checks of creation.
#include "game/activities/treasure_hunt/screens/treasure_hunt_team_list_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/ui_input.h"
#include "game/activities/treasure_hunt/screens/hunt_team_items.h"
#include "game/activities/treasure_hunt/screens/testing/hunt_screens_test.h"
#include "game/shell/text/words_filter.h"
#include "protocol/fight/team.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr const char* kTeamListScreen = "TreasureHuntTeamListPanel";

// Each test plays the server: it delivers answers by hand, then reads back what the screens sent,
// showed or tipped. A message the screens wait for therefore arrives only when the test delivers
// it.
class TeamListPanelTest : public testing::HuntScreensTest {
 protected:
  // A listed team: its number, member count and password.
  static std::shared_ptr<pb::DTeamInfo> Listed(std::int32_t sn, int members,
                                               const std::string& password = "") {
    auto info = std::make_shared<pb::DTeamInfo>();
    auto address = std::make_shared<pb::DTeam>();
    address->setTeamSN(sn);
    address->setTeamID("D-" + std::to_string(sn));
    address->setETeamPlay(pb::ETeamPlay::ETP_Dig);
    info->setDTeam(address);
    info->setTeamName("Team " + std::to_string(sn));
    info->setTeamPWD(password);
    for (int i = 0; i < members; ++i) {
      auto member = std::make_shared<pb::DMember>();
      // Ids are spread by team so that rows don't share members: team 2 has 8020, 8021 and so on.
      // This holds for neighbouring numbers up to ten members.
      member->setDHumanBase(testing::HumanBase(8000 + sn * 10 + i));
      // The leader is the last member, so code that took the first one for the leader would pick
      // the wrong player in a team of two or more.
      member->setIsLeader(i == members - 1);
      info->dMember().push_back(member);
    }
    return info;
  }
  // The list screen opened and answered with those teams.
  void OpenList(std::vector<std::shared_ptr<pb::DTeamInfo>> teams) {
    EnterHunt();
    Open(kTeamListScreen);
    Frames(4);
    // A failed ASSERT here leaves only this helper, and the calling test runs on.
    ASSERT_EQ(Sent<pb::CSTeamList>().size(), 1u);
    // The request is out but unanswered, so the screen must still be closed. Only the answer
    // delivered below may open it.
    EXPECT_FALSE(Opened(kTeamListScreen));
    auto list = std::make_shared<pb::SCTeamList>();
    list->setResultCode(41999);  // shown whatever its code
    list->dTeamInfo() = std::move(teams);
    Deliver(list);
    ASSERT_TRUE(PumpUntil([] { return Opened(kTeamListScreen); }));
    Frames(4);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    Shown<TreasureHuntTeamListPanel>()->m_list->Foreach<TreasureHuntTeamListItem>(
        [&rows](TreasureHuntTeamListItem* row) {
          rows.push_back(row->m_teamInfoItem->m_teamNameLb->text());
        });
    return rows;
  }
  // Each join reads as the team's id, followed by the password if one was sent: "D-3" or "D-2
  // 4711". The default of 0 is for tests that expect no join at all.
  std::vector<std::string> Joins(std::size_t expected = 0) {
    std::vector<std::string> joins;
    for (const auto& join : Sent<pb::CSTeamJoin>(expected))
      joins.push_back(join->dTeam()->teamID() + (join->teamPWD().empty() ? "" : " " + join->teamPWD()));
    return joins;
  }
  // Without a team the answer carries the code alone, which is how a refused search is played.
  void Seek(std::int32_t result, std::shared_ptr<pb::DTeamInfo> found) {
    auto seek = std::make_shared<pb::SCTeamSeek>();
    seek->setResultCode(result);
    if (found) seek->setDTeamInfo(std::move(found));
    Deliver(seek);
    Frames(2);
  }
};

TEST_F(TeamListPanelTest, QuickJoinTakesTheFirstOpenTeamWithRoom) {
  // Each team before the third fails for one reason only: the first is open but has four members,
  // the second has room but is locked.
  OpenList({Listed(1, 4), Listed(2, 3, kPassword), Listed(3, 2)});
  EXPECT_THAT(Rows(), ElementsAre("Team 1", "Team 2", "Team 3"));
  EXPECT_EQ(TextOf(kTeamListScreen, "m_teamCountLb"), "3 teams");
  Picture("treasure_hunt", "TeamList");
  Press(kTeamListScreen, "m_quickJoinBtn");
  EXPECT_THAT(Joins(1), ElementsAre("D-3"));
}

TEST_F(TeamListPanelTest, QuickJoinWithoutAnOpenTeamTips) {
  // No team meets both conditions here: one is open and full, the other has room and a password.
  OpenList({Listed(1, 4), Listed(2, 1, kPassword)});
  Press(kTeamListScreen, "m_quickJoinBtn");
  EXPECT_EQ(ShownTip(), "msg 41011");
  EXPECT_THAT(Joins(), IsEmpty());
}

TEST_F(TeamListPanelTest, ALockedTeamAsksForItsPasswordAndAnEmptyOneSendsNothing) {
  OpenList({Listed(2, 1, kPassword)});
  // The lock mark, and nowhere the password.
  TreasureHuntTeamListItem* row = nullptr;
  // The loop leaves the last row in the pointer, which is the only one as a single team is listed.
  Shown<TreasureHuntTeamListPanel>()->m_list->Foreach<TreasureHuntTeamListItem>(
      [&row](TreasureHuntTeamListItem* r) { row = r; });
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->m_teamInfoItem->m_encryptionGo->activeSelf());
  ASSERT_TRUE(engine::ui::UiInput::Click(row->m_joinBtn->gameObject()));
  Frames(4);
  ASSERT_TRUE(Opened("InputDialogPanel"));
  // Nothing has been typed yet, so this OK is the empty password. The row's button is pressed
  // again afterwards for a second try.
  ASSERT_TRUE(Click("InputDialogPanel", "m_okBtn"));
  EXPECT_EQ(ShownTip(), "msg 41010");
  ASSERT_TRUE(engine::ui::UiInput::Click(row->m_joinBtn->gameObject()));
  Frames(4);
  Enter("InputDialogPanel", "m_input", "4711");
  ASSERT_TRUE(Click("InputDialogPanel", "m_okBtn"));
  // One entry covers both tries: a join sent for the empty password would stand before this one.
  EXPECT_THAT(Joins(1), ElementsAre("D-2 4711"));
}

TEST_F(TeamListPanelTest, JoiningFromAnotherTeamLeavesFirstAndJoinsOnTheLeave) {
  // The own team arrives before the list opens, so the screen is already shown for a player with a
  // team, and both buttons below are hidden.
  Deliver(DigTeam({{kOwnId, true}}));
  OpenList({Listed(31, 2), Listed(5, 2)});
  // The own team (number 31): 36007.
  EXPECT_FALSE(Showing(kTeamListScreen, "m_quickJoinBtn"));
  EXPECT_FALSE(Showing(kTeamListScreen, "m_createTeamBtn"));
  Shown<TreasureHuntTeamListPanel>()->m_list->GetItem(0)->onClick.Invoke(
      Shown<TreasureHuntTeamListPanel>()->m_list->GetItem(0));
  EXPECT_EQ(ShownTip(), "msg 36007");
  TreasureHuntTeamListItem* other = nullptr;
  // Every row overwrites the pointer, so it ends on the second one, team 5, which is not the
  // player's own.
  Shown<TreasureHuntTeamListPanel>()->m_list->Foreach<TreasureHuntTeamListItem>(
      [&other](TreasureHuntTeamListItem* r) { other = r; });
  ASSERT_TRUE(engine::ui::UiInput::Click(other->m_joinBtn->gameObject()));
  EXPECT_THAT(DialogText(), HasSubstr("msg 36006"));
  Answer();
  EXPECT_EQ(Sent<pb::CSTeamLeave>().size(), 1u);
  // Confirming sends the leave alone. The chosen team is held until the server reports that the
  // player has left, because the join goes out on that answer.
  EXPECT_THAT(Joins(), IsEmpty());
  auto left = std::make_shared<pb::SCTeamLeave>();
  // The leave names the player's own id, so it is the player who left and not a teammate.
  left->setHumanId(kOwnId);
  Deliver(left);
  EXPECT_THAT(Joins(1), ElementsAre("D-5"));
}

TEST_F(TeamListPanelTest, ASearchShowsItsOneTeamOrTheNoTeamViewUntilCleared) {
  OpenList({Listed(1, 1), Listed(2, 1)});
  // An empty field is not a whole number, so the press must send no search.
  Enter(kTeamListScreen, "m_searchInput", "");
  Press(kTeamListScreen, "m_searchBtn");
  EXPECT_THAT(Sent<pb::CSTeamSeek>(0), IsEmpty());
  Enter(kTeamListScreen, "m_searchInput", "2");
  Press(kTeamListScreen, "m_searchBtn");
  ASSERT_EQ(Sent<pb::CSTeamSeek>().size(), 1u);
  EXPECT_EQ(Sent<pb::CSTeamSeek>()[0]->teamSN(), 2);
  Seek(0, Listed(2, 1));
  EXPECT_THAT(Rows(), ElementsAre("Team 2"));
  EXPECT_TRUE(Showing(kTeamListScreen, "m_clearSearchBtn"));
  // The refusal comes while team 2 is still shown as found, so it also checks that an earlier
  // result gives way to the no-team view.
  Seek(41024, nullptr);
  EXPECT_EQ(ShownTip(), "msg 41024");
  EXPECT_TRUE(Showing(kTeamListScreen, "m_noTeamGo"));
  EXPECT_FALSE(Showing(kTeamListScreen, "m_teamListGo"));
  Press(kTeamListScreen, "m_clearSearchBtn");
  // Both teams return although no second list was delivered: the first answer is kept beneath the
  // search.
  EXPECT_THAT(Rows(), ElementsAre("Team 1", "Team 2"));
  EXPECT_EQ(TextOf(kTeamListScreen, "m_teamCountLb"), "2 teams");
}

TEST_F(TeamListPanelTest, CreationChecksTheTrimmedNamesWidthAndWords) {
  // The filter is one shared instance, so a word added here would reach later tests if it were not
  // reset at the end.
  WordsFilter::Inst().AddendWord("badname");
  OpenList({});
  Press(kTeamListScreen, "m_createTeamBtn");
  Frames(4);
  constexpr const char* kCreate = "TreasureHuntTeamCreatePanel";
  EXPECT_EQ(TextOf(kCreate, "m_titleLb"), "Create");
  struct Case {
    const char* typed;
    const char* tip;
  };
  // The first name is split into two literals because a hex escape takes in every hex digit after
  // it, and the "a" would become part of \x9D. The second is wide enough once trimmed, so it gets
  // past the width check and fails on the word.
  const Case refused[] = {
      {"\xE5\xAE\x9D"
       "a",
       "msg 41002"},  // one wide character and a letter: 3
      {"  badname ", "msg 40000"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.typed);
    Enter(kCreate, "m_nameInput", c.typed);
    Press(kCreate, "m_okBtn");
    EXPECT_EQ(ShownTip(), c.tip);
    // Checked after each case, so neither refusal may send anything, and the screen stays open for
    // the next name.
    EXPECT_THAT(Sent<pb::CSTeamCreate>(0), IsEmpty());
  }
  // Two wide characters: 4, sent trimmed; the password as typed.
  Enter(kCreate, "m_nameInput", " \xE5\xAE\x9D\xE8\x97\x8F ");
  Enter(kCreate, "m_passwordInput", " 12 ");
  Press(kCreate, "m_okBtn");
  const auto created = Sent<pb::CSTeamCreate>();
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->teamName(), "\xE5\xAE\x9D\xE8\x97\x8F");
  EXPECT_EQ(created[0]->teamPWD(), " 12 ");
  EXPECT_EQ(created[0]->teamPlaySN(), kHunt);
  EXPECT_EQ(created[0]->eTeamPlay(), pb::ETeamPlay::ETP_Dig);
  // The screen closes on sending; the server's answer is delivered only further down.
  EXPECT_FALSE(Opened(kCreate));

  // The new team takes the player to its detail screen.
  auto made = std::make_shared<pb::SCTeamCreate>();
  // The team data is borrowed from a ready-made team message, with the player as leader.
  made->setDTeamData(DigTeam({{kOwnId, true}})->dTeamData());
  Deliver(made);
  Frames(4);
  EXPECT_FALSE(Opened(kTeamListScreen));
  EXPECT_TRUE(Opened("TreasureHuntTeamDetailPanel"));
  WordsFilter::Inst().Reset();
}

TEST_F(TeamListPanelTest, TheSearchScreenShowsTheTeamFoundWhoseJoinReachesNoOne) {
  constexpr const char* kSearch = "TreasureHuntSearchTeamPanel";
  EnterHunt();
  OpenAndShow(kSearch);
  EXPECT_FALSE(Showing(kSearch, "m_teamItem"));
  Press(kSearch, "m_searchBtn");
  // The field is still untouched, so this is the empty search.
  EXPECT_THAT(Sent<pb::CSTeamSeek>(0), IsEmpty());
  Enter(kSearch, "m_teamIdInput", "8512");
  Press(kSearch, "m_searchBtn");
  ASSERT_EQ(Sent<pb::CSTeamSeek>().size(), 1u);
  Seek(8500, nullptr);
  EXPECT_EQ(ShownTip(), "msg 8500");
  EXPECT_TRUE(Showing(kSearch, "m_noTeamGo"));
  // The team found is locked on purpose. Pressing join must then bring up neither a join nor the
  // password dialog, which shows that the button leads nowhere rather than stopping at the
  // password.
  Seek(0, Listed(8512, 2, kPassword));
  EXPECT_TRUE(Showing(kSearch, "m_teamItem"));
  EXPECT_EQ(TextOf(kSearch, "m_teamNameLb"), "Team 8512");
  Picture("treasure_hunt", "TeamSearch");
  Press(kSearch, "m_joinBtn");
  EXPECT_THAT(Joins(), IsEmpty());
  EXPECT_FALSE(Opened("InputDialogPanel"));
}

}  // namespace
}  // namespace game
