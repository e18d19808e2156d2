// The weapon store against the local peer in one process: the login's weapons, development and ammunition
// summaries fill the store, the store asks for the top pages, and a re-roll and a pick of a slot come back
// as the peer's replies and the changed page.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/config/conf_item.h"
#include "game/config/conf_weapon_ammo.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/testing/load_table.h"
#include "game/gear/weapon_module.h"
#include "game/player/player_module.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/core/weapon.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using T = pb::EWeaponType;

class WeaponDevPeerTest : public testing::ConnectAPITest {
 protected:
  WeaponDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    testing::LoadTable<ConfItem>("Item", SampleTable("Item"));
    testing::LoadTable<ConfWeaponBase>("WeaponBase", SampleTable("WeaponBase"));
    testing::LoadTable<ConfWeaponAmmo>("WeaponAmmo", SampleTable("WeaponAmmo"));
    player.Init();
    PlayerModule::FillSeams();
    weapons.Init();
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); }, [] { return true; }));
  }
  ~WeaponDevPeerTest() override {
    weapons.DeInit();
    player.DeInit();
  }

  // Sends the request and waits for the reply of that id.
  template <class Reply>
  std::shared_ptr<Reply> Ask(std::shared_ptr<pb::msg_base> request, std::int32_t replyId) {
    auto reply = AskPeer<Reply>(std::move(request), replyId,
                                [this](const std::function<bool()>& done) { return PumpUntil(done); });
    EXPECT_NE(reply, nullptr);
    return reply;
  }

  devpeer::DevPeer peer;
  PlayerModule& player = PlayerModule::Instance();
  WeaponModule& weapons = WeaponModule::Instance();
};

TEST_F(WeaponDevPeerTest, TheLoginFillsTheStoreAndASlotIsReRolledAndTaken) {
  // The login's pushes, then the top pages the summaries made the store ask for.
  ASSERT_TRUE(PumpUntil([this] {
    return weapons.GetAmmoInfo(T::eWeaponSingle, 1) && weapons.GetAmmoInfo(T::eWeaponMulti, 1);
  })) << log().Text();
  EXPECT_EQ(weapons.AllBodyWeapons().size(), 2u);
  EXPECT_EQ(weapons.GetBodyWeapon(T::eWeaponSingle)->weaponId(), "w1");
  EXPECT_EQ(weapons.AllBagWeapons().size(), 4u);
  ASSERT_NE(weapons.GetDevelopInfo(T::eWeaponSingle), nullptr);
  EXPECT_EQ(weapons.GetAmmoTopInfo(T::eWeaponSingle)->ammoSumProp(), 31);
  EXPECT_EQ(weapons.GetAmmoInfo(T::eWeaponSingle, 1)->propValue(), (std::vector<std::int32_t>{11, 20, 0}));

  auto flush = std::make_shared<pb::CSWeaponAmmoFlush>();
  flush->setEWeaponType(T::eWeaponSingle);
  flush->setAmmoSn(1);
  flush->setPos(3);
  const auto rolled = Ask<pb::SCWeaponAmmoFlush>(flush, pb::MsgDef::SCWeaponAmmoFlush);
  ASSERT_NE(rolled, nullptr);
  EXPECT_EQ(rolled->sysMsg(), 0);
  EXPECT_EQ(rolled->oldPropValue(), 0);
  EXPECT_GT(rolled->newPropValue(), 0);

  auto pick = std::make_shared<pb::CSWeaponAmmoPick>();
  pick->setEWeaponType(T::eWeaponSingle);
  pick->setAmmoSn(1);
  pick->setPos(3);
  pick->setIsNew(true);
  const auto picked = Ask<pb::SCWeaponAmmoPick>(pick, pb::MsgDef::SCWeaponAmmoPick);
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(picked->sysMsg(), 0);
  EXPECT_TRUE(PumpUntil([&] {
    return weapons.GetAmmoInfo(T::eWeaponSingle, 1)->propValue().back() == rolled->newPropValue();
  }));

  // A slot the peer does not hold is refused with an id the client only logs.
  flush->setPos(9);
  const auto refused = Ask<pb::SCWeaponAmmoFlush>(flush, pb::MsgDef::SCWeaponAmmoFlush);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->sysMsg(), -1);
}

TEST_F(WeaponDevPeerTest, WearingAndDismantlingComeBackAsTheStoresPushes) {
  ASSERT_TRUE(PumpUntil([this] { return weapons.AllBagWeapons().size() == 4; })) << log().Text();
  // The bag's single weapon w3 is worn; the worn w1 goes back to the bag.
  auto shift = std::make_shared<pb::CSWeaponShift>();
  shift->setNewWeaponId("w3");
  const auto shifted = Ask<pb::SCWeaponShift>(shift, pb::MsgDef::SCWeaponShift);
  ASSERT_NE(shifted, nullptr);
  EXPECT_EQ(shifted->sysMsg(), 0);
  ASSERT_TRUE(PumpUntil([this] { return weapons.GetBodyWeapon(T::eWeaponSingle)->weaponId() == "w3"; }));
  ASSERT_TRUE(PumpUntil([this] {
    const auto bag = weapons.AllBagWeapons();
    return bag.size() == 4 &&
           std::any_of(bag.begin(), bag.end(), [](const auto& w) { return w->weaponId() == "w1"; });
  }));

  // The one-key dismantle takes every bag weapon below SR: w1 alone, for three chips.
  auto resolve = std::make_shared<pb::CSWeaponResolve>();
  resolve->setIsOneKey(true);
  const auto resolved = Ask<pb::SCWeaponResolve>(resolve, pb::MsgDef::SCWeaponResolve);
  ASSERT_NE(resolved, nullptr);
  ASSERT_EQ(resolved->info().size(), 1u);
  EXPECT_EQ(resolved->info()[0]->equipSn(), 1);
  EXPECT_THAT(resolved->info()[0]->addItemNum(), ::testing::ElementsAre(3));
  EXPECT_TRUE(PumpUntil([this] { return weapons.AllBagWeapons().size() == 3; }));
  EXPECT_EQ(peer.state().Get("/weaponDev/chips"), 43);

  // A worn weapon is not dismantled.
  resolve = std::make_shared<pb::CSWeaponResolve>();
  resolve->setWeaponId("w3");
  const auto refused = Ask<pb::SCWeaponResolve>(resolve, pb::MsgDef::SCWeaponResolve);
  ASSERT_NE(refused, nullptr);
  EXPECT_TRUE(refused->info().empty());
}

}  // namespace
}  // namespace game
