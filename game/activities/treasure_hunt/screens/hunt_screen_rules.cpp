/*
 * Free functions and one small counter class turn values the caller has already read into what the
 * hunt screens draw: slot orders, visible buttons, checked text, counts and list rows. Nothing is
 * kept between calls except the two counts in RewardTimesChoice. Most rules stand alone, but
 * OwnPickupWeapons ends with SortByScore, and TeamNameFits expects a name that TrimName has
 * already cleaned. Lists of shared records may hold nulls, which are tested before a record is
 * read.
 */
#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/activities/treasure_hunt/dig_rules.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/weapon_records.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/fight/team_rules.h"

namespace game {

// Several leaders come out in reverse record order, since each goes in at the front. Null entries
// stay among the non-leaders, and a list longer than four is not cut.
MemberList HeadOrder(const MemberList& members) {
  MemberList heads;
  for (const auto& member : members) {
    if (member && member->isLeader()) {
      heads.insert(heads.begin(), member);
    } else {
      heads.push_back(member);
    }
  }
  while (heads.size() < kTeamSlots) heads.push_back(nullptr);
  return heads;
}

MemberList PortraitOrder(const MemberList& members) {
  MemberList portraits = members;
  const auto leader = std::find_if(portraits.begin(), portraits.end(),
                                   [](const auto& member) { return member && member->isLeader(); });
  // Testing for end first keeps the swap from dereferencing it when nobody leads.
  if (leader != portraits.end() && leader != portraits.begin()) std::iter_swap(portraits.begin(), leader);
  while (portraits.size() < kTeamSlots) portraits.push_back(nullptr);
  // The padding has to come before the reversal, so that empty slots lead and the first entry ends
  // last: leader 1 and member 2 become null, null, 2, 1.
  std::reverse(portraits.begin(), portraits.end());
  return portraits;
}

// Empty slots count as ready, so an empty list or a leader alone gives true.
bool OthersReady(const MemberList& members) {
  return std::all_of(members.begin(), members.end(), [](const auto& member) {
    return !member || member->isLeader() || member->eMemberStatus() == pb::EMemberStatus::EMS_Ready;
  });
}

ProcedureButtons ProcedureButtonsFor(const ProcedureState& s) {
  if (!s.onTaskMap || s.leaderWalking) return {};
  const bool leads = s.hasTeam && s.isLeader;
  // At most one button shows: hasTeam separates the first from the other two, and hasTask
  // separates those. The values follow the field order team, task, digMap.
  return {!s.hasTeam, leads && !s.hasTask && s.othersReady, leads && s.hasTask && !s.taskNoticeOpen};
}

bool JoystickShown(const JoystickState& s) {
  if (s.ownDigging || s.digUpTreasure) return false;
  // Members follow their leader until the site is entered.
  if (!s.readyToDig && s.inTeam && !s.isLeader) return false;
  // Automatic digging alone hides nothing; it counts only on the dig map.
  return !(s.onDigMap && s.autoDig);
}

namespace {

// The bytes of a white-space character at p, 0 for any other.
std::size_t SpaceAt(std::string_view text, std::size_t p) {
  static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  const char c = text[p];
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
  // Near the end substr returns fewer than three bytes, which compare unequal, so no separate
  // length check is needed.
  return text.substr(p, kIdeographicSpace.size()) == kIdeographicSpace ? kIdeographicSpace.size() : 0;
}

// Looks backwards from end. The one-byte test cannot hit the tail of a wide character, because
// UTF-8 continuation bytes are 0x80 or above.
std::size_t SpaceEndingAt(std::string_view text, std::size_t end) {
  if (end >= 1 && SpaceAt(text, end - 1) == 1) return 1;
  if (end >= 3 && SpaceAt(text, end - 3) == 3) return 3;
  return 0;
}

}  // namespace

std::string TrimName(std::string_view name) {
  std::size_t begin = 0;
  while (begin < name.size()) {
    const std::size_t n = SpaceAt(name, begin);
    if (n == 0) break;
    begin += n;
  }
  std::size_t end = name.size();
  // For a name made only of blanks begin has already reached the end, so this loop is skipped and
  // the result is empty.
  while (end > begin) {
    const std::size_t n = SpaceEndingAt(name, end);
    if (n == 0) break;
    end -= n;
  }
  return std::string(name.substr(begin, end - begin));
}

// Both bounds are inclusive, and an empty list sets a minimum of 0 and no maximum.
bool TeamNameFits(std::string_view trimmedName, const std::vector<std::int32_t>& bounds) {
  const std::int32_t least = bounds.empty() ? 0 : bounds[0];
  const std::int32_t most = bounds.size() < 2 ? std::numeric_limits<std::int32_t>::max() : bounds[1];
  const std::int32_t width = CommonUtils::GetStringByteCount(trimmedName);
  return width >= least && width <= most;
}

// Only the own count is tested, so the team count never drops below the share it held without the
// player's own times.
bool RewardTimesChoice::Decrease() {
  if (m_myTimes <= 0) return false;
  --m_myTimes;
  --m_teamTimes;
  return true;
}

bool RewardTimesChoice::Increase() {
  if (m_teamTimes >= m_maxTimes) return false;
  ++m_myTimes;
  ++m_teamTimes;
  return true;
}

bool RewardTimesChoice::Maximum() {
  if (m_teamTimes >= m_maxTimes) return false;
  // The own count takes the remaining gap first; once the team count is raised the gap is zero.
  // From team 4, own 1, maximum 5, the own count becomes 2.
  m_myTimes += m_maxTimes - m_teamTimes;
  m_teamTimes = m_maxTimes;
  return true;
}

float RewardTimesChoice::Fill() const {
  if (m_maxTimes <= 0) return 0;
  // The casts avoid integer division, which would give 0 for 3 of 5 instead of 0.6. A team count
  // above the maximum is held at a full bar.
  return std::clamp(static_cast<float>(m_teamTimes) / static_cast<float>(m_maxTimes), 0.0f, 1.0f);
}

std::int32_t FreeDigsUsed(std::int32_t digNum, std::int32_t teamTimes, std::int32_t freeLeft) {
  // The outer max turns a negative freeLeft into 0.
  return std::max<std::int32_t>(0, std::min(digNum * teamTimes, freeLeft));
}

// Holding exactly the cost is enough, and when both are short only Coin is reported.
Shortage FirstShortage(std::int64_t coins, std::int64_t costCoin, std::int64_t gold, std::int64_t costGold) {
  if (coins < costCoin) return Shortage::Coin;
  if (gold < costGold) return Shortage::Gold;
  return Shortage::None;
}

int QuickJoinIndex(const std::vector<std::shared_ptr<pb::DTeamInfo>>& teams) {
  for (std::size_t i = 0; i < teams.size(); ++i) {
    const auto& team = teams[i];
    // The index counts null entries too, so it fits the list as it was passed in.
    if (team && !pb::IsTeamLocked(*team) && team->dMember().size() < kTeamSlots) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::shared_ptr<pb::DWeaponInfo>> OwnPickupWeapons(
    const std::vector<std::shared_ptr<pb::DWeaponInfo>>& weapons, const WeaponQuality& quality) {
  std::vector<std::shared_ptr<pb::DWeaponInfo>> shown;
  for (const auto& weapon : weapons) {
    if (shown.size() == kPickupShown) break;
    // Calling an empty std::function throws, so quality is tested first; without one the result is
    // empty.
    if (weapon && quality && quality(weapon->weaponSn()) == kPickupQuality) shown.push_back(weapon);
  }
  SortByScore(shown);
  return shown;
}

// A null weapon ranks as score 0, and equal scores keep their order.
void SortByScore(std::vector<std::shared_ptr<pb::DWeaponInfo>>& weapons) {
  std::stable_sort(weapons.begin(), weapons.end(),
                   [](const auto& a, const auto& b) { return (a ? a->score() : 0) > (b ? b->score() : 0); });
}

std::int32_t PathLength(const std::vector<engine::Vector3>& corners) {
  double length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const engine::Vector3 d = corners[i] - corners[i - 1];
    length += std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                        static_cast<double>(d.z) * d.z);
  }
  // Only the total is truncated: two legs of 1.6 give 3, where truncating each would give 2.
  return static_cast<std::int32_t>(length);
}

std::vector<SelectMapEntry> SelectMapEntries(const std::vector<DigLevel>& levels,
                                             std::int32_t curAwardRepSn) {
  std::vector<SelectMapEntry> entries;
  // For both indexes levels.size() means that no row has been found yet.
  std::size_t latest = levels.size();
  std::size_t locked = levels.size();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const DigLevel& level = levels[i];
    if (level.unlockStageSn <= curAwardRepSn) {
      entries.push_back({i, true, false});
      if (latest == levels.size() || level.sn > levels[latest].sn) latest = i;
    } else if (locked == levels.size() || level.unlockStageSn < levels[locked].unlockStageSn) {
      // On equal unlock stages the first in table order stays.
      locked = i;
    }
  }
  // The mark waits until the scan is over, since a later row may have a greater sn. The locked row
  // is added afterwards and so stays unmarked.
  for (SelectMapEntry& entry : entries) entry.isLatest = entry.row == latest;
  if (locked != levels.size()) entries.push_back({locked, false, false});
  std::stable_sort(entries.begin(), entries.end(),
                   [&levels](const SelectMapEntry& a, const SelectMapEntry& b) {
                     return levels[a.row].sn > levels[b.row].sn;
                   });
  return entries;
}

bool IsLatestDigLevel(const std::vector<DigLevel>& levels, std::int32_t invitedSn,
                      std::int32_t curAwardRepSn) {
  const auto invited = std::find_if(levels.begin(), levels.end(),
                                    [invitedSn](const DigLevel& level) { return level.sn == invitedSn; });
  if (invited == levels.end()) return false;
  std::vector<std::int32_t> unlocks;
  for (const DigLevel& level : levels) unlocks.push_back(level.unlockStageSn);
  const int last = LatestUnlockIndex(unlocks, curAwardRepSn);
  // A negative index means no level is unlocked and counts as stage 0.
  const std::int32_t lastPassed = last < 0 ? 0 : levels[static_cast<std::size_t>(last)].unlockStageSn;
  // Stages are compared, not rows, so levels that share an unlock stage get the same answer.
  return invited->unlockStageSn == lastPassed;
}

}  // namespace game
