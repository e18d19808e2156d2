// The attention-dot tree: one node per mark, fixed at construction; a parent shows whenever one of its
// descendants shows and counts the sum of theirs, a locked node shows nothing and passes nothing up.
// Feature modules set their marks' own state; RedPoint widgets bind to a node and show its aggregate.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/object.h"

namespace game {

enum class RedPointType : std::int32_t {
  None = 0,
  HomeProp = 1,
  HomeShopRefresh = 2,
  HomeAssistantOrder = 3,
  HomeCommerceOrder = 4,
  HomeSuite = 5,
  HomeDesign = 6,
  HomeDesignDecorate = 7,
  HomeDesignProceeds = 8,
  MailUnread = 9,
  HomeProceedsOutdoorCanHarvest = 10,
  HomeProceedsIndoorCanHarvest = 11,
  HomeSmallMap = 12,
  HomeIndoor = 13,
  Home = 14,
  HomeActivity = 15,
  HomeChallenge = 16,
  HomeChallengeRankRewards = 17,
  HomeChallengeRewards = 18,
  HomeChallengeTmp = 19,
  Role = 20,
  Honour = 21,
  Clothing = 22,
  RewardHall = 23,
  Bounty = 24,
  Bank = 25,
  BankActivity = 26,
  PlayerMonthCard = 27,
  CardLottery = 28,
  PlaceFight = 29,
  TargetAchievement = 30,
  Challenge = 31,
  PlaceAward = 32,
  BootCamp = 33,
  BootCampFinalAward = 34,
  BootCampGift = 35,
  BootCampYesterdayRank = 36,
  BootCampRealTimeRank = 37,
  BootCampIntroduce = 38,
  TreasureHunt = 39,
  Weapon = 40,
  WeaponIntensify = 41,
  WeaponIntensify_S = 42,
  WeaponIntensify_M = 43,
  WeaponAmmo = 44,
  WeaponAmmo_S = 45,
  WeaponAmmo_M = 46,
  Arena = 47,
  ArenaReward = 48,
  BuyStageEarningsNum = 49,
  DrawStageEarningsNum = 50,
  CardList = 51,
  CardRelation = 52,
  Union = 53,
  UnionMap = 54,
  UnionApplies = 55,
  UnionShop = 56,
  UnionShopClothing = 57,
  UnionBoss = 58,
  UnionBossTimes = 59,
  UnionContest = 60,
  UnionContestRegular = 61,
  UnionContestRegular1 = 62,
  UnionContestRegular2 = 63,
  UnionContestRegular3 = 64,
  UnionContestRegular4 = 65,
  UnionContestRegular5 = 66,
  UnionContestFinal = 67,
  UnionContestFinalJoin = 68,
  AchievementEntry = 69,
  Achievement = 70,
  DailyReward = 71,
  WeeklyReward = 72,
  Passport = 73,
  PassportNew = 74,
  PassportReward = 75,
  CpDaily = 76,
  ActivityEntry = 77
};

inline constexpr int kRedPointTypeCount = 78;

// The regular union contest's dots are bound by number: 62 plus the contest's index 0 to 4; none for an
// index out of range.
std::optional<RedPointType> UnionContestRegularType(int index);

class RedPoint;

class RedPointManager {
 public:
  struct Node {
    RedPointType m_type = RedPointType::None;
    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    // Held weakly: a widget destroyed without unbinding is skipped, never called.
    std::vector<engine::WeakRef<RedPoint>> m_redPointList;
    bool m_selfShowRed = false;
    std::int32_t m_selfNoticeNum = 0;
    bool m_realShowRed = false;
    std::int32_t m_realNoticeNum = 0;
    bool m_isLock = false;

    void AddChild(Node* node);
    void UpdateStatus(bool showRed, std::int32_t noticeNum, bool updateParent);
    void UpdateLockStatus(bool isLock);
    void UpdateRealStatus(bool updateParent);
    // Back to the start state; the bound widgets are forgotten (and told they are unbound).
    void Reset();
  };

  static RedPointManager& Instance();

  RedPointManager();
  RedPointManager(const RedPointManager&) = delete;
  RedPointManager& operator=(const RedPointManager&) = delete;

  // Sets the node's own state and refreshes it and every ancestor, the node first.
  void UpdateStatus(RedPointType type, bool showRed, std::int32_t noticeNum);
  // Refreshes the node and its ancestors when the lock changes; nothing otherwise.
  void UpdateLockStatus(RedPointType type, bool isLock);
  bool IsShowRed(RedPointType type) const;
  // Binds the widget and shows it the node's state at once.
  void AddRedPoint(RedPointType type, RedPoint* redPoint);
  // Unbinds the widget's first binding to the node; the widget is not touched.
  void RemoveRedPoint(RedPointType type, RedPoint* redPoint);
  void HideRedTemporary(RedPointType type) { (void)type; }
  // Relogin: every node to its start state; the tree's links stay.
  void Reset();

  // The node of a type; none for a number that is no type.
  const Node* Find(RedPointType type) const;

 private:
  Node* FindNode(RedPointType type);
  void InitNodes();
  void BindNode(RedPointType parentType, RedPointType childType);

  std::map<RedPointType, Node> m_nodeDict;
};

}  // namespace game
