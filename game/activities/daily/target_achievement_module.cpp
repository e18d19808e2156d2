/*
 * Holds the target records sent by the server and derives the phase and the red dot from them. Two
 * handlers store records, one replacing the set and one merging into it; both refresh the dot
 * before they broadcast, because listeners read the module and the dot from inside the broadcast.
 * The claim reply stores nothing: it builds the reward list from the config row, opens the popup
 * and announces the sn. OpenPanel turns the last known phase into a screen name.
 */
#include "game/activities/daily/target_achievement_module.h"

#include <algorithm>

#include "game/battle/battle_module.h"
#include "game/config/conf_target_achievement.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/target.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// The phase screens, by phase 1 to 3.
constexpr const char* kPhaseScreens[] = {"TargetAchievementPanel", "TargetAchievement2Panel",
                                         "TargetAchievement3Panel"};

}  // namespace

void TargetAchievementModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCTargetInfo,
                    On<pb::SCTargetInfo>(this, [this](const auto& msg) { OnSCTargetInfo(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCTargetInfoChange, On<pb::SCTargetInfoChange>(this, [this](const auto& msg) {
                      OnSCTargetInfoChange(*msg);
                    }));
  EHandler().RegMsg(pb::MsgDef::SCGetTargetAward,
                    On<pb::SCGetTargetAward>(this, [this](const auto& msg) { OnSCGetTargetAward(*msg); }));
}

void TargetAchievementModule::Reset() {
  BaseModule::Reset();
  m_achievementDict.Clear();
}

void TargetAchievementModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
  // Reset leaves the phase alone, so it is put back to its initial value here.
  m_phase = 1;
}

void TargetAchievementModule::OpenPanel(bool playAnim) const {
  // The phase comes from a config row and is used as an array index below: phase 3 reads element
  // 2, and a value outside 1 to 3 must not get that far.
  if (m_phase < 1 || m_phase > 3) return;
  PanelManager::Instance().Open(PanelRegistry::Find(kPhaseScreens[m_phase - 1]), playAnim);
}

void TargetAchievementModule::RefreshPhase() {
  // With no records there is no first element to read, and the phase stays as it was.
  if (m_achievementDict.empty()) return;
  const Record& first = m_achievementDict.begin()->second;
  if (!first) return;
  if (const auto row = ConfTargetAchievement::Get(first->sn())) m_phase = row->affiliationType();
}

void TargetAchievementModule::RefreshStatus() const {
  // Unfinished and already claimed records do not count, so a set of just those turns the dot off.
  const bool show = std::any_of(m_achievementDict.begin(), m_achievementDict.end(), [](const auto& entry) {
    return entry.second && entry.second->eTargetStatus() == pb::ETargetStatus::TStatusFinish;
  });
  RedPointManager::Instance().UpdateStatus(RedPointType::TargetAchievement, show, 0);
}

std::vector<std::shared_ptr<pb::DProduce>> TargetAchievementModule::Rewards(const ConfTargetAchievement& row,
                                                                            bool otherTypesAsCards) {
  std::vector<std::shared_ptr<pb::DProduce>> rewards;
  for (const auto& group : row.confTargetAchievementsub()) {
    // A group with awardType 3 is dropped when the flag is false; with the default it passes and
    // becomes a card below.
    if (!otherTypesAsCards && group.awardType() != 1 && group.awardType() != 2) continue;
    auto produce = std::make_shared<pb::DProduce>();
    produce->setType(group.awardType() == 1 ? pb::EDropConfType::ConfTypeItem
                                            : pb::EDropConfType::ConfTypeCard);
    produce->setSn(group.awardSn());
    produce->setNum(group.awardNum());
    rewards.push_back(std::move(produce));
  }
  return rewards;
}

void TargetAchievementModule::OnSCTargetInfo(const pb::SCTargetInfo& msg) {
  // Clearing first drops the sns the new set no longer has and lets this message alone decide the
  // order, and so which record gives the phase.
  m_achievementDict.Clear();
  for (const Record& record : msg.dTargetInfo()) {
    if (record) m_achievementDict.Store(record->sn(), record);
  }
  // The phase and the dot are computed from the stored records, so both steps follow the loop and
  // come before the broadcast.
  RefreshPhase();
  RefreshStatus();
  Messenger::Broadcast(GameEvent::TargetAchievement_UpdateInfo, true);
}

void TargetAchievementModule::OnSCTargetInfoChange(const pb::SCTargetInfoChange& msg) {
  for (const Record& record : msg.dTargetInfo()) {
    if (!record) continue;
    m_achievementDict.Store(record->sn(), record);
    // The last argument is true for a finished target waiting to be claimed; a claimed one is
    // reported as false.
    BattleModule::Instance().AddUpdateMod(BattleModule::UpdateModType::TargetAchievement, record->sn(),
                                          record->eTargetStatus() == pb::ETargetStatus::TStatusFinish);
  }
  RefreshStatus();
  Messenger::Broadcast(GameEvent::TargetAchievement_UpdateInfo, false);
}

void TargetAchievementModule::OnSCGetTargetAward(const pb::SCGetTargetAward& msg) {
  if (!msg.result()) return;
  const auto row = ConfTargetAchievement::Get(msg.targetSn());
  // Returning here also skips the broadcast, so screens play no claim animation for a target
  // without a row.
  if (!row) {
    GameLog::Dev().Warning("The claimed target {0} has no row: no rewards to show", msg.targetSn());
    return;
  }
  PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"), Rewards(*row));
  Messenger::Broadcast(GameEvent::TargetAchievement_GetReward, msg.targetSn());
}

}  // namespace game
