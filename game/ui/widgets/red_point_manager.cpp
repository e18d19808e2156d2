/*
 * Keeps the marks as linked nodes and pushes each change towards the root. A caller sets a node's
 * own state or lock; the node merges its own state with its children's computed state, updates its
 * widgets, then has its parent do the same. A node reads only its direct children, so they must be
 * current before it is recomputed, which the upward order ensures. Nodes are created at
 * construction and stay in the map, so the raw links between them remain valid.
 */
#include "game/ui/widgets/red_point_manager.h"

#include <algorithm>
#include <limits>

#include "engine/singleton.h"
#include "game/ui/widgets/red_point.h"

namespace game {
namespace {

using T = RedPointType;

// Parent and child, in the order the children are bound.
constexpr std::pair<T, T> kLinks[] = {
    {T::HomeSmallMap, T::HomeShopRefresh},
    {T::HomeSmallMap, T::HomeAssistantOrder},
    {T::HomeSmallMap, T::MailUnread},
    {T::HomeSmallMap, T::HomeActivity},
    {T::HomeSmallMap, T::HomeCommerceOrder},
    {T::HomeSmallMap, T::HomeProceedsOutdoorCanHarvest},
    {T::HomeSmallMap, T::CpDaily},
    {T::HomeSmallMap, T::HomeIndoor},
    {T::HomeDesign, T::HomeDesignDecorate},
    {T::HomeDesign, T::HomeDesignProceeds},
    {T::HomeIndoor, T::HomeProceedsIndoorCanHarvest},
    {T::Home, T::HomeProp},
    {T::Home, T::HomeSuite},
    {T::Home, T::HomeDesign},
    {T::Home, T::HomeSmallMap},
    {T::HomeActivity, T::HomeChallenge},
    {T::HomeChallenge, T::HomeChallengeRewards},
    {T::HomeChallenge, T::HomeChallengeRankRewards},
    {T::HomeChallenge, T::HomeChallengeTmp},
    {T::RewardHall, T::Bounty},
    {T::RewardHall, T::CardLottery},
    {T::RewardHall, T::Bank},
    {T::Bank, T::BankActivity},
    {T::Bank, T::PlayerMonthCard},
    {T::RewardHall, T::TreasureHunt},
    {T::RewardHall, T::Arena},
    {T::PlaceFight, T::Challenge},
    {T::PlaceFight, T::PlaceAward},
    {T::PlaceFight, T::TargetAchievement},
    {T::PlaceFight, T::BootCamp},
    {T::PlaceFight, T::AchievementEntry},
    {T::PlaceFight, T::ActivityEntry},
    {T::BootCamp, T::BootCampFinalAward},
    {T::BootCamp, T::BootCampGift},
    {T::BootCamp, T::BootCampYesterdayRank},
    {T::BootCamp, T::BootCampRealTimeRank},
    {T::BootCamp, T::BootCampIntroduce},
    {T::Weapon, T::WeaponAmmo},
    {T::WeaponAmmo, T::WeaponAmmo_S},
    {T::WeaponAmmo, T::WeaponAmmo_M},
    {T::Weapon, T::WeaponIntensify},
    {T::WeaponIntensify, T::WeaponIntensify_S},
    {T::WeaponIntensify, T::WeaponIntensify_M},
    {T::Role, T::Honour},
    {T::Role, T::Clothing},
    {T::Arena, T::ArenaReward},
    {T::Union, T::UnionApplies},
    {T::Union, T::UnionMap},
    {T::UnionMap, T::UnionShop},
    {T::UnionShop, T::UnionShopClothing},
    {T::UnionMap, T::UnionBoss},
    {T::UnionBoss, T::UnionBossTimes},
    {T::UnionMap, T::UnionContest},
    {T::UnionContest, T::UnionContestRegular},
    {T::UnionContestRegular, T::UnionContestRegular1},
    {T::UnionContestRegular, T::UnionContestRegular2},
    {T::UnionContestRegular, T::UnionContestRegular3},
    {T::UnionContestRegular, T::UnionContestRegular4},
    {T::UnionContestRegular, T::UnionContestRegular5},
    {T::UnionContest, T::UnionContestFinal},
    {T::Union, T::UnionContestFinalJoin},
    {T::AchievementEntry, T::Achievement},
    {T::AchievementEntry, T::DailyReward},
    {T::AchievementEntry, T::WeeklyReward},
    {T::AchievementEntry, T::Passport},
    {T::Passport, T::PassportNew},
    {T::Passport, T::PassportReward},
};
// Guards against a row lost or added by accident. Each child may be listed only once, since a node
// has a single parent pointer; 67 links among 78 nodes therefore leave 11 roots.
static_assert(std::size(kLinks) == 67);

// Counts add up without wrapping round.
std::int32_t AddCounts(std::int32_t a, std::int32_t b) {
  // Added in 64 bits, then clamped: 2147483647 + 1 stays 2147483647 instead of turning negative.
  const std::int64_t sum = std::int64_t{a} + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::optional<RedPointType> UnionContestRegularType(int index) {
  if (index < 0 || index > 4) return std::nullopt;
  // Relies on the five enum values being consecutive. Index 4 gives 66, the last of them; 5 would
  // already be UnionContestFinal, hence the range check.
  return static_cast<RedPointType>(static_cast<int>(RedPointType::UnionContestRegular1) + index);
}

void RedPointManager::Node::AddChild(Node* node) {
  m_children.push_back(node);
  node->m_parent = this;
}

void RedPointManager::Node::UpdateStatus(bool showRed, std::int32_t noticeNum, bool updateParent) {
  // The new state replaces the old one and is stored even under a lock, so unlocking shows the
  // latest values.
  m_selfShowRed = showRed;
  m_selfNoticeNum = noticeNum;
  UpdateRealStatus(updateParent);
}

void RedPointManager::Node::UpdateLockStatus(bool isLock) {
  if (isLock == m_isLock) return;
  m_isLock = isLock;
  UpdateRealStatus(true);
}

void RedPointManager::Node::UpdateRealStatus(bool updateParent) {
  // A lock clears only the computed pair. The node's own pair and its children's states are kept,
  // and unlocking rebuilds the aggregate from them.
  if (m_isLock) {
    m_realShowRed = false;
    m_realNoticeNum = 0;
  } else {
    m_realShowRed = m_selfShowRed;
    m_realNoticeNum = m_selfNoticeNum;
    // Uses the children's computed state, so a locked child adds nothing. An own count of 1 with
    // children at 3 and 2 gives 6.
    for (const Node* child : m_children) {
      m_realShowRed = m_realShowRed || child->m_realShowRed;
      m_realNoticeNum = AddCounts(m_realNoticeNum, child->m_realNoticeNum);
    }
  }
  // Drops entries whose widget has been destroyed, so the list does not keep growing with dead
  // references.
  std::erase_if(m_redPointList, [](const engine::WeakRef<RedPoint>& widget) { return !widget; });
  // A widget's listener may bind or unbind widgets of this node.
  const std::vector<engine::WeakRef<RedPoint>> widgets = m_redPointList;
  for (const auto& widget : widgets) {
    // Checked just before each call, because a listener called earlier in this loop may have
    // destroyed this widget.
    if (RedPoint* alive = widget.Get()) alive->UpdateStatus(m_realShowRed, m_realNoticeNum);
  }
  // Comes last: the parent reads the values computed above, and widgets hear the change from the
  // node upwards.
  if (updateParent && m_parent) m_parent->UpdateRealStatus(true);
}

void RedPointManager::Node::Reset() {
  m_selfShowRed = m_realShowRed = m_isLock = false;
  m_selfNoticeNum = m_realNoticeNum = 0;
  for (const auto& widget : m_redPointList) {
    // Unbound only clears the widget's type. It does not call back into RemoveRedPoint, which
    // would alter the list during the loop, and it leaves the widget's display as it was.
    if (RedPoint* alive = widget.Get()) alive->Unbound();
  }
  m_redPointList.clear();
}

RedPointManager& RedPointManager::Instance() { return engine::Singleton<RedPointManager>::Instance(); }

RedPointManager::RedPointManager() { InitNodes(); }

void RedPointManager::InitNodes() {
  // Covers every value from 0 to 77, so None and types without links get a node too.
  for (int value = 0; value < kRedPointTypeCount; ++value) {
    const auto type = static_cast<RedPointType>(value);
    m_nodeDict[type].m_type = type;
  }
  // Runs after all nodes exist, because BindNode skips a link when either end is missing. Links
  // store node addresses, which std::map keeps stable as it grows.
  for (const auto& [parent, child] : kLinks) BindNode(parent, child);
}

void RedPointManager::BindNode(RedPointType parentType, RedPointType childType) {
  Node* parent = FindNode(parentType);
  Node* child = FindNode(childType);
  if (parent && child) parent->AddChild(child);
}

RedPointManager::Node* RedPointManager::FindNode(RedPointType type) {
  auto found = m_nodeDict.find(type);
  return found == m_nodeDict.end() ? nullptr : &found->second;
}

const RedPointManager::Node* RedPointManager::Find(RedPointType type) const {
  auto found = m_nodeDict.find(type);
  return found == m_nodeDict.end() ? nullptr : &found->second;
}

void RedPointManager::UpdateStatus(RedPointType type, bool showRed, std::int32_t noticeNum) {
  if (Node* node = FindNode(type)) node->UpdateStatus(showRed, noticeNum, true);
}

void RedPointManager::UpdateLockStatus(RedPointType type, bool isLock) {
  if (Node* node = FindNode(type)) node->UpdateLockStatus(isLock);
}

bool RedPointManager::IsShowRed(RedPointType type) const {
  const Node* node = Find(type);
  return node && node->m_realShowRed;
}

void RedPointManager::AddRedPoint(RedPointType type, RedPoint* redPoint) {
  Node* node = FindNode(type);
  if (!node || !redPoint) return;
  node->m_redPointList.emplace_back(redPoint);
  // Needed because a node otherwise reaches its widgets only on a refresh, which may not come for
  // a long time.
  redPoint->UpdateStatus(node->m_realShowRed, node->m_realNoticeNum);
}

void RedPointManager::RemoveRedPoint(RedPointType type, RedPoint* redPoint) {
  Node* node = FindNode(type);
  if (!node) return;
  auto& widgets = node->m_redPointList;
  auto found =
      std::find_if(widgets.begin(), widgets.end(),
                   [redPoint](const engine::WeakRef<RedPoint>& widget) { return widget.Get() == redPoint; });
  // Finding nothing is normal: after Reset a widget's type is None, so its DeInit searches the
  // None node, where it is not listed.
  if (found != widgets.end()) widgets.erase(found);
}

void RedPointManager::Reset() {
  // Each node clears only itself and no refresh is run, so the order of the visits does not
  // matter.
  for (auto& [type, node] : m_nodeDict) node.Reset();
}

}  // namespace game
