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
  std::function<bool(Component&)> receive;
};

struct Table {
  std::mutex sync;
  std::map<std::string, std::vector<Registration>, std::less<>> byMessage;
};

Table& Receivers() {
  static Table table;
  return table;
}

}  // namespace

void MessageReceivers::Add(std::string_view message, std::string className, Receiver receiver) {
  Table& table = Receivers();
  std::lock_guard lock(table.sync);
  auto& registrations = table.byMessage[std::string(message)];
  for (Registration& registration : registrations) {
    if (registration.className == className) {
      registration.receive = std::move(receiver);
      return;
    }
  }
  registrations.push_back({std::move(className), std::move(receiver)});
}

int MessageReceivers::Send(GameObject& object, std::string_view message, SendMessageOptions options) {
  std::vector<Registration> registrations;
  {
    Table& table = Receivers();
    std::lock_guard lock(table.sync);
    auto found = table.byMessage.find(message);
    if (found != table.byMessage.end()) registrations = found->second;
  }
  int received = 0;
  if (object.activeInHierarchy()) {
    // Over a snapshot: a receiver may add components to the object or destroy them.
    std::vector<WeakRef<Component>> components;
    for (const auto& component : object.components()) components.emplace_back(component.get());
    for (const auto& ref : components) {
      Component* component = ref.Get();
      if (!component || component->destroyPending()) continue;
      for (const Registration& registration : registrations) {
        if (registration.receive(*component)) {
          ++received;
          break;
        }
      }
    }
  }
  if (received == 0 && options == SendMessageOptions::RequireReceiver) {
    throw std::logic_error("SendMessage " + std::string(message) + " has no receiver!");
  }
  return received;
}

void MessageReceivers::Clear() {
  Table& table = Receivers();
  std::lock_guard lock(table.sync);
  table.byMessage.clear();
}

}  // namespace engine
