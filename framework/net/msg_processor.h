// Turns the plain TCP client's payloads into messages and hands each message to the handlers of its exact
// type.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <typeindex>
#include <vector>

namespace Quillon {

class MsgProcessor {
 public:
  virtual ~MsgProcessor() = default;

  virtual std::vector<std::uint8_t> Encode(const std::any& msg) = 0;
  virtual std::any Decode(std::span<const std::uint8_t> data) = 0;

  // Handlers of one type run in the order of adding.
  template <class T>
  void AddHandler(std::function<void(const T&)> handler) {
    handlerMap[std::type_index(typeid(T))].push_back(
        [handler = std::move(handler)](const std::any& msg) { handler(std::any_cast<const T&>(msg)); });
  }

  // Only the handlers of the message's own type run, none of a base type; a type without handlers is ignored.
  void Handle(const std::any& msg) const {
    const auto found = handlerMap.find(std::type_index(msg.type()));
    if (found == handlerMap.end()) return;
    const auto handlers = found->second;  // a handler may add handlers
    for (const auto& handler : handlers) handler(msg);
  }

 protected:
  std::map<std::type_index, std::vector<std::function<void(const std::any&)>>> handlerMap;
};

}  // namespace Quillon
