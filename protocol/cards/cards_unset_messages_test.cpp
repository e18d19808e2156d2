// What the card, activity, home, daily, target, shop, pay and season-pass classes read while a member is
// unset or absent from a body, how their merges treat records and empty lists, and that every class of
// these blocks is in the catalogue beside protoc's.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "protocol/cards/active.msg.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/cards/card.msg.h"
#include "protocol/cards/daily.msg.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_order.msg.h"
#include "protocol/cards/home_records.msg.h"
#include "protocol/cards/home_shop.msg.h"
#include "protocol/cards/pay.msg.h"
#include "protocol/cards/permit.msg.h"
#include "protocol/cards/shop.msg.h"
#include "protocol/cards/target.msg.h"
#include "protocol/catalogue_cases.h"
#include "protocol/core/message_cases.h"
#include "protocol/core/test_bytes.h"
#include "protocol/msg_factory.h"

namespace pb {
namespace {

using test::Bytes;
using test::Gap;
using test::Hex;
using test::UnsetEnum;

// A row gives the getter, the presence getter and setter, the value read while unset, and a body
// that carries this value. The value is the first one the enumeration declares, which need not be
// 0: ECardCrit starts with CardCritNone, which is 1, and the member is field 3, hence 18 01.
// Changing which value an enumeration declares first therefore changes what a message without that
// field means to its reader.
TEST(CardsUnsetMessages, UnsetEnumerationReadsItsFirstDeclaredValue) {
  test::ExpectUnsetEnums({
      // Enumerations without a 0 read 1.
      UnsetEnum("critical gain", &SCCardWeaponPassiveAddLv::eCardCrit,
                &SCCardWeaponPassiveAddLv::eCardCritSpecified,
                &SCCardWeaponPassiveAddLv::setECardCritSpecified, ECardCrit::CardCritNone, "18 01"),
      UnsetEnum("daily counter kind", &DDailyResetInfo::type, &DDailyResetInfo::typeSpecified,
                &DDailyResetInfo::setTypeSpecified, EDailyResetType::CardLotteryMaxNum, "08 01"),
      UnsetEnum("chest claim kind", &CSActiveAward::type, &CSActiveAward::typeSpecified,
                &CSActiveAward::setTypeSpecified, EActiveType::EADaily, "08 01"),
      UnsetEnum("claimed chest kind in field 2", &SCActiveAward::type, &SCActiveAward::typeSpecified,
                &SCActiveAward::setTypeSpecified, EActiveType::EADaily, "10 01"),
      UnsetEnum("progress request", &CSActivityProgress::eActivity, &CSActivityProgress::eActivitySpecified,
                &CSActivityProgress::setEActivitySpecified, EActivity::Activ_HomeChallenge, "08 01"),
      UnsetEnum("activity", &DActivity::eActivity, &DActivity::eActivitySpecified,
                &DActivity::setEActivitySpecified, EActivity::Activ_HomeChallenge, "08 01"),
      UnsetEnum("progress reply", &SCActivityProgress::eActivity, &SCActivityProgress::eActivitySpecified,
                &SCActivityProgress::setEActivitySpecified, EActivity::Activ_HomeChallenge, "08 01"),
      UnsetEnum("ranking reply", &SCActivityRank::eActivity, &SCActivityRank::eActivitySpecified,
                &SCActivityRank::setEActivitySpecified, EActivity::Activ_HomeChallenge, "08 01"),
      UnsetEnum("activity partner", &SCActivityFightDeploy::eActivity,
                &SCActivityFightDeploy::eActivitySpecified, &SCActivityFightDeploy::setEActivitySpecified,
                EActivity::Activ_HomeChallenge, "08 01"),
      UnsetEnum("daily bonus kind in field 4", &DActivityDaily::eActivityDaily,
                &DActivityDaily::eActivityDailySpecified, &DActivityDaily::setEActivityDailySpecified,
                EActivityDaily::EAD_DigFreeNum, "20 01"),
      UnsetEnum("daily bonus use", &DActivityDailyUse::eActivityDaily,
                &DActivityDailyUse::eActivityDailySpecified, &DActivityDailyUse::setEActivityDailySpecified,
                EActivityDaily::EAD_DigFreeNum, "10 01"),
      // The others read their 0.
      UnsetEnum("furniture quality", &DHomeFurniture::quality, &DHomeFurniture::qualitySpecified,
                &DHomeFurniture::setQualitySpecified, EQuality::QualityNull, "18 00"),
      UnsetEnum("enemy slot", &DHomeMonster::ePosType, &DHomeMonster::ePosTypeSpecified,
                &DHomeMonster::setEPosTypeSpecified, EPosType::Pos0, "10 00"),
      UnsetEnum("commerce order state", &DHomeOrderBusinessInfo::status,
                &DHomeOrderBusinessInfo::statusSpecified, &DHomeOrderBusinessInfo::setStatusSpecified,
                EOrderStatus::orderUndone, "18 00"),
      UnsetEnum("order condition kind", &DHomeOrderCriteria::eCriteriaType,
                &DHomeOrderCriteria::eCriteriaTypeSpecified, &DHomeOrderCriteria::setECriteriaTypeSpecified,
                EOrderCriteriaType::CriteriaTypeNone, "08 00"),
      UnsetEnum("target kind", &DTargetInfo::eTargetType, &DTargetInfo::eTargetTypeSpecified,
                &DTargetInfo::setETargetTypeSpecified, ETargetType::TargetPlanAward, "10 00"),
      UnsetEnum("target state", &DTargetInfo::eTargetStatus, &DTargetInfo::eTargetStatusSpecified,
                &DTargetInfo::setETargetStatusSpecified, ETargetStatus::TStatusNot, "18 00"),
      UnsetEnum("achievement state", &DAchievementInfo::status, &DAchievementInfo::statusSpecified,
                &DAchievementInfo::setStatusSpecified, EStatus::EStatusNot, "18 00"),
      UnsetEnum("pay activity kind", &DConfPayActivityInfo::type, &DConfPayActivityInfo::typeSpecified,
                &DConfPayActivityInfo::setTypeSpecified, EPayType::PayNone, "28 00"),
      UnsetEnum("pay reward state", &DConfPayActivityInfo::eAward, &DConfPayActivityInfo::eAwardSpecified,
                &DConfPayActivityInfo::setEAwardSpecified, EAward::AwardNot, "58 00"),
      UnsetEnum("month card", &SCMonthCardInfo::ePlayer, &SCMonthCardInfo::ePlayerSpecified,
                &SCMonthCardInfo::setEPlayerSpecified, EPlayer::Common, "08 00"),
      UnsetEnum("pass contract", &DPermitInfo::ePermit, &DPermitInfo::ePermitSpecified,
                &DPermitInfo::setEPermitSpecified, EPermit::EPNone, "38 00"),
      UnsetEnum("shop", &DShopInfo::shopType, &DShopInfo::shopTypeSpecified, &DShopInfo::setShopTypeSpecified,
                EShop::ShopNone, "08 00"),
      UnsetEnum("given piece's quality", &SCHomeCPDonateFurniture::eQuality,
                &SCHomeCPDonateFurniture::eQualitySpecified, &SCHomeCPDonateFurniture::setEQualitySpecified,
                EQuality::QualityNull, "18 00"),
  });
}

// A row gives a body with a field number the class does not declare, that number, and the body
// written back. The undeclared field is kept, but moves behind the declared ones: from 08 05 18 01
// the class reads field 3, sets field 1 aside and writes 18 01 08 05.
TEST(CardsUnsetMessages, SkippedFieldNumbersGoToTheExtensionHolder) {
  test::ExpectGaps({
      Gap<DCardWishInfo>("wish entry field 1", "08 05 18 01", 1, "18 01 08 05"),
      Gap<DCardWishInfo>("wish entry field 2", "10 05 20 07", 2, "20 07 10 05"),
      Gap<DHomeFurniture>("furniture field 7", "38 04 40 01", 7, "40 01 38 04"),
      Gap<DHomeOrderBusinessInfo>("commerce order field 8", "40 09 48 05", 8, "48 05 40 09"),
      Gap<DDailyScore>("daily score field 2", "10 03 18 3C", 2, "18 3C 10 03"),
      // The count travels in field 3 and the order in field 2; a text in field 1 is not the order id.
      Gap<SCHomeOrderChallengeNumChange>("challenge count field 1", "0A 01 6F 18 03", 1, "18 03 0A 01 6F"),
      // The wish slots travel in field 2 only.
      Gap<SCHomeWishFurnitureInfo>("wish list field 1", "08 05", 1, "08 05"),
  });
  SCHomeOrderChallengeNumChange count;
  // The undeclared text is passed over with its length, so the count behind it is still read.
  ASSERT_TRUE(count.Decode(Bytes("0A 01 6F 18 03")).ok());
  EXPECT_FALSE(count.orderIdSpecified());
  EXPECT_EQ(count.challengeNum(), 3);
  SCHomeWishFurnitureInfo wish;
  // If field 1 counted as a wish slot, the list would hold a 5 here.
  ASSERT_TRUE(wish.Decode(Bytes("08 05")).ok());
  EXPECT_TRUE(wish.furnitureSn().empty());
}

// Reading an absent member gives a stand-alone default, "" for a text and null for a record, so
// whether a text was sent has to be asked through its Specified getter.
TEST(CardsUnsetMessages, AbsentTextsAndRecordsReadEmptyAndNone) {
  DCardLocalGroup group;
  EXPECT_EQ(group.name(), "");
  EXPECT_FALSE(group.nameSpecified());
  EXPECT_EQ(Hex(group.Serialize()), "");
  // Raising the flag without giving a value is enough to send the empty text: 2A is field 5 as a
  // text, 00 its length.
  group.setNameSpecified(true);
  EXPECT_EQ(Hex(group.Serialize()), "2A 00");
  // Takes the presence back, so the name counts as absent again.
  group.Resetname();
  EXPECT_FALSE(group.nameSpecified());

  // A record left out reads none, never an empty record.
  SCDailyScoreCopy copy;
  // Both fields in this body hold 0 and still count as present, which is why isAwarded is
  // specified below.
  ASSERT_TRUE(copy.Decode(Bytes("08 00 20 00")).ok());
  EXPECT_EQ(copy.selfScore(), nullptr);
  EXPECT_EQ(copy.broScore(), nullptr);
  EXPECT_TRUE(copy.isAwardedSpecified());
  DRankHuman human;
  // With the body 0A 00 the same member would be an empty object; only a missing field gives null.
  ASSERT_TRUE(human.Decode("").ok());
  EXPECT_EQ(human.dHumanBase(), nullptr);
  SCPermitInfo permit;
  ASSERT_TRUE(permit.Decode("").ok());
  EXPECT_EQ(permit.info(), nullptr);

  // The card-obtained show's reply built by the client: the card alone, both flags unset and false.
  const SCCardMerge show(1203);
  EXPECT_EQ(show.cardSn(), 1203);
  EXPECT_FALSE(show.resultSpecified());
  EXPECT_FALSE(show.result());
  EXPECT_FALSE(show.isNewSpecified());
  EXPECT_FALSE(show.isNew());
}

// Each Update call copies from its argument into the object it is called on. Records stay as they
// are whatever the source holds, and a list is taken only when the source's has elements. Callers
// that want a new record have to assign it themselves.
TEST(CardsUnsetMessages, MergesLeaveRecordsAndTakeOnlyListsThatHoldElements) {
  // The required members are copied, the optional record is left as it was.
  SCCardDeploy deploy;
  const auto group = std::make_shared<DCardDeploy>();
  // The start values are not 0, so the zeroes checked below can only come from the merge.
  deploy.setResultCode(5);
  deploy.setId(9);
  deploy.setDCardDeploy(group);
  SCCardDeploy reply;
  reply.setDCardDeploy(std::make_shared<DCardDeploy>());
  // The reply never sets its result or id, yet both are copied as 0, because required members are
  // taken without asking whether they were set. The source needs them filled before a merge.
  deploy.UpdateSCCardDeploy(reply);
  EXPECT_EQ(deploy.resultCode(), 0);
  EXPECT_EQ(deploy.id(), 0);
  // This compares pointers: deploy must still hold its own object, not the one from the reply.
  EXPECT_EQ(deploy.dCardDeploy(), group);

  DCardLotteryOpenSn lottery;
  DCardLotteryOpenSn lotteryUpdate;
  // The destination has no record at all here, and the merge still does not take this one over.
  lotteryUpdate.setConfInfo(std::make_shared<DCardUpConfInfo>());
  lotteryUpdate.setCostItemNum(3);
  lottery.UpdateDCardLotteryOpenSn(lotteryUpdate);
  EXPECT_EQ(lottery.confInfo(), nullptr);
  EXPECT_EQ(lottery.costItemNum(), 3);

  DDailyScore score;
  score.setDHumanBase(std::make_shared<DHumanBase>());
  // A second owner of the record, kept to check afterwards that the merge left the very same
  // object in place.
  const auto side = score.dHumanBase();
  DDailyScore scoreUpdate;
  // The opposite of the lottery case: now the destination has the record and the source has none.
  scoreUpdate.setScoreCombat(40);
  score.UpdateDDailyScore(scoreUpdate);
  EXPECT_EQ(score.dHumanBase(), side);
  EXPECT_EQ(score.scoreCombat(), 40);

  // An empty list in the source keeps the destination's; a text absent there keeps the destination's.
  SCHomeInfo home;
  home.dHomeFurniture().push_back(std::make_shared<DHomeFurniture>());
  home.housePos() = {1, 0, 2, 2, 0};
  SCHomeInfo homeUpdate;
  // The level is the only member in the update, so the one piece of furniture and the five
  // position numbers must survive.
  homeUpdate.setMeHomeLv(2);
  home.UpdateSCHomeInfo(homeUpdate);
  EXPECT_EQ(home.dHomeFurniture().size(), 1u);
  EXPECT_EQ(home.housePos().size(), 5u);
  EXPECT_EQ(home.meHomeLv(), 2);

  SCHomeFurnitureMove move;
  move.setFurnitureId("f1");
  SCHomeFurnitureMove moveUpdate;
  // The gaps are crossed here: the source has the list but no text, the destination the text but
  // no list. The result combines both.
  moveUpdate.pos() = {0, 0, 1, 1, 90};
  move.UpdateSCHomeFurnitureMove(moveUpdate);
  EXPECT_EQ(move.furnitureId(), "f1");
  EXPECT_EQ(move.pos(), moveUpdate.pos());

  CSCardIntimacy intimacy;
  intimacy.itemSn() = {7};
  CSCardIntimacy intimacyUpdate;
  // The two lists are decided separately: itemSn keeps its 7 while itemNum takes the 2. An update
  // with only one of them therefore puts old and new values side by side.
  intimacyUpdate.itemNum() = {2};
  intimacy.UpdateCSCardIntimacy(intimacyUpdate);
  EXPECT_EQ(intimacy.itemSn(), std::vector<std::int32_t>{7});
  EXPECT_EQ(intimacy.itemNum(), std::vector<std::int32_t>{2});

  // A list with elements replaces the destination's whole, sharing the element objects.
  DConfPayActivityInfo offer;
  offer.desc() = {"old", "lines"};
  DConfPayActivityInfo offerUpdate;
  offerUpdate.dProduce().push_back(std::make_shared<DProduce>());
  // One line replaces two. Appending would leave three, and overwriting by position would leave
  // "lines" behind.
  offerUpdate.desc() = {"new"};
  offer.UpdateDConfPayActivityInfo(offerUpdate);
  EXPECT_EQ(offer.desc(), std::vector<std::string>{"new"});
  ASSERT_EQ(offer.dProduce().size(), 1u);
  // Both messages now point to the same DProduce, so a later change made through one is seen
  // through the other.
  EXPECT_EQ(offer.dProduce()[0], offerUpdate.dProduce()[0]);

  DCardFetterInfo fetter;
  fetter.starDraw().push_back(std::make_shared<DCardStarDraw>());
  // The source is a fresh message with an empty list. A merge can therefore never empty a list;
  // that takes a direct change to the destination.
  fetter.UpdateDCardFetterInfo(DCardFetterInfo());
  EXPECT_EQ(fetter.starDraw().size(), 1u);
}

// Collects the class names of the twelve schemas behind these blocks, for the two tests below. As
// a set it counts a repeated name once. A schema missing from this list has its classes left out
// of both tests, so a new one must be added here.
std::set<std::string> CardsClassNames() {
  return test::SchemaClassNames({"cards/card.proto", "cards/active.proto", "cards/activity.proto",
                                 "cards/home_records.proto", "cards/home.proto", "cards/home_order.proto",
                                 "cards/home_shop.proto", "cards/daily.proto", "cards/target.proto",
                                 "cards/shop.proto", "cards/pay.proto", "cards/permit.proto"});
}

TEST(CardsUnsetMessages, EveryClassIsOursAndProtocs) {
  const auto names = CardsClassNames();
  // The total is 182, and the first term equals the id count expected in the next test. Adding or
  // dropping a class in one of the schemas means adjusting these numbers by hand.
  EXPECT_EQ(names.size(), 148u + 34u);
  test::ExpectOursAndProtocs(names);
}

TEST(CardsUnsetMessages, BlocksHoldTheirIdsRequestsStartEmptyAndServerIdsParseAnEmptyBody) {
  const auto names = CardsClassNames();
  const test::BlockIds counted = test::ExpectServerIdsParseEmptyBodies(names);
  EXPECT_EQ(counted.ids, 148);
  EXPECT_EQ(counted.serverToClient, 89);
  // No request of these blocks has a required member, so a fresh one has an empty body.
  for (const auto& name : names) {
    // Only names starting with CS are built. Other classes may have required members, which are
    // written even when untouched: a fresh SCCardDeploy gives 08 00 10 00.
    if (!name.starts_with("CS")) continue;
    // Puts the class name into a failure message, as the check in this loop reads the same for all
    // of them.
    SCOPED_TRACE(name);
    // Creating by name goes through the factory, so the test also relies on each request being
    // registered there. A required member added to a request would show up here as extra bytes.
    EXPECT_EQ(Hex(MsgFactory::Create(name)->Serialize()), "");
  }
}

}  // namespace
}  // namespace pb
