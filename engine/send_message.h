// Messages by name: sending a message to an object calls, on each of its components, the method registered
// for that message and the component's class (or a base class). The engine's call by name, kept as one
// registration table.
//
//   Send          the object's own components
//   SendUpwards   the object's, then each ancestor's
//   Broadcast     the object's, then its active descendants' (depth first)
//
// A message carries at most one argument. A method without a parameter receives any message of its name; a
// method with one receives only an argument of its parameter's kind (a scene object also reaches an
// engine-object parameter).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "engine/component.h"

namespace engine {

class GameObject;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// None, or the one argument of a message.
using MessageArgument =
    std::variant<std::monostate, int, std::int64_t, float, std::string, bool, GameObject*, Object*>;

// The kind of a receiving method's parameter, as the argument's index in MessageArgument (0: none).
enum class MessageParameter {
  None = 0,
  Int = 1,
  Long = 2,
  Float = 3,
  String = 4,
  Bool = 5,
  GameObject = 6,
  Object = 7
};

class MessageReceivers {
 public:
  // Components of T (and of classes derived from it) receive `message` through `method`. Registering a
  // class again for the same message replaces its method. Safe from any thread.
  template <std::derived_from<Component> T>
  static void Register(std::string_view message, void (T::*method)()) {
    Add(message, typeid(T).name(), MessageParameter::None, Is<T>,
        [method](Component& component, const MessageArgument&) { (static_cast<T&>(component).*method)(); });
  }
  template <std::derived_from<Component> T, class A>
  static void Register(std::string_view message, void (T::*method)(A)) {
    using Plain = std::remove_cvref_t<A>;
    Add(message, typeid(T).name(), ParameterOf<Plain>(), Is<T>,
        [method](Component& component, const MessageArgument& argument) {
          (static_cast<T&>(component).*method)(Unpack<Plain>(argument));
        });
  }

  // Calls each component of an active object, in order, through the first receiver registered for its class
  // that takes the argument; returns how many received the message. An inactive object receives nothing.
  // With RequireReceiver, no receiver at all throws std::logic_error "SendMessage {message} has no
  // receiver!". A receiver's failure reaches the caller. Main thread only.
  static int Send(GameObject& object, std::string_view message,
                  SendMessageOptions options = SendMessageOptions::RequireReceiver);
  static int Send(GameObject& object, std::string_view message, const MessageArgument& argument,
                  SendMessageOptions options = SendMessageOptions::RequireReceiver);
  static int SendUpwards(GameObject& object, std::string_view message, const MessageArgument& argument = {},
                         SendMessageOptions options = SendMessageOptions::RequireReceiver);
  static int Broadcast(GameObject& object, std::string_view message, const MessageArgument& argument = {},
                       SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // A component's receiver of a message, to be called later with an argument of its parameter's kind.
  struct Bound {
    WeakRef<Component> target;
    MessageParameter parameter = MessageParameter::None;
    std::function<void(Component&, const MessageArgument&)> call;
  };
  // The receivers of the object's components (whether or not the object is active), in component order.
  static std::vector<Bound> ReceiversOn(const GameObject& object, std::string_view message);

  // Forgets every registration (tests).
  static void Clear();

 private:
  using Receiver = std::function<void(Component&, const MessageArgument&)>;
  static void Add(std::string_view message, std::string className, MessageParameter parameter,
                  bool (*is)(const Component&), Receiver receiver);
  static Object* AsObject(const MessageArgument& argument);

  template <class T>
  static bool Is(const Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
  }
  template <class A>
  static constexpr MessageParameter ParameterOf() {
    if constexpr (std::is_same_v<A, int>) {
      return MessageParameter::Int;
    } else if constexpr (std::is_same_v<A, std::int64_t>) {
      return MessageParameter::Long;
    } else if constexpr (std::is_same_v<A, float>) {
      return MessageParameter::Float;
    } else if constexpr (std::is_same_v<A, std::string>) {
      return MessageParameter::String;
    } else if constexpr (std::is_same_v<A, bool>) {
      return MessageParameter::Bool;
    } else if constexpr (std::is_same_v<A, GameObject*>) {
      return MessageParameter::GameObject;
    } else {
      static_assert(std::is_same_v<A, Object*>,
                    "a message argument is an int, long, float, text, bool or object");
      return MessageParameter::Object;
    }
  }
  template <class A>
  static A Unpack(const MessageArgument& argument) {
    if constexpr (std::is_same_v<A, Object*>) {
      return AsObject(argument);
    } else {
      return std::get<A>(argument);
    }
  }
};

}  // namespace engine
