// The tests' game server: the shared game peer (game_peer.h) on a loopback address, scripted by the test
// through Send, Close and CloseEvery, with every client frame recorded for the test to read.
#pragma once

#include <string>

#include "game/testing/game_peer.h"

namespace game::testing {

class ScriptedGameServer final : public GamePeer {
 public:
  // Listens on address, on a free port unless one is given.
  explicit ScriptedGameServer(const std::string& address = "127.0.0.1", int port = 0)
      : GamePeer(At(address, port)) {}

 private:
  static Options At(const std::string& address, int port) {
    Options options;
    options.address = address;
    options.port = port;
    return options;
  }
};

}  // namespace game::testing
