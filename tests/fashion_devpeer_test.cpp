// The clothing store against the local peer in one process: the login's records and total bonus fill the
// store; wearing, a level-up's crits and a seen piece come back as the peer's replies and its new records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/config/conf_clothing.h"
#include "game/config/conf_clothing_level.h"
#include "game/config/testing/load_table.h"
#include "game/gear/fashion_module.h"
#include "game/player/player_module.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/testing/connect_api_fixture.h"
#include "protocol/core/clothing.msg.h"
#include "protocol/msg_def.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

using Kind = pb::EClothingCritType;

// Both codes come back in a reply's sysMsg, where 0 means success: this one when piece 204 is worn
// or levelled, the next when 207 is levelled.
constexpr int kNotHeld = 18001;
constexpr int kAtTop = 18002;

// Each test gets its own peer and its own login, so changes to the peer's records in one test do
// not reach the next.
class FashionDevPeerTest : public testing::ConnectAPITest {
 protected:
  FashionDevPeerTest() : peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    testing::LoadTable<ConfClothing>("Clothing", SampleTable("Clothing"));
    testing::LoadTable<ConfClothingLevel>("ClothingLevel", SampleTable("ClothingLevel"));
    // Both modules are initialised before the login, because the records it brings are what fills
    // the clothing store.
    player.Init();
    PlayerModule::FillSeams();
    fashion.Init();
    // The login counts as done once the total bonus is non-zero, so the script must give the
    // player a bonus.
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return fashion.TTLPropVal() != 0; }))
        << log().Text();
  }
  // The modules are singletons that outlive the fixture, so they are shut down here, in reverse
  // order of Init. This body runs before the peer member is destroyed.
  ~FashionDevPeerTest() override {
    fashion.DeInit();
    player.DeInit();
  }

  // Sends the request and waits for the reply of that id.
  template <class Reply>
  std::shared_ptr<Reply> Ask(std::shared_ptr<pb::msg_base> request, std::int32_t replyId) {
    auto reply = AskPeer<Reply>(std::move(request), replyId,
                                [this](const std::function<bool()>& done) { return PumpUntil(done); });
    // A missing reply fails the test without stopping it, so callers must assert on the pointer
    // before reading it.
    EXPECT_NE(reply, nullptr);
    return reply;
  }
  std::shared_ptr<pb::SCClothingAddLv> LevelUp(std::int32_t sn) {
    auto ask = std::make_shared<pb::CSClothingAddLv>();
    ask->setSn(sn);
    return Ask<pb::SCClothingAddLv>(ask, pb::MsgDef::SCClothingAddLv);
  }

  devpeer::DevPeer peer;
  PlayerModule& player = PlayerModule::Instance();
  FashionModule& fashion = FashionModule::Instance();
};

TEST_F(FashionDevPeerTest, TheLoginFillsTheStoreAndWearingTakesOffThePartsOtherPiece) {
  EXPECT_EQ(fashion.TTLPropVal(), 120);
  EXPECT_EQ(fashion.AllClothing().size(), 6u);
  ASSERT_NE(fashion.GetUsedChothingInfo(1), nullptr);
  EXPECT_EQ(fashion.GetUsedChothingInfo(1)->sn(), 201);
  EXPECT_EQ(fashion.GetUsedChothingInfo(4)->sn(), 202);
  EXPECT_TRUE(fashion.GetClothingInfo(205)->isNew());

  // 102 is of part 1 too: the cap comes off.
  auto wear = std::make_shared<pb::CSClothingUse>();
  wear->setSn(102);
  wear->setIsUse(true);
  const auto worn = Ask<pb::SCClothingUse>(wear, pb::MsgDef::SCClothingUse);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->sysMsg(), 0);
  // The reply and the changed record are separate messages, so the store is pumped until it shows
  // the new piece.
  ASSERT_TRUE(PumpUntil([this] { return fashion.GetUsedChothingInfo(1)->sn() == 102; }));
  EXPECT_FALSE(fashion.GetClothingInfo(201)->isUse());

  auto off = std::make_shared<pb::CSClothingUse>();
  off->setSn(102);
  off->setIsUse(false);
  ASSERT_NE(Ask<pb::SCClothingUse>(off, pb::MsgDef::SCClothingUse), nullptr);
  // With its only worn piece taken off, the part has no entry and the lookup gives null.
  ASSERT_TRUE(PumpUntil([this] { return fashion.GetUsedChothingInfo(1) == nullptr; }));

  // The first request is reused with isUse still true, so only the piece differs.
  wear->setSn(204);  // not held
  const auto refused = Ask<pb::SCClothingUse>(wear, pb::MsgDef::SCClothingUse);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->sysMsg(), kNotHeld);
}

TEST_F(FashionDevPeerTest, LevelUpsAnswerTheirCritsAndTheNewRecord) {
  // 201 at level 1 (of 120) with 50: +30, +60 crossing the level, +30, then the rest of the level filled.
  const struct {
    // The first three values are expected in the reply, level and exp in the stored record
    // afterwards.
    Kind kind;
    std::int32_t addExp, addLv, level, exp;
  } cases[] = {
      {Kind::ClothingCritNot, 30, 0, 1, 80},
      {Kind::ClothingCrit2, 60, 1, 2, 20},
      {Kind::ClothingCritNot, 30, 0, 2, 50},
      {Kind::ClothingCritAddLv, 90, 1, 3, 0},
  };
  // The rows build on each other, so their order matters: 50+30=80, then 80+60=140, which passes
  // 120 and leaves 20 at level 2, then 20+30=50, and the last 90 ends that level with 0 left over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.addExp);
    const auto reply = LevelUp(201);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->sysMsg(), 0);
    EXPECT_EQ(reply->sn(), 201);
    // This must stop the test on failure, because the next line reads element 0.
    ASSERT_EQ(reply->dClothingCrit().size(), 1u);
    const auto& crit = *reply->dClothingCrit()[0];
    EXPECT_EQ(crit.eClothingCritType(), c.kind);
    EXPECT_EQ(crit.addExp(), c.addExp);
    EXPECT_EQ(crit.addLv(), c.addLv);
    // Neighbouring rows never share an exp value, so the old record cannot satisfy this wait.
    ASSERT_TRUE(PumpUntil([&] { return fashion.GetClothingInfo(201)->exp() == c.exp; }));
    EXPECT_EQ(fashion.GetClothingInfo(201)->level(), c.level);
  }

  // The last level of star 0 becomes star 1.
  const auto starUp = LevelUp(202);
  ASSERT_NE(starUp, nullptr);
  ASSERT_TRUE(PumpUntil([this] { return fashion.GetClothingInfo(202)->starLv() == 1; }));
  // The level starts again from 0 on the new star.
  EXPECT_EQ(fashion.GetClothingInfo(202)->level(), 0);

  // A piece that does not grow, and one not held.
  for (const auto& [sn, sysMsg] : {std::pair{207, kAtTop}, std::pair{204, kNotHeld}}) {
    const auto refused = LevelUp(sn);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->sysMsg(), sysMsg);
    // A refused request still gets a reply, but with no crit in it.
    EXPECT_TRUE(refused->dClothingCrit().empty());
  }
}

TEST_F(FashionDevPeerTest, ASeenPieceLosesItsNewMark) {
  auto seen = std::make_shared<pb::CSClothingSetNew>();
  seen->sn() = {205, 207};
  // No reply is awaited here; the cleared marks in the store are the only sign that the peer
  // handled the message.
  ConnectAPI::QueuePacket(seen);
  EXPECT_TRUE(PumpUntil(
      [this] { return !fashion.GetClothingInfo(205)->isNew() && !fashion.GetClothingInfo(207)->isNew(); }));
}

}  // namespace
}  // namespace game
