/*
 * Answers what is unlocked by scanning lists of shared entries, and applies the added and removed
 * steps of unlock messages to those lists. Adding checks for an existing step only in the player's
 * own list, while the fresh list and the partner's list may hold repeats. Null entries are skipped
 * in every scan.
 */
#include "game/player/function_unlocks.h"

#include <algorithm>

namespace game {

bool FunctionUnlocks::Reaches(const ModList& list, pb::EMod mod, std::int32_t order) {
  return std::any_of(list.begin(), list.end(), [&](const auto& entry) {
    return entry && entry->sn() == static_cast<std::int32_t>(mod) && entry->order() >= order;
  });
}

std::shared_ptr<pb::DModInfo> FunctionUnlocks::GetModInfo(pb::EMod mod) const {
  std::shared_ptr<pb::DModInfo> best;
  for (const auto& entry : m_lstUnlockMod) {
    // The strict comparison keeps the earlier entry on a tie: orders 2, 5, 5 give the second
    // entry.
    if (entry && entry->sn() == static_cast<std::int32_t>(mod) && (!best || entry->order() > best->order()))
      best = entry;
  }
  return best;
}

bool FunctionUnlocks::ContainsMod(const pb::DModInfo& step) const {
  return std::any_of(m_lstUnlockMod.begin(), m_lstUnlockMod.end(),
                     [&](const auto& entry) { return entry && SameStep(*entry, step); });
}

void FunctionUnlocks::DelMod(const pb::DModInfo& step) {
  const auto found = std::find_if(m_lstUnlockMod.begin(), m_lstUnlockMod.end(),
                                  [&](const auto& entry) { return entry && SameStep(*entry, step); });
  // Only the first match goes, so a step that ReplaceOwn brought in twice is still contained after
  // one call.
  if (found != m_lstUnlockMod.end()) m_lstUnlockMod.erase(found);
}

void FunctionUnlocks::AddOwn(const ModList& added, const ModList& removed) {
  for (const auto& entry : added) {
    if (!entry) continue;
    m_lstNewUnlockMod.push_back(entry);
    if (!ContainsMod(*entry)) m_lstUnlockMod.push_back(entry);
  }
  // Removals run after additions, so a step named in both lists ends up outside m_lstUnlockMod yet
  // stays in m_lstNewUnlockMod.
  for (const auto& entry : removed) {
    if (entry) DelMod(*entry);
  }
}

void FunctionUnlocks::AddPartner(const ModList& added, const ModList& removed) {
  for (const auto& entry : added) {
    if (entry) m_cpUnlockModList.push_back(entry);
  }
  for (const auto& entry : removed) {
    if (!entry) continue;
    // Erases every match, because the additions above do not check whether the step is already
    // held.
    std::erase_if(m_cpUnlockModList, [&](const auto& held) { return held && SameStep(*held, *entry); });
  }
}

void FunctionUnlocks::ForgetRole() {
  m_lstUnlockMod.clear();
  m_lstNewUnlockMod.clear();
  m_cpUnlockModList.clear();
}

}  // namespace game
