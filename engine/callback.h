// Callbacks with identity (target and function), so a listener is removed by the same callback it was added
// with, and events that fire over a snapshot of their listeners.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;

  // A method of a target: equal to every callback of the same method on the same target.
  template <class T, class U>
  requires std::is_base_of_v<U, T> Callback(T* target, R (U::*method)(Args...))
      : Callback(static_cast<U*>(target), method, 0) {}
  template <class T, class U>
  requires std::is_base_of_v<U, T> Callback(const T* target, R (U::*method)(Args...) const)
      : Callback(static_cast<const U*>(target), method, 0) {}
  // A free function: equal to every callback of the same function.
  Callback(R (*function)(Args...))
      : m_call(function), m_kind(&typeid(function)) {  // NOLINT: converts like a delegate
    if (function) {
      StoreKey(function);
    } else {
      m_call = nullptr;
      m_kind = nullptr;
    }
  }
  // Any callable, kept with a target. Its identity is the target and the callable's type: the same lambda
  // expression made again for the same target is the same callback, whatever else it captures.
  template <class F>
  static Callback Bind(const void* target, F&& callable) {
    Callback callback;
    callback.m_call = std::forward<F>(callable);
    callback.m_target = target;
    callback.m_kind = &typeid(std::decay_t<F>);
    return callback;
  }

  R operator()(Args... args) const { return m_call(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(m_call); }
  const void* target() const { return m_target; }

  friend bool operator==(const Callback& a, const Callback& b) {
    if (a.m_kind != b.m_kind && (!a.m_kind || !b.m_kind || *a.m_kind != *b.m_kind)) return false;
    return a.m_target == b.m_target && a.m_key == b.m_key;
  }
  std::size_t Hash() const {
    std::size_t hash = std::hash<const void*>()(m_target);
    if (m_kind) hash = hash * 31 + m_kind->hash_code();
    for (unsigned char byte : m_key) hash = hash * 131 + byte;
    return hash;
  }

 private:
  template <class U, class Method>
  Callback(U* target, Method method, int)
      : m_call(
            [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
        m_target(target),
        m_kind(&typeid(Method)) {
    StoreKey(method);
  }

  template <class Function>
  void StoreKey(const Function& function) {
    static_assert(sizeof(Function) <= sizeof(m_key), "a function pointer larger than expected");
    std::memcpy(m_key.data(), &function, sizeof(Function));
  }

  std::function<R(Args...)> m_call;
  const void* m_target = nullptr;
  const std::type_info* m_kind = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> m_key{};
};

// A multicast list of callbacks. Adding and removing are safe from any thread; firing happens on one thread
// and goes over the list as it was when firing began, so a listener may add or remove itself or others.
template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // The same listener added twice is called twice.
  void Add(Listener listener) {
    if (!listener) return;
    std::lock_guard lock(m_mutex);
    auto next = m_listeners ? std::make_shared<std::vector<Listener>>(*m_listeners)
                            : std::make_shared<std::vector<Listener>>();
    next->push_back(std::move(listener));
    m_listeners = std::move(next);
  }
  // Removes the most recently added equal listener; false when there is none.
  bool Remove(const Listener& listener) {
    std::lock_guard lock(m_mutex);
    if (!m_listeners) return false;
    for (std::size_t i = m_listeners->size(); i-- > 0;) {
      if ((*m_listeners)[i] == listener) {
        auto next = std::make_shared<std::vector<Listener>>(*m_listeners);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        m_listeners = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  bool Contains(const Listener& listener) const {
    auto listeners = Snapshot();
    if (!listeners) return false;
    for (const Listener& candidate : *listeners) {
      if (candidate == listener) return true;
    }
    return false;
  }
  std::size_t count() const {
    auto listeners = Snapshot();
    return listeners ? listeners->size() : 0;
  }
  bool empty() const { return count() == 0; }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_listeners.reset();
  }

  // A listener that throws stops the firing; the failure reaches the caller.
  void Invoke(Args... args) const {
    auto listeners = Snapshot();
    if (!listeners) return;
    for (const Listener& listener : *listeners) listener(args...);
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  std::shared_ptr<const std::vector<Listener>> Snapshot() const {
    std::lock_guard lock(m_mutex);
    return m_listeners;
  }

  mutable std::mutex m_mutex;
  std::shared_ptr<const std::vector<Listener>> m_listeners;
};

}  // namespace engine
