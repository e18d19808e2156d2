// The boot camp module: the pass share, the copy's fetch time, the per-frame dots and close, the scene list's
// order, the declaration and rename replies, the final prize rules.
#include "game/activities/boot_camp/boot_camp_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/widgets.h"
#include "game/activities/boot_camp/camp_scene.h"
#include "game/activities/boot_camp/testing/boot_camp_test_data.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_screens_test.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;

constexpr std::int64_t kOwnId = 1001;
// Server time in milliseconds. The tests place their ends, closes and fetch times around this
// value, so one equal to it sits exactly on the boundary under test.
constexpr std::int64_t kNow = 1'000'000;

class BootCampModuleTest : public t::PlayerScreensTest, protected t::HeardEvents {
 protected:
  // The snapshot carries newbie id 7, which is what makes the camp active for the tests. Requests
  // sent while setting up are cleared, and events are listened to only from the last step on, so
  // each test sees just what it caused itself.
  BootCampModuleTest() : PlayerScreensTest({"BootCampGradurationPanel", "GetBootyPanel"}) {
    camp.Init();
    TimeManager::Instance().SetServerTime(kNow);
    auto snapshot = t::Snapshot(kOwnId);
    snapshot->dHuman()->setNewbieId(7);
    Receive(snapshot);
    sent.clear();
    Hear({GameEvent::BootCamp_UpdateNewbieInfo, GameEvent::BootCamp_UpdateRealTimeRank});
  }
  // The module is a singleton that outlives the fixture, so what Init set up has to be undone
  // before the next test calls it again.
  ~BootCampModuleTest() override { camp.DeInit(); }

  // Frames of no clock time, so that the server time stays where the test put it.
  void Receive(std::shared_ptr<pb::msg_base> msg) {
    // Hands the message to its handlers by id, as if it had come from the server. The two frames
    // after it give work left for a later frame its turn before the test looks.
    MsgHandler::Call(msg->_msgid(), msg);
    Frames(2, 0);
  }
  // One millisecond of server time on, and the module's frame.
  void OneMillisecondLater() {
    // The clock counts in seconds, so this is 1.1 milliseconds. The extra tenth keeps a conversion
    // to whole milliseconds from rounding down to no step at all.
    clock.Advance(0.0011);
    Frames(1, 0);
    camp.Update();
  }
  // The mask's animation runs to its end, and what waited for it with it.
  void MaskDone() {
    Frames(60);
    // A closing camp is gone only once these callbacks have run, so the tests below check IsActive
    // after this helper.
    for (auto& callback : PopupManager::Instance().TakeMaskCallbacks()) callback();
  }
  // The boot camp's requests and the chat line, in order (not the saved player data).
  std::vector<int> Sent() const {
    std::vector<int> ours;
    for (const int id : sent) {
      if (id != pb::MsgDef::CSPlayerData) ours.push_back(id);
    }
    return ours;
  }
  static std::vector<std::int64_t> SceneIds() {
    std::vector<std::int64_t> ids;
    for (const auto& member : BootCampModule::Instance().NewbieHumanInSceneList())
      ids.push_back(member->dHumanBase()->humanId());
    return ids;
  }

  BootCampModule& camp = BootCampModule::Instance();
};

TEST_F(BootCampModuleTest, ThePassShareCountsTheOthersRankedStrictlyBelowThePlayer) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::int64_t, std::int32_t>> ranks;  // human id, rankJoint
    float share;
  };
  // The share is the number of others ranked below the player divided by the number of others. In
  // the first case the player is second among four: only rank 4 is below, the tie at 2 is not, so
  // 1 of 3. Alone there are no others, and the answer must be 0 and not a division by zero. A
  // player missing from the list gets 0 too.
  const Case cases[] = {
      {"ties with the player do not count", {{1, 1}, {kOwnId, 2}, {3, 2}, {4, 4}}, 1.0f / 3},
      {"alone", {{kOwnId, 1}}, 0},
      {"last", {{1, 1}, {kOwnId, 2}}, 0},
      {"absent", {{1, 1}, {2, 2}}, 0},
      {"first of three", {{kOwnId, 1}, {2, 2}, {3, 3}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BootCampModule::Ranking ranking;
    for (const auto& [id, rank] : c.ranks) ranking.push_back(t::RankEntry(id, rank));
    EXPECT_FLOAT_EQ(BootCampModule::GetPassPctInRank(ranking), c.share);
  }
}

TEST_F(BootCampModuleTest, ASnapshotWithANewbieIdAsksForStateRankingsAndRateInOrder) {
  // The player module's questions, answered as the install function answers them in the client.
  auto& hooks = PlayerHooks::Get().bootCamp;
  // Set after the fixture's own snapshot, whose requests are already cleared, so the order checked
  // below belongs to the snapshot received here.
  hooks.isActive = [] { return BootCampModule::IsActive(); };
  hooks.requestNewbieInfo = [this] { camp.RequestNewbieInfo(); };
  hooks.requestRealTimeRank = [this] { camp.RequestRealTimeRank(); };
  hooks.requestYesterdayRank = [this] { camp.RequestYesterdayRank(); };
  hooks.requestStageProgressRate = [this] { camp.RequestStageProgressRate(); };
  Receive([] {
    auto snapshot = t::Snapshot(kOwnId);
    snapshot->dHuman()->setNewbieId(7);
    return snapshot;
  }());
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSNewbieInfo, pb::MsgDef::CSNewbieRank,
                                  pb::MsgDef::CSNewbieRankCopy, pb::MsgDef::CSNewbieStageProgressRate));
  // Active: the introduction and the real-time ranking are unchecked again.
  EXPECT_TRUE(t::Dot(RedPointType::BootCampIntroduce));
  EXPECT_TRUE(t::Dot(RedPointType::BootCampRealTimeRank));
}

TEST_F(BootCampModuleTest, TheCopyIsNotAskedAgainBeforeItsNextFetchTime) {
  // The next fetch time equals the server time, and that is still too early: the request stays
  // unsent and the held copy is kept. One millisecond later it goes out.
  Receive(t::RankCopy({}, kNow));
  camp.RequestYesterdayRank();
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_NE(camp.NewbieRankCopyMsg(), nullptr);

  OneMillisecondLater();
  camp.RequestYesterdayRank();
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSNewbieRankCopy));
  // The old copy is dropped on asking and not on the reply. The yesterday screen takes a held copy
  // as ready, so a stale one would let it open with old data.
  EXPECT_EQ(camp.NewbieRankCopyMsg(), nullptr);
}

TEST_F(BootCampModuleTest, TheFinalPrizeDotComesOnlyPastTheEndWhileThePrizeOpensAtIt) {
  Receive(t::NewbieInfo(kOwnId, {.timeEnd = kNow, .timeClose = kNow + 100'000}));
  camp.Update();
  EXPECT_FALSE(t::Dot(RedPointType::BootCampFinalAward));
  // Server time equals timeEnd here. The dot needs a time past the end, while the prize may be
  // taken from the end on, so the panel opens although no dot is lit.
  camp.AcceptFinalPrize();
  Frames(2, 0);
  EXPECT_THAT(ShownNames(), ElementsAre("BootCampGradurationPanel"));

  OneMillisecondLater();
  EXPECT_TRUE(t::Dot(RedPointType::BootCampFinalAward));
}

TEST_F(BootCampModuleTest, TheFinalPrizeBeforeTheEndTellsTheTimeLeftAndOnceTakenSaysSo) {
  Receive(t::NewbieInfo(kOwnId, {.timeEnd = kNow + 90'000, .timeClose = kNow + 900'000}));
  camp.AcceptFinalPrize();
  EXPECT_EQ(Tip(), "msg 40004");

  // Moves ten seconds past the end, so that the last refusal can only come from the prize having
  // been taken and not from time still being left.
  TimeManager::Instance().SetServerTime(kNow + 100'000);
  auto award = std::make_shared<pb::SCNewbieEndAward>();
  award->setGoldNum(34);
  Receive(award);
  EXPECT_THAT(ShownNames(), ElementsAre("GetBootyPanel"));
  EXPECT_FALSE(t::Dot(RedPointType::BootCampFinalAward));
  camp.AcceptFinalPrize();
  EXPECT_EQ(Tip(), "msg 40003");
}

TEST_F(BootCampModuleTest, PastTheCloseTimeTheCampIsDroppedAndInactive) {
  Receive(t::NewbieInfo(kOwnId, {.timeEnd = kNow - 10, .timeClose = kNow}));
  // At exactly the close time the camp still stands. The mask is run out before the check, so a
  // close begun too early would be caught and not merely be pending.
  camp.Update();
  MaskDone();
  EXPECT_TRUE(BootCampModule::IsActive());

  OneMillisecondLater();
  OneMillisecondLater();
  MaskDone();
  EXPECT_FALSE(BootCampModule::IsActive());
  EXPECT_EQ(camp.NewbieInfo(), nullptr);
}

TEST_F(BootCampModuleTest, ACampStateWithAResultCodeTipsItAndClosesTheCamp) {
  auto info = t::NewbieInfo(kOwnId, {});
  info->setResultCode(7001);
  // The code in the message becomes the tip's number, and the camp is inactive after the mask
  // although the state was sent with default values.
  Receive(info);
  EXPECT_EQ(Tip(), "msg 7001");
  MaskDone();
  EXPECT_FALSE(BootCampModule::IsActive());
}

TEST_F(BootCampModuleTest, OnTheFirstDayTheSceneListIsTheMembersByJoinTime) {
  // An empty copy means there is no order from yesterday to keep. Its fetch time lies ahead, so no
  // new copy is asked for and the single request checked below is the one for the members.
  Receive(t::RankCopy({}, kNow + 1000));
  Receive(t::Rank({t::RankEntry(3, 1), t::RankEntry(kOwnId, 2), t::RankEntry(2, 3)}));
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSNewbieHumanInfo));
  // Join times beyond 32 bits, so a narrowed comparison would put them out of order.
  Receive(t::Members({{3, 5'000'000'000'003}, {kOwnId, 5'000'000'000'001}, {2, 5'000'000'000'002}}));
  EXPECT_THAT(SceneIds(), ElementsAre(kOwnId, 2, 3));
}

TEST_F(BootCampModuleTest, YesterdaysOrderComesFirstThenTheNewMembersByJoinTime) {
  Receive(t::RankCopy({t::RankEntry(2, 1), t::RankEntry(kOwnId, 2)}, kNow + 1000));
  Receive(t::Rank({t::RankEntry(5, 1), t::RankEntry(kOwnId, 2), t::RankEntry(2, 3), t::RankEntry(4, 4)}));
  // Yesterday's list gives 2 and then the player. Members 5 and 4 are new and joined at 300 and
  // 200, so 4 goes before 5 although 5 leads today's ranking.
  Receive(t::Members({{5, 300}, {4, 200}}));
  EXPECT_THAT(SceneIds(), ElementsAre(2, kOwnId, 4, 5));
  // Today's records replace yesterday's in place.
  EXPECT_EQ(camp.NewbieHumanInSceneList()[0], camp.NewbieRankMsg()->dNewbieRank()[2]->dHumanBase());
  // A member reply nobody asked for for the scene only fills the cache.
  Receive(t::Members({{9, 100}}));
  EXPECT_THAT(SceneIds(), ElementsAre(2, kOwnId, 4, 5));
  // Member 9 joined at 100, before both newcomers, so it would have shown up ahead of 4 had the
  // reply rebuilt the list.
  EXPECT_NE(camp.GetNewbieHumanBase(9), nullptr);
}

TEST_F(BootCampModuleTest, TheDeclarationReplyReplacesTheLabelsAndPostsTheLineOnTheCampChannel) {
  auto info = t::NewbieInfo(kOwnId, {});
  // Starts with one label so that replacing differs from appending, which would give 1, 0, 1.
  info->dNewbieHuman()->labels() = {1};
  Receive(info);
  auto sign = std::make_shared<pb::SCNewbieHumanSign>();
  sign->setSignSn(2);
  sign->labels() = {0, 1};
  Receive(sign);
  EXPECT_EQ(camp.SignSn(), 2);
  EXPECT_THAT(camp.NewbieInfo()->dNewbieHuman()->labels(), ElementsAre(0, 1));
  EXPECT_THAT(Sent(), ElementsAre(pb::MsgDef::CSChat));
}

TEST_F(BootCampModuleTest, ARenameReplyIsAnnouncedButANewStateIsNot) {
  Receive(t::NewbieInfo(kOwnId, {}));
  // The fixture hears two event kinds, and receiving the state raises neither of them. The single
  // event at the end therefore comes from the rename.
  EXPECT_THAT(events, IsEmpty());
  auto name = std::make_shared<pb::SCNewbieName>();
  name->setName("Ironclads");
  Receive(name);
  EXPECT_EQ(camp.NewbieName(), "Ironclads");
  EXPECT_THAT(events, ElementsAre(GameEvent::BootCamp_UpdateNewbieInfo));
}

TEST_F(BootCampModuleTest, StageProgressCountsFromTheUnlockedStageAndNeverGoesBelowZero) {
  Receive(t::NewbieInfo(kOwnId, {.maxStageNum = 20, .stageSnUnlock = 100}));
  // Stage 105 is 5 past the unlocked stage 100, and 5 of 20 is 0.25. Stage 90 would give minus 10
  // of 20 and is held at 0.
  EXPECT_FLOAT_EQ(camp.GetStageProgress(105), 0.25f);
  EXPECT_FLOAT_EQ(camp.GetStageProgress(90), 0);
}

TEST_F(BootCampModuleTest, AMembersPlateNamesTheMemberInTheOwnColourAndShowsTheRaceProgress) {
  Receive(t::NewbieInfo(kOwnId, {.maxStageNum = 20, .stageSnUnlock = 100}));
  const auto plateFor = [](std::int64_t humanId, std::int32_t passed) {
    auto entity = std::make_shared<CampPlayerEntity>();
    entity->Init(t::NewbieMember(humanId, passed), nullptr);  // no appearance: nothing is loaded
    auto* object = engine::GameObject::Create("plate");
    // The two labels are made under the names the plate's members carry, and before Init, so that
    // they are there when the plate binds.
    engine::GameObject::Create("m_nameLb", object->transform())->AddComponent<engine::ui::Text>();
    engine::GameObject::Create("m_progressLb", object->transform())->AddComponent<engine::ui::Text>();
    auto* plate = object->AddComponent<CampPlayerName>();
    plate->Init(entity.get(), nullptr);
    // The plate was given only a raw pointer, so the entity is returned with it and must be kept
    // alive for as long as the plate is used.
    return std::pair{entity, plate};
  };
  const auto [own, ownPlate] = plateFor(kOwnId, 105);
  EXPECT_EQ(ownPlate->nameLb()->text(), "member 1001");
  EXPECT_EQ(ownPlate->nameLb()->color(), *CommonUtils::ParseHtmlColor(CampPlayerName::kOwnNameColor));
  EXPECT_EQ(ownPlate->progressLb()->text(), "25%");
  const auto [other, otherPlate] = plateFor(2002, 103);
  EXPECT_EQ(otherPlate->nameLb()->color(), *CommonUtils::ParseHtmlColor(CampPlayerName::kNameColor));
  EXPECT_EQ(otherPlate->progressLb()->text(), "15%");
  // The same member at stage 103 goes from 3 of 20, 15%, to 3 of 30, 10%. The plate is told to
  // refresh before its text is read again.
  Receive(t::NewbieInfo(kOwnId, {.maxStageNum = 30, .stageSnUnlock = 100}));
  otherPlate->RefreshProgress();
  EXPECT_EQ(otherPlate->progressLb()->text(), "10%");
  engine::Object::Destroy(ownPlate->gameObject());
  engine::Object::Destroy(otherPlate->gameObject());
}

}  // namespace
}  // namespace game
