/*
 * Keeps one JSON document behind one mutex. Reads hand out copies, so a caller can work on the
 * result without the lock, while Set, Merge and Update change the document in place.
 */
#include "tools/devpeer/player_state.h"

#include <string>

namespace devpeer {

using Json = nlohmann::json;

PlayerState::PlayerState(Json initial) : m_state(std::move(initial)) {
  // Members are found by name from the root, so a null, an array or a number is replaced by an
  // empty object.
  if (!m_state.is_object()) m_state = Json::object();
}

bool PlayerState::IsPointer(std::string_view text) {
  try {
    Json::json_pointer pointer{std::string(text)};
    return true;
  } catch (const Json::exception&) {
    return false;
  }
}

Json PlayerState::Get(std::string_view pointer) const {
  std::lock_guard lock(m_mutex);
  try {
    const Json::json_pointer at{std::string(pointer)};
    return m_state.contains(at) ? m_state.at(at) : Json();
  } catch (const Json::exception&) {
    return Json();  // not a pointer, or a path through a value that is not an object
  }
}

std::int64_t PlayerState::Integer(std::string_view pointer) const {
  const Json value = Get(pointer);
  // A real number such as 2.5 or a text such as "7" counts as no whole number and gives 0.
  return value.is_number_integer() ? value.get<std::int64_t>() : 0;
}

std::int64_t IntOf(const Json& object, std::string_view key, std::int64_t fallback) {
  if (!object.is_object()) return fallback;
  const auto found = object.find(key);
  return found != object.end() && found->is_number_integer() ? found->get<std::int64_t>() : fallback;
}

void PlayerState::Set(std::string_view pointer, Json value) {
  std::lock_guard lock(m_mutex);
  m_state[Json::json_pointer{std::string(pointer)}] = std::move(value);
}

void PlayerState::Merge(const Json& patch) {
  std::lock_guard lock(m_mutex);
  m_state.merge_patch(patch);
}

void PlayerState::Update(const std::function<void(Json&)>& change) {
  std::lock_guard lock(m_mutex);
  // The lock is held while change runs and the mutex is not recursive, so change must work on its
  // argument and not call this object's methods.
  change(m_state);
}

Json PlayerState::Snapshot() const {
  std::lock_guard lock(m_mutex);
  return m_state;
}

}  // namespace devpeer
