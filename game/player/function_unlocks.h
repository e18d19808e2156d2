// The function steps unlocked for the player and for the partner, and the player's fresh unlocks that the
// tutorial has not taken yet. A step is a function (EMod) and an order; two entries are the same step when
// both are equal. A step unlocked at order n answers every ask for an order up to n.
//
//   ReplaceOwn / ReplacePartner (SCModUnlockAll)   the list becomes the message's entries
//   AddOwn (SCModUnlock)                           each added entry joins newUnlockMod (repeats kept) and
//                                                  UnlockMod (once); each removed one leaves UnlockMod once
//   AddPartner (SCModUnlock of the partner)        added entries appended as they come; removed ones leave
//                                                  the partner's list wherever they stand
//   ForgetNew (relogin)                            newUnlockMod emptied; the lists answer until replaced
//   ForgetRole (another role logged in)            every list emptied
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/core/attributes.msg.h"

namespace game {

class FunctionUnlocks {
 public:
  using ModList = std::vector<std::shared_ptr<pb::DModInfo>>;

  // Whether the list holds the function at or beyond the order.
  static bool Reaches(const ModList& list, pb::EMod mod, std::int32_t order);
  static bool SameStep(const pb::DModInfo& a, const pb::DModInfo& b) {
    return a.sn() == b.sn() && a.order() == b.order();
  }

  const ModList& UnlockMod() const { return m_lstUnlockMod; }
  const ModList& newUnlockMod() const { return m_lstNewUnlockMod; }
  const ModList& cpUnlockMod() const { return m_cpUnlockModList; }
  void clearNewUnlockMod() { m_lstNewUnlockMod.clear(); }

  // The unlocked entry of the function with the highest order (the first among equals), or none.
  std::shared_ptr<pb::DModInfo> GetModInfo(pb::EMod mod) const;
  bool ContainsMod(const pb::DModInfo& step) const;
  void DelMod(const pb::DModInfo& step);

  void ReplaceOwn(const ModList& list) { m_lstUnlockMod = list; }
  void ReplacePartner(const ModList& list) { m_cpUnlockModList = list; }
  void AddOwn(const ModList& added, const ModList& removed);
  void AddPartner(const ModList& added, const ModList& removed);

  void ForgetNew() { m_lstNewUnlockMod.clear(); }
  void ForgetRole();

 private:
  ModList m_lstUnlockMod;
  ModList m_lstNewUnlockMod;
  ModList m_cpUnlockModList;
};

}  // namespace game
