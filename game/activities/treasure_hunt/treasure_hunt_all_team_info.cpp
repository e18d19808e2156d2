/*
 * Keeps two maps in step: each role's status, and each team's list of roles with the leader in
 * front. The team number in a stored status says which list holds the role, so Leave has to run
 * while the old number is still there, and Join once the new one is stored. Whatever the entities
 * should do goes out through the seams, and an unset seam is skipped. RefreshChain rebuilds a
 * team's links from its list after each change of members, leader or site.
 */
#include "game/activities/treasure_hunt/treasure_hunt_all_team_info.h"

#include <algorithm>
#include <utility>

#include "protocol/fight/dig.msg.h"

namespace game {

const pb::DDigStatus* TreasureHuntAllTeamInfo::Status(std::int64_t role) const {
  auto it = m_playerStatusDict.find(role);
  return it == m_playerStatusDict.end() ? nullptr : it->second.get();
}

// The pointer leads into m_teamDict, so it is good only until the team changes or is dropped. Team
// 0 means no team and never gets a list.
const std::vector<std::int64_t>* TreasureHuntAllTeamInfo::GetMemberList(std::int64_t role) const {
  const pb::DDigStatus* status = Status(role);
  if (!status) return nullptr;
  auto it = m_teamDict.find(status->teamSN());
  return it == m_teamDict.end() ? nullptr : &it->second;
}

bool TreasureHuntAllTeamInfo::OwnTeam(const pb::DDigStatus& status) const {
  return m_seams.isSelfTeam && m_seams.isSelfTeam(status.teamSN());
}

void TreasureHuntAllTeamInfo::AddPlayers(const std::vector<std::shared_ptr<pb::DDigStatus>>& statuses) {
  for (const auto& given : statuses) {
    if (!given) continue;
    // A copy of its own: later changes patch it in place.
    auto status = std::make_shared<pb::DDigStatus>();
    status->UpdateDDigStatus(*given);
    // The old status is needed to find the list the role stands in, so it leaves before the next
    // line replaces that status. This also holds when the team is the same: the role is taken out
    // and joined anew.
    if (const pb::DDigStatus* old = Status(status->humanId()); old && old->teamSN() != 0) Leave(*old);
    // Stored before Join, because RefreshChain looks the leader up in this map and does nothing
    // when it isn't there.
    m_playerStatusDict[status->humanId()] = status;
    if (status->teamSN() == 0) continue;
    Join(status);
    ApplyTool(*status);
    ApplySiteEntry(*status);
    ApplyDig(*status);
  }
}

void TreasureHuntAllTeamInfo::Join(const std::shared_ptr<pb::DDigStatus>& status) {
  std::vector<std::int64_t>& team = m_teamDict[status->teamSN()];
  // Erasing first keeps a role in the list once, and lets Join also serve to move a new leader to
  // the front. Arrivals 12, 11 (leader), 13 give [12], [11, 12], [11, 12, 13].
  std::erase(team, status->humanId());
  if (status->isLeader()) {
    team.insert(team.begin(), status->humanId());
  } else {
    team.push_back(status->humanId());
  }
  RefreshChain(status->teamSN(), true);
}

void TreasureHuntAllTeamInfo::Leave(const pb::DDigStatus& status) {
  if (status.teamSN() == 0) return;
  auto it = m_teamDict.find(status.teamSN());
  if (it == m_teamDict.end()) return;
  // The links are cut while the list is still whole, then built again without the role. If 11
  // leaves [11, 12, 13], 12 becomes the front and follows nobody, and 13 follows 12.
  RefreshChain(status.teamSN(), false);
  std::erase(it->second, status.humanId());
  if (m_seams.follow) m_seams.follow(status.humanId(), std::nullopt);
  if (it->second.empty()) {
    m_teamDict.erase(it);
  } else {
    RefreshChain(status.teamSN(), true);
  }
}

void TreasureHuntAllTeamInfo::RefreshChain(std::int32_t teamSn, bool on) {
  auto it = m_teamDict.find(teamSn);
  if (it == m_teamDict.end() || it->second.empty() || !m_seams.follow) return;
  const std::vector<std::int64_t>& team = it->second;
  const pb::DDigStatus* leader = Status(team.front());
  if (!leader || OwnTeam(*leader)) return;
  m_seams.follow(team.front(), std::nullopt);
  // Only the front role's site flag decides for the whole chain. With [11, 12, 13] and 11 outside
  // a site, 12 follows 11 and 13 follows 12; with 11 inside, both are told to follow nobody.
  const bool active = on && !leader->isEnterSite();
  for (std::size_t i = 1; i < team.size(); ++i) {
    m_seams.follow(team[i], active ? std::optional(team[i - 1]) : std::nullopt);
  }
}

void TreasureHuntAllTeamInfo::ApplyTool(const pb::DDigStatus& status) {
  if (OwnTeam(status) || !m_seams.setDigTool) return;
  m_seams.setDigTool(status.humanId(), status.digTool());
}

void TreasureHuntAllTeamInfo::ApplySiteEntry(const pb::DDigStatus& status) {
  if (OwnTeam(status) || (m_seams.isInTaskMap && m_seams.isInTaskMap())) return;
  if (m_seams.setMounted) m_seams.setMounted(status.humanId(), !status.isEnterSite());
  // Not needed when no site is entered, since Join has already linked the chain.
  if (status.isEnterSite()) RefreshChain(status.teamSN(), true);
}

void TreasureHuntAllTeamInfo::ApplyDig(const pb::DDigStatus& status) {
  if (OwnTeam(status) || (m_seams.isInTaskMap && m_seams.isInTaskMap())) return;
  if (status.isDigging() && m_seams.startDig) m_seams.startDig(status.humanId(), status.isDigBox());
}

void TreasureHuntAllTeamInfo::ChangePlayerStatus(
    const std::vector<std::shared_ptr<pb::DDigStatus>>& changes) {
  for (const auto& change : changes) {
    if (!change) continue;
    auto it = m_playerStatusDict.find(change->humanId());
    if (it == m_playerStatusDict.end()) continue;
    // The reference stays valid through Leave and Join, which alter m_teamDict but not this map.
    const std::shared_ptr<pb::DDigStatus>& stored = it->second;
    // Only the members the change carries count: an unset member is no change.
    if (change->teamSNSpecified() && change->teamSN() != stored->teamSN()) {
      // Leave reads the old team number and Join the new one, so setTeamSN must stand between
      // them.
      Leave(*stored);
      stored->setTeamSN(change->teamSN());
      if (stored->teamSN() != 0) Join(stored);
    }
    if (change->digToolSpecified() && change->digTool() != stored->digTool()) {
      stored->setDigTool(change->digTool());
      ApplyTool(*stored);
    }
    if (change->isLeaderSpecified() && change->isLeader() != stored->isLeader()) {
      stored->setIsLeader(change->isLeader());
      // Handled after the team, so a change carrying both puts the role at the front of its new
      // team. Only a flag that turns true reorders the list.
      if (stored->isLeader() && stored->teamSN() != 0) Join(stored);
    }
    // Leaving a site is the box's to tell (OnEnterSiteFinish), not the status change's.
    if (change->isEnterSiteSpecified() && change->isEnterSite() && !stored->isEnterSite()) {
      stored->setIsEnterSite(true);
      ApplySiteEntry(*stored);
    }
    if (change->isDiggingSpecified()) {
      // Stored before ApplyDig, which passes this value on to startDig.
      stored->setIsDigBox(change->isDigBox());
      stored->setIsDigging(change->isDigging());
      ApplyDig(*stored);
    }
  }
}

void TreasureHuntAllTeamInfo::RemovePlayers(const std::vector<std::int64_t>& roles) {
  for (std::int64_t role : roles) {
    auto it = m_playerStatusDict.find(role);
    if (it == m_playerStatusDict.end()) continue;
    // Leave works on the stored status and may look it up as the leader's, so the entry is erased
    // only afterwards. A role listed twice is skipped the second time.
    Leave(*it->second);
    m_playerStatusDict.erase(it);
  }
}

void TreasureHuntAllTeamInfo::OnEnterSiteFinish(std::int64_t role) {
  const std::vector<std::int64_t>* team = GetMemberList(role);
  if (!team) return;
  const std::int32_t teamSn = Status(role)->teamSN();
  for (std::int64_t member : *team) {
    // A role leaves its list before its status is forgotten, so each member found here has an
    // entry and the index adds no empty one.
    m_playerStatusDict[member]->setIsEnterSite(false);
    if (m_seams.setMounted) m_seams.setMounted(member, true);
  }
  // Runs after the loop, because the chain stays cut while the leader's flag is still set.
  RefreshChain(teamSn, true);
}

void TreasureHuntAllTeamInfo::Clear() {
  m_teamDict.clear();
  m_playerStatusDict.clear();
}

}  // namespace game
