// The card lottery against the local peer in one process: the login brings the open lottery, its counter and
// the wish list; a wish picked in the selector comes back as the new list; a draw from the lottery screen
// reveals the peer's scripted cards and chips and ends on their summary; chips merged from the bag open the
// card-obtained show of a new card and raise its count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/testing/build_paths.h"
#include "game/config/conf_card.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_card_lottery.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_skill.h"
#include "game/player/screens/card_lottery_result_panel.h"
#include "game/player/screens/card_wish_list.h"
#include "game/player/screens/testing/card_screens_test.h"
#include "game/screens/item_screens.h"
#include "game/screens/widgets/widget_support.h"
#include "game/ui/panels/screen_snapshots.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kStarlight = 4;         // the sample SSR card, not owned at first
constexpr std::int32_t kStarlightChip = 3004;  // its chips
constexpr std::int32_t kTicket = 1;            // the sample lottery's cost item

class LotteryDevPeerTest : public testing::CardScreensTest {
 protected:
  LotteryDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    PanelRegistry::Register<ItemTipsPanel, ItemTipsCtrl>();
    testing::LoadTable<ConfLanguages>("Languages", SampleTable("Languages"));
    testing::LoadTable<ConfCard>("Card", SampleTable("Card"));
    testing::LoadTable<ConfCardAddStar>("CardAddStar", SampleTable("CardAddStar"));
    testing::LoadTable<ConfCardLottery>("CardLottery", SampleTable("CardLottery"));
    testing::LoadTable<ConfItem>("Item", SampleTable("Item"));
    testing::LoadTable<ConfSkill>("Skill", SampleTable("Skill"));
    CardModule::Instance().Reset();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [] {
          const CardModule& cards = CardModule::Instance();
          return !cards.CardLotteryOpenSn().empty() && cards.AllWishCards().size() == 3 &&
                 cards.CardLotteryNum()->lotteryMaxNum() > 0;
        }))
        << m_log.Text();
  }

  static bool Shows(const char* object) { return Showing("CardLotteryResultPanel", object); }

  devpeer::DevPeer peer;
};

TEST_F(LotteryDevPeerTest, AWishADrawWithChipsAndAMergeFromTheBag) {
  // Every screen of the road drawn as the client's --snapshot draws it.
  const std::string folder = std::string(build_paths::kTestBinaryDir) + "/lottery_screens";
  ScreenSnapshots snapshots(folder);
  const int flushing = loop.AddFrameService([&snapshots] { snapshots.Flush(); });

  // A wish: the peer answers with the whole list.
  OpenAndShow("CardWishListSelectPanel", 1);
  UIList* others = ListOf("CardWishListSelectPanel", "lstAllNewCards");
  ASSERT_NE(others, nullptr);
  auto* starlight = others->Find<CardWishListItem>(
      [](CardWishListItem* row) { return row->CfgCard() && row->CfgCard()->sn() == kStarlight; });
  ASSERT_NE(starlight, nullptr);
  ASSERT_TRUE(Press(starlight, "btnCard"));
  ASSERT_TRUE(PumpUntil([] { return CardModule::Instance().AllWishCards()[0]->cardSn() == kStarlight; }));
  EXPECT_FALSE(Opened("CardWishListSelectPanel"));

  // A draw with the ticket held: the peer's first script, two cards and two chips.
  Hold(kTicket, 1);
  OpenAndShow("CardLotteryPanel");
  ASSERT_TRUE(Opened("CardLotteryPanel"));
  EXPECT_EQ(TextOf("CardLotteryPanel", "txtCardLotteryNum"), "0/50");
  ASSERT_TRUE(Click("CardLotteryPanel", "btnBuy"));
  ASSERT_TRUE(PumpUntil([] { return Opened("CardLotteryResultPanel"); })) << m_log.Text();
  std::vector<std::string> reveals;
  for (int draw = 0; draw < 4; ++draw) {
    Frames(40, 0.02);
    reveals.push_back(Shows("goCardChip") ? "chip " + TextOf("CardLotteryResultPanel", "txtChipNum")
                                          : TextOf("CardLotteryResultPanel", "txtName"));
    ASSERT_TRUE(Click("CardLotteryResultPanel", "btnNext"));
    Frames(2);
  }
  EXPECT_THAT(reveals, ::testing::ElementsAre("星辉", "chip 5", "晨星", "chip 2"));  // the locale is zhCN
  EXPECT_TRUE(Shows("goResult"));
  EXPECT_EQ(ListOf("CardLotteryResultPanel", "lstCards")->Count(), 4);
  EXPECT_TRUE(PumpUntil([] { return TextOf("CardLotteryPanel", "txtCardLotteryNum") == "1/50"; }));
  ASSERT_TRUE(Click("CardLotteryResultPanel", "m_closeBtn"));
  Frames(3);
  Manager().Close(Type("CardLotteryPanel"), false);
  Frames(3);

  // The chips, until the bag is fed, put into the card store by hand; merged from their tips.
  Hold(kStarlightChip, 5);
  OpenAndShow("ItemTipsPanel", ItemTipsData{ConfItem::Get(kStarlightChip), 5, true, true});
  ASSERT_TRUE(Click("ItemTipsPanel", "btnMerge"));
  ASSERT_TRUE(PumpUntil([] { return Opened("CardMergeResultPanel"); })) << m_log.Text();
  EXPECT_TRUE(PumpUntil([] { return CardModule::Instance().GetCardNum(kStarlight) == 1; }));
  Frames(30, 0.02);
  EXPECT_EQ(TextOf("CardMergeResultPanel", "txtName"), "星辉");
  EXPECT_TRUE(Showing("CardMergeResultPanel", "goIsNew"));
  EXPECT_FALSE(Opened("ItemTipsPanel"));
  loop.RemoveFrameService(flushing);
  snapshots.Flush(true);
  for (const char* screen : {"CardWishListSelect", "CardLottery", "CardLotteryResult", "CardMergeResult"})
    EXPECT_TRUE(fs::exists(fs::path(folder) / (std::string(screen) + ".png"))) << screen;
}

}  // namespace
}  // namespace game
