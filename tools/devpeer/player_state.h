// The player's state that the local peer's replies read and its handlers change (the account's roles, the
// player's level and stage, and what later features add: money, items, cards), kept in one place that every
// feature shares: one JSON document, each feature under keys of its own ("player" and "roles" are the
// login's and the account centre's). Members are named by JSON pointers ("/player/stageSn").
//
//   state.Get("/player/level")                       null when there is no such member
//   state.Set("/money/gold", 120)                    makes the objects on the way
//   state.Update([](nlohmann::json& all) { ... })    a read and a change that no other handler sees half done
//
// Thread-safe: the account centre's routes and the game connection answer on threads of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>

namespace devpeer {

class PlayerState {
 public:
  explicit PlayerState(nlohmann::json initial = nlohmann::json::object());
  PlayerState(const PlayerState&) = delete;
  PlayerState& operator=(const PlayerState&) = delete;

  nlohmann::json Get(std::string_view pointer) const;
  // The whole number there, 0 where there is none.
  std::int64_t Integer(std::string_view pointer) const;
  void Set(std::string_view pointer, nlohmann::json value);
  // Merges the members of `patch` in (an RFC 7386 merge patch: null removes a member).
  void Merge(const nlohmann::json& patch);
  void Update(const std::function<void(nlohmann::json&)>& change);
  nlohmann::json Snapshot() const;

  // Whether text is a JSON pointer ("" or "/a/b").
  static bool IsPointer(std::string_view text);

 private:
  mutable std::mutex m_mutex;
  nlohmann::json m_state;
};

// The whole number that `object` holds under `key`; `fallback` where `object` is not an object, has no
// such member or holds something else there.
std::int64_t IntOf(const nlohmann::json& object, std::string_view key, std::int64_t fallback = 0);

}  // namespace devpeer
