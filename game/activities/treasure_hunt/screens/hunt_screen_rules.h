// The hunt screens' rules that read no screen: how the team's members line up, which step of the team's
// procedure is offered, when the player may steer, the team name's width, the reward-times steps, the free
// digs a dig uses, the money checked first, the team quick join takes, the own loot shown over a head, the
// leader's path, and which hunt levels the entrance lists.
//
//   HeadOrder            leaders to the front (each inserted first), the others after in record order, empty
//                        slots (null) up to four
//   PortraitOrder        the first leader swapped with the first entry, empty slots up to four, all reversed
//   ProcedureButtonsFor  task map only: team (no team, the leader not walking); task (leader, no task, the
//                        others ready, not walking); dig map (leader, task, not walking, no task notice)
//   JoystickShown        hidden while digging, while the box comes up, for a member before the site is
//                        entered, and on the dig map with automatic digging
//   TeamNameFits         the trimmed name's width (2 for U+0391..U+FFE5, else 1) within [min, max]
//   RewardTimesChoice    both counts move together: own >= 0, team <= maxTimes
//   FreeDigsUsed         min(digNum * teamTimes, free digs left)
//   FirstShortage        coins before gold
//   QuickJoinIndex       the first listed team without a password and with fewer than four members
//   OwnPickupWeapons     the own box's quality-3 weapons in message order, at most five, then by score
//   PathLength           the corners' straight-line lengths, summed and truncated
//   SelectMapEntries     the unlocked levels and the locked one of lowest unlock stage, greatest sn first
//   IsLatestDigLevel     an invited level is the last one unlocked
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value_types.h"

namespace pb {
class DMemberInfo;
class DTeamInfo;
class DWeaponInfo;
}  // namespace pb

namespace game {

using MemberList = std::vector<std::shared_ptr<pb::DMemberInfo>>;

constexpr std::size_t kTeamSlots = 4;

MemberList HeadOrder(const MemberList& members);
MemberList PortraitOrder(const MemberList& members);
// Every member but the leader is ready (EMS_Ready).
bool OthersReady(const MemberList& members);

struct ProcedureState {
  bool onTaskMap = true;
  bool hasTeam = false;
  bool isLeader = false;
  bool hasTask = false;
  bool leaderWalking = false;
  bool othersReady = false;
  bool taskNoticeOpen = false;
};
struct ProcedureButtons {
  bool team = false;
  bool task = false;
  bool digMap = false;
  bool operator==(const ProcedureButtons&) const = default;
};
ProcedureButtons ProcedureButtonsFor(const ProcedureState& state);

struct JoystickState {
  bool ownDigging = false;
  bool digUpTreasure = false;
  bool readyToDig = false;
  bool inTeam = false;
  bool isLeader = false;
  bool onDigMap = false;
  bool autoDig = false;
};
bool JoystickShown(const JoystickState& state);

// White space (and the ideographic space) taken from both ends.
std::string TrimName(std::string_view name);
// bounds: "teamNameLength" as read; a missing upper bound sets none.
bool TeamNameFits(std::string_view trimmedName, const std::vector<std::int32_t>& bounds);

class RewardTimesChoice {
 public:
  RewardTimesChoice(std::int32_t teamTimes, std::int32_t myTimes, std::int32_t maxTimes)
      : m_teamTimes(teamTimes), m_myTimes(myTimes), m_maxTimes(maxTimes) {}

  // Each is true when it changed the counts.
  bool Decrease();
  bool Increase();
  bool Maximum();

  std::int32_t teamTimes() const { return m_teamTimes; }
  std::int32_t myTimes() const { return m_myTimes; }
  bool AtMax() const { return m_teamTimes == m_maxTimes; }
  // The bar's fill; an empty bar for a level without a maximum.
  float Fill() const;

 private:
  std::int32_t m_teamTimes;
  std::int32_t m_myTimes;
  std::int32_t m_maxTimes;
};

std::int32_t FreeDigsUsed(std::int32_t digNum, std::int32_t teamTimes, std::int32_t freeLeft);

enum class Shortage { None, Coin, Gold };
Shortage FirstShortage(std::int64_t coins, std::int64_t costCoin, std::int64_t gold, std::int64_t costGold);

// -1 when no listed team can be quick-joined.
int QuickJoinIndex(const std::vector<std::shared_ptr<pb::DTeamInfo>>& teams);

using WeaponQuality = std::function<std::int32_t(std::int32_t weaponSn)>;
constexpr std::int32_t kPickupQuality = 3;
constexpr std::size_t kPickupShown = 5;
std::vector<std::shared_ptr<pb::DWeaponInfo>> OwnPickupWeapons(
    const std::vector<std::shared_ptr<pb::DWeaponInfo>>& weapons, const WeaponQuality& quality);
// The highest score first.
void SortByScore(std::vector<std::shared_ptr<pb::DWeaponInfo>>& weapons);

std::int32_t PathLength(const std::vector<engine::Vector3>& corners);

struct DigLevel {
  std::int32_t sn = 0;
  std::int32_t unlockStageSn = 0;
};
struct SelectMapEntry {
  std::size_t row = 0;  // index in the levels given
  bool unlocked = false;
  bool isLatest = false;
};
std::vector<SelectMapEntry> SelectMapEntries(const std::vector<DigLevel>& levels, std::int32_t curAwardRepSn);
// False for a level the table does not hold (unlockStageSn unknown).
bool IsLatestDigLevel(const std::vector<DigLevel>& levels, std::int32_t invitedSn,
                      std::int32_t curAwardRepSn);

}  // namespace game
