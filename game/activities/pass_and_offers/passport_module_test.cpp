// The season pass module: the state as sent, its two dots, the claim rules of each track, the claim reply's
// rewards and the level purchase.
#include "game/activities/pass_and_offers/passport_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/pass_and_offers/pass_and_offers_install.h"
#include "game/activities/pass_and_offers/testing/pass_test_data.h"
#include "game/battle/screens/fight_end_screen_hooks.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/sys_msg_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using testing::Dot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;
using pb::EPermit;

constexpr std::int64_t kOwnId = 1001;

// Builds a claim reply. The track flag is set for the paid track alone, so a free reply relies on
// the field's default.
std::shared_ptr<pb::SCPermitAward> Claimed(std::int32_t level, bool special, std::int32_t sysMsg = 0) {
  auto msg = std::make_shared<pb::SCPermitAward>();
  msg->setSysMsg(sysMsg);
  msg->setLevel(level);
  if (special) msg->setIsSpecial(true);
  return msg;
}

// Runs the module against real message handling, with GetProducePanel, the popup a claim reply
// opens, as the screen the tests look for. Events named in Hear are collected in events.
class PassportModuleTest : public t::PlayerScreensTest, protected t::HeardEvents {
 protected:
  PassportModuleTest() : PlayerScreensTest({"GetProducePanel"}) {
    t::LoadPassTables();
    InstallPassAndOffers();
    PlayerModule::FillSeams();
    // Points the shell's tip seam at the function the module calls itself, so tips from both
    // routes end up in the same place.
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    pass.Init();
    Hear({GameEvent::Passport_InfoChange});
  }
  ~PassportModuleTest() override { pass.DeInit(); }

  // Hands the message to the handler registered for its id, then runs three frames so that work
  // put off to a later frame is done before the test looks.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(3);
  }
  void Hold(std::shared_ptr<pb::DPermitInfo> info) { Receive(t::PassInfo(std::move(info))); }
  // Gold arrives as part of a whole player snapshot, the way the server would set it.
  void HaveGold(std::int64_t gold) {
    auto data = t::Snapshot(kOwnId, 30);
    data->dHuman()->money()->setGold(gold);
    Receive(data);
  }
  std::vector<std::shared_ptr<pb::DProduce>> PopupRewards(std::size_t index) const {
    // A pointer any_cast gives null when the popup holds another type; the empty list returned
    // then fails the size checks instead of crashing.
    const auto* rewards =
        std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&t::ShownScreens()[index].data);
    return rewards ? *rewards : std::vector<std::shared_ptr<pb::DProduce>>{};
  }

  PassportModule& pass = PassportModule::Instance();
};

// One letter per level: claimed C, claimable A, reached R, out of reach O (paid: L when locked too).
std::string FreeTrack(const pb::DPermitInfo& info, int levels) {
  std::string track;
  for (int level = 1; level <= levels; ++level) {
    // The order of the checks matters: R is what remains when a level is reached but not next in
    // line. At level 5 with drawLevel 2, levels 1 and 2 give C, 3 gives A, 4 and 5 give R and 6
    // gives O: "CCARRO".
    track += PassportModule::FreeClaimed(info, level)     ? 'C'
             : PassportModule::FreeClaimable(info, level) ? 'A'
             : PassportModule::OutOfReach(info, level)    ? 'O'
                                                          : 'R';
  }
  return track;
}

std::string PaidTrack(const pb::DPermitInfo& info, int levels) {
  std::string track;
  for (int level = 1; level <= levels; ++level) {
    // The lock is tested first because without a contract both paid rules are false, and a level
    // would otherwise read as R or O.
    track += !PassportModule::ContractHeld(info)          ? 'L'
             : PassportModule::PaidClaimed(info, level)   ? 'C'
             : PassportModule::PaidClaimable(info, level) ? 'A'
             : PassportModule::OutOfReach(info, level)    ? 'O'
                                                          : 'R';
  }
  return track;
}

TEST_F(PassportModuleTest, ClaimsGoOneLevelAtATimePerTrackAndLightTheRewardDot) {
  struct Case {
    const char* name;
    std::shared_ptr<pb::DPermitInfo> info;
    const char* free;
    const char* paid;
    bool dot;
  };
  // Six levels are drawn so that each case also has at least one out of reach. In the third case
  // the free track is finished and paid level 5 alone lights the dot; the second has the same
  // levels without a contract and stays dark.
  const Case cases[] = {
      {"level 5, free track at 2", t::Pass(5, 2), "CCARRO", "LLLLLL", true},
      {"everything free claimed, no contract", t::Pass(5, 5, EPermit::EPNone, 0), "CCCCCO", "LLLLLL", false},
      {"a contract with level 5 to claim", t::Pass(5, 5, EPermit::EPCommon, 4), "CCCCCO", "CCCCAO", true},
      {"the special contract, nothing claimed", t::Pass(2, 2, EPermit::EPSpecial, 0), "CCOOOO", "AROOOO",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case, so the check below sees the one broadcast of this state.
    events.clear();
    Hold(c.info);
    EXPECT_EQ(FreeTrack(*c.info, 6), c.free);
    EXPECT_EQ(PaidTrack(*c.info, 6), c.paid);
    EXPECT_EQ(Dot(RedPointType::PassportReward), c.dot);
    EXPECT_THAT(events, ElementsAre(GameEvent::Passport_InfoChange));
    // Compares pointers: the module keeps the object from the message, not a copy.
    EXPECT_EQ(pass.PassportInfo(), c.info);
  }
  // A state message without the state leaves none, and no dot.
  Receive(std::make_shared<pb::SCPermitInfo>());
  // The reward dot was lit by the last case, so this also shows that an absent state turns it off.
  EXPECT_EQ(pass.PassportInfo(), nullptr);
  EXPECT_FALSE(Dot(RedPointType::PassportReward));
}

TEST_F(PassportModuleTest, AClaimReplyShowsTheLevelsRewardsOfItsTrackAndChangesNothing) {
  const auto info = t::Pass(7, 3, EPermit::EPCommon, 3);
  Hold(info);
  // The replies alternate between the tracks, and the popups are read back in the same order: 0 is
  // paid level 5, 1 is free level 4, 2 is paid level 6.
  Receive(Claimed(5, true));
  Receive(Claimed(4, false));
  Receive(Claimed(6, true));
  ASSERT_THAT(ShownNames(), ElementsAre("GetProducePanel", "GetProducePanel", "GetProducePanel"));

  const auto paid = PopupRewards(0);
  // Level 5 has two paid groups, and both must appear in a single popup.
  ASSERT_EQ(paid.size(), 2u);
  EXPECT_EQ(paid[0]->type(), pb::EDropConfType::ConfTypeItem);
  EXPECT_EQ(paid[0]->num(), 10);
  EXPECT_EQ(paid[1]->type(), pb::EDropConfType::ConfTypeCard);
  EXPECT_EQ(paid[1]->sn(), t::kSeasonCard);
  const auto free = PopupRewards(1);
  ASSERT_EQ(free.size(), 1u);
  EXPECT_EQ(free[0]->type(), pb::EDropConfType::ConfTypeCard);  // type 2
  EXPECT_EQ(free[0]->num(), 4);
  EXPECT_EQ(PopupRewards(2).size(), 1u);

  // Three successful replies have come in for levels 4 to 6, yet both counters still stand at 3; a
  // new state message has to move them.
  EXPECT_EQ(pass.PassportInfo()->drawLevel(), 3);
  EXPECT_EQ(pass.PassportInfo()->specialDrawLevel(), 3);

  // A level without its row, and a refusal, open nothing.
  Receive(Claimed(99, false));
  // A non-zero sysMsg ends the handling before the row is looked up, so level 5 shows its tip and
  // no popup although it has rewards.
  Receive(Claimed(5, false, 4207));
  EXPECT_EQ(Tip(), "msg 4207");
  auto refusedBuy = std::make_shared<pb::SCPermitBuy>();
  refusedBuy->setSysMsg(4208);
  Receive(refusedBuy);
  EXPECT_EQ(Tip(), "msg 4208");
  // Still the three popups from the start of the test.
  EXPECT_EQ(ShownNames().size(), 3u);
}

TEST_F(PassportModuleTest, ALevelIsBoughtWithGoldOnlyBelowTheTop) {
  Hold(t::Pass(9, 0));
  // Fixes the price from row 10, so that 99 and 100 gold below fall on either side of it.
  ASSERT_EQ(pass.NextLevelCost(), 100);
  HaveGold(99);
  pass.BuyLevel();
  EXPECT_EQ(Tip(), SysMsgManager::Instance().GetMsg(5002));  // gold is money kind 2
  EXPECT_THAT(sent, IsEmpty());

  HaveGold(100);
  pass.BuyLevel();
  // One packet in total: the attempt with 99 gold queued nothing.
  EXPECT_THAT(sent, ElementsAre(static_cast<int>(pb::MsgDef::CSPermitBuy)));

  Hold(t::Pass(t::kSeasonTop, 0));
  EXPECT_FALSE(pass.CanBuyLevel());
  pass.BuyLevel();
  // The count stays at 1 although the 100 gold is still held, so it is the top level that stops
  // the purchase.
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(PassportModuleTest, TheNewDotFollowsThePlayersFlagAndTheFightEndReadsTheState) {
  auto flags = std::make_shared<pb::SCNewStatus>();
  auto flag = std::make_shared<pb::DNewStatus>();
  flag->setENewStatus(pb::ENewStatus::NewPermit);
  flag->setIsNew(true);
  flags->dNewStatus().push_back(flag);
  Receive(flags);
  EXPECT_TRUE(Dot(RedPointType::PassportNew));
  // Clearing the flag through the player module must reach the dot without another server message.
  player.ChangeNewStatus(pb::ENewStatus::NewPermit);
  EXPECT_FALSE(Dot(RedPointType::PassportNew));

  const auto info = t::Pass(3, 1);
  Hold(info);
  // The fight-end hook set up by InstallPassAndOffers must return the very object the module
  // holds.
  EXPECT_EQ(FightEndScreenHooks::Get().links.passportInfo(), info);
}

}  // namespace
}  // namespace game
