// Socket plumbing of the TCP clients on standalone asio: one worker thread runs every socket operation and
// every completion, so a socket is only ever touched there. Each socket carries the number its owner gave
// it, and every completion reports that number, so the owner can drop completions of a socket it replaced.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace Quillon {

class SocketChannel {
 public:
  using Generation = std::uint64_t;
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  using SendDone = std::function<void(const std::error_code& error)>;

  static constexpr std::size_t RECEIVE_BUFFER_SIZE = 65536;

  // Called on the worker thread.
  class Owner {
   public:
    // The socket could not be created or its connect could not be started.
    virtual void ConnectNotStarted(Generation socket, const std::string& reason) = 0;
    virtual void ConnectCompleted(Generation socket, const std::error_code& error) = 0;
    // Bytes arrived in the receive buffer; returns whether to go on receiving.
    virtual bool Received(Generation socket, std::span<const std::uint8_t> bytes) = 0;
    // Receiving ended: the peer closed the stream (asio::error::eof), the socket was closed, or it failed.
    virtual void ReceiveEnded(Generation socket, const std::error_code& error) = 0;

   protected:
    ~Owner() = default;
  };

  // The worker starts at once; the owner must call Shutdown before it is destroyed itself.
  explicit SocketChannel(Owner& owner);
  ~SocketChannel();
  SocketChannel(const SocketChannel&) = delete;
  SocketChannel& operator=(const SocketChannel&) = delete;

  // Closes the socket, lets the aborted completions drain without calling the owner, joins the worker.
  void Shutdown();

  // The calls below return at once; their work runs on the worker, in the order of the calls.

  // Closes the current socket and connects a new one to address:port. A bufferSize above 0 sets the
  // socket's send and receive buffer sizes. The address must be a numeric IPv4 or IPv6 address.
  void Connect(Generation socket, const std::string& address, int port, int bufferSize);
  // Closes the current socket and takes over an already connected native socket handle.
  void Adopt(Generation socket, int nativeHandle);
  // Receives until the owner says stop or the socket ends.
  void StartReceiving(Generation socket);
  // Closes the socket if it still is the numbered one; its pending operations end with operation_aborted.
  void Close(Generation socket);
  // Writes the whole array after every earlier send. done runs exactly once, on the worker and never inside
  // Send, with operation_aborted or not_connected when the socket is gone or replaced before the bytes are
  // out.
  void Send(Generation socket, Bytes bytes, SendDone done);
  // The same for bytes that the caller keeps alive and unchanged until done has run.
  void Send(Generation socket, std::span<const std::uint8_t> bytes, SendDone done);

  // Synchronous name resolution: the numeric addresses of host, in the resolver's order.
  static std::vector<std::string> Resolve(const std::string& host, std::error_code& error);
  // Whether text is a numeric IPv4 or IPv6 address.
  static bool IsAddressLiteral(const std::string& text);

 private:
  class Worker;
  std::unique_ptr<Worker> m_worker;
};

}  // namespace Quillon
