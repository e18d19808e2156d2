// What the in-process runs against the local peer share: the sample content's tables as the running client
// reads them, and the game connection moved to the peer with the script's role logged in there.
//
//   testing::LoadTable<ConfCard>("Card", SampleTable("Card"));
//   EXPECT_TRUE(LogInAtPeer(peer, pump, [] { return CardModule::Instance().GetMyCardInfo(3) != nullptr; }));
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/callback.h"
#include "engine/testing/build_paths.h"
#include "game/shell/core/msg_handler.h"
#include "game/shell/link/connect_api.h"
#include "protocol/core/login.msg.h"
#include "tests/read_file.h"
#include "tools/devpeer/devpeer.h"

// The sample content's table of that name, as text.
inline std::string SampleTable(const std::string& name) {
  return ReadFile(std::filesystem::path(build_paths::kProjectSourceDir) / "content" / "config" /
                  (name + ".json"));
}

// A peer whose clock stands still unless the test moves it (DevPeer::clock().Advance).
inline devpeer::DevPeer::Options StandingClock() {
  devpeer::DevPeer::Options options;
  options.clock.rate = 0;
  return options;
}

// Connects to the peer's game port and logs in the script's role (human 1001), pumping until `arrived`
// holds; false when either wait runs out.
inline bool LogInAtPeer(const devpeer::DevPeer& peer,
                        const std::function<bool(const std::function<bool()>&)>& pump,
                        const std::function<bool()>& arrived) {
  bool connected = false;
  const engine::ScopedConnection heard =
      game::ConnectAPI::Instance()->onConnect.Add(engine::Callback<void(Quillon::NetErrors)>::Bind(
          &connected, [&connected](Quillon::NetErrors) { connected = true; }));
  game::ConnectAPI::Instance()->Connect("127.0.0.1", peer.gamePort());
  if (!pump([&connected] { return connected; })) return false;
  auto login = std::make_shared<pb::CSLogin>();
  login->setHumanId(1001);
  login->setDbId(1);
  game::ConnectAPI::QueuePacket(login);
  return pump(arrived);
}

// Sends the request and pumps until the reply of that id comes; null when the wait runs out.
template <class Reply>
std::shared_ptr<Reply> AskPeer(std::shared_ptr<pb::msg_base> request, std::int32_t replyId,
                               const std::function<bool(const std::function<bool()>&)>& pump) {
  std::shared_ptr<Reply> reply;
  const engine::ScopedConnection hear = game::MsgHandler::Reg(
      replyId, game::MsgHandler::Callback::Bind(&reply, [&reply](const game::MsgHandler::Message& m) {
        reply = game::MsgHandler::As<Reply>(m);
      }));
  game::ConnectAPI::QueuePacket(std::move(request));
  pump([&reply] { return reply != nullptr; });
  return reply;
}
