/*
 * Exercises the clothing store through messages delivered from a scripted server, so the
 * registered handlers run as well as the look-ups. The fixture loads the tables, starts the player
 * and clothing modules, connects and delivers a player snapshot before each test body. Tests then
 * send clothing records with Hold, unlock clothing with Open and change money with SetGold. They
 * check the store's answers, the events heard and the red dot.
 */
#include "game/gear/fashion_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "game/gear/testing/fashion_test_data.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "game/ui/widgets/red_point_manager.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::ScriptedGameServer;
namespace t = testing;

constexpr std::int64_t kFashionModuleOwnId = 1001;

// Reduces records to their sns in the order given, so the matchers check the order of the maps
// too.
std::vector<std::int32_t> Sns(const FashionModule::Clothings& records) {
  std::vector<std::int32_t> sns;
  for (const auto& record : records) sns.push_back(record->sn());
  return sns;
}

// The clothing store on a connection to a scripted game server, with the catalogue of fashion_test_data.h.
class FashionModuleTest : public t::ConnectAPITest {
 protected:
  FashionModuleTest() {
    t::LoadFashionTables();
    player.Init();
    PlayerModule::FillSeams();
    fashion.Init();
    EXPECT_TRUE(ConnectTo(server));
    // Listening starts before the snapshot, so the first test's single expected event also shows
    // that the snapshot itself raises no Fashion_InfoChange.
    heard.Hear({GameEvent::Fashion_InfoChange});
    Deliver(t::Snapshot(kFashionModuleOwnId, 30));
  }
  ~FashionModuleTest() override {
    // Both modules are singletons that outlive the fixture, so they are shut down here, in the
    // reverse order of their start.
    fashion.DeInit();
    player.DeInit();
  }

  // A failed ASSERT leaves only this helper; the calling test carries on.
  void Deliver(std::shared_ptr<pb::msg_base> msg) { ASSERT_TRUE(DeliverFrom(server, std::move(msg))); }
  void Hold(std::vector<std::shared_ptr<pb::DClothingInfo>> list) {
    Deliver(t::ClothingInfo(std::move(list)));
  }
  void Open() { Deliver(t::UnlockAll(kFashionModuleOwnId, {{pb::EMod::ModClothing, 0}})); }
  // Writes the gold straight into the player's data, so it must broadcast the money event itself:
  // that event is what makes the store recompute the dot. It relies on the snapshot having filled
  // humanInfo.
  void SetGold(std::int64_t gold) {
    player.humanInfo()->money()->setGold(gold);
    Messenger::Broadcast(GameEvent::Player_MoneyChange);
  }
  bool Dot() const { return RedPointManager::Instance().IsShowRed(RedPointType::Clothing); }

  ScriptedGameServer server;
  PlayerModule& player = PlayerModule::Instance();
  FashionModule& fashion = FashionModule::Instance();
  t::HeardEvents heard;
};

TEST_F(FashionModuleTest, WornRecordsAreKeptPerPartAndTheLaterOfOnePartWins) {
  Hold({t::Clothing(t::kCoat, true), t::Clothing(t::kCap, true), t::Clothing(t::kHair)});
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Fashion_InfoChange));
  EXPECT_THAT(Sns(fashion.AllClothing()), ElementsAre(t::kCap, t::kCoat, t::kHair));
  EXPECT_THAT(Sns(fashion.AllUsedClothing()), ElementsAre(t::kCap, t::kCoat));  // part 1, then part 4

  // Two worn records of part 4 in one message: the later one is worn.
  Hold({t::Clothing(t::kCoat, true, 1), t::Clothing(t::kCape, true), t::Clothing(t::kCoat, true, 2)});
  // The two coats share part 4, so the level 2 record replaced the level 1 record. The cape
  // belongs to another part and stays worn beside the coat.
  EXPECT_EQ(fashion.GetUsedChothingInfo(4)->level(), 2);
  // Comparing shared pointers compares addresses: both maps must hold the very same object, not
  // equal copies.
  EXPECT_EQ(fashion.GetUsedChothingInfo(4), fashion.GetClothingInfo(t::kCoat));

  // A piece not worn clears its part only when it is the part's worn sn.
  Hold({t::Clothing(t::kHair)});
  EXPECT_NE(fashion.GetUsedChothingInfo(1), nullptr);
  Hold({t::Clothing(t::kCap)});
  EXPECT_EQ(fashion.GetUsedChothingInfo(1), nullptr);
  EXPECT_NE(fashion.GetUsedChothingInfo(4), nullptr);

  // A record of no row is held but worn nowhere.
  Hold({t::Clothing(77, true)});
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, "Clothing has no row 77"));
  EXPECT_NE(fashion.GetClothingInfo(77), nullptr);
  EXPECT_THAT(Sns(fashion.AllUsedClothing()), ElementsAre(t::kCoat, t::kCape));

  auto sum = std::make_shared<pb::SCClothingSumProp>();
  sum->setSumPropValue(345);
  Deliver(sum);
  EXPECT_EQ(fashion.TTLPropVal(), 345);

  fashion.Reset();
  EXPECT_THAT(fashion.AllClothing(), IsEmpty());
  EXPECT_THAT(fashion.AllUsedClothing(), IsEmpty());
  EXPECT_EQ(fashion.TTLPropVal(), 0);
  EXPECT_EQ(fashion.GetMaxLv(0), 2);  // the tables' look-ups stay
}

TEST_F(FashionModuleTest, SuitsAndLevelsComeFromTheTables) {
  EXPECT_THAT(fashion.GetSuit(1), ElementsAre(t::kCap, t::kCoat));  // every piece, owned or not
  // Nothing is held yet, so the filter for owned pieces leaves nothing; once the shoes arrive they
  // are listed.
  EXPECT_THAT(fashion.GetSuit(999), IsEmpty());                     // only owned pieces
  EXPECT_THAT(fashion.GetSuit(5), IsEmpty());
  Hold({t::Clothing(t::kShoes)});
  EXPECT_THAT(fashion.GetSuit(999), ElementsAre(t::kShoes));
  EXPECT_EQ(fashion.MaxStar(), 1);
  EXPECT_EQ(fashion.GetMaxLv(0), 2);
  EXPECT_EQ(fashion.GetMaxLv(1), 1);
  // No level row has star 7, which gives 0 and not an error.
  EXPECT_EQ(fashion.GetMaxLv(7), 0);
  EXPECT_EQ(fashion.GetPartName(-1), "");
}

TEST_F(FashionModuleTest, APieceCanGrowWithTenTimesTheLevelsCostHeldWhileClothingIsOpen) {
  // Gold is already sufficient here, so the closed module is what keeps the dot off.
  SetGold(30);
  Hold({t::Clothing(t::kCap)});
  EXPECT_FALSE(Dot());  // clothing not open yet
  Open();
  // One short of the 30 needed, which tests the boundary from below.
  SetGold(29);
  EXPECT_FALSE(Dot());
  SetGold(30);
  EXPECT_TRUE(Dot());  // 10 x 3

  // The last two arguments of Clothing are the level and then the star. The cases rely on clothing
  // being open and 30 gold being held from the steps above, so only the record decides the result.
  const struct {
    std::shared_ptr<pb::DClothingInfo> record;
    bool canUp;
  } cases[] = {
      {t::Clothing(t::kCap, false, 1, 0), true},
      {t::Clothing(t::kCap, false, 0, 1), true},
      {t::Clothing(t::kCap, false, 1, 1), false},  // the top star and its top level
      {t::Clothing(t::kCap, false, 0, 2), false},  // its own top star
      {t::Clothing(t::kHair), false},              // does not grow
      {nullptr, false},
  };
  for (const auto& c : cases) {
    // Packs level and star into one number to tell failures apart: level 1, star 0 gives 10, level
    // 0, star 2 gives 2, and the null record gives -1.
    SCOPED_TRACE(c.record ? c.record->level() * 10 + c.record->starLv() : -1);
    EXPECT_EQ(fashion.ClothingCanUp(c.record.get()), c.canUp);
  }
  // Replaces the only held piece with a full one, so the dot goes out although the gold is still
  // there.
  Hold({t::Clothing(t::kCap, false, 1, 1)});
  EXPECT_FALSE(Dot());
}

}  // namespace
}  // namespace game
