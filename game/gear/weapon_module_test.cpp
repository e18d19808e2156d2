/*
 * Drives the weapon module through messages from a scripted game server and checks what follows:
 * its lists, events, red dots and page requests. The fixture loads the tables, starts the player
 * and weapon modules, connects, starts recording events and then delivers a snapshot, so each test
 * begins from a logged-in state. Tests feed records through the small delivery helpers and read
 * the module straight afterwards. Both modules are shared instances, which is why the fixture
 * shuts them down again after each test.
 */
#include "game/gear/weapon_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gear/testing/weapon_test_data.h"
#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"

namespace game {
namespace {

using testing::Develop;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Page;
using testing::Part;
using testing::ScriptedGameServer;
using testing::Top;
using testing::Weapon;
using T = pb::EWeaponType;
using R = RedPointType;

// The snapshot and the unlock messages both carry this id, so they speak of the same player.
constexpr std::int64_t kWeaponModuleOwnId = 1001;
constexpr std::int32_t kTop = testing::kTopAmmo;

// Keeps the order of the list, so a matcher on the result checks sorting as well as membership.
std::vector<std::string> WeaponModuleIds(const WeaponModule::Weapons& weapons) {
  std::vector<std::string> ids;
  for (const auto& weapon : weapons) ids.push_back(weapon->weaponId());
  return ids;
}

// The weapon store on a connection to a scripted game server, with the catalogue of weapon_test_data.h;
// the weapon events are recorded in order, the kinds of Weapon_Shift apart.
class WeaponModuleTest : public testing::ConnectAPITest {
 protected:
  // The listeners are in place before the snapshot arrives. The first test then finds a single
  // Weapon_Update after its first delivery, which shows that the snapshot itself raises none of
  // the recorded events.
  WeaponModuleTest() {
    testing::LoadWeaponTables();
    player.Init();
    PlayerModule::FillSeams();
    weapons.Init();
    EXPECT_TRUE(ConnectTo(server));
    heard.Hear({GameEvent::Weapon_Update, GameEvent::Weapon_DevUpdate, GameEvent::Weapon_AmmoUpdate});
    shifts = Messenger::AddListener(
        GameEvent::Weapon_Shift,
        MessengerCallback<std::int32_t>::Bind(this, [this](std::int32_t t) { shifted.push_back(t); }));
    Deliver(testing::Snapshot(kWeaponModuleOwnId, 30));
  }
  // Runs before the fixture's members are destroyed, so the server and the listeners still exist
  // while the modules shut down, in the reverse order of their start.
  ~WeaponModuleTest() override {
    weapons.DeInit();
    player.DeInit();
  }

  // A failed assertion here leaves only this helper; the test body goes on, with the failure
  // recorded.
  void Deliver(std::shared_ptr<pb::msg_base> msg) { ASSERT_TRUE(DeliverFrom(server, std::move(msg))); }
  void Hold(const std::vector<std::shared_ptr<pb::DWeaponInfo>>& list) { Deliver(testing::WeaponInfo(list)); }
  void Remove(const std::vector<std::string>& ids) {
    auto msg = std::make_shared<pb::SCWeaponRemove>();
    msg->removeId() = ids;
    Deliver(msg);
  }
  void Developed(const std::vector<std::shared_ptr<pb::DWeaponDevelopInfo>>& list) {
    Deliver(testing::DevelopInfo(list));
  }
  void Tops(const std::vector<std::shared_ptr<pb::DWeaponAmmoTopInfo>>& list) {
    Deliver(testing::AmmoInfo(list));
  }
  void Pages(const std::vector<std::shared_ptr<pb::DWeaponAmmoInfo>>& list) {
    Deliver(testing::AmmoPages(list));
  }
  // Until this is delivered the re-roll count stays 0 whatever is held, so tests of ammo and
  // development dots call it first.
  void UnlockAll() {
    Deliver(testing::UnlockAll(
        kWeaponModuleOwnId,
        {{pb::EMod::ModWeapon, 0}, {pb::EMod::ModWeaponAmmo, 0}, {pb::EMod::ModWeaponIntensify, 0}}));
  }
  // Writes the amount straight into the player's record; the broadcast is what tells listeners
  // about it. Gold pays for re-rolls (2 each) and for opening the next page (5) in these tests.
  void SetGold(std::int64_t gold) {
    player.humanInfo()->money()->setGold(gold);
    Messenger::Broadcast(GameEvent::Player_MoneyChange);
  }
  // The page requests the client sent since the last call, as (page, kind); a marker request after them
  // shows that nothing else is on its way.
  std::vector<std::pair<std::int32_t, std::int32_t>> PageRequests() {
    // The marker is queued behind the page requests already waiting. Once the server has it, those
    // requests have arrived too, so an empty result means that none was sent, not that one is
    // late.
    auto marker = std::make_shared<pb::CSWeaponAddLv>();
    ConnectAPI::QueuePacket(marker);
    // Counts past the markers of earlier calls: the first call waits for one frame, the second for
    // two.
    EXPECT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSWeaponAddLv).size() > markers; }));
    ++markers;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
    const auto frames = server.Frames(pb::MsgDef::CSWeaponAmmoPage);
    // Starts behind the frames returned by earlier calls, so a request is reported once.
    for (std::size_t i = pagesSeen; i < frames.size(); ++i) {
      const auto ask = std::static_pointer_cast<pb::CSWeaponAmmoPage>(frames[i].message);
      asked.emplace_back(ask->openAmmoSn(), static_cast<std::int32_t>(ask->eWeaponType()));
    }
    pagesSeen = frames.size();
    return asked;
  }

  ScriptedGameServer server;
  PlayerModule& player = PlayerModule::Instance();
  WeaponModule& weapons = WeaponModule::Instance();
  testing::HeardEvents heard;
  std::vector<std::int32_t> shifted;
  // Declared after shifted, so it is destroyed first, while the vector its callback appends to
  // still exists.
  engine::ScopedConnection shifts;
  std::size_t markers = 0;
  std::size_t pagesSeen = 0;
};

// A shift needs a kind that already has a worn weapon and then gets one with another id. Worn
// records go to the body list, one for a kind, the others to the bag.
TEST_F(WeaponModuleTest, WornRecordsAreFiledByKindAndAShiftIsAnotherIdOnly) {
  Hold({Weapon("s1", testing::kSingleR, 10, true), Weapon("b1", testing::kSingleSR, 5),
        Weapon("m1", testing::kMultiSR, 10, true)});
  EXPECT_THAT(shifted, IsEmpty());  // the first worn records of a login
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Weapon_Update));
  EXPECT_THAT(WeaponModuleIds(weapons.AllBodyWeapons()), ElementsAre("s1", "m1"));
  EXPECT_THAT(WeaponModuleIds(weapons.AllBagWeapons()), ElementsAre("b1"));

  Hold({Weapon("s1", testing::kSingleR, 12, true)});
  EXPECT_THAT(shifted, IsEmpty());  // the same id, replaced
  EXPECT_EQ(weapons.GetBodyWeapon(T::eWeaponSingle)->score(), 12);
  Hold({Weapon("m2", testing::kMultiSR, 30, true), Weapon("s3", testing::kSingleSSR, 30, true)});
  // Follows the order of the message: m2 replaces m1 (kind 2) before s3 replaces s1 (kind 1).
  EXPECT_THAT(shifted, ElementsAre(2, 1));
  EXPECT_THAT(WeaponModuleIds(weapons.AllBodyWeapons()),
              ElementsAre("s3", "m2"));  // kinds keep their first order

  // An unknown id is passed over and does not stop the removal of the one after it.
  Remove({"nobody", "b1"});
  EXPECT_THAT(weapons.AllBagWeapons(), IsEmpty());
  Hold({});
  // Four filled or empty deliveries of records and one removal make the five updates.
  EXPECT_EQ(heard.events.size(), 5u);  // an empty list changes nothing but is announced

  weapons.Reset();
  EXPECT_THAT(weapons.AllBodyWeapons(), IsEmpty());
  EXPECT_EQ(weapons.GetBodyWeapon(T::eWeaponSingle), nullptr);
}

// Requests start at the top page and go down by ten while the number stays above zero: 25 asks for
// 25, 15 and 5, while 10 asks for 10 alone, since the next step would be 0.
TEST_F(WeaponModuleTest, ASummaryAsksForTheTopPageEveryTenPagesDownUntilItIsKnown) {
  const struct {
    std::int32_t maxSn;
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
  } cases[] = {{10, {{10, 1}}}, {11, {{11, 1}, {1, 1}}}, {25, {{25, 1}, {15, 1}, {5, 1}}}, {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maxSn);
    // No page is delivered inside this loop, so the top page stays unknown and each summary asks
    // afresh.
    Tops({Top(T::eWeaponSingle, c.maxSn)});
    EXPECT_EQ(PageRequests(), c.asked);
  }
  Tops({Top(T::eWeaponMulti, 3)});
  EXPECT_THAT(PageRequests(), ElementsAre(std::pair{3, 2}));
  EXPECT_THAT(heard.events, IsEmpty());  // summaries announce nothing

  // Two pages in one message raise one event.
  Pages({Page(T::eWeaponMulti, 3, {1, 2, 3}), Page(T::eWeaponMulti, 1, {1, 1, 1})});
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Weapon_AmmoUpdate));
  Tops({Top(T::eWeaponMulti, 3, 40)});
  EXPECT_THAT(PageRequests(), IsEmpty());  // the top page is known
  EXPECT_EQ(weapons.GetAmmoTopInfo(T::eWeaponMulti)->ammoSumProp(), 40);

  Pages({Page(T::eWeaponMulti, 3, {9, 9, 9})});
  auto pages = weapons.GetAmmoInfos(T::eWeaponMulti);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->propValue(), (std::vector<std::int32_t>{9, 9, 9}));  // replaced in its place
  pages.push_back(Page(T::eWeaponMulti, 4, {}));
  EXPECT_EQ(weapons.GetAmmoInfos(T::eWeaponMulti).size(), 2u);  // the caller's list
  EXPECT_THAT(weapons.GetAmmoInfos(T::eWeaponSingle), IsEmpty());
}

TEST_F(WeaponModuleTest, TheBagSortsByQualityScoreAndPhase) {
  Hold({Weapon("a", testing::kSingleSR, 50), Weapon("b", testing::kSingleSR2, 50),
        Weapon("c", testing::kSingleSSR, 1), Weapon("d", testing::kSingleR, 90),
        Weapon("e", testing::kSingleSR, 51)});
  // Quality comes first: c leads with a score of 1 and d is last with 90. Within SR, 51 beats 50,
  // and the tie between a and b falls to the phase, which puts kSingleSR2 ahead.
  EXPECT_THAT(WeaponModuleIds(weapons.AllBagWeapons()), ElementsAre("c", "e", "b", "a", "d"));
}

// Only a higher score than that of the worn weapon of the same kind counts. The multi weapon with
// 99 has no worn one to be measured against, so it lights nothing.
TEST_F(WeaponModuleTest, ABagWeaponScoringAboveTheWornOneLightsTheWeaponDot) {
  Hold({Weapon("w", testing::kSingleSR, 50, true), Weapon("even", testing::kSingleR, 50),
        Weapon("other kind", testing::kMultiSR, 99)});
  EXPECT_FALSE(weapons.CanTransform(*weapons.GetBodyWeapon(T::eWeaponSingle)));  // worn
  EXPECT_FALSE(weapons.CanTransform(*Weapon("x", testing::kMultiSR, 99)));       // no multi worn
  EXPECT_FALSE(testing::Dot(R::Weapon));
  Deliver(testing::UnlockAll(kWeaponModuleOwnId, {{pb::EMod::ModWeapon, 0}}));
  // Changes no weapon but is announced as an update, so the next check follows an update made with
  // the module unlocked.
  Hold({});
  EXPECT_FALSE(testing::Dot(R::Weapon));  // an equal score
  // An R weapon against a worn SR one: 51 over 50 is enough, the lower quality does not matter.
  Hold({Weapon("better", testing::kSingleR, 51)});
  EXPECT_TRUE(testing::Dot(R::Weapon));
  EXPECT_TRUE(weapons.CanTransform(*Weapon("better", testing::kSingleR, 51)));
  Remove({"better"});
  EXPECT_FALSE(testing::Dot(R::Weapon));
}

// A re-roll costs 2 gold here. A page with an empty slot turns red when one can be paid for, a
// page with only low slots when three can, so a slot of 5 needs 6 gold.
TEST_F(WeaponModuleTest, AnAmmoPageIsRedByTheReRollsTheHeldCostPaysFor) {
  UnlockAll();
  Tops({Top(T::eWeaponSingle, 2)});
  const struct {
    const char* name;
    std::vector<std::int32_t> slots;
    std::int64_t gold;
    bool red;
    bool dot;  // the kind's: the page, or the next page can be opened (slots of 100 or more, 5 gold)
  } cases[] = {
      {"all at the top, rich", {kTop, kTop, kTop}, 1000, false, true},
      {"an empty slot, one re-roll", {kTop, 0, kTop}, 2, true, true},
      {"an empty slot, short", {kTop, 0, kTop}, 1, false, false},
      {"a low slot, one re-roll", {kTop, 5, kTop}, 2, false, false},
      {"a low slot, three re-rolls", {kTop, 5, kTop}, 6, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the page is delivered, so the page arrives with the case's amount already held.
    SetGold(c.gold);
    Pages({Page(T::eWeaponSingle, 2, c.slots)});
    EXPECT_EQ(weapons.IsAmmoRed(weapons.GetAmmoInfo(T::eWeaponSingle, 2).get()), c.red);
    EXPECT_EQ(testing::Dot(R::WeaponAmmo_S), c.dot);
    EXPECT_FALSE(testing::Dot(R::WeaponAmmo_M));
  }
  // The slots reach the next page's threshold and the upgrade item is held.
  Pages({Page(T::eWeaponSingle, 2, {kTop, kTop, kTop - 1})});
  // The slot just under the top would need 6 gold for its three re-rolls, so 4 and 5 gold test the
  // price of the next page alone.
  SetGold(4);
  EXPECT_FALSE(weapons.IsWeaponsAmmoRed(T::eWeaponSingle));
  SetGold(5);
  EXPECT_TRUE(weapons.IsWeaponsAmmoRed(T::eWeaponSingle));
  // An earlier page still has an empty slot.
  SetGold(2);
  // With 2 gold the next page is out of reach and page 2 is full, so the dot can come only from
  // the empty slot on page 1.
  Pages({Page(T::eWeaponSingle, 2, {kTop, kTop, kTop}), Page(T::eWeaponSingle, 1, {0, kTop, kTop})});
  EXPECT_TRUE(testing::Dot(R::WeaponAmmo_S));
  EXPECT_FALSE(weapons.IsAmmoRed(nullptr));
  // Five bands short of six: no value is at the top, so even a full page has slots to re-roll.
  EXPECT_FALSE(WeaponModule::IsTopValue(*ConfWeaponAmmo::Get(11), kTop));
  EXPECT_TRUE(WeaponModule::IsTopValue(*ConfWeaponAmmo::Get(1), kTop));
}

TEST_F(WeaponModuleTest, TheReRollsOfTheTopPageDivideTheHeldCount) {
  SetGold(7);
  Tops({Top(T::eWeaponSingle, 2), Top(T::eWeaponMulti, 3)});
  // The single page has no slot left to re-roll; the multi page has one, with a value of 1.
  Pages({Page(T::eWeaponSingle, 2, {kTop, kTop, kTop}), Page(T::eWeaponMulti, 3, {kTop, 1, kTop})});
  EXPECT_EQ(weapons.WeaponAmmoCanMagazineTimes(), 0);  // locked
  UnlockAll();
  EXPECT_EQ(weapons.WeaponAmmoCanMagazineTimes(T::eWeaponSingle), 0);  // every slot at the top
  // The remainder is dropped: 7 gold pay for three re-rolls and leave 1.
  EXPECT_EQ(weapons.WeaponAmmoCanMagazineTimes(T::eWeaponMulti), 3);   // 7 / 2
  EXPECT_EQ(weapons.WeaponAmmoCanMagazineTimes(), 3);
  // Page 3 is still held, but the count looks at the page the summary names as top, now 5.
  Tops({Top(T::eWeaponMulti, 5)});
  EXPECT_EQ(weapons.WeaponAmmoCanMagazineTimes(T::eWeaponMulti), 0);  // its top page is not known yet
}

TEST_F(WeaponModuleTest, TheDevelopDotNeedsAPartBelowTheHonourCapAndMaterial) {
  UnlockAll();
  Hold({Weapon("w", testing::kSingleSR, 50, true), Weapon("r", testing::kSingleR, 1)});
  // Part 2 stands at 2, below the cap of 3, so from here only the bag decides the dot.
  Developed({Develop(T::eWeaponSingle, {Part(1, 3, 0), Part(2, 2, 10)})});
  EXPECT_FALSE(testing::Dot(R::WeaponIntensify_S));  // only an R weapon in the bag
  // Each kind now has an SR weapon in the bag, so what keeps the multi dot off is its missing
  // development record.
  Hold({Weapon("sr", testing::kSingleSR, 1), Weapon("msr", testing::kMultiSR, 1)});
  EXPECT_TRUE(testing::Dot(R::WeaponIntensify_S));
  EXPECT_FALSE(testing::Dot(R::WeaponIntensify_M));  // no multi development record
  EXPECT_THAT(heard.events,
              ElementsAre(GameEvent::Weapon_Update, GameEvent::Weapon_DevUpdate, GameEvent::Weapon_Update));
  Developed({Develop(T::eWeaponSingle, {Part(1, 3, 0), Part(2, 3, 10)})});
  EXPECT_FALSE(testing::Dot(R::WeaponIntensify_S));  // every part at the cap of honour 0
  EXPECT_EQ(weapons.IntensifyCap(), 3);
}

// A band includes its lower edge: 99 is still band 1 and 100 is band 2, 399 is band 4 and 400 is
// band 5, which has no upper end. A stunt needs exactly three skills, all the same, and its level
// is the lowest of theirs: 3, 1 and 2 give 1.
TEST_F(WeaponModuleTest, QualityBandsAndStunts) {
  const auto rifle = ConfWeaponBase::Get(testing::kSingleSR);
  for (const auto& [value, band] : std::vector<std::pair<int, int>>{
           {0, 1}, {99, 1}, {100, 2}, {299, 3}, {300, 4}, {399, 4}, {400, 5}, {100000, 5}}) {
    SCOPED_TRACE(value);
    EXPECT_EQ(WeaponModule::GetQuality(*rifle, value), band);
  }
  const struct {
    std::vector<std::int32_t> skills, levels;
    std::int32_t sn, level;
  } stunts[] = {
      {{5, 5, 6}, {1, 1, 1}, 0, 0}, {{5, 5, 5}, {3, 1, 2}, 5, 1}, {{5, 5, 5}, {999, 4, 1000}, 5, 4},
      {{5, 5, 5}, {}, 5, 0},        {{5, 5}, {1, 1}, 0, 0},       {{5, 5, 5, 5}, {1, 1, 1, 1}, 0, 0}};
  for (const auto& c : stunts) {
    auto weapon = Weapon("x", testing::kSingleSR, 1);
    weapon->skillSn() = c.skills;
    weapon->skillLv() = c.levels;
    // A start value that no case expects, so a level of 0 shows that the call wrote it even when
    // there is no stunt.
    std::int32_t level = -1;
    EXPECT_EQ(WeaponModule::GetStuntSn(*weapon, level), c.sn);
    EXPECT_EQ(level, c.level);
  }
}

TEST_F(WeaponModuleTest, AWeaponWithoutItsRowIsSkippedAndLoggedOnce) {
  UnlockAll();
  // Three records name the missing row. The worn one is left out of the body list, and the two bag
  // records share an id, so one remains.
  Hold({Weapon("ghost", 777, 10, true), Weapon("ghost bag", 777, 10), Weapon("ghost bag", 777, 10)});
  EXPECT_THAT(weapons.AllBodyWeapons(), IsEmpty());
  EXPECT_THAT(WeaponModuleIds(weapons.AllBagWeapons()), ElementsAre("ghost bag"));
  EXPECT_FALSE(testing::Dot(R::Weapon));
  // Counts errors of every text, so a second complaint about the same row would fail here.
  EXPECT_EQ(log().Messages(Quillon::LogLevel::Error).size(), 1u);
  EXPECT_TRUE(log().Contains(Quillon::LogLevel::Error, "WeaponBase has no row 777"));
}

}  // namespace
}  // namespace game
