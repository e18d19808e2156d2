// The one result type for failures that are results: a value, or the reason there is none.
//
//   Result<T> r = Parse(text);        // a T converts to a good result
//   return Error{"no key"};           // an error converts to a result of any type
//   if (!r) Log(r.error());           // the reason, for the player's log or the caller's context
//   r.value()                         // only on a good result
//
// [[nodiscard]]: a caller looks at a failure, never drops it unseen. Bugs are not results: they are checked
// where they would happen.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A failure with its reason, for any result type.
struct Error {
  std::string error;
};

template <class T = void>
class [[nodiscard]] Result {
 public:
  Result(T value) : m_value(std::move(value)) {}                // NOLINT(google-explicit-constructor)
  Result(Error failure) : m_error(std::move(failure.error)) {}  // NOLINT(google-explicit-constructor)
  static Result Failure(std::string error) { return engine::Error{std::move(error)}; }

  bool ok() const { return m_value.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() & { return *m_value; }
  const T& value() const& { return *m_value; }
  T&& value() && { return std::move(*m_value); }
  // Empty on a good result.
  const std::string& error() const { return m_error; }

  // The failure with `context` in front ("reading options.txt: line 3 ..."), or the good result as it is.
  Result WithContext(std::string_view context) && {
    if (!ok()) m_error = std::string(context) + ": " + m_error;
    return std::move(*this);
  }

 private:
  std::optional<T> m_value;
  std::string m_error;
};

template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error failure) : m_error(std::move(failure.error)), m_failed(true) {}  // NOLINT
  static Result Ok() { return {}; }
  static Result Failure(std::string error) { return engine::Error{std::move(error)}; }

  bool ok() const { return !m_failed; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const { return m_error; }

  Result WithContext(std::string_view context) && {
    if (!ok()) m_error = std::string(context) + ": " + m_error;
    return std::move(*this);
  }

 private:
  std::string m_error;
  bool m_failed = false;
};

}  // namespace engine
