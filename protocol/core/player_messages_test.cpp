// The player snapshot's merges and the lookup of a currency by kind.
#include <gtest/gtest.h>

#include <memory>

#include "protocol/core/login.msg.h"
#include "protocol/core/money_lookup.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"

namespace pb {
namespace {

// The serial number sits in the nested base record, so that record has to be set before the number
// can be.
std::shared_ptr<DCardInfo> Card(std::int32_t sn) {
  auto card = std::make_shared<DCardInfo>();
  card->setDBaseInfo(std::make_shared<DCardBaseInfo>());
  card->dBaseInfo()->setCardSn(sn);
  return card;
}

TEST(PlayerMessages, UpdateDHumanKeepsItsRecordsAndTheListsThatArriveEmpty) {
  DHuman held;
  held.setDHumanBase(std::make_shared<DHumanBase>());
  held.setMoney(std::make_shared<DMoney>());
  held.dCardInfo().push_back(Card(101));
  held.dCardDeploy().push_back(std::make_shared<DCardDeploy>());
  held.setTownId(4);
  // Kept as pointers, so that the checks after the merge compare identity: a replaced record would
  // fail even with equal contents.
  const auto base = held.dHumanBase();
  const auto money = held.money();

  DHuman arrived;
  arrived.setDHumanBase(std::make_shared<DHumanBase>());
  arrived.setDModel(std::make_shared<DModel>());
  arrived.setMoney(std::make_shared<DMoney>());
  arrived.setNewbieId(9);
  // Set but empty, to show that the merge goes by whether a scalar was set and not by its value.
  arrived.setBattleKey("");
  held.UpdateDHuman(arrived);

  EXPECT_EQ(held.dHumanBase(), base);
  EXPECT_EQ(held.money(), money);
  // The source has a model and the target none: the merge does not create it either.
  EXPECT_EQ(held.dModel(), nullptr);
  EXPECT_EQ(held.dProp(), nullptr);
  // The source's card list is still empty here, so card 101 stays.
  ASSERT_EQ(held.dCardInfo().size(), 1u);
  EXPECT_EQ(held.dCardDeploy().size(), 1u);
  EXPECT_EQ(held.newbieId(), 9);
  // The source never set a town, so the earlier 4 stands.
  EXPECT_EQ(held.townId(), 4);
  EXPECT_TRUE(held.battleKeySpecified());

  // A list that arrives with elements replaces the whole list, sharing the same card objects.
  arrived.dCardInfo().push_back(Card(202));
  arrived.dCardInfo().push_back(Card(203));
  held.UpdateDHuman(arrived);
  ASSERT_EQ(held.dCardInfo().size(), 2u);
  EXPECT_EQ(held.dCardInfo()[0], arrived.dCardInfo()[0]);
  EXPECT_EQ(held.dCardInfo()[1]->dBaseInfo()->cardSn(), 203);
}

TEST(PlayerMessages, HumanDataMergeCreatesTheRequiredSnapshotAndMergesIntoIt) {
  SCHumanData arrived;
  arrived.setStageSn(3);
  arrived.setDHuman(std::make_shared<DHuman>());
  arrived.dHuman()->setDHumanBase(std::make_shared<DHumanBase>());
  arrived.dHuman()->setActMax(120);

  SCHumanData held;
  ASSERT_EQ(held.dHuman(), nullptr);
  held.UpdateSCHumanData(arrived);
  ASSERT_NE(held.dHuman(), nullptr);
  // The snapshot is a new object filled by the merge; sharing the source's would let later changes
  // to one show in the other.
  EXPECT_NE(held.dHuman(), arrived.dHuman());
  EXPECT_EQ(held.dHuman()->actMax(), 120);
  // Within the snapshot the optional records stay out of the merge.
  EXPECT_EQ(held.dHuman()->dHumanBase(), nullptr);
  EXPECT_EQ(held.stageSn(), 3);

  // A required record that is absent in the source changes nothing.
  SCHumanData withoutSnapshot;
  held.UpdateSCHumanData(withoutSnapshot);
  ASSERT_NE(held.dHuman(), nullptr);
  EXPECT_EQ(held.dHuman()->actMax(), 120);
}

TEST(PlayerMessages, MoneyAmountReadsKindNFromFieldN) {
  DMoney money;
  // Too large for 32 bits, so a narrowed amount would show.
  money.setCoin(5'000'000'000);
  money.setGold(-3);
  money.setMoney21(21);
  EXPECT_EQ(MoneyAmount(&money, EMoney::Coin), 5'000'000'000);
  EXPECT_EQ(MoneyAmount(&money, EMoney::Gold), -3);
  // Act was never set and reads as 0, the same answer as for an unknown kind.
  EXPECT_EQ(MoneyAmount(&money, EMoney::Act), 0);
  EXPECT_EQ(MoneyAmount(&money, EMoney::Money21), 21);

  // 0 and 22 lie just outside the kinds 1 to 21; the others are far out or negative.
  for (const int kind : {0, 22, 99, 100, -1, 1 << 30}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(MoneyAmount(&money, static_cast<EMoney>(kind)), 0);
  }
  EXPECT_EQ(MoneyAmount(nullptr, EMoney::Coin), 0);
}

TEST(PlayerMessages, MoneyAmountCoversEveryCurrencyKind) {
  DMoney money;
  // Field n carries the amount n + 100; tags of fields 16 and above take two bytes.
  std::string body;
  for (int n = 1; n <= 21; ++n) {
    // The low three bits stay 0, the varint wire type.
    const int tag = n << 3;
    if (tag < 0x80) {
      body += static_cast<char>(tag);
    } else {
      // Low seven bits first, with the continuation bit set: field 16 has tag 128, written as 0x80
      // 0x01.
      body += static_cast<char>((tag & 0x7F) | 0x80);
      body += static_cast<char>(tag >> 7);
    }
    // At most 121, so the amount fits a single varint byte.
    body += static_cast<char>(n + 100);
  }
  ASSERT_TRUE(money.Decode(body).ok());
  // Nothing landed in the extension holder, so the numbers 1 to 21 were all read as declared
  // fields.
  EXPECT_EQ(money.extensionObject(), nullptr);
  for (int n = 1; n <= 21; ++n) {
    SCOPED_TRACE(n);
    // The amounts differ from each other and from 0, so a kind mapped to the wrong field, or to
    // none, fails here.
    EXPECT_EQ(MoneyAmount(&money, static_cast<EMoney>(n)), n + 100);
  }
}

}  // namespace
}  // namespace pb
