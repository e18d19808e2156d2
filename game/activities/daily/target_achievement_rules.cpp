/*
 * Turns the module's target records and their config rows into the texts, choices and totals that
 * the target screens show. Nothing is cached: the functions that need the whole phase walk
 * AchievementDict on each call, so a result is only as fresh as that call. CountClaims feeds
 * TotalProgress, and NotFinishedTarget relies on IsPreTargetAchieve to pass over targets that are
 * still locked.
 */
#include "game/activities/daily/target_achievement_rules.h"

#include <algorithm>

#include "game/activities/daily/target_achievement_module.h"
#include "game/config/conf_card_add_star.h"
#include "game/config/conf_item.h"
#include "game/config/conf_target_achievement.h"
#include "game/config/loc_text.h"
#include "protocol/cards/target.msg.h"
#include "protocol/core/reward.msg.h"

namespace game::target_rules {

namespace {

using pb::ETargetStatus;

// A card without a star-0 row counts as quality 0, so it sorts behind cards of positive quality.
std::int32_t CardQuality(std::int32_t sn) {
  const auto row = ConfCardAddStar::Get(sn, 0);
  return row ? row->quality() : 0;
}

std::int32_t ItemOrder(std::int32_t sn) {
  const auto row = ConfItem::Get(sn);
  return row ? row->order() : 0;
}

// Cards lead because their type value is the larger one. Every comparison is strict, as the sort
// requires, so equal entries compare false both ways.
bool ShowsFirst(const pb::DProduce& x, const pb::DProduce& y) {
  if (x.type() != y.type()) return x.type() > y.type();
  if (x.type() == pb::EDropConfType::ConfTypeCard) return CardQuality(x.sn()) > CardQuality(y.sn());
  return ItemOrder(x.sn()) < ItemOrder(y.sn());
}

}  // namespace

bool IsPlanAward(const pb::DTargetInfo& record) {
  return record.eTargetType() == pb::ETargetType::TargetPlanAward;
}

std::string ProgressText(const pb::DTargetInfo& record, const ConfTargetAchievement& row) {
  switch (row.progressParamType()) {
    case 0: {
      // With a need of 10 and a value of 3, the format receives 7.
      const Quillon::FormatArg left[] = {row.needValue() - record.targetValue()};
      return LocText::FormatText(row.progressText(), left);
    }
    case 1: {
      const Quillon::FormatArg counted[] = {record.targetValue(), row.needValue()};
      // The pair is joined first because the row's format takes it as one argument: value 1 of 3
      // goes in as "1/3".
      const Quillon::FormatArg args[] = {LocText::FormatText("{0}/{1}", counted)};
      return LocText::FormatText(row.progressText(), args);
    }
    default:
      return row.progressText();
  }
}

bool IsPreTargetAchieve(const ConfTargetAchievement& row) {
  if (row.prepositionSn() == 0) return true;
  const auto held = TargetAchievementModule::Instance().GetAchievementBySn(row.prepositionSn());
  // A prerequisite that is finished but not yet claimed still blocks.
  return !held || held->eTargetStatus() == ETargetStatus::TStatusDraw;
}

Claims CountClaims() {
  Claims claims;
  for (const auto& [sn, record] : TargetAchievementModule::Instance().AchievementDict()) {
    // The award record and empty records count towards the total too.
    ++claims.total;
    if (record && record->eTargetStatus() == ETargetStatus::TStatusDraw) ++claims.claimed;
  }
  return claims;
}

float TotalProgress(Claims claims) {
  if (claims.total <= 1) return 0;
  // With 3 of 6 records claimed this is 3 ÷ 5 = 0.6; once the award is claimed as well, 6 ÷ 5 is
  // clamped to 1.
  return std::clamp(static_cast<float>(claims.claimed) / static_cast<float>(claims.total - 1), 0.0f, 1.0f);
}

std::shared_ptr<pb::DTargetInfo> NotFinishedTarget() {
  std::shared_ptr<pb::DTargetInfo> best;
  std::int32_t bestPriority = 0;
  for (const auto& [sn, record] : TargetAchievementModule::Instance().AchievementDict()) {
    if (!record || record->eTargetStatus() != ETargetStatus::TStatusNot) continue;
    const auto row = ConfTargetAchievement::Get(sn);
    if (!row || row->planType() == 0 || !IsPreTargetAchieve(*row)) continue;
    // The test for an empty best lets a first candidate of priority 0 or below in; the strict
    // comparison then keeps the earlier of two equals.
    if (!best || row->showPriority() > bestPriority) {
      best = record;
      bestPriority = row->showPriority();
    }
  }
  return best;
}

std::vector<std::shared_ptr<pb::DProduce>> PreviewRewards() {
  std::vector<std::shared_ptr<pb::DProduce>> cards;
  std::vector<std::shared_ptr<pb::DProduce>> items;
  for (const auto& [sn, record] : TargetAchievementModule::Instance().AchievementDict()) {
    const auto row = ConfTargetAchievement::Get(sn);
    if (!row) continue;
    for (const auto& group : row->confTargetAchievementsub()) {
      if (group.awardType() == 1) {
        // Only items are searched, so a card that shares an item's sn is never merged with it. Two
        // rewards of 100 of one item end as a single entry of 200.
        const auto held = std::find_if(items.begin(), items.end(),
                                       [&group](const auto& item) { return item->sn() == group.awardSn(); });
        if (held != items.end()) {
          (*held)->setNum((*held)->num() + group.awardNum());
          continue;
        }
        auto item = std::make_shared<pb::DProduce>();
        item->setType(pb::EDropConfType::ConfTypeItem);
        item->setSn(group.awardSn());
        item->setNum(group.awardNum());
        items.push_back(std::move(item));
      } else if (group.awardType() == 2) {
        auto card = std::make_shared<pb::DProduce>();
        card->setType(pb::EDropConfType::ConfTypeCard);
        card->setSn(group.awardSn());
        cards.push_back(std::move(card));
      }
    }
  }
  cards.insert(cards.end(), items.begin(), items.end());
  // Stable, so entries that rank equal stay in the order in which they were met.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const auto& x, const auto& y) { return ShowsFirst(*x, *y); });
  return cards;
}

}  // namespace game::target_rules
