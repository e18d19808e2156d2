// Bounds and results of decoding a message body.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace pb {

class msg_base;

// What a body may cost while it is decoded. A body beyond these bounds fails cleanly instead of
// exhausting the stack or memory.
struct DecodeLimits {
  // Records nested inside records (and groups inside undeclared fields).
  int maxDepth = 64;
  // Size of the body itself.
  std::size_t maxBodyBytes = 16u << 20;
  // Memory the decoded objects may take: records, list elements, texts and undeclared fields.
  std::size_t maxDecodedBytes = 64u << 20;
};

// Whether a body decoded; when not, why.
class DecodeStatus {
 public:
  static DecodeStatus Ok() { return DecodeStatus(); }
  static DecodeStatus Error(std::string message) { return DecodeStatus(std::move(message)); }

  bool ok() const { return m_message.empty(); }
  // Empty when the body decoded.
  const std::string& message() const { return m_message; }

 private:
  DecodeStatus() = default;
  explicit DecodeStatus(std::string message) : m_message(std::move(message)) {}

  std::string m_message;
};

// A received body turned into a message: the message, or the reason it could not be decoded.
class ParseResult {
 public:
  static ParseResult Ok(std::shared_ptr<msg_base> message) { return ParseResult(std::move(message), {}); }
  static ParseResult Error(std::string message) { return ParseResult(nullptr, std::move(message)); }

  bool ok() const { return m_message != nullptr; }
  explicit operator bool() const { return ok(); }
  // Null when the body could not be decoded.
  const std::shared_ptr<msg_base>& message() const { return m_message; }
  // Empty when the body decoded.
  const std::string& error() const { return m_error; }

  // The message as its class; null when it failed or is of another class.
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(m_message);
  }

 private:
  ParseResult(std::shared_ptr<msg_base> message, std::string error)
      : m_message(std::move(message)), m_error(std::move(error)) {}

  std::shared_ptr<msg_base> m_message;
  std::string m_error;
};

}  // namespace pb
