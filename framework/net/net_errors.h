// Result codes of connection attempts and of the end of a connection.
#pragma once

#include <cstdint>
#include <string>

namespace Quillon {

// Names and values are both fixed: the names appear in log lines and in the game's error handling.
enum class NetErrors : std::uint32_t {
  ERROR_OK = 0,
  ERROR_INTERNAL = 1,
  ERROR_RPC_PEER_UNKNOWN = 3003,
  ERROR_RPC_PEER_UNAVAILABLE = 3004,
  ERROR_RPC_PEER_DISCONNECTED = 3005,
  ERROR_RPC_CONNECTION_TIMED_OUT = 3007,
};

// The enumerator's name, or the decimal value for a code without a name.
std::string NetErrorsName(NetErrors error);

}  // namespace Quillon
