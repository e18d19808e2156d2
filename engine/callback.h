// Callbacks with identity (target and function), so a listener is removed by the same callback it was added
// with; the one listener list, with connections that remove an entry (scoped ones when they go); and events
// that fire over a snapshot of their listeners. A callback whose target is an engine object
// sees that object's destruction, and carries a readable name for messages about it.
#pragma once

#include <cxxabi.h>

#include <array>
#include <cstddef>
#include <cstdint>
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

// The readable form of a compiler's symbol or type name; the name itself when it reads as none.
inline std::string Demangle(const char* mangled) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : mangled;
  std::free(demangled);
  return name;
}

// The readable form of a type's name ("void (Quillon::Panel::*)(int)").
inline std::string ReadableTypeName(const std::type_info& type) { return Demangle(type.name()); }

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

// A handle on one entry of a listener list. Disconnect removes that entry (once; nothing when the list has
// gone). Copyable; it does not disconnect when it goes.
class Connection {
 public:
  Connection() = default;
  void Disconnect() {
    if (auto owner = m_owner.lock()) owner->RemoveId(m_id);
    m_owner.reset();
  }
  bool connected() const {
    auto owner = m_owner.lock();
    return owner && owner->HasId(m_id);
  }
  explicit operator bool() const { return connected(); }

  // What a list gives its connections; internal.
  struct Owner {
    virtual ~Owner() = default;
    virtual void RemoveId(std::uint64_t id) = 0;
    virtual bool HasId(std::uint64_t id) const = 0;
  };
  Connection(std::weak_ptr<Owner> owner, std::uint64_t id) : m_owner(std::move(owner)), m_id(id) {}

 private:
  std::weak_ptr<Owner> m_owner;
  std::uint64_t m_id = 0;
};

// A connection that disconnects when it goes or is replaced: an object holds one per list it listens to, so
// a list never calls an object that has gone. Move-only.
class ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(Connection connection) : m_connection(std::move(connection)) {}  // NOLINT: takes over
  ScopedConnection(ScopedConnection&& other) noexcept : m_connection(std::exchange(other.m_connection, {})) {}
  ScopedConnection& operator=(ScopedConnection&& other) noexcept {
    if (this != &other) {
      m_connection.Disconnect();
      m_connection = std::exchange(other.m_connection, {});
    }
    return *this;
  }
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ~ScopedConnection() { m_connection.Disconnect(); }

  void Disconnect() { m_connection.Disconnect(); }
  // Keeps the entry and forgets it: it stays until removed some other way.
  Connection Release() { return std::exchange(m_connection, {}); }
  bool connected() const { return m_connection.connected(); }

 private:
  Connection m_connection;
};

// The one listener list. Entries are any equality-comparable listener (a callback, a callback with a user
// datum, an object pointer with its state). Adding and removing are safe from any thread and may happen
// during a pass: a pass goes over the list as it was when the pass began, so an entry added during it is
// first seen by the next pass, and an entry removed during it is still called in it. The same listener
// may be added twice (Add) and is then called twice; Remove drops the most recently added equal entry.
template <class L>
class ListenerList {
 public:
  using Listener = L;

  ListenerList() : m_core(std::make_shared<Core>()) {}
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  // Adds at the end; the connection removes this entry.
  Connection Add(L listener) {
    std::lock_guard lock(m_core->mutex);
    return m_core->AddLocked(std::move(listener), m_core);
  }
  // Adds unless an equal listener is there already; false, changing nothing, when one is.
  bool AddUnique(L listener) {
    std::lock_guard lock(m_core->mutex);
    if (m_core->FindLocked(listener) >= 0) return false;
    m_core->AddLocked(std::move(listener), m_core);
    return true;
  }
  // Removes the most recently added equal listener; false when there is none.
  bool Remove(const L& listener) {
    std::lock_guard lock(m_core->mutex);
    const std::ptrdiff_t index = m_core->FindLocked(listener);
    if (index < 0) return false;
    m_core->EraseLocked(static_cast<std::size_t>(index));
    return true;
  }
  bool Contains(const L& listener) const {
    std::lock_guard lock(m_core->mutex);
    return m_core->FindLocked(listener) >= 0;
  }
  std::size_t count() const {
    auto entries = Snapshot();
    return entries ? entries->size() : 0;
  }
  bool empty() const { return count() == 0; }
  void Clear() {
    std::lock_guard lock(m_core->mutex);
    m_core->entries.reset();
  }

  // The listeners as they are now, for one pass.
  std::vector<L> Listeners() const {
    std::vector<L> listeners;
    if (auto entries = Snapshot()) {
      listeners.reserve(entries->size());
      for (const Entry& entry : *entries) listeners.push_back(entry.listener);
    }
    return listeners;
  }
  // Calls visit(listener) for each entry of the list as it is now. A visit that throws ends the pass; the
  // failure reaches the caller.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    auto entries = Snapshot();
    if (!entries) return;
    for (const Entry& entry : *entries) visit(entry.listener);
  }

 private:
  struct Entry {
    L listener;
    std::uint64_t id;
  };
  using Entries = std::vector<Entry>;

  struct Core final : Connection::Owner {
    mutable std::mutex mutex;
    std::shared_ptr<const Entries> entries;  // replaced, never changed, so a pass keeps its snapshot
    std::uint64_t nextId = 1;

    Connection AddLocked(L listener, const std::shared_ptr<Core>& self) {
      auto next = entries ? std::make_shared<Entries>(*entries) : std::make_shared<Entries>();
      const std::uint64_t id = nextId++;
      next->push_back(Entry{std::move(listener), id});
      entries = std::move(next);
      return Connection(std::weak_ptr<Connection::Owner>(self), id);
    }
    std::ptrdiff_t FindLocked(const L& listener) const {
      if (!entries) return -1;
      for (std::size_t i = entries->size(); i-- > 0;) {
        if ((*entries)[i].listener == listener) return static_cast<std::ptrdiff_t>(i);
      }
      return -1;
    }
    void EraseLocked(std::size_t index) {
      auto next = std::make_shared<Entries>(*entries);
      next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
      entries = next->empty() ? nullptr : std::move(next);
    }
    void RemoveId(std::uint64_t id) override {
      std::lock_guard lock(mutex);
      if (!entries) return;
      for (std::size_t i = 0; i < entries->size(); ++i) {
        if ((*entries)[i].id == id) return EraseLocked(i);
      }
    }
    bool HasId(std::uint64_t id) const override {
      std::lock_guard lock(mutex);
      if (!entries) return false;
      for (const Entry& entry : *entries) {
        if (entry.id == id) return true;
      }
      return false;
    }
  };

  std::shared_ptr<const Entries> Snapshot() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->entries;
  }

  std::shared_ptr<Core> m_core;
};

// A multicast event over a listener list of callbacks.
template <class... Args>
class Event {
 public:
  using Listener = Callback<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // The same listener added twice is called twice. An empty callback is not added.
  Connection Add(Listener listener) {
    if (!listener) return {};
    return m_listeners.Add(std::move(listener));
  }
  // Removes the most recently added equal listener; false when there is none.
  bool Remove(const Listener& listener) { return m_listeners.Remove(listener); }
  bool Contains(const Listener& listener) const { return m_listeners.Contains(listener); }
  std::size_t count() const { return m_listeners.count(); }
  bool empty() const { return m_listeners.empty(); }
  void Clear() { m_listeners.Clear(); }

  // A listener that throws stops the firing; the failure reaches the caller.
  void Invoke(Args... args) const {
    m_listeners.ForEach([&](const Listener& listener) { listener(args...); });
  }
  void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

 private:
  ListenerList<Listener> m_listeners;
};

}  // namespace engine
