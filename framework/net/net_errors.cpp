/*
 * Maps each named code to its enumerator's spelling, in a switch without a default so that
 * compilers can warn about an unlisted enumerator.
 */
#include "framework/net/net_errors.h"

namespace Quillon {

std::string NetErrorsName(NetErrors error) {
  switch (error) {
    case NetErrors::ERROR_OK:
      return "ERROR_OK";
    case NetErrors::ERROR_INTERNAL:
      return "ERROR_INTERNAL";
    case NetErrors::ERROR_RPC_PEER_UNKNOWN:
      return "ERROR_RPC_PEER_UNKNOWN";
    case NetErrors::ERROR_RPC_PEER_UNAVAILABLE:
      return "ERROR_RPC_PEER_UNAVAILABLE";
    case NetErrors::ERROR_RPC_PEER_DISCONNECTED:
      return "ERROR_RPC_PEER_DISCONNECTED";
    case NetErrors::ERROR_RPC_CONNECTION_TIMED_OUT:
      return "ERROR_RPC_CONNECTION_TIMED_OUT";
  }
  // Reached by a value that no enumerator has: 3006 gives "3006".
  return std::to_string(static_cast<std::uint32_t>(error));
}

}  // namespace Quillon
