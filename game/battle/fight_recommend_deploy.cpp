/*
 * Turns the configurations of a stage and the cards at hand into card deploys and sends those that
 * changed. RecommendDeploy stores the given lists in members and hands over to one of three
 * routines, each of which builds groups with GetRecommendCardDeploy and passes them to
 * SendIfChanged. Within a group the highest open slot is picked first, because its series and
 * race, kept in m_thirdPosSeries and m_thirdPosRace, steer the later picks. The exclude set
 * travels by reference and carries used cards from one pick to the next. GetRecommendCardDeploy
 * reads the stored lists, so they must be filled beforehand.
 */
#include "game/battle/fight_recommend_deploy.h"

#include <initializer_list>
#include <utility>

#include "game/battle/battle_hooks.h"
#include "game/battle/deploy_hooks.h"
#include "game/battle/fight_deploy_utils.h"
#include "game/config/conf_arena.h"
#include "game/config/conf_card.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_weapon_base.h"
#include "game/player/player_module.h"
#include "game/shell/core/game_log.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"

namespace game {

namespace {

// One weapon type at index 0 plus a series for each of the three slots at index 1 to 3.
constexpr int kConfigLength = 4;
constexpr int kSlots = 3;

// Gives 0 for a card without its records, the same value that stands for no card in a Pick.
std::int32_t SnOf(const CardItemData& card) {
  return card.info && card.info->dBaseInfo() ? card.info->dBaseInfo()->cardSn() : 0;
}
std::int32_t CombatOf(const CardItemData& card) { return card.info ? card.info->cardCombat() : 0; }
std::shared_ptr<const ConfCard> RowOf(const CardItemData& card) { return ConfCard::Get(SnOf(card)); }

using Cards = FightRecommendDeploy::Cards;
using Pick = FightRecommendDeploy::Pick;
using Exclude = std::set<std::int32_t>;

// The first card of the highest score above 0 among those the filter lets through; ties go to the earlier.
template <class Filter, class Score>
Pick FindMaxScoreCard(const Cards& cards, const Exclude& exclude, Filter filter, Score score) {
  Pick best{0, 0};
  for (const auto& card : cards) {
    // Exclusion goes by sn, so once a card is picked, another item with the same sn is barred too.
    // Cards without a config row are passed over below.
    if (!card || exclude.contains(SnOf(*card))) continue;
    const auto row = RowOf(*card);
    if (!row || !filter(*row)) continue;
    const std::int32_t value = score(*card, *row);
    if (value > best.second) best = {SnOf(*card), value};
  }
  return best;
}

// Fits plain combat to the score signature of FindMaxScoreCard; the row is not needed.
std::int32_t Combat(const CardItemData& card, const ConfCard&) { return CombatOf(card); }

Pick FindCardBySeries(const Cards& cards, std::int32_t series, const Exclude& exclude) {
  return FindMaxScoreCard(
      cards, exclude, [series](const ConfCard& row) { return row.series() == series; }, Combat);
}

Pick FindCardBySeriesSet(const Cards& cards, const std::set<std::int32_t>& set, const Exclude& exclude) {
  return FindMaxScoreCard(
      cards, exclude, [&set](const ConfCard& row) { return set.contains(row.series()); }, Combat);
}

// The order of the series outranks strength. For {2, 1, 3, 4}, a series 2 card with combat 100 is
// taken before a series 1 card with combat 900.
Pick FindCardBySeriesSequence(const Cards& cards, std::initializer_list<std::int32_t> sequence,
                              const Exclude& exclude) {
  for (const std::int32_t series : sequence) {
    if (const Pick pick = FindCardBySeries(cards, series, exclude); pick.first != 0) return pick;
  }
  return {0, 0};
}

// Series inside one set compete by combat, while the sets themselves go by order. For {{1, 3},
// {2}, {4}} with combat 500 in series 1, 700 in series 3 and 900 in series 2, the series 3 card is
// taken.
Pick FindCardBySetSequence(const Cards& cards, std::initializer_list<std::set<std::int32_t>> sequence,
                           const Exclude& exclude) {
  for (const auto& set : sequence) {
    if (const Pick pick = FindCardBySeriesSet(cards, set, exclude); pick.first != 0) return pick;
  }
  return {0, 0};
}

// A card of the race scores 30% more (truncated).
Pick FindCardBySeriesAndRace(const Cards& cards, std::int32_t series, std::int32_t race,
                             const Exclude& exclude) {
  return FindMaxScoreCard(
      cards, exclude, [series](const ConfCard& row) { return row.series() == series; },
      [race](const CardItemData& card, const ConfCard& row) {
        // Combat 1001 of the wanted race gives 1001 + 300 = 1301 and beats 1300 of another race.
        // The raised value is also what the Pick returns, so it enters the group's total score.
        const std::int32_t combat = CombatOf(card);
        return row.race() == race ? combat + static_cast<std::int32_t>(combat * 0.3) : combat;
      });
}

// The series sequence of the first-slot rule for 3, by the series wanted for the highest slot.
Pick FindAssistantCard(const Cards& list, std::int32_t thirdPosSeries, const Exclude& exclude) {
  // Series 3 leads each sequence and the series of the highest slot, if it is another one, comes
  // next. With 2 wanted there and no series 3 card to be had, a series 2 card is picked.
  switch (thirdPosSeries) {
    case 3:
    case 4:
      return FindCardBySeriesSequence(list, {3, 4, 1, 2}, exclude);
    case 2:
      return FindCardBySeriesSequence(list, {3, 2, 1, 4}, exclude);
    case 1:
      return FindCardBySeriesSequence(list, {3, 1, 2, 4}, exclude);
    default:
      return {0, 0};
  }
}

// Here series outranks race: series 4 of the race, then series 4 of all cards, then series 3 in
// the same two steps. The last resort is the strongest card of series 1 or 2, whatever its race.
// An empty byRace simply falls through to the next step.
Pick FindCureCard(const Cards& cards, const Cards& byRace, const Exclude& exclude) {
  const Pick none{0, 0};
  if (const Pick pick = FindCardBySeries(byRace, 4, exclude); pick != none) return pick;
  if (const Pick pick = FindCardBySeries(cards, 4, exclude); pick != none) return pick;
  if (const Pick pick = FindCardBySeries(byRace, 3, exclude); pick != none) return pick;
  if (const Pick pick = FindCardBySeries(cards, 3, exclude); pick != none) return pick;
  return FindCardBySeriesSet(cards, {1, 2}, exclude);
}

// A longer configuration passes as well. The parameter which only selects the log text.
bool IsConfig(const FightRecommendDeploy::Config& config, int which, std::int32_t stageSn) {
  if (config.size() >= kConfigLength) return true;
  GameLog::Logic().Error(which == 1 ? "推荐配置1错误StageSn:{0}" : "推荐配置2错误StageSn:{0}", stageSn);
  return false;
}

}  // namespace

// Index 1 selects the first configuration and any other index the second. Callers hold the result
// by reference, so the stage row has to outlive its use.
const FightRecommendDeploy::Config& FightRecommendDeploy::GetRecommendDeploy(const ConfStage& stage,
                                                                             pb::ECardDeploy kind,
                                                                             int index) {
  if (kind == pb::ECardDeploy::mainPlace) return index == 1 ? stage.placeDeploy1() : stage.placeDeploy2();
  return index == 1 ? stage.recommendDeploy1() : stage.recommendDeploy2();
}

// The four races form a ring: 1 gives 4, 4 gives 3, 3 gives 2 and 2 gives 1. Any other race gives
// 0. FindThirdPosCard uses the result to decide which cards earn the bonus.
std::int32_t FightRecommendDeploy::GetRestrainRace(std::int32_t race) {
  switch (race) {
    case 1:
      return 4;
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return 3;
    default:
      return 0;
  }
}

void FightRecommendDeploy::SortCard(std::vector<std::int32_t>& cardSns) {
  // Swaps happen only between cards of one series, so the series in each slot stays the same. With
  // series 1 order 5, series 2, and series 1 order 3, the outer two trade places. A 0 ends the
  // scan, and cards behind it are left alone. Writing i + 1 keeps the bound from wrapping on an
  // empty list.
  for (std::size_t i = 0; i + 1 < cardSns.size() && cardSns[i] != 0; ++i) {
    for (std::size_t j = i + 1; j < cardSns.size() && cardSns[j] != 0; ++j) {
      // Looked up anew in each round, because a swap may have changed the card at i.
      const auto at = ConfCard::Get(cardSns[i]);
      const auto later = ConfCard::Get(cardSns[j]);
      if (at && later && at->series() == later->series() && later->deployOrder() < at->deployOrder())
        std::swap(cardSns[i], cardSns[j]);
    }
  }
}

void FightRecommendDeploy::RecommendDeploy(
    const ConfStage& stage, pb::ECardDeploy kind, std::vector<std::shared_ptr<pb::DWeaponInfo>> selfWeapons,
    Cards selfCards, std::vector<std::shared_ptr<pb::DWeaponDeployInfo>> teammateWeapons,
    Cards teammateCards) {
  // A first configuration that is too short ends the call before the stored lists are touched,
  // with a log entry and no tip.
  if (!IsConfig(GetRecommendDeploy(stage, kind, 1), 1, stage.sn())) return;
  m_selfWeaponDatas = std::move(selfWeapons);
  m_selfCardDatas = std::move(selfCards);
  m_teammateWeaponDatas = std::move(teammateWeapons);
  m_teammateCardDatas = std::move(teammateCards);
  bool sent = false;
  // The arena test comes first, so an arena kind goes to DeployArena whatever the stage type is.
  if (FightDeployUtils::IsArena(kind)) {
    sent = DeployArena();
  } else if (stage.type() == 301) {
    sent = DeploySelfOnly(stage, kind);
  } else {
    sent = DeployWithTeammate(stage, kind);
  }
  // The tip also appears when a routine gave up early or when each group equals the stored one.
  if (!sent) PopupManager::ShowTips(kNothingToDeploy);
}

// The result tells whether something was sent, which is what decides about the tip. The stored
// group goes on as a plain pointer, while the new one is dereferenced and must not be null.
bool FightRecommendDeploy::SendIfChanged(std::int64_t id, const std::shared_ptr<pb::DCardDeploy>& stored,
                                         const std::shared_ptr<pb::DCardDeploy>& group) {
  if (!FightDeployUtils::IsDeployChange(stored.get(), *group)) return false;
  FightDeployUtils::SendCardDeploy(id, group);
  return true;
}

bool FightRecommendDeploy::DeploySelfOnly(const ConfStage& stage, pb::ECardDeploy kind) {
  const Config& second = GetRecommendDeploy(stage, kind, 2);
  if (!IsConfig(second, 2, stage.sn())) return false;
  std::int32_t a1 = 0;
  std::int32_t a2 = 0;
  // Each group has its own exclude set, since the two are alternatives and may use the same cards.
  Exclude first;
  Exclude other;
  auto group1 = GetRecommendCardDeploy(kind, GetRecommendDeploy(stage, kind, 1), true, a1, stage, first);
  auto group2 = GetRecommendCardDeploy(kind, second, true, a2, stage, other);
  PlayerModule& player = PlayerModule::Instance();
  return SendIfChanged(player.HumanId(), player.GetCardDeploy(kind), a2 > a1 ? group2 : group1);
}

bool FightRecommendDeploy::DeployWithTeammate(const ConfStage& stage, pb::ECardDeploy kind) {
  const Config& config1 = GetRecommendDeploy(stage, kind, 1);
  const Config& config2 = GetRecommendDeploy(stage, kind, 2);
  if (!IsConfig(config2, 2, stage.sn())) return false;
  std::int32_t s1 = 0, s2 = 0, p1 = 0, p2 = 0;
  Exclude e1, e2, e3, e4;
  // Four candidates, each with its own exclude set, so neither side's picks limit the other's.
  // Each call overwrites the series and race members, and none relies on values left by the one
  // before.
  auto self1 = GetRecommendCardDeploy(kind, config1, true, s1, stage, e1);
  auto self2 = GetRecommendCardDeploy(kind, config2, true, s2, stage, e2);
  auto mate1 = GetRecommendCardDeploy(kind, config1, false, p1, stage, e3);
  auto mate2 = GetRecommendCardDeploy(kind, config2, false, p2, stage, e4);
  // The two sides always take different configurations, and the better pairing wins. With s1 =
  // 500, p2 = 300, s2 = 450 and p1 = 400, 800 is below 850, so the player takes configuration 2
  // and the partner 1. With no partner cards both p values are 0 and only s1 and s2 count.
  const bool swapped = s1 + p2 < s2 + p1;
  PlayerModule& player = PlayerModule::Instance();
  bool sent = SendIfChanged(player.HumanId(), player.GetCardDeploy(kind), swapped ? self2 : self1);
  if (!player.BroInfo()) return sent;
  std::shared_ptr<pb::DBro> mate = player.BroInfo();
  // For this kind the partner comes from the activity hook instead; an unset hook means that only
  // the own group is sent.
  if (kind == pb::ECardDeploy::activChallenge) {
    const auto& activityBro = BattleHooks::Get().player.activityBro;
    mate = activityBro ? activityBro() : nullptr;
  }
  if (mate && mate->dHumanBase()) {
    // The |= evaluates its right side in any case, so the partner's group goes out even when the
    // own one was already sent. DeployArena relies on the same for its pages.
    sent |= SendIfChanged(mate->dHumanBase()->humanId(), FightDeployUtils::GetBroDeploy(kind, 0),
                          swapped ? mate1 : mate2);
  }
  return sent;
}

bool FightRecommendDeploy::DeployArena() {
  const auto& currArenaSn = DeployHooks::Get().arena.currArenaSn;
  const auto arena = currArenaSn ? ConfArena::Get(currArenaSn()) : nullptr;
  if (!arena) return false;
  PlayerModule& player = PlayerModule::Instance();
  Exclude shared;  // no card serves two arena teams
  bool sent = false;
  // Going from the last page down gives the later pages first choice of the cards. With stageNum 3
  // the pages run 2, 1, 0, which are the kinds arena3, arena2 and arena1. A page without an entry,
  // a stage or a full configuration is skipped, and the rest go on.
  for (int page = arena->stageNum() - 1; page >= 0; --page) {
    const auto* entry = arena->confArenasub().Get(static_cast<std::size_t>(page));
    const auto pageStage = entry ? ConfStage::Get(entry->stageSn()) : nullptr;
    if (!pageStage) continue;
    const auto kind = static_cast<pb::ECardDeploy>(static_cast<int>(pb::ECardDeploy::arena1) + page);
    const Config& config = GetRecommendDeploy(*pageStage, kind, 1);
    if (!IsConfig(config, 1, pageStage->sn())) continue;
    std::int32_t score = 0;
    // The picks enter the shared set even if this page's group turns out unchanged and is not
    // sent, so the pages after it still avoid those cards.
    auto group = GetRecommendCardDeploy(kind, config, true, score, *pageStage, shared);
    sent |= SendIfChanged(player.HumanId(), player.GetCardDeploy(kind), group);
  }
  return sent;
}

// Resets totalScore and adds the score of each pick to it. The excludeSet is both read and
// extended, so the caller decides how far the ban on reuse reaches.
std::shared_ptr<pb::DCardDeploy> FightRecommendDeploy::GetRecommendCardDeploy(
    pb::ECardDeploy kind, const Config& config, bool isSelf, std::int32_t& totalScore, const ConfStage& stage,
    Exclude& excludeSet) {
  totalScore = 0;
  auto group = std::make_shared<pb::DCardDeploy>();
  group->setECardDeploy(kind);
  const std::int32_t weaponType = config.empty() ? 0 : config[0];
  // The first weapon of the configured type, of either side's list.
  const auto firstWanted = [weaponType](const auto& weapons) {
    for (const auto& weapon : weapons) {
      const auto row = weapon ? ConfWeaponBase::Get(weapon->weaponSn()) : nullptr;
      if (row && row->type() == weaponType) return weapon->weaponSn();
    }
    return std::int32_t{0};
  };
  group->setWeaponSn(isSelf ? firstWanted(m_selfWeaponDatas) : firstWanted(m_teammateWeaponDatas));
  std::vector<std::int32_t> cardSns(kSlots, 0);
  const Cards& cards = isSelf ? m_selfCardDatas : m_teammateCardDatas;
  const PlayerModule& player = PlayerModule::Instance();
  // Whether a slot is open is asked of the player for the own group and of the partner's side for
  // the other.
  const auto isOpen = [&](int slot) {
    return isSelf ? player.HasFun(pb::EMod::ModBroDeploy, slot, true)
                  : player.CpHasFun(pb::EMod::ModBroDeploy, slot);
  };
  // An index beyond the configuration reads as 0, a series for which the slot rules pick no card.
  const auto entry = [&config](int index) {
    return index < static_cast<int>(config.size()) ? config[index] : 0;
  };
  int highest = 1;
  for (int slot = kSlots; slot >= 1; --slot) {
    if (isOpen(slot)) {
      highest = slot;
      break;
    }
  }
  // Adding the pick to the exclude set here is what keeps the next slot from choosing the same
  // card. An empty pick adds nothing to the set and 0 to the score.
  const auto place = [&](int slot, const Pick& pick) {
    cardSns[slot - 1] = pick.first;
    totalScore += pick.second;
    if (pick.first != 0) excludeSet.insert(pick.first);
  };

  // Series and race have to be stored before the picks for slots 1 and 2, which read them. If no
  // card was found, the race is 0.
  m_thirdPosSeries = entry(highest);
  const Pick third = FindThirdPosCard(cards, m_thirdPosSeries, stage, excludeSet);
  place(highest, third);
  const auto thirdRow = third.first != 0 ? ConfCard::Get(third.first) : nullptr;
  m_thirdPosRace = thirdRow ? thirdRow->race() : 0;
  place(1, FindFirstPosCard(cards, entry(1), excludeSet));
  // When slot 2 is itself the highest open slot, the first pick has filled it already, and slot 3
  // being closed keeps that card in place.
  if (isOpen(3)) place(2, FindSecondPosCard(cards, entry(2), excludeSet));
  // Sorting comes last and only trades places, so the total score still holds.
  SortCard(cardSns);
  group->cardSns() = std::move(cardSns);
  return group;
}

// Keeps the order of the input, so ties are settled as they would be on the full list.
Cards FightRecommendDeploy::GetCardListByRace(const Cards& cards, const Exclude& exclude) const {
  Cards byRace;
  for (const auto& card : cards) {
    if (!card || exclude.contains(SnOf(*card))) continue;
    const auto row = RowOf(*card);
    if (row && row->race() == m_thirdPosRace) byRace.push_back(card);
  }
  return byRace;
}

Pick FightRecommendDeploy::FindThirdPosCard(const Cards& cards, std::int32_t series, const ConfStage& stage,
                                            const Exclude& exclude) const {
  // The counter race matters only for the first choice when series 1 or 2 is wanted. The fallback
  // sequences, and all picks for 3 and 4, go by plain combat.
  const std::int32_t counter = GetRestrainRace(stage.race());
  switch (series) {
    case 1:
      if (const Pick pick = FindCardBySeriesAndRace(cards, 1, counter, exclude); pick.first != 0) return pick;
      return FindCardBySeriesSequence(cards, {2, 3, 4}, exclude);
    case 2:
      if (const Pick pick = FindCardBySeriesAndRace(cards, 2, counter, exclude); pick.first != 0) return pick;
      return FindCardBySeriesSequence(cards, {1, 3, 4}, exclude);
    case 3:
    case 4:
      return FindCardBySeriesSequence(cards, {4, 1, 2, 3}, exclude);
    default:
      return {0, 0};
  }
}

Pick FightRecommendDeploy::FindFirstPosCard(const Cards& cards, std::int32_t series,
                                            const Exclude& exclude) const {
  const Cards byRace = GetCardListByRace(cards, exclude);
  // One free card of the race is enough to leave all others out. With series 1 wanted and only a
  // series 4 card of that race, the sequence ends at that card, even if another race offers series
  // 1. FindCureCard gets both lists because it weighs race step by step.
  const Cards& list = byRace.empty() ? cards : byRace;
  switch (series) {
    case 1:
      return FindCardBySeriesSequence(list, {1, 2, 3, 4}, exclude);
    case 2:
      return FindCardBySeriesSequence(list, {2, 1, 3, 4}, exclude);
    case 3:
      return FindAssistantCard(list, m_thirdPosSeries, exclude);
    case 4:
      return FindCureCard(cards, byRace, exclude);
    default:
      return {0, 0};
  }
}

Pick FightRecommendDeploy::FindSecondPosCard(const Cards& cards, std::int32_t series,
                                             const Exclude& exclude) const {
  const Cards byRace = GetCardListByRace(cards, exclude);
  switch (series) {
    case 1:
    case 2: {
      const std::int32_t other = series == 1 ? 2 : 1;
      if (byRace.empty()) return FindCardBySeriesSequence(cards, {series, other, 4, 3}, exclude);
      // Series 3 moves up a step when the wanted series already stands in the highest slot. With 1
      // wanted, a third series of 1 gives {1, 3}, {2}, {4}, and a third series of 2 gives {1}, {2,
      // 3}, {4}. These sets search the race's cards only.
      if (series == m_thirdPosSeries)
        return FindCardBySetSequence(byRace, {{series, 3}, {other}, {4}}, exclude);
      return FindCardBySetSequence(byRace, {{series}, {other, 3}, {4}}, exclude);
    }
    case 3:
      return FindAssistantCard(byRace.empty() ? cards : byRace, m_thirdPosSeries, exclude);
    case 4:
      return FindCureCard(cards, byRace, exclude);
    default:
      return {0, 0};
  }
}

}  // namespace game
