// The partner state on a connection to a scripted game server, with the game clock stepped by hand: the
// delayed partner-data request and its retry, the first-login work, a change of partner, NPC partners, the
// partner's level and online state, the screen kinds, the bought idle earnings and the daily score copy.
#include "game/player/partner_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/app/application_mgr.h"
#include "game/config/conf_card.h"
#include "game/config/conf_npc.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_server_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/session_services.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/instance.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/social/friend.msg.h"

namespace game {
namespace {

using testing::Dot;
using testing::DotCount;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A playerSn of 0 is used where the Npc row doesn't matter. The name is built from the id, so a
// test can tell a name the server sent ("bro -5") from one taken from the Npc table ("Old
// Sailor").
std::shared_ptr<pb::DBro> Bro(std::int64_t humanId, std::int32_t playerSn = 0) {
  auto bro = std::make_shared<pb::DBro>();
  bro->setDHumanBase(testing::HumanBase(humanId));
  bro->dHumanBase()->setPlayerSn(playerSn);
  bro->dHumanBase()->setName("bro " + std::to_string(humanId));
  return bro;
}

// An accepted answer, with result code 0. A null bro makes data without a partner, which is how
// the tests end a pairing. The display flag is set only when asked for, so other data leave it as
// the message is built.
std::shared_ptr<pb::SCBroData> PartnerStateBroData(std::shared_ptr<pb::DBro> bro, bool isCPDisplay = false) {
  auto data = std::make_shared<pb::SCBroData>();
  data->setResultCode(0);
  data->setDBro(std::move(bro));
  if (isCPDisplay) data->setIsCPDisplay(true);
  return data;
}

// An answer with nothing but its result code. The tests pass non-zero codes, so it must lead to a
// retry and no other effect.
std::shared_ptr<pb::SCBroData> Refused(int code) {
  auto data = std::make_shared<pb::SCBroData>();
  data->setResultCode(code);
  return data;
}

// Carries its kind and no cards. The kind is the key it is looked up by, so it is enough to tell
// one partner's groups from another's.
std::shared_ptr<pb::DCardDeploy> Deploy(pb::ECardDeploy kind) {
  auto deploy = std::make_shared<pb::DCardDeploy>();
  deploy->setECardDeploy(kind);
  return deploy;
}

// The tests use the sns 31 and 32, which both have a row in the Card table that the fixture loads.
std::shared_ptr<pb::DCardInfo> SkillCard(std::int32_t sn) {
  auto card = std::make_shared<pb::DCardInfo>();
  card->setDBaseInfo(std::make_shared<pb::DCardBaseInfo>());
  card->dBaseInfo()->setCardSn(sn);
  return card;
}

// Runs the player module against the scripted server, with the battle hooks replaced by recorders.
// Each test starts logged in, outside a main-line fight and with the tutorial running, and changes
// just the part it is about.
class PartnerStateTest : public testing::PlayerServerTest {
 protected:
  PartnerStateTest() {
    root->AddComponent<Quillon::ApplicationMgr>();
    // The one Npc row: a partner with playerSn 7 can be named from it, while 99 finds nothing.
    testing::LoadTable<ConfNpc>("Npc", R"([{"sn": 7, "name": "Old Sailor"}])");
    testing::LoadTable<ConfCard>("Card", R"([{"sn": 31, "cardType": 2}, {"sn": 32, "cardType": 2}])");
    module.Init();
    CardModule::Instance().Init();
    Hear({GameEvent::Player_Logined, GameEvent::Player_BroChange, GameEvent::Player_TeamInfoChange,
          GameEvent::Player_BroOnlineChange, GameEvent::Player_CPEarningsChange,
          GameEvent::CpDaily_InfoChange});
    // Reads the member at each call, so a test can enter the main-line fight between two messages.
    PlayerHooks::Get().battle.isInMainLineStage = [this] { return inMainLine; };
    // Both battle hooks write to the same list, so a test can check their order as well as their
    // number.
    PlayerHooks::Get().battle.stopFight = [this] { battle.push_back("stop"); };
    PlayerHooks::Get().battle.enterPlaceFight = [this](bool) {
      battle.push_back("place fight");
      return true;
    };
    PlayerHooks::Get().guide.isInGuide = [] { return true; };  // no pairing show opens here
    // Logged in from the start, so the first partner data of a test don't run the first-login work
    // and add its events and requests. The tests about login set this back to false.
    GameCenterModule::Instance().setIsLogined(true);
  }
  // The card module is a shared instance that outlives the fixture, so its Init is undone before
  // the next test calls it again.
  ~PartnerStateTest() override { CardModule::Instance().DeInit(); }

  // Steps frames of game time.
  void Wait(double seconds) { RunFrames(static_cast<int>(seconds / 0.05 + 0.5), 0.05); }
  // The count covers the whole test, not the time since the last call, so callers compare it with
  // an earlier value or with the expected total.
  std::size_t BroDataRequests() {
    SentAmong({});
    return server.Frames(pb::MsgDef::CSBroData).size();
  }
  PartnerState& partner() { return module.Partner(); }

  bool inMainLine = false;
  std::vector<std::string> battle;
};

// The notices come at 0 s and 0.2 s, and the checks at 0.4, 0.55 and 1.55 s. The delay must run
// from the first notice.
TEST_F(PartnerStateTest, TwoNoticesWithinHalfASecondAskOnceHalfASecondLater) {
  Deliver(std::make_shared<pb::SCBroDataUpdate>());
  Wait(0.2);
  Deliver(std::make_shared<pb::SCBroDataUpdate>());
  Wait(0.2);
  EXPECT_EQ(BroDataRequests(), 0u);
  // Now at 0.55 s: past the first notice's 0.5 s, but before 0.7 s, when a delay restarted by the
  // second notice would end.
  Wait(0.15);
  EXPECT_EQ(BroDataRequests(), 1u);
  // Long enough to catch a second request if the later notice had started a delay of its own.
  Wait(1);
  EXPECT_EQ(BroDataRequests(), 1u);
}

TEST_F(PartnerStateTest, FailingPartnerDataAreAskedForAgainEveryHalfSecondAndLogged) {
  // Logged out, so the check at the end can show that refused data don't count as a login.
  GameCenterModule::Instance().setIsLogined(false);
  for (const int code : {5, 6, 7}) {
    SCOPED_TRACE(code);
    // Taken anew each round, since the retries of earlier rounds stay in the count. Each refusal
    // must add exactly one request.
    const std::size_t before = BroDataRequests();
    Deliver(Refused(code));
    Wait(0.4);
    EXPECT_EQ(BroDataRequests(), before);
    // 0.4 s and 0.15 s make 0.55 s since the refusal, just past the delay.
    Wait(0.15);
    EXPECT_EQ(BroDataRequests(), before + 1);
    EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, "SCBroData resultCode=" + std::to_string(code)));
  }
  EXPECT_FALSE(GameCenterModule::Instance().isLogined());
  EXPECT_THAT(events, IsEmpty());
}

TEST_F(PartnerStateTest, TheFirstPartnerDataOfALoginRunTheFirstLoginWorkOnce) {
  int migrationClosed = 0;
  SessionServices::Get().closeMigratingDataPanel = [&migrationClosed] { ++migrationClosed; };
  GameCenterModule::Instance().setIsLogined(false);
  Deliver(Refused(5));  // no login work
  EXPECT_FALSE(GameCenterModule::Instance().isLogined());
  // An accepted answer counts as the first of the login even without a partner.
  Deliver(PartnerStateBroData(nullptr));
  EXPECT_TRUE(GameCenterModule::Instance().isLogined());
  // The second accepted answer brings a partner, but the login is already marked, so the login
  // work must not run again.
  Deliver(PartnerStateBroData(Bro(2002)));
  EXPECT_TRUE(module.HasCp());
  EXPECT_EQ(migrationClosed, 1);
  EXPECT_THAT(SentAmong({pb::MsgDef::CSTeamInfo}), ElementsAre(pb::MsgDef::CSTeamInfo));
  const auto team =
      std::static_pointer_cast<pb::CSTeamInfo>(server.Frames(pb::MsgDef::CSTeamInfo).at(0).message);
  EXPECT_TRUE(team->isLogin());
  // Player_BroChange is absent although a partner arrived: going from none to one is not a change
  // of partner. Each accepted answer gives one Player_TeamInfoChange.
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_Logined, GameEvent::Player_TeamInfoChange,
                                  GameEvent::Player_TeamInfoChange));
}

TEST_F(PartnerStateTest, AChangeInAMainLineFightStopsItAsksThePlaceFightAndLeavesTheShowForTheBattleScene) {
  Deliver(testing::Snapshot(1001));
  auto first = Bro(2002);
  // The two partners bring different deploy kinds and card sns, so anything left over from the
  // first shows up beside the second's data.
  first->dCardDeploy().push_back(Deploy(pb::ECardDeploy::mainPlace));
  first->dCardInfo().push_back(SkillCard(31));
  Deliver(PartnerStateBroData(first));
  // These two checks make sure there is something to drop; without them the null checks further
  // down could pass for the wrong reason.
  ASSERT_NE(module.GetBroCardDeploy(pb::ECardDeploy::mainPlace), nullptr);
  ASSERT_NE(CardModule::Instance().GetBroCardInfo(31), nullptr);
  events.clear();

  inMainLine = true;
  auto second = Bro(2003);
  second->dCardDeploy().push_back(Deploy(pb::ECardDeploy::arena1));
  second->dCardInfo().push_back(SkillCard(32));
  // With the tutorial out of the way, the show still pending at the end is owed to the place fight
  // that was asked for.
  PlayerHooks::Get().guide.isInGuide = [] { return false; };
  Deliver(PartnerStateBroData(second, true));

  // The running fight must be stopped before the new one is asked for.
  EXPECT_THAT(battle, ElementsAre("stop", "place fight"));
  EXPECT_EQ(module.GetBroCardDeploy(pb::ECardDeploy::mainPlace), nullptr);
  EXPECT_NE(module.GetBroCardDeploy(pb::ECardDeploy::arena1), nullptr);
  EXPECT_EQ(CardModule::Instance().GetBroCardInfo(31), nullptr);
  EXPECT_NE(CardModule::Instance().GetBroCardInfo(32), nullptr);
  EXPECT_EQ(partner().BroHumanId(), 2003);
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_BroChange, GameEvent::Player_TeamInfoChange));
  EXPECT_TRUE(partner().NeedShowSyncInfo());  // for the battle scene of the new place fight
}

TEST_F(PartnerStateTest, DataWithoutAPartnerWhileOneIsHeldEndThePairing) {
  auto held = Bro(2002);
  held->dCardDeploy().push_back(Deploy(pb::ECardDeploy::mainPlace));
  Deliver(PartnerStateBroData(held));
  events.clear();
  Deliver(PartnerStateBroData(nullptr));
  EXPECT_EQ(module.BroInfo(), nullptr);
  EXPECT_EQ(module.GetBroCardDeploy(pb::ECardDeploy::mainPlace), nullptr);
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_BroChange, GameEvent::Player_TeamInfoChange));

  events.clear();
  Deliver(PartnerStateBroData(nullptr));  // none held: no change
  Deliver(PartnerStateBroData(Bro(2002)));
  Deliver(PartnerStateBroData(Bro(2002)));  // the same partner again
  // Three messages, three team updates and no Player_BroChange: none to none, none to 2002, and
  // 2002 to 2002 all leave the pairing unchanged in that sense.
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_TeamInfoChange, GameEvent::Player_TeamInfoChange,
                                  GameEvent::Player_TeamInfoChange));
  EXPECT_THAT(battle, IsEmpty());  // outside a main-line fight
}

TEST_F(PartnerStateTest, PartnersOfIdZeroAndBelowAreNpcsNamedFromTheirRow) {
  Deliver(testing::Snapshot(1001));
  // The player's own list unlocks the function and the partner's does not, so the answer of
  // CpHasFun tells which list was used.
  Deliver(testing::UnlockAll(1001, {{pb::EMod::ModBroDeploy, 2}}));
  Deliver(testing::UnlockAll(2002, {}));  // the real partner's list: nothing unlocked
  struct Row {
    std::int64_t id;
    std::int32_t playerSn;
    const char* name;
    bool hasCp;
  };
  // Row 7 names the partners -5 and 0. Sn 99 has no row, so the sent name "bro -5" stays. Partner
  // 2002 also carries sn 7 but keeps its own name, because a positive id is a real player.
  for (const Row row : {Row{-5, 7, "Old Sailor", false}, Row{0, 7, "Old Sailor", false},
                        Row{-5, 99, "bro -5", false}, Row{2002, 7, "bro 2002", true}}) {
    SCOPED_TRACE(row.id);
    Deliver(PartnerStateBroData(Bro(row.id, row.playerSn)));
    EXPECT_EQ(module.BroInfo()->dHumanBase()->name(), row.name);
    EXPECT_EQ(module.HasCp(), row.hasCp);
    EXPECT_EQ(module.CpHasFun(pb::EMod::ModBroDeploy, 2), !row.hasCp);  // own unlocks without a real partner
  }
}

TEST_F(PartnerStateTest, ThePartnersLevelOnlineStateAndScreenFollowTheServer) {
  auto online = std::make_shared<pb::SCBroOnline>();
  online->setIsOnline(true);
  Deliver(online);  // no partner: ignored
  EXPECT_THAT(events, IsEmpty());

  Deliver(testing::Snapshot(1001));
  Deliver(PartnerStateBroData(Bro(2002)));
  events.clear();
  Deliver(online);
  EXPECT_TRUE(partner().BroIsOnline());
  auto level = std::make_shared<pb::SCLevelChange>();
  // The id has to be the partner's, since a level change for anyone else is not applied to it.
  level->setId(2002);
  level->setLevel(14);
  level->setExp(300);
  Deliver(level);
  EXPECT_EQ(module.BroInfo()->dHumanBase()->level(), 14);
  EXPECT_EQ(module.BroInfo()->exp(), 300);
  EXPECT_THAT(events, ElementsAre(GameEvent::Player_BroOnlineChange, GameEvent::Player_TeamInfoChange));

  auto screen = std::make_shared<pb::SCBroUIType>();
  screen->setEUIType(pb::EUIType::UIChallenge);
  Deliver(screen);
  EXPECT_EQ(partner().BroUIType(), pb::EUIType::UIChallenge);
  partner().SendUIType(pb::EUIType::UISkill);
  EXPECT_EQ(partner().SelfUIType(), pb::EUIType::UISkill);
  // Stops the test here if nothing was sent, because the next check reads the first frame.
  ASSERT_THAT(SentAmong({pb::MsgDef::CSSelfUIType}), ElementsAre(pb::MsgDef::CSSelfUIType));
  EXPECT_EQ(std::static_pointer_cast<pb::CSSelfUIType>(server.Frames(pb::MsgDef::CSSelfUIType).at(0).message)
                ->eUIType(),
            pb::EUIType::UISkill);
}

TEST_F(PartnerStateTest, BoughtEarningsAreDrawnByUuidAndCountedOnTheirDot) {
  auto bought = std::make_shared<pb::SCBuyStagePlaceEarningsCp>();
  // The uuid "a" stands on both sides of "b", so the test can tell removing the first match from
  // removing every match.
  for (const char* uuid : {"a", "b", "a"}) {
    auto entry = std::make_shared<pb::DCPEarnings>();
    entry->setUuid(uuid);
    bought->dInfo().push_back(entry);
  }
  // Differs from the three entries on purpose: the dot must count the entries, not this number.
  bought->setCpBuyNum(2);
  Deliver(bought);
  EXPECT_EQ(DotCount(RedPointType::DrawStageEarningsNum), 3);
  // The count is kept without lighting the dot's own flag.
  EXPECT_FALSE(Dot(RedPointType::DrawStageEarningsNum));

  struct Row {
    const char* uuid;
    int sysMsg;
    std::size_t left;
    bool announced;
  };
  // From a, b, a: "z" matches nothing and the refused "a" is ignored, so 3 stay. The next two
  // draws of "a" leave b, a and then b. The last finds no "a", so 1 stays and no event goes out.
  for (const Row row : {Row{"z", 0, 3, false}, Row{"a", 9, 3, false}, Row{"a", 0, 2, true},
                        Row{"a", 0, 1, true}, Row{"a", 0, 1, false}}) {
    SCOPED_TRACE(row.uuid);
    events.clear();
    auto drawn = std::make_shared<pb::SCCpBuyStagePlaceEarnings>();
    drawn->setUuid(row.uuid);
    drawn->setSysMsg(row.sysMsg);
    Deliver(drawn);
    EXPECT_EQ(partner().BuyStagePlaceEarningsCp()->dInfo().size(), row.left);
    EXPECT_EQ(DotCount(RedPointType::DrawStageEarningsNum), static_cast<std::int32_t>(row.left));
    EXPECT_EQ(events.size(), row.announced ? 1u : 0u);
  }
  EXPECT_EQ(partner().BuyStagePlaceEarningsCp()->dInfo().at(0)->uuid(), "b");
  EXPECT_EQ(partner().BuyStagePlaceEarningsCp()->cpBuyNum(), 2);
}

TEST_F(PartnerStateTest, TheDailyScoreCopyLightsItsDotUntilAwarded) {
  // The unawarded copy comes first, so the awarded one has a lit dot to turn off.
  for (const bool awarded : {false, true}) {
    auto copy = std::make_shared<pb::SCDailyScoreCopy>();
    copy->setIsAwarded(awarded);
    Deliver(copy);
    EXPECT_EQ(Dot(RedPointType::CpDaily), !awarded);
    ASSERT_NE(partner().DailyScoreCopyMsg(), nullptr);
    EXPECT_EQ(partner().DailyScoreCopyMsg()->isAwarded(), awarded);
  }
  EXPECT_THAT(events, ElementsAre(GameEvent::CpDaily_InfoChange, GameEvent::CpDaily_InfoChange));
}

TEST_F(PartnerStateTest, AnotherRoleDropsWhatBelongsToTheOldPairing) {
  Deliver(testing::Snapshot(1001));
  auto bro = Bro(2002);
  bro->dCardDeploy().push_back(Deploy(pb::ECardDeploy::mainPlace));
  Deliver(PartnerStateBroData(bro));
  Deliver(std::make_shared<pb::SCDailyScoreCopy>());
  module.Reset();  // relogin: the deploy groups and the copy stay
  EXPECT_EQ(module.BroInfo(), nullptr);
  EXPECT_NE(module.GetBroCardDeploy(pb::ECardDeploy::mainPlace), nullptr);
  EXPECT_NE(partner().DailyScoreCopyMsg(), nullptr);

  // The snapshot of another human id is what drops them; the Reset before it left both in place.
  Deliver(testing::Snapshot(1002));
  EXPECT_EQ(module.GetBroCardDeploy(pb::ECardDeploy::mainPlace), nullptr);
  EXPECT_EQ(partner().DailyScoreCopyMsg(), nullptr);
}

TEST_F(PartnerStateTest, AMatchOnServerZeroMovesNothing) {
  bool migrating = false;
  SessionServices::Get().openMigratingDataPanel = [&migrating] { migrating = true; };
  retServerInfo current;
  // The current server is 1, so the match's server 0 is a different one and the case is not
  // settled by the two being equal.
  current.sn = 1;
  module.setCurServerInfo(current);
  auto match = std::make_shared<pb::SCMatchBro>();
  match->setServerId(0);
  Deliver(match);
  // Lets the module take its turn, so a move put off until its update would show as well.
  module.Update();
  EXPECT_FALSE(migrating);
  EXPECT_THAT(SentAmong({pb::MsgDef::CSLogout}), IsEmpty());
}

}  // namespace
}  // namespace game
