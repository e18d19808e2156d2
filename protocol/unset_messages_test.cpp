// What the catalogue's classes read while a member is unset or absent from a body: first declared
// enumeration values, field numbers the classes skip, absent records and texts, unusual well-formed bodies,
// merges of records and lists, and each block's ids with empty bodies under every server id.
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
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
#include "protocol/core/attributes.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/clothing.msg.h"
#include "protocol/core/item_records.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/message_cases.h"
#include "protocol/core/msgbase_reader.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/core/test_bytes.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/core/weapon_records.msg.h"
#include "protocol/fight/arena.msg.h"
#include "protocol/fight/bounty.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/fight/town.msg.h"
#include "protocol/msg_def.h"
#include "protocol/msg_factory.h"
#include "protocol/msg_parser.h"
#include "protocol/social/chat.msg.h"
#include "protocol/social/contest_rank.msg.h"
#include "protocol/social/friend.msg.h"
#include "protocol/social/mail.msg.h"
#include "protocol/social/notice.msg.h"
#include "protocol/social/rank.msg.h"
#include "protocol/social/union.msg.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"
#include "protocol/social/union_contest.msg.h"

namespace pb {
namespace {

using test::Bytes;
using test::Gap;
using test::Hex;
using test::UnsetEnum;

// A row gives a label, the member's getter, its flag's getter and setter, the expected value and
// the expected bytes once the flag is raised without a value. For example "10 65" is field 2 with
// 0x65 = 101, and "B0 01 00" is field 22 with 0, as the tag 0x30 + 128 = 176 is 22 * 8. Bytes
// before the member belong to required members: in "08 00 10 00 50 01" fields 1 and 2 are written
// as 0 and the language follows in field 10.
TEST(UnsetMessages, UnsetEnumerationReadsItsFirstDeclaredValue) {
  test::ExpectUnsetEnums({
      // The login, player, item, weapon, clothing, reward and boot camp classes.
      // The required ids are written whatever their value; the language only once flagged.
      UnsetEnum("login language", &CSLogin::language, &CSLogin::languageSpecified,
                &CSLogin::setLanguageSpecified, ELanguage::zhCN, "08 00 10 00 50 01"),
      UnsetEnum("attribute kind", &DPropValue::type, &DPropValue::typeSpecified,
                &DPropValue::setTypeSpecified, EProp::HpMax, "08 01"),
      UnsetEnum("function seen", &CSModUnlockView::mod, &CSModUnlockView::modSpecified,
                &CSModUnlockView::setModSpecified, EMod::ModEquip, "08 01"),
      UnsetEnum("attribute change cause", &SCPropInfoChange::type, &SCPropInfoChange::typeSpecified,
                &SCPropInfoChange::setTypeSpecified, EPropChange::PropChangeNone, "20 00"),
      UnsetEnum("new badge", &DNewStatus::eNewStatus, &DNewStatus::eNewStatusSpecified,
                &DNewStatus::setENewStatusSpecified, ENewStatus::NewNone, "08 00"),
      UnsetEnum("cost currency", &DMoneyCost::eMoney, &DMoneyCost::eMoneySpecified,
                &DMoneyCost::setEMoneySpecified, EMoney::MinMoney, "08 00"),
      UnsetEnum("player screen", &DHuman::eUIType, &DHuman::eUITypeSpecified, &DHuman::setEUITypeSpecified,
                EUIType::UIOther, "B0 01 00"),
      UnsetEnum("deploy kind", &DCardDeploy::eCardDeploy, &DCardDeploy::eCardDeploySpecified,
                &DCardDeploy::setECardDeploySpecified, ECardDeploy::ECD_EMPTY, "08 00"),
      UnsetEnum("development kind", &DWeaponDevelopInfo::eWeaponType,
                &DWeaponDevelopInfo::eWeaponTypeSpecified, &DWeaponDevelopInfo::setEWeaponTypeSpecified,
                EWeaponType::eWeaponSingle, "08 01"),
      UnsetEnum("ammunition kind", &DWeaponAmmoInfo::eWeaponType, &DWeaponAmmoInfo::eWeaponTypeSpecified,
                &DWeaponAmmoInfo::setEWeaponTypeSpecified, EWeaponType::eWeaponSingle, "08 01"),
      UnsetEnum("ammunition summary kind", &DWeaponAmmoTopInfo::eWeaponType,
                &DWeaponAmmoTopInfo::eWeaponTypeSpecified, &DWeaponAmmoTopInfo::setEWeaponTypeSpecified,
                EWeaponType::eWeaponSingle, "08 01"),
      UnsetEnum("development part", &DWeaponPartInfo::eWeaponPart, &DWeaponPartInfo::eWeaponPartSpecified,
                &DWeaponPartInfo::setEWeaponPartSpecified, EWeaponPart::weaponPart1, "08 01"),
      UnsetEnum("intensify reply part", &SCWeaponIntensify::eWeaponPart,
                &SCWeaponIntensify::eWeaponPartSpecified, &SCWeaponIntensify::setEWeaponPartSpecified,
                EWeaponPart::weaponPart1, "18 01"),
      UnsetEnum("re-roll kind beside the required sn", &CSWeaponAmmoFlush::eWeaponType,
                &CSWeaponAmmoFlush::eWeaponTypeSpecified, &CSWeaponAmmoFlush::setEWeaponTypeSpecified,
                EWeaponType::eWeaponSingle, "08 01 10 00"),
      UnsetEnum("ammunition page kind in field 2", &CSWeaponAmmoPage::eWeaponType,
                &CSWeaponAmmoPage::eWeaponTypeSpecified, &CSWeaponAmmoPage::setEWeaponTypeSpecified,
                EWeaponType::eWeaponSingle, "10 01"),
      UnsetEnum("equipment place", &DEquip::container, &DEquip::containerSpecified,
                &DEquip::setContainerSpecified, EContainer::Body, "08 01"),
      UnsetEnum("item change", &DItemUpdate::option, &DItemUpdate::optionSpecified,
                &DItemUpdate::setOptionSpecified, EOption::Add, "08 01"),
      UnsetEnum("dismantled quality", &DDecompose::quality, &DDecompose::qualitySpecified,
                &DDecompose::setQualitySpecified, EQuality::QualityNull, "20 00"),
      UnsetEnum("clothing crit", &DClothingCrit::eClothingCritType,
                &DClothingCrit::eClothingCritTypeSpecified, &DClothingCrit::setEClothingCritTypeSpecified,
                EClothingCritType::ClothingCritNot, "08 00"),
      UnsetEnum("reward kind", &DProduce::type, &DProduce::typeSpecified, &DProduce::setTypeSpecified,
                EDropConfType::ConfTypeItem, "18 00"),
      UnsetEnum("reward quality", &DProduce::eQuality, &DProduce::eQualitySpecified,
                &DProduce::setEQualitySpecified, EQuality::QualityNull, "20 00"),
      // The fight, arena, team, dig, bounty, instance place, stage and town classes.
      // Not zero.
      UnsetEnum("team status", &DTeamInfo::eTeamStatus, &DTeamInfo::eTeamStatusSpecified,
                &DTeamInfo::setETeamStatusSpecified, ETeamStatus::ETS_Ready, "20 01"),
      UnsetEnum("dig site state", &DDigSite::eDigSite, &DDigSite::eDigSiteSpecified,
                &DDigSite::setEDigSiteSpecified, EDigSite::EDS_Null, "10 01"),
      UnsetEnum("bounty fight end", &SCTeamBountyFightEnd::eFightEnd,
                &SCTeamBountyFightEnd::eFightEndSpecified, &SCTeamBountyFightEnd::setEFightEndSpecified,
                EFightEnd::EndWin, "08 01"),
      UnsetEnum("speed request's stage type: 101 beside the required key", &CSFightSpeed::eStageType,
                &CSFightSpeed::eStageTypeSpecified, &CSFightSpeed::setEStageTypeSpecified,
                EStageType::STSmall, "10 65"),
      UnsetEnum("entry kind beside the required flag", &CSFightEnter::type, &CSFightEnter::typeSpecified,
                &CSFightEnter::setTypeSpecified, EStageMonsterType::SMPlace, "08 00 18 01"),
      UnsetEnum("fighter state", &SCFightStateChange::eStateType, &SCFightStateChange::eStateTypeSpecified,
                &SCFightStateChange::setEStateTypeSpecified, EStateType::StateStun, "10 01"),
      UnsetEnum("combat adjustment", &DCombatVerify::type, &DCombatVerify::typeSpecified,
                &DCombatVerify::setTypeSpecified, ERewardPunish::Reward, "08 01"),
      // Zero.
      UnsetEnum("member state", &DMemberInfo::eMemberStatus, &DMemberInfo::eMemberStatusSpecified,
                &DMemberInfo::setEMemberStatusSpecified, EMemberStatus::EMS_Null, "30 00"),
      UnsetEnum("team activity", &DTeam::eTeamPlay, &DTeam::eTeamPlaySpecified, &DTeam::setETeamPlaySpecified,
                ETeamPlay::ETP_Null, "28 00"),
      UnsetEnum("speed gear", &SCFightSpeed::eSpeedGear, &SCFightSpeed::eSpeedGearSpecified,
                &SCFightSpeed::setESpeedGearSpecified, ESpeedGear::ESG_G0, "08 00 10 00"),
      UnsetEnum("stage fight kind", &SCFightStageEntry::eStageFightType,
                &SCFightStageEntry::eStageFightTypeSpecified, &SCFightStageEntry::setEStageFightTypeSpecified,
                EStageFightType::StageFightNone, "08 00"),
      UnsetEnum("stage kind", &DStage::eStage, &DStage::eStageSpecified, &DStage::setEStageSpecified,
                EStage::StageNone, "08 00"),
      UnsetEnum("leave state", &SCTeamLeave::eMemberStatus, &SCTeamLeave::eMemberStatusSpecified,
                &SCTeamLeave::setEMemberStatusSpecified, EMemberStatus::EMS_Null, "18 00"),
      // The card, activity, home, daily, target, shop, pay and season-pass classes.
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
      // The social classes.
      UnsetEnum("posted recruit kind", &CSChat::eRecruit, &CSChat::eRecruitSpecified,
                &CSChat::setERecruitSpecified, ERecruit::RecruitTeam, "30 01"),
      UnsetEnum("delivered recruit kind", &DChat::eRecruit, &DChat::eRecruitSpecified,
                &DChat::setERecruitSpecified, ERecruit::RecruitTeam, "48 01"),
      UnsetEnum("posted channel", &CSChat::type, &CSChat::typeSpecified, &CSChat::setTypeSpecified,
                EChannel::ChannelSystem, "08 00"),
      UnsetEnum("notice set language", &SCNoticeInfo::language, &SCNoticeInfo::languageSpecified,
                &SCNoticeInfo::setLanguageSpecified, ELanguage::zhCN, "18 01"),
      UnsetEnum("friend event", &SCFriendStatus::eFriendType, &SCFriendStatus::eFriendTypeSpecified,
                &SCFriendStatus::setEFriendTypeSpecified, EFriend::Friend, "08 00"),
      UnsetEnum("pairing step asked", &CSFriendCP::efriendCpType, &CSFriendCP::efriendCpTypeSpecified,
                &CSFriendCP::setEfriendCpTypeSpecified, EFriendCP::CPApply, "08 01"),
      UnsetEnum("pairing step taken", &SCFriendCP::efriendCpType, &SCFriendCP::efriendCpTypeSpecified,
                &SCFriendCP::setEfriendCpTypeSpecified, EFriendCP::CPApply, "08 01"),
      UnsetEnum("partner screen", &SCBroUIType::eUIType, &SCBroUIType::eUITypeSpecified,
                &SCBroUIType::setEUITypeSpecified, EUIType::UIOther, "08 00"),
      UnsetEnum("member post", &DUnionMember::eUnionPost, &DUnionMember::eUnionPostSpecified,
                &DUnionMember::setEUnionPostSpecified, EUnionPost::Post_Normal, "10 00"),
      UnsetEnum("boss door member post", &DUnionBossDoorMember::eUnionPost,
                &DUnionBossDoorMember::eUnionPostSpecified, &DUnionBossDoorMember::setEUnionPostSpecified,
                EUnionPost::Post_Normal, "10 00"),
      UnsetEnum("ranking group asked", &CSRankContestFinalHuman::eContest,
                &CSRankContestFinalHuman::eContestSpecified, &CSRankContestFinalHuman::setEContestSpecified,
                EContest::ECNone, "28 00"),
      UnsetEnum("ranked player's post", &DContestFinalHuman::eUnionPost,
                &DContestFinalHuman::eUnionPostSpecified, &DContestFinalHuman::setEUnionPostSpecified,
                EUnionPost::Post_Normal, "40 00"),
  });
  {  // The fight, arena, team, dig, bounty, instance place, stage and town classes
    // A required enumeration starts at number 0 even where its enumeration has none, and is always written.
    SCFightEnd end;
    // The optional eFightEnd of SCTeamBountyFightEnd reads EndWin, number 1, while unset. The
    // required one here holds a plain 0, so code that switches over the enumerators must expect a
    // number that none of them has.
    EXPECT_EQ(static_cast<int>(end.eFightEnd()), 0);
    EXPECT_EQ(Hex(end.Serialize()), "08 00");
    SCUpdateTownStatus town;
    // In this enumeration number 0 does have a name, so an unset required status reads ETownOpen
    // and cannot be told from one that was sent.
    EXPECT_EQ(town.status(), ETownStatus::ETownOpen);
    EXPECT_EQ(Hex(town.Serialize()), "08 00");

    // A decoded member with only its base record reads as a plain member.
    DMemberInfo member;
    // Field 1 holds a two-byte record with its own field 3 set to 7. Nothing else is in the body,
    // so the reads below are the defaults of unset members.
    ASSERT_TRUE(member.Decode(Bytes("0A 02 18 07")).ok());
    EXPECT_FALSE(member.isLeader());
    EXPECT_FALSE(member.isHelp());
    EXPECT_EQ(member.eMemberStatus(), EMemberStatus::EMS_Null);
    EXPECT_EQ(member.rewardTimes(), 0);
    EXPECT_EQ(member.fightTimes(), 0);
    EXPECT_EQ(member.digTool(), 0);
  }
}

// A number that the class skips is no member: it lands in the extension holder and is written again
// after the declared fields, which keep their own numbers.
TEST(UnsetMessages, SkippedFieldNumbersGoToTheExtensionHolder) {
  // A row gives a label, the body to decode, the undeclared field number and the body expected
  // when it is written again. In the row for field 26, D0 01 07 is field 26 with 7 and C8 01 03 is
  // field 25 with 3; the declared 25 comes out first and 26 after it. The last row carries a
  // four-byte value, wire type 5, which must be kept just as varints and length-prefixed fields
  // are.
  test::ExpectGaps({
      // The login, player, item, weapon, clothing, reward and boot camp classes.
      Gap<DHuman>("snapshot field 5", "20 09 28 07", 5, "20 09 28 07"),
      Gap<DHuman>("snapshot field 26 between the stages and money", "D0 01 07 C8 01 03", 26,
                  "C8 01 03 D0 01 07"),
      Gap<DHuman>("snapshot field 49 before the fight key", "88 03 01", 49, "88 03 01"),
      Gap<DBro>("partner has no money field", "F2 01 02 08 05", 30, "F2 01 02 08 05"),
      Gap<DNewbieHumanBase>("camp member field 3", "18 05 20 0C", 3, "20 0C 18 05"),
      Gap<SCWeaponIntensify>("intensify reply field 5", "28 01 30 02", 5, "30 02 28 01"),
      // The fight, arena, team, dig, bounty, instance place, stage and town classes.
      Gap<DTeamData>("team field 4 after the place flags", "18 01 20 01", 4, "18 01 20 01"),
      Gap<DTeamData>("team field 9 before the fighters", "4A 00 52 02 08 07", 9, "52 02 08 07 4A 00"),
      Gap<DMemberInfo>("member field 5 between help and state", "20 01 28 05 30 02", 5, "20 01 30 02 28 05"),
      Gap<DMemberInfo>("member field 9 before the dig tool", "48 01 50 03", 9, "50 03 48 01"),
      Gap<DFightHuman>("fighter field 4", "22 00 A2 01 02 08 05", 4, "A2 01 02 08 05 22 00"),
      Gap<DFightHuman>("fighter field 19", "98 01 07 A2 01 00", 19, "A2 01 00 98 01 07"),
      Gap<DArenaHuman>("arena player field 2", "10 05 20 04", 2, "20 04 10 05"),
      Gap<DArenaHuman>("arena player field 3", "1A 01 61 28 01", 3, "28 01 1A 01 61"),
      Gap<DRole>("online role field 12", "60 01 A0 01 01", 12, "A0 01 01 60 01"),
      Gap<DRole>("online role field 19", "98 01 09 58 02", 19, "58 02 98 01 09"),
      Gap<SCBattlePos>("stored position field 1", "08 03 12 02 08 03", 1, "12 02 08 03 08 03"),
      Gap<CSBattlePosUpdate>("position report field 1", "0A 01 78 1A 01 74", 1, "1A 01 74 0A 01 78"),
      Gap<DTownHuman>("town role field 3", "18 01 20 05", 3, "20 05 18 01"),
      // The card, activity, home, daily, target, shop, pay and season-pass classes.
      Gap<DCardWishInfo>("wish entry field 1", "08 05 18 01", 1, "18 01 08 05"),
      Gap<DCardWishInfo>("wish entry field 2", "10 05 20 07", 2, "20 07 10 05"),
      Gap<DHomeFurniture>("furniture field 7", "38 04 40 01", 7, "40 01 38 04"),
      Gap<DHomeOrderBusinessInfo>("commerce order field 8", "40 09 48 05", 8, "48 05 40 09"),
      Gap<DDailyScore>("daily score field 2", "10 03 18 3C", 2, "18 3C 10 03"),
      // The count travels in field 3 and the order in field 2; a text in field 1 is not the order id.
      Gap<SCHomeOrderChallengeNumChange>("challenge count field 1", "0A 01 6F 18 03", 1, "18 03 0A 01 6F"),
      // The wish slots travel in field 2 only.
      Gap<SCHomeWishFurnitureInfo>("wish list field 1", "08 05", 1, "08 05"),
      // The social classes.
      {"notice field 10", [] { return std::make_unique<DNotice>(); }, "50 03 58 07", 10, "58 07 50 03"},
      {"union member field 6", [] { return std::make_unique<DUnionMember>(); }, "30 01 28 08", 6,
       "28 08 30 01"},
      {"boss door member field 4", [] { return std::make_unique<DUnionBossDoorMember>(); }, "20 01 18 08", 4,
       "18 08 20 01"},
      {"stage rank field 2", [] { return std::make_unique<DStageRank>(); }, "10 05 18 03", 2, "18 03 10 05"},
      {"chapter progress reply field 2", [] { return std::make_unique<SCRankChapterProgress>(); }, "12 01 61",
       2, "12 01 61"},
      {"final stage field 1", [] { return std::make_unique<DFinalInfo>(); }, "08 09 10 01", 1, "10 01 08 09"},
      {"contest member list field 1", [] { return std::make_unique<SCDUnionContestMemberInfo>(); },
       "08 01 10 04", 1, "10 04 08 01"},
      {"contest ranking request field 2", [] { return std::make_unique<CSRankContestNormal>(); },
       "08 01 10 02 18 07", 2, "08 01 18 07 10 02"},
      {"final player ranking reply beyond its fields",
       [] { return std::make_unique<SCRankContestFinalHuman>(); }, "40 01", 8, "40 01"},
      {"member-less request", [] { return std::make_unique<CSUnionContestChange>(); }, "0D 00 00 A0 3F", 1,
       "0D 00 00 A0 3F"},
  });
  {  // The login, player, item, weapon, clothing, reward and boot camp classes
    // 18 05 is the skipped field 3 and 20 0C is field 4 with 12. Had the class numbered its
    // members without the gap, passStageSn would read 5 or nothing.
    DNewbieHumanBase member;
    ASSERT_TRUE(member.Decode(Bytes("18 05 20 0C")).ok());
    EXPECT_EQ(member.passStageSn(), 12);
  }
  {  // The fight, arena, team, dig, bounty, instance place, stage and town classes
    DTeamData team;
    // 4A 00 is the skipped field 9 with no content. 52 02 08 07 is field 10, a fighter with id 7,
    // and 5A 02 08 02 is field 11, a monster group with num 2. Both lists must keep these numbers
    // for the values to land in the right one.
    ASSERT_TRUE(team.Decode(Bytes("4A 00 52 02 08 07 5A 02 08 02")).ok());
    ASSERT_EQ(team.dHumanPos().size(), 1u);
    EXPECT_EQ(team.dHumanPos()[0]->id(), 7);
    ASSERT_EQ(team.dMonsters().size(), 1u);
    EXPECT_EQ(team.dMonsters()[0]->num(), 2);

    DMemberInfo member;
    // 48 01 is the skipped field 9 and 50 03 is field 10. digTool must read 3 and not the 1 that
    // stands before it.
    ASSERT_TRUE(member.Decode(Bytes("48 01 50 03")).ok());
    EXPECT_EQ(member.digTool(), 3);

    DFightHuman human;
    // Tags above field 15 take two bytes: 98 01 is field 19, skipped, and A2 01 is field 20, the
    // position record with id 5. The empty list and the null record below show that field 19 was
    // not taken for one of the neighbouring members.
    ASSERT_TRUE(human.Decode(Bytes("98 01 07 A2 01 02 08 05")).ok());
    ASSERT_NE(human.dHumanPos(), nullptr);
    EXPECT_EQ(human.dHumanPos()->id(), 5);
    EXPECT_TRUE(human.dCardEducate().empty());
    EXPECT_EQ(human.dWeaponEducate(), nullptr);

    DRole role;
    // 60 01 is the skipped field 12 and A0 01 01 is field 20, fashionShow. honourLv stays 0, so
    // the 1 in field 12 did not slip into it.
    ASSERT_TRUE(role.Decode(Bytes("60 01 A0 01 01")).ok());
    EXPECT_TRUE(role.fashionShow());
    EXPECT_EQ(role.honourLv(), 0);

    SCBattlePos stored;
    // Number 3 appears twice: 08 03 is the skipped field 1 of the message, and the 08 03 inside 12
    // 02 is field 1 of the nested record. Just the nested one is point; posPct was not sent and
    // reads 0.
    ASSERT_TRUE(stored.Decode(Bytes("08 03 12 02 08 03")).ok());
    ASSERT_NE(stored.dBattlePos(), nullptr);
    EXPECT_EQ(stored.dBattlePos()->point(), 3);
    EXPECT_EQ(stored.dBattlePos()->posPct(), 0);
  }
  {  // The card, activity, home, daily, target, shop, pay and season-pass classes
    SCHomeOrderChallengeNumChange count;
    // 0A 01 6F is a one-letter text in field 1 and must not be taken for the order id, which
    // therefore stays unset. 18 03 is field 3, the count.
    ASSERT_TRUE(count.Decode(Bytes("0A 01 6F 18 03")).ok());
    EXPECT_FALSE(count.orderIdSpecified());
    EXPECT_EQ(count.challengeNum(), 3);
    SCHomeWishFurnitureInfo wish;
    // A number in field 1 would look like a list entry if the list were declared there. The list
    // must stay empty and the 5 goes to the extension holder.
    ASSERT_TRUE(wish.Decode(Bytes("08 05")).ok());
    EXPECT_TRUE(wish.furnitureSn().empty());
  }
}

TEST(UnsetMessages, RequiredEnumerationStartsAtNumberZeroAndIsAlwaysWritten) {
  // LogoutActive is number 0, so a fresh request already states a reason. The bytes 08 00 are
  // written without any setter call, unlike an optional member, which would be left out.
  CSLogout logout;
  EXPECT_EQ(logout.type(), ELogout::LogoutActive);
  EXPECT_EQ(Hex(logout.Serialize()), "08 00");
  // ELanguage has no value 0, yet a required member starts there until the sender sets it.
  CSLanguageSwitch language;
  // The comparison goes through int because no enumerator stands for 0. An optional ELanguage
  // member reads zhCN, number 1, in the same state.
  EXPECT_EQ(static_cast<int>(language.language()), 0);
  EXPECT_EQ(Hex(language.Serialize()), "08 00");
}

// Bodies that are well-formed but unusual still decode; nothing of them is lost.
TEST(UnsetMessages, UnusualWellFormedBodiesDecode) {
  // 0x63 is 99, a number that EProp does not name. It must survive in the member itself, so type()
  // returns 99 and not the first value HpMax, and the same bytes are written again.
  DPropValue unknownKind;
  ASSERT_TRUE(unknownKind.Decode(Bytes("08 63 10 01")).ok());
  EXPECT_EQ(static_cast<int>(unknownKind.type()), 99);
  EXPECT_EQ(Hex(unknownKind.Serialize()), "08 63 10 01");

  // A scalar sent twice keeps the last; a record sent twice merges.
  SCLoginResult twice;
  // 08 01 is followed by 08 00, both field 1, so the code ends at 0 and not at 1.
  ASSERT_TRUE(twice.Decode(Bytes("08 01 08 00")).ok());
  EXPECT_EQ(twice.resultCode(), 0);
  DItem item;
  // Field 4 arrives in two parts, one with its field 5 set to 3 and one with its field 2 set to 1.
  // Reading both intensifyLv and isLock from one dEquip shows that the second part did not replace
  // the first.
  ASSERT_TRUE(item.Decode(Bytes("22 02 28 03 22 02 10 01")).ok());
  ASSERT_NE(item.dEquip(), nullptr);
  EXPECT_EQ(item.dEquip()->intensifyLv(), 3);
  EXPECT_TRUE(item.dEquip()->isLock());

  // Numbers packed into one field, as other proto2 writers may send lists.
  DNewbieHuman packed;
  // 1A is field 3 with a length, 02 the length, and 00 and 03 are two numbers without tags of
  // their own. The leading 0 must become an element too and not be dropped as a default.
  ASSERT_TRUE(packed.Decode(Bytes("1A 02 00 03")).ok());
  EXPECT_EQ(packed.labels(), (std::vector<std::int32_t>{0, 3}));

  // A login result without the required result code reads 0, which is success.
  SCLoginResult bare;
  // An empty body is accepted although a required member is missing. Decode reports no error for
  // it, so a caller that must know whether the code was sent cannot learn it from ok().
  ASSERT_TRUE(bare.Decode("").ok());
  EXPECT_EQ(bare.resultCode(), 0);
}

// Says whether an id lies in one of the blocks of the login, player, item and fight messages. The
// ranges may contain numbers without a message, so this is a filter over the registered ids and
// not a check that an id exists.
bool InPlayerMessageBlocks(std::int32_t id) {
  constexpr std::pair<std::int32_t, std::int32_t> kBlocks[] = {{102, 103},   {999, 1099},  {1110, 1198},
                                                               {1302, 1322}, {1602, 1632}, {1802, 1810},
                                                               {3201, 3213}, {7101, 7132}};
  // Both ends belong to a block: 1099 is in and 1100 is not, because the next range starts at
  // 1110.
  for (const auto& [first, last] : kBlocks) {
    if (id >= first && id <= last) return true;
  }
  return false;
}

TEST(UnsetMessages, PlayerBlocksHoldTheirIdsAndEachServerIdParsesAnEmptyBodyIntoItsClass) {
  // The counters pin the size of the blocks. Adding or removing a message in one of the ranges
  // changes them, and the totals at the end must then be changed along with it.
  int ids = 0;
  int serverToClient = 0;
  for (const MsgInfo& info : MsgFactory::Messages()) {
    if (!InPlayerMessageBlocks(info.msgid)) continue;
    ++ids;
    // Requests count towards ids but are not parsed, so they are passed over after the first
    // counter and before the second.
    if (!info.serverToClient) continue;
    ++serverToClient;
    // Names the message in the output of a failing check; without it a failure inside the loop
    // would not say which id was meant.
    SCOPED_TRACE(info.name);
    const ParseResult parsed = MsgParser::Parse(info.msgid, std::string_view());
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // The parsed object must carry the id it was looked up by. This catches an entry that points
    // at the class of another message.
    EXPECT_EQ(parsed.message()->_msgid(), info.msgid);
    // MsgbaseReader is the general reader that an id without a class of its own ends in. Null from
    // As means that the message got its own class.
    EXPECT_EQ(parsed.As<MsgbaseReader>(), nullptr);
  }
  // 133 ids, of which 80 go from server to client, leave 53 that the client sends.
  EXPECT_EQ(ids, 133);
  EXPECT_EQ(serverToClient, 80);
}

TEST(UnsetMessages, AnAbsentRecordStaysAbsent) {
  // No position, no direction: not the zero vector.
  DStageMove step;
  // The body has field 3 and nothing else. Both records must be null, so that callers can tell "no
  // position" from a position at the origin.
  ASSERT_TRUE(step.Decode(Bytes("18 01")).ok());
  EXPECT_EQ(step.pos(), nullptr);
  EXPECT_EQ(step.dir(), nullptr);
  EXPECT_EQ(Hex(step.Serialize()), "18 01");

  // A sender that wants the zero vector sets a record without members.
  step.setPos(std::make_shared<DVector2>());
  // 0A 00 is field 1 with length 0: a record that is present and has no members. Being there is
  // the whole message, so the writer must not drop it for being empty.
  EXPECT_EQ(Hex(step.Serialize()), "0A 00 18 01");
  DStageMove zero;
  ASSERT_TRUE(zero.Decode(step.Serialize()).ok());
  // The step went out and came back with its empty record, so pos is there although x was not
  // sent. The assertion comes first because the next line reads through the pointer.
  ASSERT_NE(zero.pos(), nullptr);
  EXPECT_FALSE(zero.pos()->xSpecified());

  SCStagePullTo pull;
  // The same rule for a message with an empty body, and below for bodies that hold just a number:
  // a record that did not arrive is null, and the scalar beside it is still read.
  ASSERT_TRUE(pull.Decode("").ok());
  EXPECT_EQ(pull.pos(), nullptr);
  SCStageSwitch confirmed;
  ASSERT_TRUE(confirmed.Decode(Bytes("10 05")).ok());
  EXPECT_EQ(confirmed.dStageTo(), nullptr);
  SCTeamInfo noTeam;
  // 18 01 is field 3, isLogin. The reply is valid without a team, so a reader has to check
  // dTeamData for null before using it.
  ASSERT_TRUE(noTeam.Decode(Bytes("18 01")).ok());
  EXPECT_EQ(noTeam.dTeamData(), nullptr);
  EXPECT_TRUE(noTeam.isLogin());

  // Unset texts read empty and report unset; an empty text sent is set.
  DTeamInfo info;
  // 12 01 61 is field 2 with "a", and 1A 00 is field 3 with length 0. teamPWD therefore reads ""
  // with its flag raised, which differs from a text that was not sent.
  ASSERT_TRUE(info.Decode(Bytes("12 01 61 1A 00")).ok());
  EXPECT_EQ(info.teamName(), "a");
  EXPECT_TRUE(info.teamPWDSpecified());
  EXPECT_EQ(info.teamPWD(), "");
  // The two texts arrived but no team record did. Null is expected, not a DTeam full of defaults.
  EXPECT_EQ(info.dTeam(), nullptr);
}

TEST(UnsetMessages, AbsentTextsAndRecordsReadEmptyAndNone) {
  DCardLocalGroup group;
  EXPECT_EQ(group.name(), "");
  EXPECT_FALSE(group.nameSpecified());
  EXPECT_EQ(Hex(group.Serialize()), "");
  // Raising the flag without giving a text writes 2A 00, field 5 with length 0. The flag and not
  // the text decides whether the member goes on the wire.
  group.setNameSpecified(true);
  EXPECT_EQ(Hex(group.Serialize()), "2A 00");
  // Reset drops the flag again, so the member counts as unset and would no longer be written.
  group.Resetname();
  EXPECT_FALSE(group.nameSpecified());

  // A record left out reads none, never an empty record.
  SCDailyScoreCopy copy;
  // Fields 1 and 4 are sent as 0. A zero that was sent counts as set, as isAwardedSpecified()
  // shows, while the two scores that did not arrive stay null.
  ASSERT_TRUE(copy.Decode(Bytes("08 00 20 00")).ok());
  EXPECT_EQ(copy.selfScore(), nullptr);
  EXPECT_EQ(copy.broScore(), nullptr);
  EXPECT_TRUE(copy.isAwardedSpecified());
  DRankHuman human;
  ASSERT_TRUE(human.Decode("").ok());
  EXPECT_EQ(human.dHumanBase(), nullptr);
  SCPermitInfo permit;
  // An empty body is a valid reply, so ok() says nothing about whether info is there; that takes a
  // null check.
  ASSERT_TRUE(permit.Decode("").ok());
  EXPECT_EQ(permit.info(), nullptr);

  // The card-obtained show's reply built by the client: the card alone, both flags unset and false.
  const SCCardMerge show(1203);
  EXPECT_EQ(show.cardSn(), 1203);
  // Both flags read false whether unset or sent as false. The Specified calls tell the two apart.
  EXPECT_FALSE(show.resultSpecified());
  EXPECT_FALSE(show.result());
  EXPECT_FALSE(show.isNewSpecified());
  EXPECT_FALSE(show.isNew());
}

TEST(UnsetMessages, MergesLeaveRecordsAndTakeOnlyListsThatHoldElements) {
  // The required members are copied, the optional record is left as it was.
  SCCardDeploy deploy;
  const auto group = std::make_shared<DCardDeploy>();
  deploy.setResultCode(5);
  deploy.setId(9);
  deploy.setDCardDeploy(group);
  // The reply sets neither of its required numbers. They are copied all the same, so 5 and 9
  // become 0, and a merge from a half-filled reply loses what the destination knew.
  SCCardDeploy reply;
  reply.setDCardDeploy(std::make_shared<DCardDeploy>());
  deploy.UpdateSCCardDeploy(reply);
  EXPECT_EQ(deploy.resultCode(), 0);
  EXPECT_EQ(deploy.id(), 0);
  // The reply carries a record of its own and the destination still holds the first object. The
  // comparison is by address, so a merge into that record would go unnoticed by this line.
  EXPECT_EQ(deploy.dCardDeploy(), group);

  DCardLotteryOpenSn lottery;
  DCardLotteryOpenSn lotteryUpdate;
  lotteryUpdate.setConfInfo(std::make_shared<DCardUpConfInfo>());
  lotteryUpdate.setCostItemNum(3);
  // The destination starts without confInfo and the source has one. It stays null while the number
  // beside it is copied, so one call can take over part of a message.
  lottery.UpdateDCardLotteryOpenSn(lotteryUpdate);
  EXPECT_EQ(lottery.confInfo(), nullptr);
  EXPECT_EQ(lottery.costItemNum(), 3);

  DDailyScore score;
  score.setDHumanBase(std::make_shared<DHumanBase>());
  // The pointer is kept to compare after the merge. The source has no record at all, and its null
  // must not wipe out the destination's.
  const auto side = score.dHumanBase();
  DDailyScore scoreUpdate;
  scoreUpdate.setScoreCombat(40);
  score.UpdateDDailyScore(scoreUpdate);
  EXPECT_EQ(score.dHumanBase(), side);
  EXPECT_EQ(score.scoreCombat(), 40);

  // An empty list in the source keeps the destination's; a text absent there keeps the destination's.
  SCHomeInfo home;
  home.dHomeFurniture().push_back(std::make_shared<DHomeFurniture>());
  home.housePos() = {1, 0, 2, 2, 0};
  SCHomeInfo homeUpdate;
  homeUpdate.setMeHomeLv(2);
  // The source sets just the level. The furniture and the five numbers of housePos stay, so a
  // small update does not clear the lists of a full one.
  home.UpdateSCHomeInfo(homeUpdate);
  EXPECT_EQ(home.dHomeFurniture().size(), 1u);
  EXPECT_EQ(home.housePos().size(), 5u);
  EXPECT_EQ(home.meHomeLv(), 2);

  SCHomeFurnitureMove move;
  move.setFurnitureId("f1");
  SCHomeFurnitureMove moveUpdate;
  moveUpdate.pos() = {0, 0, 1, 1, 90};
  // The id is absent in the source and keeps "f1", while the five numbers of pos replace an empty
  // list. Text and list are judged one by one.
  move.UpdateSCHomeFurnitureMove(moveUpdate);
  EXPECT_EQ(move.furnitureId(), "f1");
  EXPECT_EQ(move.pos(), moveUpdate.pos());

  CSCardIntimacy intimacy;
  intimacy.itemSn() = {7};
  CSCardIntimacy intimacyUpdate;
  intimacyUpdate.itemNum() = {2};
  // itemSn and itemNum are merged independently, so after this call {7} comes from one message and
  // {2} from the other. Code that pairs the two by index must make sure that both came together.
  intimacy.UpdateCSCardIntimacy(intimacyUpdate);
  EXPECT_EQ(intimacy.itemSn(), std::vector<std::int32_t>{7});
  EXPECT_EQ(intimacy.itemNum(), std::vector<std::int32_t>{2});

  // A list with elements replaces the destination's whole, sharing the element objects.
  DConfPayActivityInfo offer;
  offer.desc() = {"old", "lines"};
  DConfPayActivityInfo offerUpdate;
  offerUpdate.dProduce().push_back(std::make_shared<DProduce>());
  offerUpdate.desc() = {"new"};
  // Two lines become one: the old list is dropped whole. Neither appending, which would give
  // three, nor overwriting by position, which would leave "lines", takes place.
  offer.UpdateDConfPayActivityInfo(offerUpdate);
  EXPECT_EQ(offer.desc(), std::vector<std::string>{"new"});
  ASSERT_EQ(offer.dProduce().size(), 1u);
  // The element is the source's object itself. Whoever changes it afterwards changes it for both
  // messages.
  EXPECT_EQ(offer.dProduce()[0], offerUpdate.dProduce()[0]);

  DCardFetterInfo fetter;
  fetter.starDraw().push_back(std::make_shared<DCardStarDraw>());
  // A fresh source has an empty starDraw, so the one element stays. Merging cannot clear a list.
  fetter.UpdateDCardFetterInfo(DCardFetterInfo());
  EXPECT_EQ(fetter.starDraw().size(), 1u);
}

// Collects the class names of the twelve card schemas for the two tests below, so both work on the
// same set. A new schema file has to be added here or its classes are not covered by them.
std::set<std::string> CardsClassNames() {
  return test::SchemaClassNames({"cards/card.proto", "cards/active.proto", "cards/activity.proto",
                                 "cards/home_records.proto", "cards/home.proto", "cards/home_order.proto",
                                 "cards/home_shop.proto", "cards/daily.proto", "cards/target.proto",
                                 "cards/shop.proto", "cards/pay.proto", "cards/permit.proto"});
}

TEST(UnsetMessages, EveryCardClassIsOursAndProtocs) {
  const auto names = CardsClassNames();
  // 148 is the number of classes with a message id, the same count that the next test expects; the
  // other 34 are records that travel inside messages and have no id.
  EXPECT_EQ(names.size(), 148u + 34u);
  test::ExpectOursAndProtocs(names);
}

TEST(UnsetMessages, CardBlocksHoldTheirIdsRequestsStartEmptyAndServerIdsParseAnEmptyBody) {
  const auto names = CardsClassNames();
  const test::BlockIds counted = test::ExpectServerIdsParseEmptyBodies(names);
  // Of the 148 ids 89 go from server to client, which leaves 59 for the other direction. These
  // counts change when a message is added to one of the schemas.
  EXPECT_EQ(counted.ids, 148);
  EXPECT_EQ(counted.serverToClient, 89);
  // No request of these blocks has a required member, so a fresh one has an empty body.
  for (const auto& name : names) {
    // Requests are told by the prefix CS. Replies and nested records in the set are passed over.
    if (!name.starts_with("CS")) continue;
    SCOPED_TRACE(name);
    // A fresh request writes nothing as long as it has no required number or enumeration. One such
    // member would show here at once, as 08 00 does for CSLogout.
    EXPECT_EQ(Hex(MsgFactory::Create(name)->Serialize()), "");
  }
}

TEST(UnsetMessages, AbsentRecordsTextsAndListsReadEmpty) {
  DChat line;
  // 12 01 78 is field 2 with the text "x". The sender belongs in field 3, which is missing, so
  // code that shows a line must expect null there.
  ASSERT_TRUE(line.Decode(Bytes("12 01 78")).ok());
  EXPECT_EQ(line.dHumanBase(), nullptr) << "a line without field 3 has no sender";

  SCChat chat;
  ASSERT_TRUE(chat.Decode("").ok());
  EXPECT_TRUE(chat.chat().empty());

  DAllocationLog log;
  ASSERT_TRUE(log.Decode(Bytes("08 01")).ok());
  EXPECT_EQ(log.operatorName(), "");
  EXPECT_FALSE(log.operatorNameSpecified());
  // The name is still empty when its flag is raised by hand, so 22 00 appears after field 1: field
  // 4 with length 0. Lowering the flag takes the two bytes away again.
  log.setOperatorNameSpecified(true);
  EXPECT_EQ(Hex(log.Serialize()), "08 01 22 00");
  log.setOperatorNameSpecified(false);
  EXPECT_EQ(Hex(log.Serialize()), "08 01");

  SCReadMail read;
  // The id arrives as "a" and success does not. false by itself therefore does not mean that
  // reading failed; successSpecified() must be asked first.
  ASSERT_TRUE(read.Decode(Bytes("0A 01 61")).ok());
  EXPECT_FALSE(read.successSpecified());
  EXPECT_FALSE(read.success());

  SCRankCombat combat;
  // 10 01 is rankPage in field 2 and 18 04 is maxPage in field 3. A page can arrive without the
  // own rank, which then reads null.
  ASSERT_TRUE(combat.Decode(Bytes("10 01 18 04")).ok());
  EXPECT_EQ(combat.selfRank(), nullptr);
  EXPECT_EQ(combat.rankPage(), 1);
  EXPECT_EQ(combat.maxPage(), 4);

  SCRankContestFinal finalPage;
  ASSERT_TRUE(finalPage.Decode(Bytes("08 01")).ok());
  EXPECT_EQ(finalPage.myData(), nullptr) << "no row of the own union, not an error";

  DContestFinal scores;
  // 40 05 is field 8 as a plain varint, one list element with its own tag. A list sent this way
  // needs no length and gives {5}.
  ASSERT_TRUE(scores.Decode(Bytes("40 05")).ok());
  EXPECT_EQ(scores.scores(), std::vector<std::int32_t>{5});

  SCUnionContestFinalConfInfo schedule;
  ASSERT_TRUE(schedule.Decode("").ok());
  EXPECT_EQ(schedule.dInfo(), nullptr);

  SCUnionBossFightResult result;
  ASSERT_TRUE(result.Decode(Bytes("08 05")).ok());
  EXPECT_FALSE(result.isExchangeSpecified());
  EXPECT_FALSE(result.isExchange()) << "a fight result, not an exchange";
  // A number of floating-point type that was not sent reads 0.0f, so a result without it adds
  // nothing when it is summed up.
  EXPECT_EQ(result.addHurt(), 0.0f);

  DUnionBossDoorClothing clothing;
  ASSERT_TRUE(clothing.Decode(Bytes("10 03")).ok());
  EXPECT_FALSE(clothing.idxSpecified());
  // 0 is also a real index, so a reader that must know whether a door was named has to ask
  // idxSpecified().
  EXPECT_EQ(clothing.idx(), 0) << "an unset idx reads the first door";

  SCUnionBossInfo boss;
  ASSERT_TRUE(boss.Decode("").ok());
  EXPECT_FALSE(boss.myTimesSpecified());
  // An unsent number reads 0, which here cannot be told from a count of zero; the flag of myTimes
  // above shows the difference.
  EXPECT_EQ(boss.preMaxRoleCount(), 0);
  EXPECT_TRUE(boss.dUnionBossDoor().empty());

  DUnionMonsterPos monster;
  ASSERT_TRUE(monster.Decode("").ok());
  EXPECT_EQ(monster.dMonsterPos(), nullptr);
  // The optional record reads null and the list reads empty. The list can be walked without a
  // check, the record cannot.
  EXPECT_TRUE(monster.dPropValue().empty());
}

// A range of ids with the counts expected in it. Both ends belong to the range.
struct Block {
  std::int32_t first;
  std::int32_t last;
  // Counts registered messages and not the width of the range. The block 1762 to 1776 spans 15
  // numbers and holds 13, because 1763 and 1773 carry no message.
  int ids;
  // The part of ids that the server sends; the rest are requests, for example 22 - 11 = 11 in the
  // union block.
  int serverToClient;
};

// The blocks of the social messages, with how many ids each holds.
constexpr Block kSocialBlocks[] = {
    {1501, 1502, 2, 1},    // chat
    {1701, 1722, 22, 11},  // union
    {1751, 1761, 11, 6},   // union boss
    {1762, 1776, 13, 7},   // union boss loot
    {2301, 2306, 3, 3},    // notices
    {3101, 3109, 9, 4},    // mail
    {3401, 3404, 3, 2},    // friend events
    {3501, 3518, 10, 5},   // rankings
    {3601, 3626, 9, 5},    // partner
    {4401, 4434, 20, 14},  // union contest
    {4501, 4508, 8, 4},    // contest rankings
};

TEST(UnsetMessages, SocialBlocksHoldTheirIdsAndEachServerIdParsesAnEmptyBodyIntoItsClass) {
  for (const Block& block : kSocialBlocks) {
    // The block is named by its first id in failure output, and a second trace further down adds
    // the message's name.
    SCOPED_TRACE(block.first);
    // Both counters start again for each block, so a message moved from one block to another is
    // noticed even though the total over all blocks stays the same.
    int ids = 0;
    int serverToClient = 0;
    for (const MsgInfo& info : MsgFactory::Messages()) {
      // The whole table is scanned for each block and filtered by range, so the result does not
      // depend on the order of the registered messages.
      if (info.msgid < block.first || info.msgid > block.last) continue;
      ++ids;
      SCOPED_TRACE(info.name);
      // Requests are parsed here as well, not just counted. Parsing has to succeed for both
      // directions; what differs is the class that comes back.
      const ParseResult parsed = MsgParser::Parse(info.msgid, std::string_view());
      ASSERT_TRUE(parsed.ok()) << parsed.error();
      if (!info.serverToClient) {
        // An id that the client sends has no class on the receiving side and ends in the general
        // reader. The loop then moves on, after the id was counted and before the checks for
        // server messages.
        EXPECT_NE(parsed.As<MsgbaseReader>(), nullptr);
        continue;
      }
      ++serverToClient;
      EXPECT_EQ(parsed.message()->_msgid(), info.msgid);
      EXPECT_EQ(parsed.As<MsgbaseReader>(), nullptr);
      // These messages write nothing when nothing was read. A required number or enumeration in
      // one of them would be written as 0 and make the body non-empty.
      EXPECT_EQ(parsed.message()->Serialize(), "");
    }
    // A wrong count is reported without leaving the test, so the remaining blocks are still
    // checked in the same run.
    EXPECT_EQ(ids, block.ids);
    EXPECT_EQ(serverToClient, block.serverToClient);
  }
  // The server messages with an odd id, and ids that carry no message.
  EXPECT_EQ(MsgDef::SCUnionBossFightResult, 1761);
  // 1761 closes the union boss block and 1771 lies inside the loot block.
  EXPECT_EQ(MsgDef::SCUnionBossMyClothing, 1771);
  // Some of these numbers lie inside a block, such as 1763 and 1773, others just outside, such as
  // 1750 and 4509. Assigning a message to one of them breaks this list as well as the count of its
  // block.
  for (std::int32_t unassigned :
       {1750, 1763, 1773, 2301, 2303, 3401, 3503, 3510, 3601, 3624, 4401, 4419, 4509}) {
    SCOPED_TRACE(unassigned);
    // The factory answers an unknown number with null, so its callers need a check.
    EXPECT_EQ(MsgFactory::Create(unassigned), nullptr);
    // The parser does not fail in the same case: a body under an unassigned id comes back in the
    // general reader, and the unexpected message can still be looked at.
    EXPECT_NE(MsgParser::Parse(unassigned, Bytes("08 01")).As<MsgbaseReader>(), nullptr);
  }
}

}  // namespace
}  // namespace pb
