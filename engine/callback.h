// Callbacks with identity (target and function), so a listener is removed by the same callback it was added
// with, and events that fire over a snapshot of their listeners. A callback whose target is an engine object
// sees that object's destruction, and carries a readable name for messages about it.
#pragma once

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

// The readable form of a type's name ("void (Quillon::Panel::*)(int)").
inline std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
 public:
  Callback() = default;

  // A method of a target: equal to every callback of the same method on the same target. `name` (a text
  // that lives as long as the program, such as a literal) names it in messages; without one, the method's
  // type does.
  template <class T, class U>
  requires std::is_base_of_v<U, T> Callback(T* target, R (U::*method)(Args...), const char* name = nullptr)
      : Callback(static_cast<U*>(target), method, MethodTag{}) {
    Watch(target);
    m_name = name;
  }
  template <class T, class U>
  requires std::is_base_of_v<U, T> Callback(const T* target, R (U::*method)(Args...) const,
                                            const char* name = nullptr)
      : Callback(static_cast<const U*>(target), method, MethodTag{}) {
    Watch(target);
    m_name = name;
  }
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
  // A target that is an engine object is watched: once it is destroyed, the callback's target is gone.
  template <class T, class F>
  static Callback Bind(const T* target, F&& callable, const char* name = nullptr) {
    Callback callback = Bind(static_cast<const void*>(target), std::forward<F>(callable), name);
    callback.Watch(target);
    return callback;
  }
  template <class F>
  static Callback Bind(const void* target, F&& callable, const char* name = nullptr) {
    Callback callback;
    callback.m_call = std::forward<F>(callable);
    callback.m_target = target;
    callback.m_kind = &typeid(std::decay_t<F>);
    callback.m_name = name;
    return callback;
  }

  R operator()(Args... args) const { return m_call(std::forward<Args>(args)...); }
  explicit operator bool() const { return static_cast<bool>(m_call); }
  const void* target() const { return m_target; }
  // A method callback (as opposed to a free function or a bound callable).
  bool isMethod() const { return m_method; }
  // A method callback without a target, or a callback whose target engine object has been destroyed.
  bool targetGone() const { return (m_method && !m_target) || (m_watched && !m_object); }
  // The name given at construction, else the readable type of the method or callable; empty when unset.
  std::string name() const {
    if (m_name) return m_name;
    return m_kind ? ReadableTypeName(*m_kind) : std::string();
  }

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
  struct MethodTag {};
  template <class U, class Method>
  Callback(U* target, Method method, MethodTag)
      : m_call(
            [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); }),
        m_target(target),
        m_kind(&typeid(Method)),
        m_method(true) {
    StoreKey(method);
  }

  // Pointers are tested for conversion, not classes, so that a target of an incomplete type is accepted
  // (and not watched).
  template <class T>
  void Watch(const T* target) {
    if constexpr (std::is_convertible_v<const T*, const Object*>) {
      m_object = WeakRef<Object>(const_cast<Object*>(static_cast<const Object*>(target)));
      m_watched = target != nullptr;
    }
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
  bool m_method = false;
  bool m_watched = false;  // the target is an engine object, seen through m_object
  WeakRef<Object> m_object;
  const char* m_name = nullptr;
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
