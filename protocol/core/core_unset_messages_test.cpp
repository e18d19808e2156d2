// What the login, player, item, weapon, clothing, reward and boot camp classes read while a member is
// unset or absent from a body: first declared enumeration values, skipped field numbers, empty bodies.
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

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
#include "protocol/msg_factory.h"
#include "protocol/msg_parser.h"

namespace pb {
namespace {

using test::Bytes;
using test::Gap;
using test::Hex;
using test::UnsetEnum;

TEST(CoreUnsetMessages, UnsetEnumerationReadsItsFirstDeclaredValue) {
  test::ExpectUnsetEnums({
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
  });
}

TEST(CoreUnsetMessages, RequiredEnumerationStartsAtNumberZeroAndIsAlwaysWritten) {
  CSLogout logout;
  EXPECT_EQ(logout.type(), ELogout::LogoutActive);
  EXPECT_EQ(Hex(logout.Serialize()), "08 00");
  // ELanguage has no value 0, yet a required member starts there until the sender sets it.
  CSLanguageSwitch language;
  EXPECT_EQ(static_cast<int>(language.language()), 0);
  EXPECT_EQ(Hex(language.Serialize()), "08 00");
}

// A number that the class skips is no member: it lands in the extension holder and is written again
// after the declared fields.
TEST(CoreUnsetMessages, SkippedFieldNumbersGoToTheExtensionHolder) {
  test::ExpectGaps({
      Gap<DHuman>("snapshot field 5", "20 09 28 07", 5, "20 09 28 07"),
      Gap<DHuman>("snapshot field 26 between the stages and money", "D0 01 07 C8 01 03", 26,
                  "C8 01 03 D0 01 07"),
      Gap<DHuman>("snapshot field 49 before the fight key", "88 03 01", 49, "88 03 01"),
      Gap<DBro>("partner has no money field", "F2 01 02 08 05", 30, "F2 01 02 08 05"),
      Gap<DNewbieHumanBase>("camp member field 3", "18 05 20 0C", 3, "20 0C 18 05"),
      Gap<SCWeaponIntensify>("intensify reply field 5", "28 01 30 02", 5, "30 02 28 01"),
  });

  DNewbieHumanBase member;
  ASSERT_TRUE(member.Decode(Bytes("18 05 20 0C")).ok());
  EXPECT_EQ(member.passStageSn(), 12);
}

// Bodies that are well-formed but unusual still decode; nothing of them is lost.
TEST(CoreUnsetMessages, UnusualWellFormedBodiesDecode) {
  DPropValue unknownKind;
  ASSERT_TRUE(unknownKind.Decode(Bytes("08 63 10 01")).ok());
  EXPECT_EQ(static_cast<int>(unknownKind.type()), 99);
  EXPECT_EQ(Hex(unknownKind.Serialize()), "08 63 10 01");

  // A scalar sent twice keeps the last; a record sent twice merges.
  SCLoginResult twice;
  ASSERT_TRUE(twice.Decode(Bytes("08 01 08 00")).ok());
  EXPECT_EQ(twice.resultCode(), 0);
  DItem item;
  ASSERT_TRUE(item.Decode(Bytes("22 02 28 03 22 02 10 01")).ok());
  ASSERT_NE(item.dEquip(), nullptr);
  EXPECT_EQ(item.dEquip()->intensifyLv(), 3);
  EXPECT_TRUE(item.dEquip()->isLock());

  // Numbers packed into one field, as other proto2 writers may send lists.
  DNewbieHuman packed;
  ASSERT_TRUE(packed.Decode(Bytes("1A 02 00 03")).ok());
  EXPECT_EQ(packed.labels(), (std::vector<std::int32_t>{0, 3}));

  // A login result without the required result code reads 0, which is success.
  SCLoginResult bare;
  ASSERT_TRUE(bare.Decode("").ok());
  EXPECT_EQ(bare.resultCode(), 0);
}

bool InPlayerMessageBlocks(std::int32_t id) {
  constexpr std::pair<std::int32_t, std::int32_t> kBlocks[] = {{102, 103},   {999, 1099},  {1110, 1198},
                                                               {1302, 1322}, {1602, 1632}, {1802, 1810},
                                                               {3201, 3213}, {7101, 7132}};
  for (const auto& [first, last] : kBlocks) {
    if (id >= first && id <= last) return true;
  }
  return false;
}

TEST(CoreUnsetMessages, PlayerBlocksHoldTheirIdsAndEachServerIdParsesAnEmptyBodyIntoItsClass) {
  int ids = 0;
  int serverToClient = 0;
  for (const MsgInfo& info : MsgFactory::Messages()) {
    if (!InPlayerMessageBlocks(info.msgid)) continue;
    ++ids;
    if (!info.serverToClient) continue;
    ++serverToClient;
    SCOPED_TRACE(info.name);
    const ParseResult parsed = MsgParser::Parse(info.msgid, std::string_view());
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    EXPECT_EQ(parsed.message()->_msgid(), info.msgid);
    EXPECT_EQ(parsed.As<MsgbaseReader>(), nullptr);
  }
  EXPECT_EQ(ids, 133);
  EXPECT_EQ(serverToClient, 80);
}

}  // namespace
}  // namespace pb
