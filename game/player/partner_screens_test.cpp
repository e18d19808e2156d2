// What the partner state opens on the screens: the pairing show now or pending, the pairing-ended notice,
// the daily score copy's reward, and the tip of being pulled into a challenge.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/friend.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ShownScreens;

// Builds a successful reply; the id decides whether PartnerState sees a change of partner, and the
// name is what the challenge tip prints.
std::shared_ptr<pb::SCBroData> BroData(std::int64_t humanId, bool isCPDisplay) {
  auto data = std::make_shared<pb::SCBroData>();
  data->setResultCode(0);
  data->setDBro(std::make_shared<pb::DBro>());
  data->dBro()->setDHumanBase(testing::HumanBase(humanId));
  data->dBro()->dHumanBase()->setName("Mira");
  data->setIsCPDisplay(isCPDisplay);
  return data;
}

class PartnerScreensTest : public testing::PlayerScreensTest {
 protected:
  PartnerScreensTest() : PlayerScreensTest({"SynthesizedSuccessPanel", "GetProducePanel"}) {
    // With the login already marked, OnBroData skips OnFirstLogin, so no CSTeamInfo packet or
    // Player_Logined broadcast mixes with what the tests look at.
    GameCenterModule::Instance().setIsLogined(true);
    PlayerHooks& hooks = PlayerHooks::Get();
    // The hooks read the fixture's fields when called, so a test can change inGuide or inMainLine
    // between two messages.
    hooks.guide.isInGuide = [this] { return inGuide; };
    hooks.battle.isInMainLineStage = [this] { return inMainLine; };
    // Accepts every request, which leaves inMainLine alone to decide whether a change of partner
    // starts a new place fight.
    hooks.battle.enterPlaceFight = [](bool) { return true; };
    hooks.chat.clearMsg = [this](std::int32_t channel) { cleared.push_back(channel); };
  }

  PartnerState& partner() { return player.Partner(); }
  // Dispatches by the message's own id, through the handlers that Register set up, and then runs
  // three frames before the test looks at the screens.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(3);
  }
  static std::shared_ptr<pb::SCShowLeaveBroCPOk> Relieve(bool isCPRelieve) {
    auto msg = std::make_shared<pb::SCShowLeaveBroCPOk>();
    msg->setIsCPRelieve(isCPRelieve);
    return msg;
  }

  bool inGuide = false;
  bool inMainLine = false;
  std::vector<std::int32_t> cleared;
};

TEST_F(PartnerScreensTest, ThePairingShowOpensNowOrWaitsForTheGuideOrTheBattleScene) {
  struct Row {
    const char* name;
    bool pendingBefore;
    bool guide;
    bool changeInFight;
    bool isCPDisplay;
    bool pendingAfter;
    bool opened;
  };
  // The guide row and the place fight row end pending by different branches of ShowSyncInfo. The
  // last row never reaches it, because a flag already set makes OnBroData skip the call.
  for (const Row row : {Row{"not asked", false, false, false, false, false, false},
                        Row{"asked, nothing in the way", false, false, false, true, false, true},
                        Row{"asked during a guide", false, true, false, true, true, false},
                        Row{"asked with a new place fight", false, false, true, true, true, false},
                        Row{"asked while one is pending", true, false, false, true, true, false}}) {
    SCOPED_TRACE(row.name);
    ShownScreens().clear();
    Receive(BroData(1, false));  // a partner held, so that a new id is a change
    // Set on every row, since the guide and place fight rows leave the flag true and it would
    // otherwise carry over into the next one.
    partner().setNeedShowSyncInfo(row.pendingBefore);
    inGuide = row.guide;
    inMainLine = row.changeInFight;
    Receive(BroData(2, row.isCPDisplay));
    EXPECT_EQ(partner().NeedShowSyncInfo(), row.pendingAfter);
    EXPECT_EQ(ShownNames().size(), row.opened ? 1u : 0u);
    // Closes the panel that a row may have opened, so the next row starts without it.
    Manager().Close(Type("SynthesizedSuccess"), false);
    Frames(2);
  }
}

TEST_F(PartnerScreensTest, ThePairingEndedNoticeIsToldOnceAndAFalseFlagDropsIt) {
  partner().ShowCPRelieve();  // nothing pending
  Frames(3);
  EXPECT_FALSE(Opened("Dialog"));
  EXPECT_THAT(sent, IsEmpty());

  Receive(Relieve(true));
  Receive(Relieve(false));  // the server took it back: nothing to tell
  partner().ShowCPRelieve();
  Frames(3);
  EXPECT_FALSE(Opened("Dialog"));

  Receive(Relieve(true));
  EXPECT_TRUE(partner().isCPRelieve());
  partner().ShowCPRelieve();
  // The first call has cleared the flag, so this one returns at once; the single packet and single
  // cleared channel expected below prove it.
  partner().ShowCPRelieve();
  Frames(3);
  EXPECT_TRUE(Opened("Dialog"));
  EXPECT_FALSE(partner().isCPRelieve());
  EXPECT_THAT(sent, ElementsAre(pb::MsgDef::CSShowLeaveBroCPOk));
  EXPECT_THAT(cleared, ElementsAre(PartnerState::kChannelCPBro));
}

TEST_F(PartnerScreensTest, TheScoreCopyRewardShowsWithOrWithoutAKeptCopyAndARefusalOnlyItsTip) {
  auto award = std::make_shared<pb::SCDailyScoreCopyAward>();
  // Any code other than 0 is a refusal: OnScoreCopyAward shows the code's message and returns
  // before it opens the panel.
  award->setResultCode(31);
  Receive(award);
  EXPECT_EQ(Tip(), "msg 31");
  EXPECT_THAT(ShownNames(), IsEmpty());

  award->setResultCode(0);
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(2);
  award->dProduce().push_back(produce);
  Receive(award);  // no copy kept: the reward still shows
  ASSERT_THAT(ShownNames(), ElementsAre("GetProducePanel"));
  // The cast matches only the exact type stored in the std::any, so it pins the type handed to the
  // panel as well as the content. A mismatch gives null, which is asserted before the pointer is
  // read.
  const auto* shown = std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&ShownScreens().at(0).data);
  ASSERT_NE(shown, nullptr);
  EXPECT_THAT(*shown, ElementsAre(produce));

  auto copy = std::make_shared<pb::SCDailyScoreCopy>();
  // The copy arrives with its reward not yet taken, which is what lights the red point.
  Receive(copy);
  EXPECT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::CpDaily));
  Receive(award);
  // PartnerState keeps the received message itself and not a copy of it, so the mark it sets is
  // visible through this pointer.
  EXPECT_TRUE(copy->isAwarded());
  EXPECT_FALSE(RedPointManager::Instance().IsShowRed(RedPointType::CpDaily));
}

TEST_F(PartnerScreensTest, BeingPulledIntoAChallengeNamesThePartner) {
  // Supplies the text behind the tip; its {0} receives the partner's name.
  testing::SysMsgRows::Add({{32506, {"", "32506: {0} pulled you in", 0, {}}}});
  Messenger::Broadcast(GameEvent::Battle_PulledToChallenge);
  EXPECT_EQ(Tip(), "");  // no partner
  Receive(BroData(2002, false));
  Messenger::Broadcast(GameEvent::Battle_PulledToChallenge);
  EXPECT_EQ(Tip(), "32506: Mira pulled you in");
}

}  // namespace
}  // namespace game
