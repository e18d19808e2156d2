// The player's union and the union hall. The records are the received objects themselves; the boss
// screens may write BossInfo's counters and sort a door's members in place.
//
//   SCUnionInfo (1702)          left (a union held, 0 now): MyUnion none, the exit dialog, tab 3 → 2;
//                               then UnionId; 0: the applied-to unions; a named union with a record: MyUnion,
//                               then 1707, 1751, 1753, 1765, 1762 in that order; event 149 always
//   SCUnionMember (1708)        own union only: allMembers, dot 55 (an application waits), event 150
//   SCUnionBossInfo (1752)      BossInfo, dot 59 (own fights left), event 151
//   SCPreUnionBossInfo (1754)   PreBossInfo, event 152
//   SCUnionBossFight (1760)     a refusal's tip
//   SCUnionBossAllocationLog (1764)  AllocationLogs, event 154
//   SCUnionBossClothing (1766)  BossClothings, dot 57 (while MyClothings holds any; count the pool), event
//   153 SCUnionBossMyClothing (1771)     MyClothings, dot 57, event 155 Player_Logined              1701
//
//   hall   ShowFaction(type): tab 3 selected, the main screen, CSStageSwitch(StageUnion, UnionId), map 8
//          (cache Faction) with FactionMainPanel; once shown, Boss opens the boss screen and Contest the
//          contest's, then the type is forgotten. Items 18 boss, 19 contest, 20 storehouse (walked to
//          first); others "Code_UnlockDesc_3". Hidden: FactionMainPanel closed.
//
// Reset (relogin) forgets the union, the members, the boss state, the clothing lists, the log and the door.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/singleton.h"
#include "game/scene/interactive/interactive_scene_module.h"
#include "game/shell/text/cost_ladder.h"
#include "protocol/social/union.msg.h"
#include "protocol/social/union_boss.msg.h"
#include "protocol/social/union_boss_loot.msg.h"

namespace game {

class FactionModule final : public InteractiveSceneModule {
 public:
  static constexpr std::string_view kName = "FactionModule";
  static constexpr int kHallMapSn = 8;
  static constexpr std::int32_t kNoFightsLeftMsg = 42509;
  static FactionModule& Instance() { return engine::Singleton<FactionModule>::Instance(); }
  std::string_view Name() const override { return kName; }

  enum class OpenPanelType { None = 0, Boss = 1, Contest = 2 };

  using Members = std::vector<std::shared_ptr<pb::DUnionMember>>;
  using DoorMembers = std::vector<std::shared_ptr<pb::DUnionBossDoorMember>>;

  void Init() override;
  void RegMsgAndEvents() override;
  void Reset() override;

  // The union.
  std::int32_t UnionId() const { return m_unionId; }
  const std::shared_ptr<pb::DUnion>& MyUnion() const { return m_myUnion; }
  // None before the first list of the own union.
  const std::shared_ptr<Members>& allMembers() const { return m_allMembers; }
  const std::vector<std::shared_ptr<pb::DUnion>>& AllApplisUnion() const { return m_allApplisUnion; }
  std::shared_ptr<pb::DUnionMember> GetMyMember() const;
  std::shared_ptr<pb::DUnionMember> GetMember(std::int64_t humanId) const;
  pb::EUnionPost GetMyPosition() const;
  bool HasRight(pb::EUnionRights rights) const { return HasRight(GetMyPosition(), rights); }
  static bool HasRight(pb::EUnionPost post, pb::EUnionRights rights);
  // Partner pairs: members ordered by the pair's boss and contest experience, door members as met.
  static std::vector<Members> SplitMembers(const Members* members);
  std::vector<DoorMembers> SplitMembers(const DoorMembers& members) const;
  bool MemberHasClothing(std::int64_t humanId, std::int32_t clothingSn) const;
  // The members (applications aside) still lacking that clothing.
  int getNeedNum(std::int32_t clothingSn) const;

  // The join-type texts by joinType, the post names by post value.
  const std::vector<std::string>& JoinType() const { return m_joinType; }
  const std::vector<std::string>& PositionType() const { return m_positionType; }
  std::string PositionName(pb::EUnionPost post) const;

  // The boss.
  const std::shared_ptr<pb::SCUnionBossInfo>& BossInfo() const { return m_bossInfo; }
  const std::shared_ptr<pb::SCPreUnionBossInfo>& PreBossInfo() const { return m_preBossInfo; }
  const std::vector<std::int32_t>& BossClothings() const { return m_bossClothings; }
  const std::vector<std::int32_t>& MyClothings() const { return m_myClothings; }
  // None before the first log.
  const std::shared_ptr<std::vector<std::shared_ptr<pb::DAllocationLog>>>& AllocationLogs() const {
    return m_allocationLogs;
  }
  int BossDoorIdx() const { return m_bossDoorIdx; }
  void setBossDoorIdx(int idx) { m_bossDoorIdx = idx; }
  // Percent of a door's hit points taken (100 for a door beyond the list and for one that is down), and
  // the sum of that over the boss's counting doors (doorMapSn > 0).
  float getDoorPro(int idx) const;
  float getBossPro() const;
  float getPreDoorPro(int idx) const;
  float getPreBossPro() const;
  // The map of a door of today's boss; none outside the boss's doors.
  std::optional<std::int32_t> DoorMapSn(int idx) const;
  std::int32_t unionBossMaxBuyTimes() const { return m_unionBossMaxBuyTimes; }
  // The price of the n-th purchase of the day; none where the ladder lists no price.
  std::optional<std::int32_t> GetBuyBossFightCost(std::int32_t times) const;

  void SendCSUnionInfo();
  void ReloadMembers();
  void BossFight();

  // The hall.
  void ShowFaction(OpenPanelType type);
  OpenPanelType openPanelType() const { return m_openPanelType; }

 protected:
  void OnSceneShow() override;
  void OnSceneHide() override;
  void OnSceneItemClick(SceneItem* item) override;

 private:
  void OnUnionInfo(const pb::SCUnionInfo& msg);
  void OnUnionMember(const pb::SCUnionMember& msg);
  void OnBossInfo(const std::shared_ptr<pb::SCUnionBossInfo>& msg);
  void RefreshClothingDot();
  void ClearUnion();
  void ClearBoss();

  std::int32_t m_unionId = 0;
  std::shared_ptr<pb::DUnion> m_myUnion;
  std::shared_ptr<Members> m_allMembers;
  std::vector<std::shared_ptr<pb::DUnion>> m_allApplisUnion;

  std::shared_ptr<pb::SCUnionBossInfo> m_bossInfo;
  std::shared_ptr<pb::SCPreUnionBossInfo> m_preBossInfo;
  std::vector<std::int32_t> m_bossClothings;
  std::vector<std::int32_t> m_myClothings;
  std::shared_ptr<std::vector<std::shared_ptr<pb::DAllocationLog>>> m_allocationLogs;
  int m_bossDoorIdx = 0;

  std::vector<std::string> m_joinType;
  std::vector<std::string> m_positionType;
  CostLadder m_unionBossBuyPars;
  std::int32_t m_unionBossMaxBuyTimes = 0;

  OpenPanelType m_openPanelType = OpenPanelType::None;
};

}  // namespace game
