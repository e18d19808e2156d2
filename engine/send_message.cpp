/*
 * Delivers a message by looking up its registrations once, then offering them to the components of
 * one object, its ancestors or its descendants. The send methods take a copy of the registrations
 * under the lock, Deliver calls the receivers on one object, and Finish turns a total of zero into
 * an exception if a receiver was required. Receivers run without the lock and may change the scene
 * meanwhile, so objects and components waiting for their turn are held as weak references and
 * looked up again just before use.
 */
#include "engine/send_message.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/game_object.h"

namespace engine {

namespace {

struct Registration {
  std::string className;
  MessageParameter parameter = MessageParameter::None;
  bool (*is)(const Component&) = nullptr;
  std::function<void(Component&, const MessageArgument&)> receive;
};

struct Table {
  std::mutex sync;
  // The transparent comparison lets find take a string_view without building a string.
  std::map<std::string, std::vector<Registration>, std::less<>> byMessage;
};

// Built on first use, so registering during static initialization of other files works.
Table& Receivers() {
  static Table table;
  return table;
}

// Returns a copy so that a receiver may register or send in turn without waiting for a lock its
// own thread holds.
std::vector<Registration> RegistrationsOf(std::string_view message) {
  Table& table = Receivers();
  std::lock_guard lock(table.sync);
  auto found = table.byMessage.find(message);
  return found == table.byMessage.end() ? std::vector<Registration>() : found->second;
}

bool Takes(MessageParameter parameter, const MessageArgument& argument) {
  if (parameter == MessageParameter::None) return true;
  // The enum values equal the variant's indexes, with no conversion between kinds: an int 3 has
  // index 1 and is refused by a Long parameter. A message without an argument has index 0 and
  // reaches only methods without a parameter.
  const auto held = static_cast<MessageParameter>(argument.index());
  if (parameter == MessageParameter::Object) {
    return held == MessageParameter::Object || held == MessageParameter::GameObject;
  }
  return held == parameter;
}

// Over a snapshot of the object's components: a receiver may add components to the object or destroy them.
int Deliver(GameObject& object, const std::vector<Registration>& registrations,
            const MessageArgument& argument) {
  if (!object.activeInHierarchy()) return 0;
  std::vector<WeakRef<Component>> components;
  for (const auto& component : object.components()) components.emplace_back(component.get());
  int received = 0;
  for (const auto& ref : components) {
    Component* component = ref.Get();
    if (!component || component->destroyPending()) continue;
    for (const Registration& registration : registrations) {
      if (registration.is(*component) && Takes(registration.parameter, argument)) {
        registration.receive(*component, argument);
        ++received;
        // One call per component at most. Where both a class and its base are registered and take
        // the argument, the one registered first wins, not the more derived.
        break;
      }
    }
  }
  return received;
}

int Finish(int received, std::string_view message, SendMessageOptions options) {
  if (received == 0 && options == SendMessageOptions::RequireReceiver) {
    throw std::logic_error("SendMessage " + std::string(message) + " has no receiver!");
  }
  return received;
}

int DeliverDown(GameObject& object, const std::vector<Registration>& registrations,
                const MessageArgument& argument) {
  // An inactive child cuts off its whole subtree.
  if (!object.activeInHierarchy()) return 0;
  int received = Deliver(object, registrations, argument);
  std::vector<WeakRef<GameObject>> children;
  // Listed after the object's own receivers ran, so children they added are included.
  for (Transform* child : object.transform()->children()) children.emplace_back(child->gameObject());
  for (const auto& child : children) {
    if (GameObject* alive = child.Get()) received += DeliverDown(*alive, registrations, argument);
  }
  return received;
}

}  // namespace

void MessageReceivers::Add(std::string_view message, std::string className, MessageParameter parameter,
                           bool (*is)(const Component&), Receiver receiver) {
  Table& table = Receivers();
  std::lock_guard lock(table.sync);
  auto& registrations = table.byMessage[std::string(message)];
  for (Registration& registration : registrations) {
    if (registration.className == className) {
      // Replaced in place, so the class keeps its rank in the order Deliver tries.
      registration = {std::move(className), parameter, is, std::move(receiver)};
      return;
    }
  }
  registrations.push_back({std::move(className), parameter, is, std::move(receiver)});
}

Object* MessageReceivers::AsObject(const MessageArgument& argument) {
  if (auto* object = std::get_if<GameObject*>(&argument)) return *object;
  return std::get<Object*>(argument);
}

int MessageReceivers::Send(GameObject& object, std::string_view message, SendMessageOptions options) {
  return Send(object, message, MessageArgument(), options);
}

int MessageReceivers::Send(GameObject& object, std::string_view message, const MessageArgument& argument,
                           SendMessageOptions options) {
  return Finish(Deliver(object, RegistrationsOf(message), argument), message, options);
}

int MessageReceivers::SendUpwards(GameObject& object, std::string_view message,
                                  const MessageArgument& argument, SendMessageOptions options) {
  const std::vector<Registration> registrations = RegistrationsOf(message);
  std::vector<WeakRef<GameObject>> chain;
  // The chain is fixed before the first call, so reparenting by a receiver does not change who is
  // visited. An inactive object is skipped, but its active ancestors still receive.
  for (Transform* at = object.transform(); at; at = at->parent()) chain.emplace_back(at->gameObject());
  int received = 0;
  for (const auto& link : chain) {
    if (GameObject* alive = link.Get()) received += Deliver(*alive, registrations, argument);
  }
  return Finish(received, message, options);
}

int MessageReceivers::Broadcast(GameObject& object, std::string_view message, const MessageArgument& argument,
                                SendMessageOptions options) {
  return Finish(DeliverDown(object, RegistrationsOf(message), argument), message, options);
}

std::vector<MessageReceivers::Bound> MessageReceivers::ReceiversOn(const GameObject& object,
                                                                   std::string_view message) {
  const std::vector<Registration> registrations = RegistrationsOf(message);
  std::vector<Bound> bound;
  for (const auto& component : object.components()) {
    for (const Registration& registration : registrations) {
      // With no argument to test yet, the first registration that fits the class is bound, and the
      // caller has to match its parameter.
      if (registration.is(*component)) {
        bound.push_back({component.get(), registration.parameter, registration.receive});
        break;
      }
    }
  }
  return bound;
}

void MessageReceivers::Clear() {
  Table& table = Receivers();
  std::lock_guard lock(table.sync);
  table.byMessage.clear();
}

}  // namespace engine
