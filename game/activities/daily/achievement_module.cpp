/*
 * Keeps the server's achievement records and turns its two messages into state, red dot, fight
 * result and popup. An info message merges its records into the dictionary under the need type of
 * their config row, and a claim reply finds its record again through the same row. Both paths
 * change the records first and recompute the dot afterwards, because the dot is derived from the
 * whole dictionary.
 */
#include "game/activities/daily/achievement_module.h"

#include <algorithm>

#include "game/battle/battle_module.h"
#include "game/config/conf_achievement.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/active.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// A new award type in the table shows as an item, without a warning, until it gets its own case
// here.
pb::EDropConfType KindOfAward(std::int32_t awardType) {
  switch (awardType) {
    case 2:
      return pb::EDropConfType::ConfTypeCard;
    case 3:
      return pb::EDropConfType::ConfTypeFurniture;
    default:
      return pb::EDropConfType::ConfTypeItem;
  }
}

}  // namespace

void AchievementModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCAchievementInfo,
                    On<pb::SCAchievementInfo>(this, [this](const auto& msg) { OnSCAchievementInfo(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCAchievementAward, On<pb::SCAchievementAward>(this, [this](const auto& msg) {
                      OnSCAchievementAward(*msg);
                    }));
}

void AchievementModule::Reset() {
  BaseModule::Reset();
  m_achievementDict.Clear();
}

void AchievementModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  Reset();
}

// The entries are built anew on each call, in the order of the row's reward groups, so a caller
// may change them without touching the config.
std::vector<std::shared_ptr<pb::DProduce>> AchievementModule::GetProduceListBySn(std::int32_t sn) {
  std::vector<std::shared_ptr<pb::DProduce>> produces;
  const auto row = ConfAchievement::Get(sn);
  if (!row) return produces;
  for (const auto& group : row->confAchievementsub()) {
    auto produce = std::make_shared<pb::DProduce>();
    produce->setType(KindOfAward(group.awardType()));
    produce->setSn(group.awardSn());
    produce->setNum(group.awardNum());
    produces.push_back(std::move(produce));
  }
  return produces;
}

void AchievementModule::RefreshRedPointStatus() const {
  // The whole dictionary is searched each time, because claiming one achievement must not put out
  // the dot while another is still finished. Null records count as not finished.
  const bool show = std::any_of(m_achievementDict.begin(), m_achievementDict.end(), [](const auto& entry) {
    return entry.second && entry.second->status() == pb::EStatus::EStatusFinish;
  });
  RedPointManager::Instance().UpdateStatus(RedPointType::Achievement, show, 0);
}

void AchievementModule::OnSCAchievementInfo(const pb::SCAchievementInfo& msg) {
  for (const Record& record : msg.info()) {
    if (!record) continue;
    const auto row = ConfAchievement::Get(record->sn());
    if (!row) {
      GameLog::Dev().Warning("Achievement {0} has no row: the record is skipped", record->sn());
      continue;
    }
    // The dictionary shares the record with the message, so it outlives the message. The order
    // within a message matters: of two records with one need type the second replaces the first,
    // even if the first was finished.
    m_achievementDict.Store(row->needType(), record);
    BattleModule::Instance().AddUpdateMod(BattleModule::UpdateModType::Achievement, row->needType(),
                                          record->status() == pb::EStatus::EStatusFinish);
  }
  // After the loop, so the dot sees the final records, and before the broadcast, so listeners find
  // records and dot already up to date. Both steps run once per message, even when it lists
  // nothing.
  RefreshRedPointStatus();
  Messenger::Broadcast(GameEvent::Achievement_InfoChange);
}

void AchievementModule::OnSCAchievementAward(const pb::SCAchievementAward& msg) {
  // Returning before any change leaves the record finished and the dot lit after a refusal.
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  const auto row = ConfAchievement::Get(msg.sn());
  if (!row) {
    GameLog::Dev().Warning("The claimed achievement {0} has no row: no rewards to show", msg.sn());
    return;
  }
  // The pointer found is the stored record itself, so setting its status is enough and no second
  // Store is needed. The dot has to be recomputed after this, or it would still count the record
  // as finished.
  if (const Record held = m_achievementDict.Find(row->needType())) held->setStatus(pb::EStatus::EStatusDraw);
  RefreshRedPointStatus();
  // The list travels to the panel inside a std::any, which is read back by exact type; changing
  // the return type of GetProduceListBySn means changing its readers as well.
  PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"), GetProduceListBySn(msg.sn()));
}

}  // namespace game
