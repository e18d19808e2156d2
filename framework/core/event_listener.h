// A listener: a callback with identity and a user datum; two listeners are equal when their callbacks are
// equal and their user data is the same object.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/callback.h"

namespace Quillon {

template <class Signature>
using Callback = engine::Callback<Signature>;

// The caller's datum handed back to a callback; compared by identity, none by default.
using UserData = std::shared_ptr<void>;

template <class T>
class EventListener {
 public:
  EventListener() = default;
  EventListener(T callback, UserData userData)
      : m_callback(std::move(callback)), m_userData(std::move(userData)) {}

  const T& GetCallback() const { return m_callback; }
  void SetCallback(T callback) { m_callback = std::move(callback); }
  const UserData& GetUserData() const { return m_userData; }
  void SetUserData(UserData userData) { m_userData = std::move(userData); }

  bool Equals(const T& callback, const UserData& userData) const {
    return m_callback == callback && m_userData == userData;
  }
  friend bool operator==(const EventListener& a, const EventListener& b) {
    return a.Equals(b.m_callback, b.m_userData);
  }
  std::size_t GetHashCode() const {
    std::size_t value = 23;
    if (m_callback) value = 23 * 17 + m_callback.Hash();
    if (m_userData) value = value * 17 + std::hash<const void*>()(m_userData.get());
    return value;
  }

 protected:
  T m_callback;
  UserData m_userData;
};

}  // namespace Quillon
