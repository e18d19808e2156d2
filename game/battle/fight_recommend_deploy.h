// The recommended deploy: one press fills the deploy groups of the open stage from its two recommended
// configurations ({weapon type, series of slot 1, 2, 3}: placeDeploy1/2 for the place fight, else
// recommendDeploy1/2) with cards the player and the partner own, and sends each group that differs from the
// stored one. Nothing sent shows tip 32002.
//
//   routine      kinds                 what is built and sent
//   arena        arena1..arena3        the own group of every page, last page first, one exclude set for all
//   own only     stage type 301        the own group of the better configuration (configuration 1 on a tie)
//   with partner every other           own and partner groups of both; the player takes configuration 2 when
//                                      s1 + p2 < s2 + p1; the partner's group only with a partner
//
// A group: the first weapon of the configuration's type, then the card of the highest open slot (the stage
// race's counter race earns 30% more), slot 1 and, with slot 3 open, slot 2 by the slot tables; a card is
// picked only with a score above 0 and at most once (the exclude set); cards of one series are ordered by
// deployOrder (SortCard).
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/singleton.h"
#include "game/player/card_item_data.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {

class ConfStage;

class FightRecommendDeploy {
 public:
  using Config = std::vector<std::int32_t>;
  using Cards = std::vector<std::shared_ptr<CardItemData>>;
  using Pick = std::pair<std::int32_t, std::int32_t>;  // (card sn, score); (0, 0) for no card
  static constexpr std::int32_t kNothingToDeploy = 32002;

  static FightRecommendDeploy& Instance() { return engine::Singleton<FightRecommendDeploy>::Instance(); }

  void RecommendDeploy(const ConfStage& stage, pb::ECardDeploy kind,
                       std::vector<std::shared_ptr<pb::DWeaponInfo>> selfWeapons, Cards selfCards,
                       std::vector<std::shared_ptr<pb::DWeaponDeployInfo>> teammateWeapons,
                       Cards teammateCards);
  std::shared_ptr<pb::DCardDeploy> GetRecommendCardDeploy(pb::ECardDeploy kind, const Config& config,
                                                          bool isSelf, std::int32_t& totalScore,
                                                          const ConfStage& stage,
                                                          std::set<std::int32_t>& excludeSet);

  static const Config& GetRecommendDeploy(const ConfStage& stage, pb::ECardDeploy kind, int index);
  static std::int32_t GetRestrainRace(std::int32_t race);
  static void SortCard(std::vector<std::int32_t>& cardSns);

 private:
  bool DeployArena();
  bool DeploySelfOnly(const ConfStage& stage, pb::ECardDeploy kind);
  bool DeployWithTeammate(const ConfStage& stage, pb::ECardDeploy kind);
  static bool SendIfChanged(std::int64_t id, const std::shared_ptr<pb::DCardDeploy>& stored,
                            const std::shared_ptr<pb::DCardDeploy>& group);

  // The pick rules of one slot on a card list; R is the cards of m_thirdPosRace.
  Pick FindThirdPosCard(const Cards& cards, std::int32_t series, const ConfStage& stage,
                        const std::set<std::int32_t>& exclude) const;
  Pick FindFirstPosCard(const Cards& cards, std::int32_t series, const std::set<std::int32_t>& exclude) const;
  Pick FindSecondPosCard(const Cards& cards, std::int32_t series,
                         const std::set<std::int32_t>& exclude) const;
  Cards GetCardListByRace(const Cards& cards, const std::set<std::int32_t>& exclude) const;

  std::vector<std::shared_ptr<pb::DWeaponInfo>> m_selfWeaponDatas;
  Cards m_selfCardDatas;
  std::vector<std::shared_ptr<pb::DWeaponDeployInfo>> m_teammateWeaponDatas;
  Cards m_teammateCardDatas;
  std::int32_t m_thirdPosSeries = 0;
  std::int32_t m_thirdPosRace = 0;
};

}  // namespace game
