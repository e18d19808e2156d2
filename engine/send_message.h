// Messages by name: sending a message to an object calls, on each of its components, the method registered
// for that message and the component's class (or a base class). The engine's call by name, kept as one
// registration table.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/component.h"

namespace engine {

class GameObject;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class MessageReceivers {
 public:
  // Components of T (and of classes derived from it) receive `message` through `method`. Registering a
  // class again for the same message replaces its method. Safe from any thread.
  template <std::derived_from<Component> T>
  static void Register(std::string_view message, void (T::*method)()) {
    Add(message, typeid(T).name(), [method](Component& component) {
      auto* receiver = dynamic_cast<T*>(&component);
      if (receiver) (receiver->*method)();
      return receiver != nullptr;
    });
  }

  // Calls each component of an active object, in order, through the first receiver registered for it;
  // returns how many received the message. An inactive object receives nothing. With RequireReceiver, no
  // receiver at all throws std::logic_error "SendMessage {message} has no receiver!". A receiver's failure
  // reaches the caller. Main thread only.
  static int Send(GameObject& object, std::string_view message,
                  SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // Forgets every registration (tests).
  static void Clear();

 private:
  // Calls the component's method and answers true when the component is of the registered class.
  using Receiver = std::function<bool(Component&)>;
  static void Add(std::string_view message, std::string className, Receiver receiver);
};

}  // namespace engine
