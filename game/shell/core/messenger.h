// The event bus: listeners by integer key, every key's listeners of one signature (zero to five arguments),
// broadcasts that call them in the order they were added. Game events and server messages (under their id +
// 100000, msg_handler.h) share it. Main thread only.
//
//   what                                   how it behaves
//   AddListener, a key's first listener    the key appears with that listener's signature
//   AddListener of another signature       ListenerException, nothing added
//   the same callback added twice          called twice per broadcast
//   RemoveListener                         drops the last equal entry; a key left empty goes
//   RemoveListener of another signature    ListenerException, nothing removed
//   a connection (AddListener's result)    removes exactly the entry it was given for
//   Broadcast without listeners            nothing, or BroadcastException in REQUIRE_LISTENER mode
//   Broadcast of another signature         BroadcastException, nothing called
//   adds and removes during a broadcast    seen from the next broadcast on
//   a listener that throws                 ends the broadcast; the failure reaches the broadcaster
//   a listener whose engine object is gone  skipped (it stays in the chain until removed)
//
// Enumeration keys stand for their number and always broadcast in DONT_REQUIRE_LISTENER mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/callback.h"

namespace game {

enum class MessengerMode : std::int32_t { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

// A listener of the bus: a target and a method, or a bound callable (engine::Callback's identity).
template <class... Args>
using MessengerCallback = engine::Callback<void(Args...)>;

// Enumerations that name bus keys (not the mode).
template <class E>
concept MessengerKey = std::is_enum_v<E> && !std::is_same_v<E, MessengerMode>;

// The bus's table and checks, used by Messenger.
class MessengerInternal {
 public:
  static constexpr MessengerMode DEFAULT_MODE = MessengerMode::DONT_REQUIRE_LISTENER;

  class ListenerException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };
  class BroadcastException : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The short name of a listener type, as the error texts give it ("MessengerCallback<int, std::string>").
  template <class... Args>
  static std::string ListenerTypeName() {
    std::string name = "MessengerCallback";
    if constexpr (sizeof...(Args) > 0) {
      std::string arguments;
      ((arguments += (arguments.empty() ? "" : ", ") + engine::ReadableTypeName(typeid(Args))), ...);
      name += "<" + arguments + ">";
    }
    return name;
  }

  // One key's listeners.
  class Chain {
   public:
    virtual ~Chain() = default;
    virtual const std::type_info& listenerType() const = 0;
    virtual std::string listenerTypeName() const = 0;
    virtual std::size_t size() const = 0;
    bool empty() const { return size() == 0; }
  };
  template <class... Args>
  class TypedChain final : public Chain {
   public:
    const std::type_info& listenerType() const override { return typeid(MessengerCallback<Args...>); }
    std::string listenerTypeName() const override { return ListenerTypeName<Args...>(); }
    std::size_t size() const override { return listeners.count(); }
    engine::ListenerList<MessengerCallback<Args...>> listeners;
  };

  // The key's chain, or none. A chain that its connections have emptied counts as none (and goes).
  static std::shared_ptr<Chain> Find(int key);
  static Chain& Insert(int key, std::shared_ptr<Chain> chain);

  // Throw ListenerException with the texts of the bus when the signatures differ. `chain` may be none.
  static void OnListenerAdding(int key, const Chain* chain, const std::type_info& adding,
                               const std::string& addingName);
  static void OnListenerRemoving(int key, const Chain* chain, const std::type_info& removing,
                                 const std::string& removingName);
  // Drops the key when its chain is empty.
  static void OnListenerRemoved(int key);
  // Throws BroadcastException in REQUIRE_LISTENER mode when the key has no listener.
  static void OnBroadcasting(int key, MessengerMode mode);
  static BroadcastException CreateBroadcastSignatureException(int key);
};

class Messenger {
 public:
  // Adds at the end of the key's chain; the connection removes this entry (an empty callback adds nothing).
  template <class... Args>
  static engine::Connection AddListener(int key, MessengerCallback<Args...> listener) {
    using Typed = MessengerInternal::TypedChain<Args...>;
    if (!listener) return {};
    std::shared_ptr<MessengerInternal::Chain> chain = MessengerInternal::Find(key);
    MessengerInternal::OnListenerAdding(key, chain.get(), typeid(MessengerCallback<Args...>),
                                        MessengerInternal::ListenerTypeName<Args...>());
    MessengerInternal::Chain& target =
        chain ? *chain : MessengerInternal::Insert(key, std::make_shared<Typed>());
    return static_cast<Typed&>(target).listeners.Add(std::move(listener));
  }

  template <class... Args>
  static void RemoveListener(int key, const MessengerCallback<Args...>& listener) {
    using Typed = MessengerInternal::TypedChain<Args...>;
    std::shared_ptr<MessengerInternal::Chain> chain = MessengerInternal::Find(key);
    if (!chain) return;
    MessengerInternal::OnListenerRemoving(key, chain.get(), typeid(MessengerCallback<Args...>),
                                          MessengerInternal::ListenerTypeName<Args...>());
    static_cast<Typed&>(*chain).listeners.Remove(listener);
    MessengerInternal::OnListenerRemoved(key);
  }

  template <class... Args>
  static void Broadcast(int key, Args... args) {
    Broadcast(MessengerInternal::DEFAULT_MODE, key, std::move(args)...);
  }
  // Calls the chain as it is when the broadcast starts.
  template <class... Args>
  static void Broadcast(MessengerMode mode, int key, Args... args) {
    using Typed = MessengerInternal::TypedChain<Args...>;
    MessengerInternal::OnBroadcasting(key, mode);
    const std::shared_ptr<MessengerInternal::Chain> chain = MessengerInternal::Find(key);
    if (!chain) return;
    if (chain->listenerType() != typeid(MessengerCallback<Args...>))
      throw MessengerInternal::CreateBroadcastSignatureException(key);
    // A listener on an engine object that has been destroyed would run on freed memory.
    static_cast<const Typed&>(*chain).listeners.ForEach([&](const MessengerCallback<Args...>& listener) {
      if (!listener.targetGone()) listener(args...);
    });
  }

  template <MessengerKey E, class... Args>
  static engine::Connection AddListener(E key, MessengerCallback<Args...> listener) {
    return AddListener(static_cast<int>(key), std::move(listener));
  }
  template <MessengerKey E, class... Args>
  static void RemoveListener(E key, const MessengerCallback<Args...>& listener) {
    RemoveListener(static_cast<int>(key), listener);
  }
  template <MessengerKey E, class... Args>
  static void Broadcast(E key, Args... args) {
    Broadcast(MessengerMode::DONT_REQUIRE_LISTENER, static_cast<int>(key), std::move(args)...);
  }

  // The listeners of a key now; 0 for a key that is not in the table.
  static std::size_t ListenerCount(int key);
  static bool HasKey(int key) { return ListenerCount(key) > 0; }
};

}  // namespace game
