// Test support of the target achievements: a phase of five ordinary targets and its award, a target of each
// other phase, and the records built in a line.
//
//   LoadTargetTables();
//   MsgHandler::Call(pb::MsgDef::SCTargetInfo, TargetSet({Target(kAward, 0), Target(kFirst, 1)}));
//
// Phase 1 (sn: planType, showPriority, prepositionSn, progressParamType, needValue; rewards):
//   kAward 100 (0, 0, 0, 2, 0; card 7, item 2 × 100), the phase award
//   kFirst 101 (1, 5, 0, 0, 10, "{0} to go"; item 2 × 100)
//   kSub 102 (2, 5, kFirst, 1, 10, "Done {0}"; item 3 × 5, card 8)
//   kTop 103 (1, 9, 0, 2, 4, "As it stands"; award type 4, skipped)
//   kFourth 104, kFifth 105 (1, 1, 0, 1, 3, "{0}"; item 3 × 1)
// kPhase2 201 and kPhase3 301: one of phase 2 and 3. Cards 7 (quality 1) and 8 (quality 3); items 2
// (order 2) and 3 (order 1).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "game/config/conf_card_add_star.h"
#include "game/config/conf_item.h"
#include "game/config/conf_target_achievement.h"
#include "game/config/testing/load_table.h"
#include "protocol/cards/target.msg.h"

namespace game::testing {

constexpr std::int32_t kAward = 100;
constexpr std::int32_t kFirst = 101;
constexpr std::int32_t kSub = 102;
constexpr std::int32_t kTop = 103;
constexpr std::int32_t kFourth = 104;
constexpr std::int32_t kFifth = 105;
constexpr std::int32_t kPhase2 = 201;
constexpr std::int32_t kPhase3 = 301;

inline void LoadTargetTables() {
  LoadTable<ConfTargetAchievement>("TargetAchievement", R"([
    {"sn": 100, "affiliationType": 1, "planType": 0, "name": "Phase award", "content": "Phase award",
     "progressParamType": 2, "confTargetAchievementsub": [
       {"awardType": 2, "awardSn": 7, "awardNum": 1}, {"awardType": 1, "awardSn": 2, "awardNum": 100}]},
    {"sn": 101, "affiliationType": 1, "showPriority": 5, "planType": 1, "name": "First", "content": "First",
     "progressText": "{0} to go", "progressParamType": 0, "needValue": 10, "confTargetAchievementsub": [
       {"awardType": 1, "awardSn": 2, "awardNum": 100}]},
    {"sn": 102, "affiliationType": 1, "showPriority": 5, "prepositionSn": 101, "planType": 2, "name": "Sub",
     "content": "Sub", "progressText": "Done {0}", "progressParamType": 1, "needValue": 10,
     "confTargetAchievementsub": [{"awardType": 1, "awardSn": 3, "awardNum": 5},
       {"awardType": 2, "awardSn": 8, "awardNum": 1}]},
    {"sn": 103, "affiliationType": 1, "showPriority": 9, "planType": 1, "name": "Top", "content": "Top",
     "progressText": "As it stands", "progressParamType": 2, "needValue": 4, "confTargetAchievementsub": [
       {"awardType": 4, "awardSn": 9, "awardNum": 1}]},
    {"sn": 104, "affiliationType": 1, "showPriority": 1, "planType": 1, "name": "Fourth", "content": "Fourth",
     "progressText": "{0}", "progressParamType": 1, "needValue": 3, "confTargetAchievementsub": [
       {"awardType": 1, "awardSn": 3, "awardNum": 1}]},
    {"sn": 105, "affiliationType": 1, "showPriority": 1, "planType": 1, "name": "Fifth", "content": "Fifth",
     "progressText": "{0}", "progressParamType": 1, "needValue": 3, "confTargetAchievementsub": [
       {"awardType": 1, "awardSn": 3, "awardNum": 1}]},
    {"sn": 201, "affiliationType": 2, "planType": 1, "name": "Phase two", "content": "Phase two"},
    {"sn": 301, "affiliationType": 3, "planType": 1, "name": "Phase three", "content": "Phase three"}])");
  LoadTable<ConfCardAddStar>("CardAddStar", R"([{"sn": 7, "star": 0, "quality": 1},
    {"sn": 8, "star": 0, "quality": 3}])");
  LoadTable<ConfItem>("Item",
                      R"([{"sn": 2, "name": "Gold", "order": 2}, {"sn": 3, "name": "Gem", "order": 1}])");
}

inline std::shared_ptr<pb::DTargetInfo> Target(std::int32_t sn, int status, std::int32_t value = 0) {
  auto record = std::make_shared<pb::DTargetInfo>();
  record->setSn(sn);
  record->setETargetType(sn == kAward ? pb::ETargetType::TargetPlanAward : pb::ETargetType::TargetStageSn);
  record->setETargetStatus(static_cast<pb::ETargetStatus>(status));
  record->setTargetValue(value);
  return record;
}

template <class TMsg>
std::shared_ptr<TMsg> Targets(std::initializer_list<std::shared_ptr<pb::DTargetInfo>> records) {
  auto msg = std::make_shared<TMsg>();
  msg->dTargetInfo().assign(records.begin(), records.end());
  return msg;
}
inline auto TargetSet(std::initializer_list<std::shared_ptr<pb::DTargetInfo>> records) {
  return Targets<pb::SCTargetInfo>(records);
}
inline auto TargetChange(std::initializer_list<std::shared_ptr<pb::DTargetInfo>> records) {
  return Targets<pb::SCTargetInfoChange>(records);
}

}  // namespace game::testing
