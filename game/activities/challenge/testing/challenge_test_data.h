// The home challenge's messages and tables as tests write them:
//
//   Deliver(Activities({Window(kNow - 1000, kNow + 60'000, kNow + 120'000)}));
//   Deliver(Progress({11, 12, 13}, {3, 0, 0}, {2, 0, 0}));
//   Deliver(Ranking({Entry(2, 14, 50'000, {kPlayerId})}));
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_activity_progress_reward.h"
#include "game/config/conf_activity_rank_reward.h"
#include "game/config/testing/load_table.h"
#include "protocol/cards/activity.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game::testing {

// The 64-bit type is needed: the value lies far beyond a 32-bit integer, and so do the times built
// from it for Window.
inline constexpr std::int64_t kChallengeNow = 1'767'225'600'000;

// The three times are stored as given, with no check of their order, so a test can just as well
// build a window that is over or not begun. With (now - 1000, now + 60'000, now + 120'000) the
// window began 1000 before now, ends 60'000 after it and closes another 60'000 later.
inline std::shared_ptr<pb::DActivity> Window(std::int64_t tmStart, std::int64_t tmEnd, std::int64_t tmClose,
                                             bool isUnlock = true) {
  auto activity = std::make_shared<pb::DActivity>();
  activity->setEActivity(pb::EActivity::Activ_HomeChallenge);
  activity->setTmStart(tmStart);
  activity->setTmEnd(tmEnd);
  activity->setTmClose(tmClose);
  activity->setIsUnlock(isUnlock);
  return activity;
}

// The list is taken over, but its records stay shared with a caller that kept a pointer: a later
// change to such a record shows in the message too. An empty list gives a message without
// activities.
inline std::shared_ptr<pb::SCActivity> Activities(std::vector<std::shared_ptr<pb::DActivity>> records) {
  auto msg = std::make_shared<pb::SCActivity>();
  msg->dActivity() = std::move(records);
  return msg;
}

// The lists are stored as given and their lengths are never compared, so with passTimes left out
// it stays empty even beside three stageSns. The default teamLV of 5 falls in the 1 to 20 band of
// the LoadChallengeRewards rows; a test that passes 21 leaves that band.
inline std::shared_ptr<pb::SCActivityProgress> Progress(std::vector<std::int32_t> stageSns,
                                                        std::vector<std::int32_t> passStars,
                                                        std::vector<std::int32_t> starBoxs,
                                                        std::vector<std::int32_t> passTimes = {},
                                                        std::int32_t teamLV = 5, std::int32_t rank = 0) {
  auto progress = std::make_shared<pb::DActivProgress>();
  progress->stageSns() = std::move(stageSns);
  progress->passStars() = std::move(passStars);
  progress->starBoxs() = std::move(starBoxs);
  progress->passTimes() = std::move(passTimes);
  auto msg = std::make_shared<pb::SCActivityProgress>();
  // The level and rank belong to the message itself and the four lists to the nested record, so a
  // test that edits the result has to reach for the right one of the two.
  msg->setEActivity(pb::EActivity::Activ_HomeChallenge);
  msg->setTeamLV(teamLV);
  msg->setRank(rank);
  msg->setDActivProgress(progress);
  return msg;
}

// One member is added per id, in the order given. A repeated id gives two members, and an empty
// list gives an entry without members.
inline std::shared_ptr<pb::DActivRank> Entry(std::int32_t rank, std::int32_t starTotal,
                                             std::int32_t timeTotal,
                                             const std::vector<std::int64_t>& humanIds) {
  auto entry = std::make_shared<pb::DActivRank>();
  entry->setRank(rank);
  entry->setStarTotal(starTotal);
  entry->setTimeTotal(timeTotal);
  for (const std::int64_t id : humanIds) {
    // Both objects are made anew on each pass; one shared by the whole loop would leave each
    // member with the last id. The name follows from the id, so a test can predict it: 42 becomes
    // "Role 42".
    auto base = std::make_shared<pb::DHumanBase>();
    base->setHumanId(id);
    base->setName("Role " + std::to_string(id));
    auto human = std::make_shared<pb::DRankHuman>();
    human->setDHumanBase(base);
    entry->dRankHuman().push_back(human);
  }
  return entry;
}

// The entries keep the caller's order and are not sorted by rank, so a test decides itself whether
// the ranking arrives in order.
inline std::shared_ptr<pb::SCActivityRank> Ranking(std::vector<std::shared_ptr<pb::DActivRank>> entries,
                                                   std::int32_t rankBox = 0, std::int32_t teamLV = 5) {
  auto msg = std::make_shared<pb::SCActivityRank>();
  msg->setEActivity(pb::EActivity::Activ_HomeChallenge);
  msg->setTeamLV(teamLV);
  msg->setRankBox(rankBox);
  // Here DActivRank() is the message's list accessor, spelled like the entry type pb::DActivRank.
  msg->DActivRank() = std::move(entries);
  return msg;
}

// Three chests at 10, 20 and 30 stars for levels 1 to 20, and rank rows 1 to 3 for the same band.
inline void LoadChallengeRewards() {
  // The rows share sn 1 and differ by seq, while count repeats the number of rows; a fourth chest
  // would need both kept in step. The even steps of 10 make bar shares easy to work out: 14 stars
  // fill the first chest's bar and bring the second to (14 - 10) / (20 - 10) = 0.4.
  LoadTable<ConfActivityProgressReward>("ActivityProgressReward", R"([
    {"sn": 1, "seq": 1, "count": 3, "minLV": 1, "maxLV": 20, "star": 10, "costItemSn": 2, "costItemNum": 50,
     "confActivityProgressRewardsub": [{"rewardItemSn": 1, "rewardItemNum": 100}]},
    {"sn": 1, "seq": 2, "count": 3, "minLV": 1, "maxLV": 20, "star": 20, "costItemSn": 2, "costItemNum": 80,
     "confActivityProgressRewardsub": [{"rewardItemSn": 1, "rewardItemNum": 200}]},
    {"sn": 1, "seq": 3, "count": 3, "minLV": 1, "maxLV": 20, "star": 30, "costItemSn": 2, "costItemNum": 120,
     "confActivityProgressRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 5}]}])");
  // Each rank gives a different amount of the same item (30, 20, 10), so a lookup that lands on
  // the wrong row shows up in the number: an entry of rank 2 belongs to the 20.
  LoadTable<ConfActivityRankReward>("ActivityRankReward", R"([
    {"sn": 1, "seq": 1, "count": 3, "minLV": 1, "maxLV": 20, "rank": 1,
     "confActivityRankRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 30}]},
    {"sn": 1, "seq": 2, "count": 3, "minLV": 1, "maxLV": 20, "rank": 2,
     "confActivityRankRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 20}]},
    {"sn": 1, "seq": 3, "count": 3, "minLV": 1, "maxLV": 20, "rank": 3,
     "confActivityRankRewardsub": [{"rewardItemSn": 2, "rewardItemNum": 10}]}])");
}

}  // namespace game::testing
