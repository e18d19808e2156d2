// The contract screen: the season's card and both contracts' rewards from the season's row, and the pass's
// new mark cleared when it shows.
#include "game/activities/pass_and_offers/passport_contract_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/activities/pass_and_offers/pass_and_offers_install.h"
#include "game/activities/pass_and_offers/passport_module.h"
#include "game/activities/pass_and_offers/testing/pass_test_data.h"
#include "game/config/conf_card.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/produce_item.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

namespace t = testing;
using pb::EDropConfType;

// Each test starts with a player snapshot and a pass at level 3 whose free track is claimed up to
// level 1.
class ContractScreenTest : public t::WidgetsTest {
 protected:
  // Tables are loaded and the module is initialised before the messages are delivered, because the
  // pass message needs its handler and the screen needs the rows. Card 7 is the one the season's
  // row names, and its race 2 is what later yields the sprite "card_series_2".
  ContractScreenTest() {
    InstallPassAndOffers();
    t::LoadPassTables();
    t::LoadTable<ConfCard>("Card", R"([{"sn": 7, "name": "Spring card", "race": 2}])");
    pass.Init();
    Deliver(t::Snapshot(7001, 30));
    Deliver(t::PassInfo(t::Pass(3, 1)));
  }
  // The module is a singleton that outlives the fixture, so DeInit undoes the constructor's Init
  // before the next test.
  ~ContractScreenTest() override { pass.DeInit(); }

  PassportModule& pass = PassportModule::Instance();
};

TEST(ContractRewardTest, AnEntryIsKindSnAndCountWithKindOneAnItem) {
  struct Case {
    const char* entry;
    bool parsed;
    EDropConfType kind;
    std::int32_t sn, num;
  };
  // Kind 3 shows that everything but 1 becomes a card, not just 2. In the rows that fail to parse,
  // the last three values are fillers and are not compared.
  const Case cases[] = {
      {"1;2;100", true, EDropConfType::ConfTypeItem, 2, 100},
      {"2;7;1", true, EDropConfType::ConfTypeCard, 7, 1},
      {"3;8;1", true, EDropConfType::ConfTypeCard, 8, 1},
      {"1;2", false, {}, 0, 0},
      {"1;x;3", false, {}, 0, 0},
      {"", false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const auto reward = PassportContractCtrl::ParseReward(c.entry);
    ASSERT_EQ(reward != nullptr, c.parsed);
    // A null reward was expected here, so there are no fields to read.
    if (!reward) continue;
    EXPECT_EQ(reward->type(), c.kind);
    EXPECT_EQ(reward->sn(), c.sn);
    EXPECT_EQ(reward->num(), c.num);
  }
}

TEST_F(ContractScreenTest, ShowsTheSeasonsCardAndRewardsAndClearsThePassesNewMark) {
  auto flags = std::make_shared<pb::SCNewStatus>();
  auto flag = std::make_shared<pb::DNewStatus>();
  flag->setENewStatus(pb::ENewStatus::NewPermit);
  flag->setIsNew(true);
  flags->dNewStatus().push_back(flag);
  Deliver(flags);
  // The dot has to be lit first; otherwise finding it off at the end would prove nothing.
  ASSERT_TRUE(RedPointManager::Instance().IsShowRed(RedPointType::PassportNew));

  OpenAndShow("PassportContractPanel");
  auto* screen = static_cast<PassportContractPanel*>(Loaded("PassportContractPanel"));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->m_cardNameLb->text(), "Spring card");
  EXPECT_EQ(screen->m_cardDescLb->text(), "A spring card");
  EXPECT_EQ(screen->m_cardRaceImg->sprite(), "card_series_2");
  // The pass test tables give the season two normal rewards and one special reward.
  EXPECT_EQ(screen->m_normalProduceList->Count(), 2);
  EXPECT_EQ(screen->m_specialProduceList->Count(), 1);

  EXPECT_FALSE(RedPointManager::Instance().IsShowRed(RedPointType::PassportNew));
  // Showing the screen tells the server once, and names the pass's flag.
  const auto told = Sent<pb::CSNewStatus>();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0]->eNewStatus(), pb::ENewStatus::NewPermit);
}

}  // namespace
}  // namespace game
