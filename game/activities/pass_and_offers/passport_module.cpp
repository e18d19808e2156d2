/*
 * Keeps the last pass state the server sent and derives everything else from it on request: the
 * config rows, the claim rules, the level price and the reward dot. Server messages come in
 * through the handlers set in RegMsgAndEvents; a new state refreshes the dot and is then broadcast
 * to the views. Claims and purchases go out as packets, and their replies lead to a tip or a
 * rewards popup without touching the state. The claim rules are static and take the state as an
 * argument, so the views and the tests share them.
 */
#include "game/activities/pass_and_offers/passport_module.h"

#include "game/config/conf_permit.h"
#include "game/config/conf_permit_award.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/cards/permit.msg.h"
#include "protocol/core/reward.msg.h"
#include "protocol/msg_def.h"

namespace game {

void PassportModule::RegMsgAndEvents() {
  BaseModule::RegMsgAndEvents();
  EHandler().RegMsg(pb::MsgDef::SCPermitInfo,
                    On<pb::SCPermitInfo>(this, [this](const auto& msg) { OnSCPermitInfo(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCPermitAward,
                    On<pb::SCPermitAward>(this, [this](const auto& msg) { OnSCPermitAward(*msg); }));
  EHandler().RegMsg(pb::MsgDef::SCPermitBuy, On<pb::SCPermitBuy>(this, [](const auto& msg) {
                      if (msg->sysMsg() != 0) PopupManager::ShowTips(msg->sysMsg());
                    }));
}

void PassportModule::ResetSingleton() {
  BaseModule::ResetSingleton();
  m_passportInfo.reset();
}

// Looked up on each call, so the row follows the state's sn when a new season arrives. Null covers
// both a missing state and a missing row.
std::shared_ptr<const ConfPermit> PassportModule::Season() const {
  return m_passportInfo ? ConfPermit::Get(m_passportInfo->sn()) : nullptr;
}

std::shared_ptr<const ConfPermitAward> PassportModule::LevelRow(std::int32_t level) const {
  return m_passportInfo ? ConfPermitAward::Get(m_passportInfo->sn(), level) : nullptr;
}

void PassportModule::RefreshNewStatus() const {
  RedPointManager::Instance().UpdateStatus(
      RedPointType::PassportNew, PlayerModule::Instance().IsNewStatus(pb::ENewStatus::NewPermit), 0);
}

void PassportModule::RefreshRewardStatus() const {
  const pb::DPermitInfo* info = m_passportInfo.get();
  // With level 5, drawLevel 5 and specialDrawLevel 4 the dot is off without a contract and on with
  // one, as paid level 5 then waits. Without a state it is off.
  const bool show = info && (info->level() > info->drawLevel() ||
                             (ContractHeld(*info) && info->level() > info->specialDrawLevel()));
  RedPointManager::Instance().UpdateStatus(RedPointType::PassportReward, show, 0);
}

bool PassportModule::ContractHeld(const pb::DPermitInfo& info) {
  return info.ePermit() != pb::EPermit::EPNone;
}

bool PassportModule::FreeClaimed(const pb::DPermitInfo& info, std::int32_t level) {
  return info.drawLevel() >= level;
}

bool PassportModule::FreeClaimable(const pb::DPermitInfo& info, std::int32_t level) {
  // Levels are claimed in order: at level 5 with drawLevel 2, level 3 is claimable, while 4 and 5
  // are reached but have to wait.
  return info.level() >= level && level == info.drawLevel() + 1;
}

bool PassportModule::PaidClaimed(const pb::DPermitInfo& info, std::int32_t level) {
  return ContractHeld(info) && info.specialDrawLevel() >= level;
}

bool PassportModule::PaidClaimable(const pb::DPermitInfo& info, std::int32_t level) {
  // The same rule as the free track, counted by specialDrawLevel and closed without a contract.
  return ContractHeld(info) && info.level() >= level && level == info.specialDrawLevel() + 1;
}

bool PassportModule::OutOfReach(const pb::DPermitInfo& info, std::int32_t level) {
  return info.level() < level;
}

// The packet names the season and the track but no level; the level comes back in the reply, where
// OnSCPermitAward reads it.
void PassportModule::SendClaim(bool special) const {
  if (!m_passportInfo) return;
  auto claim = std::make_shared<pb::CSPermitAward>();
  claim->setSn(m_passportInfo->sn());
  if (special) claim->setIsSpecial(true);
  ConnectAPI::QueuePacket(claim);
}

bool PassportModule::CanBuyLevel() const {
  const auto season = Season();
  // Season() is null without a state, so a non-null season also means m_passportInfo can be read.
  return season && m_passportInfo->level() < season->maxLv();
}

std::int32_t PassportModule::NextLevelCost() const {
  // The price stands in the row of the level being bought: at level 9 it is read from row 10.
  const auto next = m_passportInfo ? LevelRow(m_passportInfo->level() + 1) : nullptr;
  return next ? next->buyCostGold() : 0;
}

void PassportModule::BuyLevel() const {
  // Checked before the gold, so a player at the top level gets no tip about money.
  if (!CanBuyLevel()) return;
  if (CommonUtils::GetMoney(pb::EMoney::Gold) < NextLevelCost()) {
    CommonUtils::ShowMoneyNotEnough(pb::EMoney::Gold);
    return;
  }
  auto buy = std::make_shared<pb::CSPermitBuy>();
  buy->setSn(m_passportInfo->sn());
  ConnectAPI::QueuePacket(buy);
}

std::shared_ptr<pb::DProduce> PassportModule::Produce(std::int32_t type, std::int32_t sn, std::int32_t num) {
  auto produce = std::make_shared<pb::DProduce>();
  produce->setType(type == 1 ? pb::EDropConfType::ConfTypeItem : pb::EDropConfType::ConfTypeCard);
  produce->setSn(sn);
  produce->setNum(num);
  return produce;
}

std::vector<std::shared_ptr<pb::DProduce>> PassportModule::PaidRewards(const ConfPermitAward& row) {
  std::vector<std::shared_ptr<pb::DProduce>> produces;
  for (const auto& group : row.confPermitAwardsub2())
    produces.push_back(Produce(group.specialType(), group.specialAwardSn(), group.specialAwardNum()));
  return produces;
}

std::vector<std::shared_ptr<pb::DProduce>> PassportModule::FreeRewards(const ConfPermitAward& row) {
  std::vector<std::shared_ptr<pb::DProduce>> produces;
  // The free track uses the first group alone; a row without one gives an empty list.
  if (const auto* group = row.confPermitAwardsub1().Get(0))
    produces.push_back(Produce(group->type(), group->awardSn(), group->awardNum()));
  return produces;
}

void PassportModule::OnSCPermitInfo(const pb::SCPermitInfo& msg) {
  // Stored before the two calls below, because the dot and the listeners read the state back from
  // the module.
  m_passportInfo = msg.info();
  RefreshRewardStatus();
  Messenger::Broadcast(GameEvent::Passport_InfoChange);
}

void PassportModule::OnSCPermitAward(const pb::SCPermitAward& msg) {
  if (msg.sysMsg() != 0) {
    PopupManager::ShowTips(msg.sysMsg());
    return;
  }
  // The reply carries a level but the season comes from the held state, so without a state there
  // is no row either.
  const auto row = LevelRow(msg.level());
  if (!row) {
    GameLog::Dev().Warning("The claimed pass level {0} has no row: no rewards to show", msg.level());
    return;
  }
  const auto produces = msg.isSpecial() ? PaidRewards(*row) : FreeRewards(*row);
  if (produces.empty()) return;
  // The popup's data is the vector itself, and whoever reads it must cast to exactly this type.
  PanelManager::Instance().Open(PanelRegistry::Find("GetProducePanel"), produces);
}

}  // namespace game
