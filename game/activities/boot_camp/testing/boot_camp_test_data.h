// Test support of the boot camp: its server messages built in a line.
//
//   MsgHandler::Call(pb::MsgDef::SCNewbieRank, Rank({RankEntry(1001, 1), RankEntry(7, 2)}));
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game::testing {

// Builds boot camp messages for tests from a few plain values, nesting the records as the protocol
// does: a human base inside a member, and a member inside a rank entry or a camp human. The rank
// and info builders all get their members from this function, so a member's name and account
// follow from its id alone.
inline std::shared_ptr<pb::DNewbieHumanBase> NewbieMember(std::int64_t humanId,
                                                          std::int32_t passStageSn = 0) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(humanId);
  // The offset keeps the two ids apart: member 7 has account 10000000007, so a lookup by the wrong
  // one does not match by chance.
  base->setAccountId(humanId + 10'000'000'000);
  base->setName("member " + std::to_string(humanId));
  auto member = std::make_shared<pb::DNewbieHumanBase>();
  member->setDHumanBase(base);
  member->setPassStageSn(passStageSn);
  return member;
}

// The joint rank is stored as given and never worked out from the stage, so a test can set ties or
// gaps freely.
inline std::shared_ptr<pb::DNewbieRank> RankEntry(std::int64_t humanId, std::int32_t rankJoint,
                                                  std::int32_t passStageSn = 0) {
  auto entry = std::make_shared<pb::DNewbieRank>();
  entry->setDHumanBase(NewbieMember(humanId, passStageSn));
  entry->setRankJoint(rankJoint);
  return entry;
}

inline std::shared_ptr<pb::SCNewbieRank> Rank(std::vector<std::shared_ptr<pb::DNewbieRank>> entries) {
  auto rank = std::make_shared<pb::SCNewbieRank>();
  // The entries keep the caller's order; nothing is sorted by rank here.
  rank->dNewbieRank() = std::move(entries);
  return rank;
}

inline std::shared_ptr<pb::SCNewbieRankCopy> RankCopy(std::vector<std::shared_ptr<pb::DNewbieRank>> entries,
                                                      std::int64_t timeNextGet) {
  auto copy = std::make_shared<pb::SCNewbieRankCopy>();
  copy->dNewbieRank() = std::move(entries);
  copy->setTimeNextGet(timeNextGet);
  return copy;
}

// The default times are half the 64-bit maximum: far in the future, yet with room for code under
// test to add to them without overflow.
struct CampFacts {
  std::int64_t timeEnd = std::numeric_limits<std::int64_t>::max() / 2;
  std::int64_t timeClose = std::numeric_limits<std::int64_t>::max() / 2;
  std::int32_t maxStageNum = 10;
  std::int32_t stageSnUnlock = 0;
  std::int32_t totalGoldNum = 0;
  std::int32_t signSn = 1;
};

inline std::shared_ptr<pb::SCNewbieInfo> NewbieInfo(std::int64_t ownId, CampFacts facts) {
  auto info = std::make_shared<pb::DNewbieInfo>();
  info->setNewbieId(7);
  info->setTimeEnd(facts.timeEnd);
  info->setTimeClose(facts.timeClose);
  info->setMaxStageNum(facts.maxStageNum);
  info->setStageSnUnlock(facts.stageSnUnlock);
  info->setTotalGoldNum(facts.totalGoldNum);
  // The player's own record carries signSn, while the other facts go to the camp's info. Its
  // passed stage stays 0 and its join time unset.
  auto own = std::make_shared<pb::DNewbieHuman>();
  own->setDHumanBase(NewbieMember(ownId));
  own->setSignSn(facts.signSn);
  auto msg = std::make_shared<pb::SCNewbieInfo>();
  msg->setDNewbieInfo(info);
  msg->setDNewbieHuman(own);
  return msg;
}

// Member records with their join times.
inline std::shared_ptr<pb::SCNewbieHumanInfo> Members(
    std::vector<std::pair<std::int64_t, std::int64_t>> joins) {
  auto msg = std::make_shared<pb::SCNewbieHumanInfo>();
  // Each pair is a human id and then its join time, both 64-bit, so swapped values would compile
  // unnoticed.
  for (const auto& [id, timeJoin] : joins) {
    auto human = std::make_shared<pb::DNewbieHuman>();
    human->setDHumanBase(NewbieMember(id));
    human->setTimeJoin(timeJoin);
    msg->dNewbieHuman().push_back(human);
  }
  return msg;
}

}  // namespace game::testing
