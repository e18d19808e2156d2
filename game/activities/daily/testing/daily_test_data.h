// Test support of the daily tasks and achievements: a small catalogue and records built in a line.
//
//   LoadDailyTables();
//   MsgHandler::Call(pb::MsgDef::SCActiveInfo, ActiveInfo({Task(kRun, 3, 2)}, 20, 0));
//
// Daily boxes at 20, 40 and 60 ("box_20" ...; each gives 10 and 20 of item 2), weekly boxes at 100 and
// 200. Tasks (sn: period, addActive, maxNum, canNum, order): kRun 101 (1, 5, 6, 2, 3), kFight 102 (1, 15,
// 3, 1, 1), kDig 103 (1, 10, 0, 0, 2), kRaid 201 (2, 20, 3, 1, 1). Achievements (sn: need type, needValue,
// order; rewards): kStageGoal 11 (1, 1020, 2; award types 2, 3), kLevelGoal 12 (19, 30, 1; type 1),
// kLevelGoal2 13 (19, 40, 3), kCardGoal 14 (2, 0, 4; type 1).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "game/config/conf_achievement.h"
#include "game/config/conf_active.h"
#include "game/config/conf_active_project.h"
#include "game/config/testing/load_table.h"
#include "protocol/cards/active.msg.h"

namespace game::testing {

constexpr std::int32_t kRun = 101;
constexpr std::int32_t kFight = 102;
constexpr std::int32_t kDig = 103;
constexpr std::int32_t kRaid = 201;
constexpr std::int32_t kStageGoal = 11;
constexpr std::int32_t kLevelGoal = 12;
constexpr std::int32_t kLevelGoal2 = 13;
constexpr std::int32_t kCardGoal = 14;
// The needType values of the achievement rows below: 1 for kStageGoal, 19 for both level goals, 2
// for kCardGoal.
constexpr std::int32_t kStageNeed = 1;
constexpr std::int32_t kLevelNeed = 19;
constexpr std::int32_t kCardNeed = 2;

// Loads the three tables the daily tests read. The rows spell their numbers out, so a changed
// constant above has to be changed in the text as well.
inline void LoadDailyTables() {
  std::string boxes = "[";
  // The period serves as the box's sn, so boxes of one period share it and differ by needValue:
  // three rows with sn 1, two with sn 2.
  for (const auto& [period, need] : {std::pair{1, 20}, {1, 40}, {1, 60}, {2, 100}, {2, 200}}) {
    boxes += "{\"sn\": " + std::to_string(period) + ", \"needValue\": " + std::to_string(need) +
             ", \"icon\": \"box_" + std::to_string(need) +
             "\", \"confActivesub\": [{\"itemSn\": 2, \"itemNum\": 10}, {\"itemSn\": 2, \"itemNum\": 20}]},";
  }
  // Each pass ends in a comma; turning the last one into the bracket closes the array and leaves
  // valid JSON.
  boxes.back() = ']';
  LoadTable<ConfActive>("Active", boxes);
  // The order column differs from the sn order on purpose of sorting checks: by order the daily
  // tasks run 102, 103, 101. Task 103 has maxNum and canNum 0, the edge case beside the counted
  // ones.
  LoadTable<ConfActiveProject>("ActiveProject", R"([
    {"sn": 101, "type": 1, "name": "Run", "way": 0, "addActive": 5, "maxNum": 6, "canNum": 2, "order": 3},
    {"sn": 102, "type": 1, "name": "Fight", "way": 0, "addActive": 15, "maxNum": 3, "canNum": 1, "order": 1},
    {"sn": 103, "type": 1, "name": "Dig", "way": 0, "addActive": 10, "maxNum": 0, "canNum": 0, "order": 2},
    {"sn": 201, "type": 2, "name": "Raid", "way": 0, "addActive": 20, "maxNum": 3, "canNum": 1, "order": 1}])");
  // By order these run 12, 11, 13, 14. Rows 12 and 13 share needType 19 with 30 and 40, so a
  // single value such as 35 reaches one and not the other.
  LoadTable<ConfAchievement>("Achievement", R"([
    {"sn": 11, "name": "Stages", "needType": 1, "needValue": 1020, "way": 0, "order": 2, "confAchievementsub": [
      {"awardType": 2, "awardSn": 7, "awardNum": 1}, {"awardType": 3, "awardSn": 9, "awardNum": 1}]},
    {"sn": 12, "name": "Level", "needType": 19, "needValue": 30, "way": 0, "order": 1, "confAchievementsub": [
      {"awardType": 1, "awardSn": 2, "awardNum": 50}]},
    {"sn": 13, "name": "Level more", "needType": 19, "needValue": 40, "way": 0, "order": 3,
     "confAchievementsub": [{"awardType": 1, "awardSn": 2, "awardNum": 80}]},
    {"sn": 14, "name": "Cards", "needType": 2, "needValue": 0, "way": 0, "order": 4, "confAchievementsub": [
      {"awardType": 1, "awardSn": 2, "awardNum": 1}]}])");
}

// One task record; nothing checks the numbers against the table, so a test can pass counts beyond
// maxNum or an sn that has no row.
inline std::shared_ptr<pb::DActiveInfo> Task(std::int32_t sn, std::int32_t num, std::int32_t drawNum) {
  auto record = std::make_shared<pb::DActiveInfo>();
  record->setSn(sn);
  record->setNum(num);
  record->setDrawNum(drawNum);
  return record;
}

// The whole message at once. An empty list gives a message without tasks; the two last values go
// in as they are, such as 20, the needValue of the first daily box.
inline std::shared_ptr<pb::SCActiveInfo> ActiveInfo(
    std::initializer_list<std::shared_ptr<pb::DActiveInfo>> tasks, std::int32_t lastDaily,
    std::int32_t lastWeekly) {
  auto msg = std::make_shared<pb::SCActiveInfo>();
  msg->dActiveInfo().assign(tasks.begin(), tasks.end());
  msg->setActiveDaily(lastDaily);
  msg->setActiveWeek(lastWeekly);
  return msg;
}

// The status is given and not derived from value, so a test sets both to agree, such as value 30
// for kLevelGoal.
inline std::shared_ptr<pb::DAchievementInfo> Goal(std::int32_t sn, std::int32_t value, pb::EStatus status) {
  auto record = std::make_shared<pb::DAchievementInfo>();
  record->setSn(sn);
  record->setValue(value);
  record->setStatus(status);
  return record;
}

// Wraps the records in list order, which need not be the table's order.
inline std::shared_ptr<pb::SCAchievementInfo> Goals(
    std::initializer_list<std::shared_ptr<pb::DAchievementInfo>> records) {
  auto msg = std::make_shared<pb::SCAchievementInfo>();
  msg->info().assign(records.begin(), records.end());
  return msg;
}

}  // namespace game::testing
