// Test fixture of the player module on a connection to a scripted game server: the server's messages arrive
// as frames and are handled, the module's requests are read at the server, the game events a test hears are
// recorded (HeardEvents). The deriving fixture loads its tables and then calls
// module.Init(), which reads some of them.
//
//   class PartnerTest : public testing::PlayerServerTest {
//     PartnerTest() { module.Init(); Hear({GameEvent::Player_BroChange}); }
//   };
//   TEST_F(PartnerTest, ...) { Deliver(msg); EXPECT_THAT(SentAmong({pb::MsgDef::CSBroData}), ...); }
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "game/player/player_module.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/link/testing/connect_api_fixture.h"

namespace game::testing {

class PlayerServerTest : public ConnectAPITest, protected HeardEvents {
 protected:
  PlayerServerTest() { EXPECT_TRUE(ConnectTo(server)); }
  ~PlayerServerTest() override { module.DeInit(); }

  // The message as the server sends it, handled once this returns.
  void Deliver(std::shared_ptr<pb::msg_base> msg) { ASSERT_TRUE(DeliverFrom(server, std::move(msg))); }
  // The ids of the frames the server has read so far among `ids`, in order; everything queued before this
  // call has arrived.
  std::vector<std::int32_t> SentAmong(std::initializer_list<std::int32_t> ids) {
    ConnectAPI::QueuePacket(Request(++probes));
    EXPECT_TRUE(PumpUntil([&] { return server.Frames(pb::MsgDef::CSClothingAddLv).size() == probes; }));
    std::vector<std::int32_t> sent;
    for (const auto& frame : server.Frames()) {
      if (std::find(ids.begin(), ids.end(), frame.msgId) != ids.end()) sent.push_back(frame.msgId);
    }
    return sent;
  }

  ScriptedGameServer server;
  PlayerModule& module = PlayerModule::Instance();
  std::size_t probes = 0;
};

}  // namespace game::testing
