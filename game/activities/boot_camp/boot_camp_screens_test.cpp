// The boot camp's screens on the sample templates: the rename's width rule, the rename and yesterday buttons'
// refusals, the unranked own row, the viewed mark, a member's honour against the player's, the gift list's
// order and dot, the claims' order, and the graduation's gold share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/boot_camp/boot_camp_gift_panels.h"
#include "game/activities/boot_camp/boot_camp_install.h"
#include "game/activities/boot_camp/boot_camp_main_panels.h"
#include "game/activities/boot_camp/boot_camp_member_panels.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/boot_camp/boot_camp_rank_panels.h"
#include "game/activities/boot_camp/testing/boot_camp_test_data.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/social/friends/friend_module.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/widgets/red_point_manager.h"
#include "game/ui/widgets/text_widgets.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
namespace t = testing;

constexpr std::int64_t kBootCampScreensOwnId = 1001;
constexpr std::int64_t kBootCampScreensNow = 1'767'225'600'000;

class BootCampScreensTest : public t::WidgetsTest {
 protected:
  BootCampScreensTest() : WidgetsTest({}) {
    // The bounds for a name's width are 2 and 12, both allowed. The rename test relies on them.
    t::LoadTable<ConfParam>("Param", R"([{"sn": "newbieNameLength", "value": "2|12"}])");
    t::LoadTable<ConfHonourPromote>("HonourPromote", R"([{"sn": 1, "maxHonourLv": 10, "name": "Private"},
                                                         {"sn": 2, "maxHonourLv": 10, "name": "Corporal"},
                                                         {"sn": 3, "maxHonourLv": 10, "name": "Sergeant"}])");
    // Installed before the snapshot, so that the snapshot already sets off the camp's requests and
    // its two saved unchecked flags, which a test below counts.
    InstallBootCamp();
    RegisterRenderImageKinds();  // the profile's model image
    camp.Init();
    TimeManager::Instance().SetServerTime(kBootCampScreensNow);
    auto snapshot = t::Snapshot(kBootCampScreensOwnId);
    snapshot->dHuman()->setNewbieId(7);
    Deliver(snapshot);
    Deliver(t::NewbieInfo(kBootCampScreensOwnId, {.totalGoldNum = 100}));
  }
  ~BootCampScreensTest() override { camp.DeInit(); }

  template <class Row>
  static std::vector<Row*> RowsOf(UIList* list) {
    // A missing list gives no rows, so a test fails on its comparison and not on a null pointer.
    std::vector<Row*> rows;
    if (list) list->Foreach<Row>([&rows](Row* row) { rows.push_back(row); });
    return rows;
  }

  BootCampModule& camp = BootCampModule::Instance();
};

TEST_F(BootCampScreensTest, TheRenameMeasuresTheTrimmedNameAgainstTheBounds) {
  // A wide character counts 2 and a narrow one 1. Six wide ones make 12, just within the upper
  // bound, and pass only because the blanks around them are trimmed first. Seven make 14, and a
  // single "a" makes 1, below the lower bound of 2.
  const struct {
    const char* name;
    std::string typed;
    std::string tip;  // empty: sent
  } cases[] = {
      {"six wide characters make 12", "  伍陆柒捌玖拾  ", ""},
      {"seven make 14", "伍陆柒捌玖拾壹", "[str_40010]"},
      {"one narrow character", "a", "[str_40010]"},
  };
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenAndShow("BootCampRenamePanel");
    Enter("BootCampRenamePanel", "m_inputField", c.typed);
    ASSERT_TRUE(Click("BootCampRenamePanel", "m_okBtn"));
    Frames(2);
    EXPECT_EQ(Tip(), c.tip);
    if (c.tip.empty()) {
      // The count runs over the whole test, so it is raised only for a name that should be sent. A
      // refused name that went out anyway would not be mistaken for the expected one, as the name
      // is compared too.
      const auto renames = Sent<pb::CSNewbieName>(++sent);
      ASSERT_EQ(renames.size(), sent);
      EXPECT_EQ(renames.back()->name(), "伍陆柒捌玖拾");
      EXPECT_FALSE(Opened("BootCampRenamePanel"));
    } else {
      // A refusal leaves the panel open, so it is closed by hand to give the next case a fresh
      // one.
      Manager().Close(Type("BootCampRenamePanel"), false);
      Frames(2);
    }
  }
}

TEST_F(BootCampScreensTest, TheMainScreenRefusesARenameAndAnEmptyYesterday) {
  Deliver(t::Rank({t::RankEntry(2, 1), t::RankEntry(kBootCampScreensOwnId, 2)}));
  // The copy is there but lists nobody. The button must then give a tip and not open an empty
  // screen.
  Deliver(t::RankCopy({}, kBootCampScreensNow + 1000));
  // Declaration number 0 stands for none filed, which is what brings up the form checked at the
  // end.
  Deliver(t::NewbieInfo(kBootCampScreensOwnId, {.signSn = 0}));
  OpenAndShow("BootCampPanel");
  ASSERT_TRUE(Click("BootCampPanel", "m_renameBtn"));
  EXPECT_EQ(Tip(), "[str_40011]");
  ASSERT_TRUE(Click("BootCampPanel", "m_yesterdayRankBtn"));
  EXPECT_EQ(Tip(), "[str_40005]");
  EXPECT_FALSE(Opened("BootCampYesterdayRankPanel"));
  // No declaration filed yet: the form, which the back key leaves open.
  EXPECT_TRUE(PumpUntil([] { return Opened("BootCampRecruitArchivesPanel"); }));
}

TEST_F(BootCampScreensTest, APlayerAbsentFromYesterdayGetsAnUnrankedOwnRowAndTheCopyIsMarkedSeenOnce) {
  Deliver(t::RankCopy({t::RankEntry(2, 1, 3), t::RankEntry(3, 2, 2)}, kBootCampScreensNow + 1000));
  // The second opening shows the same copy, so it must not save the fetch time again. The count
  // after the loop would be four if it did.
  for (int opening = 0; opening < 2; ++opening) {
    OpenAndShow("BootCampYesterdayRankPanel");
    ASSERT_TRUE(Opened("BootCampYesterdayRankPanel"));
    Manager().Close(Type("BootCampYesterdayRankPanel"), false);
    Frames(2);
  }
  EXPECT_EQ(Sent<pb::CSPlayerData>(3).size(), 3u);  // the two unchecked flags at the snapshot, key 8 once
  // Opened once more to read the own row. The player is in neither entry of the copy, so the
  // controller builds the row from the camp state and marks it unranked.
  OpenAndShow("BootCampYesterdayRankPanel");
  const auto* own = Shown<BootCampYesterdayRankPanel>()->m_selfRankItem;
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->m_rankLb->text(), "-.");
  EXPECT_EQ(own->m_levelLb->text(), "Lv.-");
  EXPECT_EQ(own->m_progressLb->text(), "-");
  EXPECT_EQ(own->m_stageIncrementLb->text(), "-");
  EXPECT_EQ(
      PlayerModule::Instance().GetPlayerData<std::int64_t>(PlayerSavedData::BootCampYesterdayRankNextTime, 0),
      kBootCampScreensNow + 1000);
}

TEST_F(BootCampScreensTest, AMembersHonourTotalsAgainstThePlayersShowTheirDifference) {
  auto promote = std::make_shared<pb::SCPromoteChange>();
  promote->setPromoteAdvLv(2);
  promote->setPromoteLv(5);
  Deliver(promote);
  // The total adds the full levels of the ranks already passed to the level in the present one.
  // Rank 3 at level 2 is 10 + 10 + 2 = 22, and rank 2 at level 5 is 10 + 5 = 15.
  EXPECT_EQ(BootCampRecruitInfoCtrl::TotalHonourLevel(3, 2), 22);
  EXPECT_EQ(BootCampRecruitInfoCtrl::TotalHonourLevel(2, 5), 15);

  UsePlatform(0);
  // The reply is put in place before the profile opens, since opening is what asks the centre. A
  // bro_role_id of 0 means no partner, hence the m_noBroGo object checked below.
  centre.Reply("/Role/getRoleInfo", R"({"retcode": 0, "role": {"gm_account_id": 12, "bro_role_id": 0}})");
  Open("BootCampRecruitInfoPanel", std::vector<std::int64_t>{12, 2});
  auto member = t::Members({{2, 100}});
  // The member gets rank 3 at level 2, a total of 22 against the player's 15, so the profile shows
  // "+7" on the greater side and hides the lesser one.
  member->dNewbieHuman()[0]->dHumanBase()->dHumanBase()->setHonourAdvLv(3);
  member->dNewbieHuman()[0]->dHumanBase()->dHumanBase()->setHonourLv(2);
  Frames(3);
  Deliver(member);
  ASSERT_TRUE(PumpUntil([] { return Opened("BootCampRecruitInfoPanel"); })) << m_log.Text();
  auto* view = Shown<BootCampRecruitInfoPanel>();
  EXPECT_TRUE(view->m_honourGreaterGo->activeSelf());
  EXPECT_EQ(view->m_honourGreaterLb->text(), "+7");
  EXPECT_FALSE(view->m_honourLessGo->activeSelf());
  EXPECT_FALSE(view->m_selfGo->activeSelf());
  EXPECT_TRUE(view->m_noBroGo->activeSelf());
  // Asked at the account centre with the member's ids whole.
  ASSERT_EQ(centre.Requests().size(), 1u);
  EXPECT_EQ(centre.Requests()[0].path, "/Role/getRoleInfo");
  EXPECT_THAT(centre.Requests()[0].fields, ElementsAre(std::pair<std::string, std::string>{"aid", "12"},
                                                       std::pair<std::string, std::string>{"rid", "2"}));
}

TEST_F(BootCampScreensTest, GiftsListUnclaimedFirstThenByStageAndTheLastClaimTurnsTheDotOff) {
  const auto gift = [](std::int32_t stage, bool awarded) {
    auto row = std::make_shared<pb::DNewbieGift>();
    row->setStageSnChallenge(stage);
    row->setIsAwarded(awarded);
    return row;
  };
  // The dot is lit by hand first, so that its going out after the last claim can be seen.
  RedPointManager::Instance().UpdateStatus(RedPointType::BootCampGift, true, 0);
  OpenAndShow("BootCampGiftsPanel");
  auto gifts = std::make_shared<pb::SCNewbieGift>();
  // Given in an order that matches neither rule. The unclaimed 7 and 6 come first, higher stage
  // before lower, and the claimed 5 goes last.
  gifts->dNewbieGift() = {gift(5, true), gift(7, false), gift(6, false)};
  Deliver(gifts);
  Frames(3);
  ASSERT_TRUE(Opened("BootCampGiftsPanel"));
  std::vector<std::int32_t> order;
  for (auto* row : RowsOf<BootCampGiftItem>(Shown<BootCampGiftsPanel>()->m_giftList))
    order.push_back(row->StageSn());
  EXPECT_THAT(order, ElementsAre(7, 6, 5));

  // After stage 7 is claimed, 6 is still open and the dot stays. After 6 nothing is left and it
  // goes out.
  for (const std::int32_t stage : {7, 6}) {
    auto claimed = std::make_shared<pb::SCNewbieGiftGet>();
    claimed->setStageSnChallenge(stage);
    Deliver(claimed);
    EXPECT_EQ(RedPointManager::Instance().IsShowRed(RedPointType::BootCampGift), stage == 7) << stage;
  }
}

TEST_F(BootCampScreensTest, ClaimsListByGoldThenLatestFirst) {
  const auto claim = [](std::int64_t who, std::int64_t time, std::int32_t gold) {
    auto row = std::make_shared<pb::DNewbieGiftGet>();
    row->setGetHumanId(who);
    row->setGetTime(time);
    row->setGetGold(gold);
    return row;
  };
  const std::int64_t t1 = kBootCampScreensNow - 5'000'000'000, t2 = kBootCampScreensNow - 1000;
  // Claim 2 has the most gold and leads. Claims 1 and 3 tie at 30, and 3 is the later one, so it
  // goes ahead of 1.
  std::vector<std::shared_ptr<pb::DNewbieGiftGet>> claims = {claim(1, t1, 30), claim(2, t1, 50),
                                                             claim(3, t2, 30)};
  SortClaims(claims);
  std::vector<std::int64_t> who;
  for (const auto& row : claims) who.push_back(row->getHumanId());
  EXPECT_THAT(who, ElementsAre(2, 3, 1));
}

TEST_F(BootCampScreensTest, GraduationRollsTheGoldShareRoundedUp) {
  EXPECT_EQ(BootCampGradurationCtrl::GoldShare(100, 0), 100);  // nobody ranked: no division by zero
  Open("BootCampGradurationPanel");
  Frames(3);
  // The panel was opened before this ranking arrived and is open once it is in.
  Deliver(t::Rank({t::RankEntry(2, 1, 3), t::RankEntry(kBootCampScreensOwnId, 2, 2), t::RankEntry(3, 3, 1)}));
  ASSERT_TRUE(PumpUntil([] { return Opened("BootCampGradurationPanel"); }));
  auto* view = Shown<BootCampGradurationPanel>();
  ASSERT_NE(view->m_numberScroll, nullptr);
  // 100 gold over 3 ranked players is 33.3 each, rounded up to 34. The end value is read because
  // the label itself may still be rolling towards it.
  EXPECT_EQ(view->m_numberScroll->m_endValue, 34);
  EXPECT_EQ(view->m_numLb->text(), "3");
  EXPECT_EQ(view->m_rankLb->text(), "2");
  Picture("boot-camp", "graduation");
}

TEST_F(BootCampScreensTest, TheEntryButtonShowsOnlyWhileThePlayerHasACamp) {
  auto* object = engine::GameObject::Create("goNewbie");
  // The button child is made before the component is added, so that it is there when the component
  // looks for it.
  engine::GameObject::Create("m_button", object->transform())->AddComponent<engine::ui::Button>();
  object->AddComponent<BootCampEntry>();
  EXPECT_TRUE(object->activeSelf()) << "newbie id 7";
  PlayerModule::Instance().SetNewbieId(0);
  EXPECT_FALSE(object->activeSelf());
  // The object is inactive at this point, so the component must go on hearing of id changes while
  // hidden. Listening only while active would leave the button gone for good.
  PlayerModule::Instance().SetNewbieId(9);
  EXPECT_TRUE(object->activeSelf());
  engine::Object::Destroy(object);
}

TEST_F(BootCampScreensTest, TheRemainingTimeCountsDownToTheRacesEnd) {
  // Loads a known text for the finished race, so that the label can be compared with a fixed word.
  t::LoadTable<ConfLanguages>("Languages", R"([{"sn": "Code_BootCamp_2", "zhCN": "Ended", "zhTW": "Ended",
                                                "enUS": "Ended"}])");
  Deliver(t::Rank({t::RankEntry(kBootCampScreensOwnId, 1)}));
  Deliver(t::RankCopy({}, kBootCampScreensNow + 1000));
  Deliver(t::NewbieInfo(kBootCampScreensOwnId, {.timeEnd = kBootCampScreensNow + 90'000}));
  OpenAndShow("BootCampPanel");
  auto* view = Shown<BootCampPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->m_remainingTimeLb->text(), "Ended");
  EXPECT_FALSE(view->m_remainingTimeLb->text().empty());
  // The race counts as over at the end time itself, not only past it. The later jump shows that
  // the text stays and no negative time appears.
  TimeManager::Instance().SetServerTime(kBootCampScreensNow + 90'000);
  Frames(2);
  EXPECT_EQ(view->m_remainingTimeLb->text(), "Ended") << "at the end itself";
  TimeManager::Instance().SetServerTime(kBootCampScreensNow + 500'000);
  Frames(2);
  EXPECT_EQ(view->m_remainingTimeLb->text(), "Ended");
}

TEST_F(BootCampScreensTest, AnInviteNeedsAFriendWithoutPartnersAndNoOpenRequestThenGoesToTheCentre) {
  UsePlatform(0);
  // Opens the profile of member 2 (account 12) with the partner the centre names for it.
  const auto openProfile = [this](std::int64_t memberBro) {
    // The partner is looked up when the profile opens, so an open one is closed first. Otherwise a
    // new partner value would not reach it.
    if (Opened("BootCampRecruitInfoPanel")) {
      Manager().Close(Type("BootCampRecruitInfoPanel"), false);
      Frames(2);
    }
    centre.Reply("/Role/getRoleInfo", R"({"retcode": 0, "role": {"gm_account_id": 12, "bro_role_id": )" +
                                          std::to_string(memberBro) + "}}");
    Open("BootCampRecruitInfoPanel", std::vector<std::int64_t>{12, 2});
    Frames(3);
    Deliver(t::Members({{2, 100}}));
    return PumpUntil([] { return Opened("BootCampRecruitInfoPanel"); });
  };
  // Makes the friend list just this one record. Request type 2 is an open partner request and 0 is
  // none, so a second call with 0 takes the request away again.
  const auto befriend = [](std::int32_t requestType) {
    retFriend record;
    record.friend_role_id = 2;
    record.request_type = requestType;
    record.request_id = 2;  // the member asked
    FriendModule::Instance().InitData({record});
  };
  const auto invite = [this] {
    // Returns the tip showing two frames after the click, which is enough for the refusals decided
    // locally. Answers from the centre take longer and are waited for separately.
    EXPECT_TRUE(Click("BootCampRecruitInfoPanel", "m_inviteCpBtn"));
    Frames(2);
    return Tip();
  };

  ASSERT_TRUE(openProfile(0));
  EXPECT_EQ(invite(), "[str_40006]") << "not a friend";
  befriend(2);
  EXPECT_EQ(invite(), "[str_40009]") << "a partner request open between the two";
  befriend(0);
  ASSERT_TRUE(openProfile(77));
  EXPECT_EQ(invite(), "[str_40008]") << "the member has a partner";
  // The last request is still the lookup made on opening, so the refusal came without asking the
  // centre to add anyone.
  EXPECT_TRUE(centre.Requests().back().path == "/Role/getRoleInfo") << "nothing asked of the centre";

  // Opens the profile again for a member without a partner. With a friend and no open request,
  // nothing stands in the way now and the invitation goes out.
  ASSERT_TRUE(openProfile(0));
  centre.Reply("/Friend/addBro", R"({"retcode": 5201})");
  // The returned tip is not used, since the outcome depends on the centre's reply, which the lines
  // below wait for.
  invite();
  ASSERT_TRUE(PumpUntil([this] { return centre.Requests().back().path == "/Friend/addBro"; }));
  const auto asked = centre.Requests().back();
  EXPECT_EQ(asked["friendAid"], "12");
  EXPECT_EQ(asked["friendRid"], "2");
  EXPECT_TRUE(PumpUntil([] { return !Tip().empty(); }));
  EXPECT_TRUE(Opened("BootCampRecruitInfoPanel")) << "a refusal keeps the profile";
  centre.Reply("/Friend/addBro", R"({"retcode": 0})");
  invite();
  EXPECT_TRUE(PumpUntil([] { return !Opened("BootCampRecruitInfoPanel"); })) << "asked: the profile closes";

  // Gives the player a partner while the member has none, so that the last refusal can only be
  // about the player's own side.
  auto partner = std::make_shared<pb::SCBroData>();
  auto bro = std::make_shared<pb::DBro>();
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(3003);
  bro->setDHumanBase(base);
  partner->setDBro(bro);
  Deliver(partner);
  ASSERT_TRUE(openProfile(0));
  EXPECT_EQ(invite(), "[str_40007]") << "the player has a partner";
  // The friend module is a singleton, so its list is emptied here to keep the record out of later
  // tests.
  FriendModule::Instance().InitData({});
}

}  // namespace
}  // namespace game
