/*
 * Drives the equipment store mostly the way the server does: the fixture delivers full lists and
 * updates over a scripted connection, and the tests read back both stores and the recorded events.
 * The tip and degree tests skip the messages and hand hand-made pieces straight to the module. The
 * modules are singletons, so the fixture sets them up and takes them down around each test. Within
 * a test the stores carry over from one step to the next unless Reset is called.
 */
#include "game/gear/equip_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_equip_refine.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_item.h"
#include "game/gear/testing/equip_test_data.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/core/equip.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Piece;
using testing::ScriptedGameServer;
using C = pb::EContainer;

constexpr std::int64_t kOwnId = 1001;

std::vector<std::string> Ids(const EquipModule::Items& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item->itemId());
  return ids;
}

// The equipment store on a connection to a scripted game server, with the sample equipment of
// equip_test_data.h; the equipment and bag events are recorded in order.
class EquipModuleTest : public testing::ConnectAPITest {
 protected:
  // The tables come first because filing a piece looks up its item row. The snapshot comes last,
  // once the modules are set up and the connection stands; it puts the player at level 30, which
  // the tips and the refine rows read.
  EquipModuleTest() {
    testing::LoadEquipTables();
    player.Init();
    cards.Init();
    equip.Init();
    EquipModule::FillSeams();
    EXPECT_TRUE(ConnectTo(server));
    heard.Hear({GameEvent::Equip_BodyUpdate, GameEvent::Equip_BagUpdate, GameEvent::Card_OnItemUpdate});
    Deliver(testing::Snapshot(kOwnId, 30));
  }
  ~EquipModuleTest() override {
    equip.DeInit();
    cards.DeInit();
    player.DeInit();
  }

  // A failed ASSERT ends only this helper; the calling test runs on after it.
  void Deliver(std::shared_ptr<pb::msg_base> msg) { ASSERT_TRUE(DeliverFrom(server, std::move(msg))); }
  // Sends the pieces as a full list, which adds to what the stores hold: earlier pieces stay
  // unless the same bag id or the same worn part comes again.
  void Hold(const std::vector<std::shared_ptr<pb::DItem>>& items) {
    auto msg = std::make_shared<pb::SCEquipInfo>();
    msg->dItemList() = items;
    Deliver(msg);
  }
  // A Del gets no dItem, so the handler has to work from itemId and itemSn alone; Add and Mod
  // carry the record.
  static std::shared_ptr<pb::DItemUpdate> Change(pb::EOption option, std::shared_ptr<pb::DItem> item) {
    auto update = std::make_shared<pb::DItemUpdate>();
    update->setOption(option);
    update->setItemId(item->itemId());
    update->setItemSn(item->itemSn());
    if (option != pb::EOption::Del) update->setDItem(item);
    return update;
  }
  void Update(const std::vector<std::shared_ptr<pb::DItemUpdate>>& updates) {
    auto msg = std::make_shared<pb::SCEquipUpdate>();
    msg->updateList() = updates;
    Deliver(msg);
  }
  std::string Tip(const std::shared_ptr<pb::DItem>& item) const {
    const std::int32_t id = equip.GetEquipTipsId(*item);
    return id == 0 ? "-" : std::to_string(id);
  }

  ScriptedGameServer server;
  PlayerModule& player = PlayerModule::Instance();
  CardModule& cards = CardModule::Instance();
  EquipModule& equip = EquipModule::Instance();
  testing::HeardEvents heard;
};

TEST_F(EquipModuleTest, TheFullListFilesEachItemByItsTypeWithoutEmptyingTheStores) {
  auto stone = std::make_shared<pb::DItem>();
  stone->setItemId("s");
  stone->setItemSn(testing::kStone);
  stone->setNum(4);
  auto letter = std::make_shared<pb::DItem>();
  letter->setItemSn(testing::kLetter);  // kind 5: nobody's
  auto unknown = Piece("u", 9999, C::Bag, 10);
  auto unset = Piece("unset", testing::kHelm, C::Bag, 50);
  unset->dEquip()->Resetcontainer();  // reads Body
  // Five records, one per outcome: bag, worn, card store, a type that no store takes, and an sn
  // without a row. The last two leave no trace in the checks below.
  Hold({Piece("b1", testing::kBlade, C::Bag, 10), unset, stone, letter, unknown});
  // The card event comes first because CardModule is called while the list is read, the equipment
  // events only after the loop.
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Card_OnItemUpdate, GameEvent::Equip_BodyUpdate,
                                        GameEvent::Equip_BagUpdate));
  EXPECT_THAT(Ids(equip.bagEquips()), ElementsAre("b1"));
  EXPECT_THAT(Ids(equip.bodyEquips()), ElementsAre("unset"));
  EXPECT_EQ(equip.GetBodyEquip(testing::kHelmPart)->itemId(), "unset");
  EXPECT_EQ(cards.GetItemNum(testing::kStone), 4);

  heard.events.clear();
  Hold({Piece("b2", testing::kBlade, C::Bag, 20), Piece("w2", testing::kHelm2, C::Body, 60)});
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Equip_BodyUpdate, GameEvent::Equip_BagUpdate));
  EXPECT_THAT(Ids(equip.bagEquips()), ElementsAre("b2", "b1"));
  // The part's earlier piece is replaced; its place in the worn order stays.
  EXPECT_THAT(Ids(equip.bodyEquips()), ElementsAre("w2"));
  EXPECT_EQ(equip.GetBodyEquip(std::string_view("w2")), equip.GetBodyEquip(testing::kHelmPart));
  EXPECT_EQ(equip.GetBodyEquip(std::string_view("unset")), nullptr);

  equip.Reset();
  EXPECT_THAT(equip.bagEquips(), IsEmpty());
  EXPECT_THAT(equip.bodyEquips(), IsEmpty());
}

// The cases run in order on one store, and each expected bag and worn list is the state after all
// cases so far: w1, put on in the first, is expected to the end. Moving or dropping a case changes
// what the later ones must expect.
TEST_F(EquipModuleTest, ChangesAnnounceTheWornStoreBeforeTheBagOnceEach) {
  auto bag = Piece("b1", testing::kBlade, C::Bag, 10);
  auto stone = std::make_shared<pb::DItem>();
  stone->setItemSn(testing::kStone);
  stone->setNum(2);
  Hold({bag, stone});
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<pb::DItemUpdate>> updates;
    std::vector<GameEvent> events;
    std::vector<std::string> bag, worn;
  };
  auto unknownDel = Change(pb::EOption::Del, Piece("x", 9999, C::Bag, 1));
  // In the first case the Del leads the message, yet the worn event is heard first: DistpatchEvent
  // fixes the order, not the updates. The Mod case sends two records of one id in one message; the
  // second, of basic value 7, wins and the bag is announced once.
  const Case cases[] = {
      {"delete one bag piece, put one on",
       {Change(pb::EOption::Del, bag), Change(pb::EOption::Add, Piece("w1", testing::kBlade, C::Body, 30))},
       {GameEvent::Equip_BodyUpdate, GameEvent::Equip_BagUpdate},
       {},
       {"w1"}},
      {"a delete of an absent id still announces the bag",
       {Change(pb::EOption::Del, Piece("gone", testing::kBlade, C::Bag, 1))},
       {GameEvent::Equip_BagUpdate},
       {},
       {"w1"}},
      {"Del never removes a worn piece",
       {Change(pb::EOption::Del, Piece("w1", testing::kBlade, C::Body, 30))},
       {GameEvent::Equip_BagUpdate},
       {},
       {"w1"}},
      {"an sn without a row is skipped, whatever its option", {unknownDel}, {}, {}, {"w1"}},
      {"Mod replaces the record of the id",
       {Change(pb::EOption::Mod, Piece("b3", testing::kHelm, C::Bag, 5)),
        Change(pb::EOption::Mod, Piece("b3", testing::kHelm, C::Bag, 7))},
       {GameEvent::Equip_BagUpdate},
       {"b3"},
       {"w1"}},
      {"card-store items go to the card store",
       {Change(pb::EOption::Del, stone)},
       {GameEvent::Card_OnItemUpdate},
       {"b3"},
       {"w1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    heard.events.clear();
    Update(c.updates);
    EXPECT_EQ(heard.events, c.events);
    EXPECT_EQ(Ids(equip.bagEquips()), c.bag);
    EXPECT_EQ(Ids(equip.bodyEquips()), c.worn);
  }
  EXPECT_EQ(cards.GetItemNum(testing::kStone), 0);
  EXPECT_EQ(EquipModule::BasicValue(*equip.GetBagEquip("b3")), 7);
}

TEST_F(EquipModuleTest, TheBagSortsByQualityPartAndBasicValueUnlessTheWornPieceIsAtLeastAsGood) {
  // Part ranks: the helm's part 3 shows before the blade's part 1.
  const std::vector<std::shared_ptr<pb::DItem>> bag = {
      Piece("blade-low", testing::kBlade, C::Bag, 10, {90}),
      Piece("blade-high", testing::kBlade, C::Bag, 40, {5}),
      Piece("helm", testing::kHelm, C::Bag, 1),
      Piece("purple", testing::kPurpleBlade, C::Bag, 1),
      Piece("old-blade", testing::kOldBlade, C::Bag, 10, {90}),  // same keys but lvNeed 1
  };
  Hold(bag);
  // No blade or helm is worn yet, so the plain basic values count. Quality puts purple first
  // despite its basic value of 1, the part rank puts helm next, 40 beats 10 among the blades, and
  // lvNeed 20 against 1 parts the two that tie on all keys before it.
  EXPECT_THAT(Ids(equip.bagEquips()), ElementsAre("purple", "helm", "blade-high", "blade-low", "old-blade"));
  // A worn blade of 40 is at least as good as both: the best extra decides between them.
  Hold({Piece("worn", testing::kBlade, C::Body, 40)});
  // With 40 worn, 10 and 40 both read 40. The best extra then puts the two pieces with 90 ahead of
  // blade-high with 5, and lvNeed splits those two.
  EXPECT_THAT(Ids(equip.bagEquips()), ElementsAre("purple", "helm", "blade-low", "old-blade", "blade-high"));
  // A worn blade of 39: blade-high is better than it, so the basic value decides again.
  Hold({Piece("worn", testing::kBlade, C::Body, 39)});
  EXPECT_THAT(Ids(equip.bagEquips()), ElementsAre("purple", "helm", "blade-high", "blade-low", "old-blade"));
}

TEST_F(EquipModuleTest, TheTipOfABagPieceAgainstThePiecesWorn) {
  struct Case {
    const char* name;
    std::shared_ptr<pb::DItem> worn;  // at the blade's part
    std::shared_ptr<pb::DItem> piece;
    const char* tip;
  };
  // Blade: lvNeed 20, quality 3; level 1 needs quality 2 and lvNeed 10, level 3 is the top.
  const Case cases[] = {
      {"nothing worn", nullptr, Piece("c", testing::kBlade, C::Bag, 10), "10564"},
      {"level too low, even for an empty part", nullptr, Piece("c", testing::kHighBlade, C::Bag, 10), "-"},
      {"worse basic", Piece("w", testing::kBlade, C::Body, 5), Piece("c", testing::kBlade, C::Bag, 10),
       "10564"},
      {"worse basic, worn strengthened", Piece("w", testing::kBlade, C::Body, 5, {}, 3),
       Piece("c", testing::kBlade, C::Bag, 10), "10565"},
      {"worse basic, worn more extras", Piece("w", testing::kBlade, C::Body, 5, {1}, 3),
       Piece("c", testing::kBlade, C::Bag, 10, {}, 3), "10565"},
      {"equal basic, worn lower", Piece("w", testing::kBlade, C::Body, 10),
       Piece("c", testing::kBlade, C::Bag, 10, {}, 1), "10564"},
      {"equal basic, all equal: no put-on; strengthen", Piece("w", testing::kBlade, C::Body, 10),
       Piece("c", testing::kBlade, C::Bag, 10), "10566"},
      {"better worn, feeds the next level", Piece("w", testing::kBlade, C::Body, 50),
       Piece("c", testing::kBlade, C::Bag, 10), "10566"},
      {"better worn at the top, better extra: refine", Piece("w", testing::kBlade, C::Body, 50, {3, 9}, 3),
       Piece("c", testing::kBlade, C::Bag, 10, {4}), "10567"},
      {"worn without extras never asks a refine", Piece("w", testing::kBlade, C::Body, 50, {}, 3),
       Piece("c", testing::kBlade, C::Bag, 10, {99}), "-"},
      {"too weak to feed the next level", Piece("w", testing::kBlade, C::Body, 50, {}, 1),
       Piece("c", testing::kBlade, C::Bag, 10), "-"},
      {"locked keeps only the put-on", nullptr, Piece("c", testing::kBlade, C::Bag, 10, {}, 0, true),
       "10564"},
      {"locked: no transfer", Piece("w", testing::kBlade, C::Body, 5, {}, 3),
       Piece("c", testing::kBlade, C::Bag, 10, {}, 0, true), "-"},
      {"locked: no strengthen", Piece("w", testing::kBlade, C::Body, 50),
       Piece("c", testing::kBlade, C::Bag, 10, {}, 0, true), "-"},
      {"locked: no refine", Piece("w", testing::kBlade, C::Body, 50, {3}, 3),
       Piece("c", testing::kBlade, C::Bag, 10, {4}, 0, true), "-"},
  };
  // Two of the outcomes traced: a blade worn at level 1 looks up row 2, whose cost the bag blade
  // does not meet, so there is no tip. A blade worn at level 3 has no next row, which leaves the
  // extras: a worst worn extra of 3 below 4 gives 10567, while no worn extras read as the largest
  // int and give none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the worn piece of the case before would still fill the blade's part when a case
    // wears nothing.
    equip.Reset();
    if (c.worn) equip.AddEquipItem(c.worn);
    EXPECT_EQ(Tip(c.piece), c.tip);
  }
  // A piece at the top level of another part, stored first, does not hide the strengthen tip.
  equip.Reset();
  equip.AddEquipItem(Piece("top-helm", testing::kHelm, C::Body, 1, {}, 3));
  equip.AddEquipItem(Piece("w", testing::kBlade, C::Body, 50));
  // Only the blade's part is asked: w is at level 0, so row 1 applies, and the blade's quality 3
  // and lvNeed 20 cover its cost of 2 and 10.
  EXPECT_EQ(Tip(Piece("c", testing::kBlade, C::Bag, 10)), "10566");
  EXPECT_EQ(equip.GetEquipTips(*Piece("c", testing::kBlade, C::Bag, 10)), "[str_10566]");
  EXPECT_EQ(equip.GetEquipTips(*Piece("c", testing::kHighBlade, C::Bag, 10)), "");
}

TEST_F(EquipModuleTest, TheDegreeIsTheCeilingOfTheShareInSinglePrecision) {
  struct Case {
    std::int32_t sn;
    pb::EProp main;
    std::int32_t basic;
    std::vector<std::int32_t> extras;
    std::int32_t level;
    std::int32_t degree;
  };
  // The blade's refine row at level 30: hp 7 %, atk 9 %, def 50 %; the helm has no row.
  const Case cases[] = {
      {testing::kBlade, pb::EProp::HpMax, 100, {}, 0, 7},     // 7.0000000000000009 in double precision
      {testing::kBlade, pb::EProp::Atk, 290, {4, 4}, 2, 28},  // 27 in double precision
      {testing::kBlade, pb::EProp::Def, 3, {}, 0, 2},
      {testing::kHelm, pb::EProp::HpMax, 300, {}, 0, 0},
  };
  // Atk: 290 + 4 + 4 and level 2 make 300, and 9 percent of that in float lies just above 27, so
  // the ceiling is 28. Def: half of 3 is 1.5, rounded up to 2. The helm gives 0 because its
  // percentage is 0 without a row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    auto piece = Piece("c", c.sn, C::Bag, c.basic, c.extras, c.level);
    piece->dEquip()->basicProp().front()->setType(c.main);
    EXPECT_EQ(EquipModule::GetDegree(*piece), c.degree);
  }
  // The sn of 10 is the helm's lvNeed, by which refine rows are searched, and 30 is the player's
  // level.
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "找不到装备洗炼表 sn:10 lv :30"));
}

TEST_F(EquipModuleTest, ValuesOfRecordsAndRows) {
  EXPECT_EQ(EquipModule::GetMaxProp(nullptr), 0);
  EXPECT_EQ(EquipModule::GetMinProp(nullptr), 0);
  const auto bare = Piece("c", testing::kBlade, C::Bag, 10);
  EXPECT_EQ(EquipModule::GetMaxProp(bare.get()), 0);
  // Without extras the search starts at the largest int and nothing lowers it, whereas a null
  // piece gives 0.
  EXPECT_EQ(EquipModule::GetMinProp(bare.get()), 2147483647);
  const auto two = Piece("c", testing::kBlade, C::Bag, 10, {8, 3});
  EXPECT_EQ(EquipModule::GetMaxProp(two.get()), 8);
  EXPECT_EQ(EquipModule::GetMinProp(two.get()), 3);
  // Level 1 lists the bonus of parts 1 and 2 only.
  const auto level1 = ConfEquipIntensify::Get(1);
  EXPECT_EQ(EquipModule::GetIntensifyVal(level1.get(), 1), 11);
  EXPECT_EQ(EquipModule::GetIntensifyVal(level1.get(), 2), 12);
  EXPECT_EQ(EquipModule::GetIntensifyVal(level1.get(), 3), 0);
  EXPECT_EQ(EquipModule::GetIntensifyVal(nullptr, 1), 0);
  // A record without its equipment state is worn, of basic value 0 and without extras, and logged.
  auto stripped = std::make_shared<pb::DItem>();
  stripped->setItemId("bare");
  stripped->setItemSn(testing::kBlade);
  // Without dEquip the container cannot read Bag, so the record lands in the worn store.
  Hold({stripped});
  const auto stored = equip.GetBodyEquip(testing::kBladePart);
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->itemId(), "bare");
  EXPECT_EQ(EquipModule::BasicValue(*stored), 0);
  EXPECT_THAT(EquipModule::Extras(*stored), IsEmpty());
  // This is 0 whatever the percentage, as basic value, level and extras add up to 0.
  EXPECT_EQ(EquipModule::GetDegree(*stored), 0);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Warning, "Equipment bare (10) carries no dEquip"));
}

TEST_F(EquipModuleTest, TheDotNeedsTheFunctionAndABagPieceWorthIt) {
  // This pair gives the dot no reason to show: worn 50 beats 10, level 3 has no next row, and a
  // worn piece without extras leaves the bag's extra of 4 nothing to beat.
  Hold({Piece("w", testing::kBlade, C::Body, 50, {}, 3), Piece("c", testing::kBlade, C::Bag, 10, {4})});
  EXPECT_FALSE(equip.IsRed());  // locked
  Deliver(testing::UnlockAll(kOwnId, {{pb::EMod::ModEquip, 0}}));
  PlayerHooks::Get().guide.newUnlockMod = [] {
    return std::vector<std::shared_ptr<pb::DModInfo>>{testing::Step(pb::EMod::ModEquip, 0)};
  };
  EXPECT_FALSE(equip.IsRed());  // waits for its unlock show
  PlayerHooks::Get().guide.newUnlockMod = nullptr;
  EXPECT_FALSE(equip.IsRed());  // a worn piece without extras, at the top level, better
  for (const auto& better :
       {Piece("better", testing::kBlade, C::Bag, 51), Piece("empty", testing::kHelm, C::Bag, 1)}) {
    SCOPED_TRACE(better->itemId());  // a better basic value; an empty part
    Hold({better});
    EXPECT_TRUE(equip.IsRed());
    // Taking the piece away again lets the next one be judged alone; c stays in the bag
    // throughout.
    Update({Change(pb::EOption::Del, better)});
    EXPECT_FALSE(equip.IsRed());
  }
  Hold({Piece("w", testing::kBlade, C::Body, 50, {2}, 3)});
  EXPECT_TRUE(equip.IsRed());  // the bag piece's extra 4 beats the worst, 2
  // A worn extra of 9 rules the refine out and 50 still beats 10, so level 0 leaves the
  // strengthening as the only reason.
  Hold({Piece("w", testing::kBlade, C::Body, 50, {9}, 0)});
  EXPECT_TRUE(equip.IsRed());  // the bag piece feeds level 1
}

TEST_F(EquipModuleTest, TheHonourConditionReadsTheWornPieces) {
  const ConfHonourPromote::ConfHonourPromotesub allAtTwo(2, 2, 0, "", "");
  std::vector<std::shared_ptr<pb::DItem>> worn;
  // Stops before the last part: parts 1 to 9 are worn at level 2 and part 10 stays empty.
  for (std::int32_t part = 1; part < EquipModule::kPartCount; ++part)
    worn.push_back(Piece("p" + std::to_string(part), testing::PartPiece(part), C::Body, 1, {}, 2));
  Hold(worn);
  // The condition reads the worn list through the hook that FillSeams set in the fixture.
  EXPECT_FALSE(player.CheckPromoteCondition(allAtTwo));  // nine parts
  Hold({Piece("p10", testing::PartPiece(10), C::Body, 1, {}, 1)});
  EXPECT_FALSE(player.CheckPromoteCondition(allAtTwo));  // one below the level
  Hold({Piece("p10", testing::PartPiece(10), C::Body, 1, {}, 2)});
  EXPECT_TRUE(player.CheckPromoteCondition(allAtTwo));
}

}  // namespace
}  // namespace game
