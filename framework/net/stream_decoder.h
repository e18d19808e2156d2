// The receive side of a client: cuts the byte stream of one socket into the events it holds. The client's
// worker owns it, feeds it every read of the current socket in order, and queues what it returns.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/result.h"
#include "framework/net/connection_event.h"

namespace Quillon {

class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;

  // Appends the events that this read completes to `events`, in stream order. A failure loses the stream;
  // the events appended before it still stand, and the decoder is Reset before it sees another stream.
  virtual engine::Result<> Decode(std::span<const std::uint8_t> read,
                                  std::vector<ConnectionEvent>& events) = 0;

  // A new stream: nothing of the previous one carries over.
  virtual void Reset() = 0;
};

}  // namespace Quillon
