// The dig status of the other teams' roles in view, grouped by team with the leader first: each team walks
// as a chain behind its leader, dismounts in a site, mounts again when its box is done, and digs as told.
//
//   AddPlayers (5452)          stored by role (replacing); in a team: joined, tool, site entry, dig applied
//   ChangePlayerStatus (5450)  stored roles only, per member carried on the wire: team, tool, leader; a site
//                              entry only when it turns true (false waits for the box); a dig when carried
//   RemovePlayers              the roles leave their teams and are forgotten
//   OnEnterSiteFinish(role)    that role's team leaves its site: mounted, following again
//
// Nothing acts on a status of the own team; site entries and digs do nothing on the task map.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace pb {
class DDigStatus;
}  // namespace pb

namespace game {

class TreasureHuntAllTeamInfo {
 public:
  // What the registry does to the roles' entities; a role without entity is told nothing.
  struct Seams {
    std::function<bool(std::int32_t teamSn)> isSelfTeam;
    std::function<bool()> isInTaskMap;
    std::function<void(std::int64_t role, bool mounted)> setMounted;
    std::function<void(std::int64_t role, std::int32_t digTool)> setDigTool;
    std::function<void(std::int64_t role, bool findsBox)> startDig;
    // The role follows `leader`, or stops following for none.
    std::function<void(std::int64_t role, std::optional<std::int64_t> leader)> follow;
  };

  explicit TreasureHuntAllTeamInfo(Seams seams) : m_seams(std::move(seams)) {}

  void AddPlayers(const std::vector<std::shared_ptr<pb::DDigStatus>>& statuses);
  void ChangePlayerStatus(const std::vector<std::shared_ptr<pb::DDigStatus>>& changes);
  void RemovePlayers(const std::vector<std::int64_t>& roles);
  void OnEnterSiteFinish(std::int64_t role);
  // The role's team, leader first; none for a role without team.
  const std::vector<std::int64_t>* GetMemberList(std::int64_t role) const;
  const pb::DDigStatus* Status(std::int64_t role) const;
  void Clear();

 private:
  void Join(const std::shared_ptr<pb::DDigStatus>& status);
  void Leave(const pb::DDigStatus& status);
  void RefreshChain(std::int32_t teamSn, bool on);
  bool OwnTeam(const pb::DDigStatus& status) const;
  void ApplyTool(const pb::DDigStatus& status);
  void ApplySiteEntry(const pb::DDigStatus& status);
  void ApplyDig(const pb::DDigStatus& status);

  Seams m_seams;
  std::map<std::int32_t, std::vector<std::int64_t>> m_teamDict;
  std::map<std::int64_t, std::shared_ptr<pb::DDigStatus>> m_playerStatusDict;
};

}  // namespace game
