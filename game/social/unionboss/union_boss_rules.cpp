/*
 * Turns the boss state and the config tables into the rows, texts and flags that the screens draw.
 * Damage across doors travels as hundredths of a percent: DamageShare makes the number, DamageRows
 * sums it per human, RankPairs orders by it and DamageText prints it. DoorDamageText and
 * SortByDamage work on the raw hit points of a single door instead. Nothing is kept between calls,
 * but the two sorts and LogWithHeaders change the list they are handed.
 */
#include "game/social/unionboss/union_boss_rules.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "game/config/conf_union_level.h"
#include "game/config/loc_text.h"
#include "game/shell/text/common_utils.h"
#include "game/social/chat/chat_module.h"
#include "protocol/social/boss_door_hp.h"

namespace game::union_boss {

namespace {

// Members without a human base share the id 0, so DamageRows folds them into one row.
std::int64_t HumanIdOf(const pb::DUnionBossDoorMember& member) {
  return member.dHumanBase() ? member.dHumanBase()->humanId() : 0;
}

// The row a list shows, apart from the boss state's record that it sums.
std::shared_ptr<pb::DUnionBossDoorMember> CopyOf(const pb::DUnionBossDoorMember& member) {
  // Fields are copied by hand, so one added to the message is missing from the damage list until
  // it is added here.
  auto row = std::make_shared<pb::DUnionBossDoorMember>();
  row->setDHumanBase(member.dHumanBase());
  row->setEUnionPost(member.eUnionPost());
  row->setBroHumanId(member.broHumanId());
  row->setDModel(member.dModel());
  row->setBossHP(member.bossHP());
  row->setTimes(member.times());
  row->setIsFighting(member.isFighting());
  row->setDoorIdx(member.doorIdx());
  return row;
}

std::string TwoDecimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::int64_t SharesOf(const DoorMembers& pair) {
  std::int64_t sum = 0;
  for (const auto& row : pair) {
    if (row) sum += row->bossHP();
  }
  return sum;
}

// No boss table names more stages than this for one boss; it only bounds a table gone wrong.
constexpr std::int32_t kMaxSeq = 1000;

}  // namespace

std::string PercentText(double value) { return TwoDecimals(value) + "%"; }

int FightDoors(const ConfUnionBoss& row) {
  const auto& doors = row.confUnionBosssub2();
  return static_cast<int>(
      std::count_if(doors.begin(), doors.end(), [](const auto& d) { return d.doorMapSn() > 0; }));
}

Progress ProgressOf(float progress, float full) {
  Progress shown;
  shown.text = PercentText(progress);
  shown.textShown = progress < full;
  shown.passed = progress >= full;
  // The clamp keeps the bar within its frame when progress runs past full.
  shown.fill = full > 0.0f ? std::clamp(progress / full, 0.0f, 1.0f) : 0.0f;
  return shown;
}

std::int64_t DamageShare(std::int64_t hp, std::int64_t doorMax) {
  if (doorMax <= 0) return 0;
  // hp * 10000 would overflow for hit points past 9.2e14; split the product instead.
  const std::int64_t whole = hp / doorMax;
  // Splitting is not enough alone: for 2^60 of 2^61 the whole part is 0 and the rest is still
  // 2^60, so its product needs 128 bits.
  const std::int64_t rest = hp % doorMax;
  const auto restShare = static_cast<std::int64_t>((static_cast<__int128>(rest) * 10000) / doorMax);
  return whole * 10000 + restShare;
}

// The index is a position in the list. DamageRows passes door->idx(), so a door has to sit at the
// position it names.
std::int64_t DoorMaxHp(const Doors& doors, int idx) {
  if (idx < 0 || static_cast<std::size_t>(idx) >= doors.size() || !doors[static_cast<std::size_t>(idx)])
    return 0;
  return pb::SumDoorHp(*doors[static_cast<std::size_t>(idx)]).total;
}

DoorMembers DamageRows(const Doors& doors, const FactionModule::Members* members) {
  DoorMembers rows;
  std::map<std::int64_t, std::shared_ptr<pb::DUnionBossDoorMember>> byHuman;
  for (const auto& door : doors) {
    if (!door) continue;
    const std::int64_t doorMax = DoorMaxHp(doors, door->idx());
    for (const auto& member : door->dUnionBossDoorMember()) {
      if (!member) continue;
      // Shares are taken per door before they are added, because doors differ in hit points: 60 of
      // 200 and 180 of 400 give 3000 + 4500 = 7500.
      const std::int64_t share = DamageShare(member->bossHP(), doorMax);
      const std::int64_t humanId = HumanIdOf(*member);
      if (auto found = byHuman.find(humanId); found != byHuman.end()) {
        found->second->setTimes(found->second->times() + member->times());
        found->second->setBossHP(found->second->bossHP() + share);
        continue;
      }
      auto row = CopyOf(*member);
      row->setBossHP(share);
      // The map and the list point at the same row, so a later door's sum shows in the list. The
      // map must take its pointer before the move below empties it.
      byHuman.emplace(humanId, row);
      rows.push_back(std::move(row));
    }
  }
  if (!members) return rows;
  for (const auto& member : *members) {
    if (!member || !member->dHumanBase()) continue;
    if (byHuman.contains(member->dHumanBase()->humanId())) continue;
    auto row = std::make_shared<pb::DUnionBossDoorMember>();
    row->setDHumanBase(member->dHumanBase());
    row->setEUnionPost(member->eUnionPost());
    row->setBroHumanId(member->broHumanId());
    row->setDModel(member->dModel());
    // Entering the new row in the map also stops a human who occurs twice in the member list.
    byHuman.emplace(member->dHumanBase()->humanId(), row);
    rows.push_back(std::move(row));
  }
  return rows;
}

void RankPairs(std::vector<DoorMembers>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const DoorMembers& a, const DoorMembers& b) { return SharesOf(a) > SharesOf(b); });
}

// A tiny hit can read as no damage: 1 hit point of 20000 truncates to a share of 0.
std::string DamageText(std::int64_t share) {
  if (share < 1) return LocText::GetLocString("Code_Faction_NoPro");
  return CommonUtils::SplitNum(TwoDecimals(static_cast<double>(share) / 100.0), kDamageDecimalsSize) + "%";
}

// Tests the raw hit points, so a hit of 1 in 1000000 shows as zero percent here and not as no
// damage.
std::string DoorDamageText(std::int64_t hp, std::int64_t doorMax) {
  if (hp < 1) return LocText::GetLocString("Code_Faction_NoPro");
  const float percent = doorMax > 0 ? static_cast<float>(hp) / static_cast<float>(doorMax) * 100.0f : 0.0f;
  return CommonUtils::SplitNum(TwoDecimals(percent), kDamageDecimalsSize) + "%";
}

void SortByDamage(DoorMembers& members) {
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
    return (a ? a->bossHP() : 0) > (b ? b->bossHP() : 0);
  });
}

std::vector<std::vector<std::int32_t>> AllocationSuits(std::int32_t unionLevel) {
  std::vector<std::int32_t> sns;
  std::set<std::int32_t> listed;
  for (std::int32_t level = unionLevel; level > 0; --level) {
    const auto row = ConfUnionLevel::Get(level);
    if (!row) break;
    // Stages are read from 1 up to the first gap in the numbering.
    for (std::int32_t seq = 1; seq <= kMaxSeq; ++seq) {
      const auto boss = ConfUnionBoss::Get(row->bossSn(), seq);
      if (!boss) break;
      for (const std::int32_t sn : boss->clothingDrop()) {
        // The set answers whether a piece was seen; the vector keeps the order of first sight,
        // highest level first.
        if (listed.insert(sn).second) sns.push_back(sn);
      }
    }
  }
  auto suits = CommonUtils::SplitList(sns, kSuitSize);
  return suits ? std::move(suits).value() : std::vector<std::vector<std::int32_t>>{};
}

Logs LogWithHeaders(Logs& logs, std::int64_t now) {
  // Nulls go first, since the sort and the loop dereference the entries.
  std::erase(logs, nullptr);
  std::stable_sort(logs.begin(), logs.end(),
                   [](const auto& a, const auto& b) { return a->time() > b->time(); });
  Logs shown;
  std::string heading;
  for (const auto& entry : logs) {
    std::string h = ChatModule::ShowTime(now - entry->time());
    // Headings are compared as texts. Newest-first order puts equal texts side by side, so one
    // header covers the run, stamped with its newest entry's time.
    if (h != heading) {
      auto header = std::make_shared<pb::DAllocationLog>();
      header->setTime(entry->time());
      shown.push_back(std::move(header));
      heading = std::move(h);
    }
    shown.push_back(entry);
  }
  return shown;
}

DistributionOffer Distribution(int need, int inPool, bool mine, bool mayAllot) {
  DistributionOffer offer;
  offer.exchange = inPool == 0 && need >= 1 && !mine && mayAllot;
  offer.receive = mine;
  offer.sell = !mine && need == 0 && inPool >= 1 && mayAllot;
  // Ownership is not asked here, so a player whose own copy waits can see the group without the
  // sell button.
  offer.sellGroup = inPool > 0 && need == 0 && mayAllot;
  return offer;
}

std::vector<std::shared_ptr<pb::DProduce>> FightRewards(const pb::SCUnionBossFightResult& result) {
  std::vector<std::shared_ptr<pb::DProduce>> rewards;
  for (const auto& drop : result.drops()) {
    if (drop) rewards.push_back(drop);
  }
  for (const auto& [sn, num] :
       {std::pair{kMoneyItem, result.addMoney()}, std::pair{kExpItem, result.addExp()}}) {
    auto cell = std::make_shared<pb::DProduce>();
    cell->setSn(sn);
    cell->setNum(num);
    rewards.push_back(std::move(cell));
  }
  return rewards;
}

}  // namespace game::union_boss
