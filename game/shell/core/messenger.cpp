/*
 * Keeps the table from event key to listener chain and the signature checks that the Messenger
 * templates call before they cast a chain to its typed form. Lookups go through Find, which also
 * clears out emptied chains, so a key whose listeners have all left can take a new signature. The
 * checks throw before anything is changed or called.
 */
#include "game/shell/core/messenger.h"

#include <string>
#include <unordered_map>

#include "engine/singleton.h"

namespace game {

namespace {

// A key is present only while its chain has listeners.
struct ListenerTable {
  // Chains are shared so that a broadcast can hold on to its own. A listener that removes the last
  // entry erases the key here while the broadcast is still walking that chain.
  std::unordered_map<int, std::shared_ptr<MessengerInternal::Chain>> eventTable;
};

ListenerTable& Table() { return engine::Singleton<ListenerTable>::Instance(); }

}  // namespace

std::shared_ptr<MessengerInternal::Chain> MessengerInternal::Find(int key) {
  auto& table = Table().eventTable;
  const auto found = table.find(key);
  if (found == table.end()) return nullptr;
  // A connection takes its entry out of the chain without touching the table, so an emptied chain
  // may still sit here until the next lookup.
  if (found->second->empty()) {
    table.erase(found);
    return nullptr;
  }
  return found->second;
}

MessengerInternal::Chain& MessengerInternal::Insert(int key, std::shared_ptr<Chain> chain) {
  // Taken before the move below, which leaves the pointer null.
  Chain& inserted = *chain;
  // Replaces whatever the key held; AddListener gets here only after Find returned none.
  Table().eventTable[key] = std::move(chain);
  return inserted;
}

void MessengerInternal::OnListenerAdding(int key, const Chain* chain, const std::type_info& adding,
                                         const std::string& addingName) {
  // A key without a chain accepts whatever signature comes first.
  if (chain && chain->listenerType() != adding) {
    throw ListenerException("Attempting to add listener with inconsistent signature for event type " +
                            std::to_string(key) + ". Current listeners have type " +
                            chain->listenerTypeName() + " and listener being added has type " + addingName);
  }
}

void MessengerInternal::OnListenerRemoving(int key, const Chain* chain, const std::type_info& removing,
                                           const std::string& removingName) {
  // Messenger::RemoveListener returns early when there is no chain, so this is met only by calling
  // the check directly.
  if (!chain) {
    throw ListenerException("Attempting to remove listener with for event type " + std::to_string(key) +
                            " but current listener is null.");
  }
  if (chain->listenerType() != removing) {
    throw ListenerException("Attempting to remove listener with inconsistent signature for event type " +
                            std::to_string(key) + ". Current listeners have type " +
                            chain->listenerTypeName() + " and listener being removed has type " +
                            removingName);
  }
}

// Called for its side effect: Find erases the key if the removal left the chain empty.
void MessengerInternal::OnListenerRemoved(int key) { Find(key); }

void MessengerInternal::OnBroadcasting(int key, MessengerMode mode) {
  if (mode == MessengerMode::REQUIRE_LISTENER && !Find(key))
    throw BroadcastException("Broadcasting message " + std::to_string(key) + " but no listener found.");
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(int key) {
  return BroadcastException("Broadcasting message " + std::to_string(key) +
                            " but listeners have a different signature than the broadcaster.");
}

std::size_t Messenger::ListenerCount(int key) {
  // Entries whose engine object is gone still count, since they stay in the chain until removed.
  const auto chain = MessengerInternal::Find(key);
  return chain ? chain->size() : 0;
}

}  // namespace game
