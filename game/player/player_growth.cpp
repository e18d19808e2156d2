// The player module's honour levels and dot, the level-up show with its hold, and the combat-value popup
// with its pause.
#include <algorithm>
#include <string>
#include <vector>

#include "game/config/conf_honour_level.h"
#include "game/player/card_module.h"
#include "game/player/player_hooks.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/messenger.h"
#include "game/shell/outside/attribution_object.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/item_records.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

// Condition type 2 asks for exactly this many worn pieces, so an incomplete set fails however
// strong its pieces are.
constexpr std::size_t kFullEquipSet = 10;

// No fight, or the idle place fight: a level-up show may open at once.
bool PlayerGrowthInChallenge() {
  const auto& type = PlayerHooks::Get().battle.stageMonsterType;
  // An empty hook reads as 0, no fight, so shows are not held back when no battle module has
  // filled it.
  const int kind = type ? type() : 0;
  return kind != 0 && kind != 1;
}

// The level-up show waits while either unlock panel is up, so that the two do not cover each
// other.
bool UnlockShowOpen() {
  const PanelManager& panels = PanelManager::Instance();
  return panels.IsPanelOpen(PanelRegistry::Find("FunctionUnlockPanel")) ||
         panels.IsPanelOpen(PanelRegistry::Find("FunctionUnlockShowPanel"));
}

void OpenLevelUpShow(std::int32_t preLevel) {
  PanelManager::Instance().Open(PanelRegistry::Find("LvUpShowPanel"), preLevel);
}

}  // namespace

void PlayerModule::RegGrowthMsgs() {
  EventHandler& handler = EHandler();
  handler.RegMsg(pb::MsgDef::SCPromoteChange, On<pb::SCPromoteChange>(this, [this](const auto& msg) {
                   m_promoteLv = msg->promoteLv();
                   m_promoteAdvLv = msg->promoteAdvLv();
                   CheckPromoteRed();
                   Messenger::Broadcast(GameEvent::Player_HonourLvChange);
                 }));
  handler.RegMsg(pb::MsgDef::SCPropInfoChange, On<pb::SCPropInfoChange>(this, [this](const auto& msg) {
                   if (!m_humanInfo) return;
                   m_humanInfo->setDProp(msg->prop());
                   // The popup comes before setCombat because Combat() must still give the old
                   // value: from 100 to 150 it opens with {100, 150}. An equal or lower value
                   // opens nothing.
                   if (Combat() < msg->combat()) ShowFightValUp(Combat(), msg->combat());
                   // A snapshot may lack the base record. Combat() then read 0, which
                   // ShowFightValUp does not show, and the record is made here to hold the new
                   // value.
                   if (!m_humanInfo->dHumanBase())
                     m_humanInfo->setDHumanBase(std::make_shared<pb::DHumanBase>());
                   m_humanInfo->dHumanBase()->setCombat(msg->combat());
                   Messenger::Broadcast(GameEvent::Player_PropInfoChange);
                 }));
}

std::int32_t PlayerModule::Level() const {
  return m_humanInfo && m_humanInfo->dHumanBase() ? m_humanInfo->dHumanBase()->level() : 0;
}

std::int32_t PlayerModule::Combat() const {
  return m_humanInfo && m_humanInfo->dHumanBase() ? m_humanInfo->dHumanBase()->combat() : 0;
}

// Needs m_humanInfo, which OnLevelChange checks before calling. With gains from 5 to 6 and then 7
// during a challenge, m_preLevel stays 5 and ShowLevelUp later opens one show starting at 5.
void PlayerModule::OnOwnLevelChange(const pb::SCLevelChange& msg) {
  // While a show is held the first level before the gains stays the show's start.
  if (!m_delayShowLevelUp) m_preLevel = Level();
  if (!m_humanInfo->dHumanBase()) m_humanInfo->setDHumanBase(std::make_shared<pb::DHumanBase>());
  m_humanInfo->dHumanBase()->setLevel(msg.level());
  m_humanInfo->setActMax(msg.actMax());
  // The message can also bring just a new actMax with the level unchanged. Then no show opens and
  // the combat popup is not paused.
  if (m_preLevel != msg.level()) {
    if (PlayerGrowthInChallenge() || UnlockShowOpen()) {
      m_delayShowLevelUp = true;
    } else {
      OpenLevelUpShow(m_preLevel);
    }
    // The level message carries no combat value, so Combat() still holds the one from before the
    // gain. The popup waits until StartShowFightVal.
    PauseShowFightVal();
  }
  AttributionService::Instance().TrackEvent("af_level_achieved",
                                            {{"af_level", std::to_string(msg.level())}, {"af_score", "0"}});
}

// Opens the show held by OnOwnLevelChange and tells the caller whether it did. Clearing the flag
// lets the next gain set a new starting level.
bool PlayerModule::ShowLevelUp() {
  if (!m_delayShowLevelUp || Level() == m_preLevel) return false;
  OpenLevelUpShow(m_preLevel);
  m_delayShowLevelUp = false;
  return true;
}

// Remembers the current combat value as the start of the popup that StartShowFightVal may open.
void PlayerModule::PauseShowFightVal() {
  m_IsPauseShowFightVal = true;
  if (m_humanInfo) m_preFightVal = Combat();
}

// The flag is cleared first, since ShowFightValUp opens nothing while it is set. Paused at 100,
// gains to 120 and then 150 end in one popup {100, 150}.
void PlayerModule::StartShowFightVal() {
  m_IsPauseShowFightVal = false;
  if (m_humanInfo && Combat() > m_preFightVal) ShowFightValUp(m_preFightVal, Combat());
}

// An old value below 1 means that none was known yet, so the first value received is not shown as
// a gain.
void PlayerModule::ShowFightValUp(std::int32_t oldVal, std::int32_t newVal) const {
  if (oldVal < 1 || m_IsPauseShowFightVal) return;
  PanelManager::Instance().Open(PanelRegistry::Find("FightValUpPanel"),
                                std::vector<std::int32_t>{oldVal, newVal});
}

// Runs after a change of honour level, money or the full unlock list, as each can turn the result.
// If a config row is missing the dot keeps its last state.
void PlayerModule::CheckPromoteRed() const {
  const auto level = ConfHonourLevel::Get(m_promoteLv, m_promoteAdvLv);
  const auto advance = ConfHonourPromote::Get(m_promoteAdvLv);
  if (!level || !advance) return;
  bool show = false;
  // At the top honour level of this advance the dot depends on conditions; below it, on whether
  // the next level can be paid for.
  if (m_promoteLv == advance->maxHonourLv()) {
    // The next step is an advance: it must exist and every condition of this one hold.
    const auto& conditions = advance->confHonourPromotesub();
    show = ConfHonourPromote::Get(m_promoteAdvLv + 1) != nullptr &&
           std::all_of(conditions.begin(), conditions.end(),
                       [this](const auto& condition) { return CheckPromoteCondition(condition); });
  } else {
    // The true makes HasFun refuse a function whose unlock the tutorial has still to show, so the
    // dot does not run ahead of it.
    show = HasFun(pb::EMod::ModPromote, 0, true) &&
           CommonUtils::GetMoney(level->costItemSn()) >= level->costItemNum();
  }
  RedPointManager::Instance().UpdateStatus(RedPointType::Honour, show, 0);
}

bool PlayerModule::CheckPromoteCondition(const ConfHonourPromote::ConfHonourPromotesub& condition) const {
  const PlayerHooks& hooks = PlayerHooks::Get();
  switch (condition.type()) {
    case 1:
      return m_curAwardRepSn == condition.par();
    case 2: {
      if (!hooks.equip.bodyEquips) return false;
      const auto equips = hooks.equip.bodyEquips();
      // With par 5, ten pieces at 5 or higher pass. One piece at 4, or one without equip data,
      // fails the whole condition.
      return equips.size() == kFullEquipSet &&
             std::all_of(equips.begin(), equips.end(), [&](const auto& piece) {
               return piece && piece->dEquip() && piece->dEquip()->intensifyLv() >= condition.par();
             });
    }
    case 3: {
      std::int32_t count = 0;
      // Counts cards whose first passive has reached par and stops at par2 of them. With par 3 and
      // par2 2, levels 4, 1, 3 pass at the third card.
      for (const auto& card : CardModule::Instance().MyCards()) {
        const auto& passives = card->dCardPassiveInfo();
        if (passives.empty() || !passives.front() || passives.front()->passiveLv() < condition.par())
          continue;
        if (++count >= condition.par2()) return true;
      }
      return false;
    }
    case 4: {
      // Before the home data came there is no home level to compare.
      const std::optional<int> homeLevel = hooks.home.homeLevel ? hooks.home.homeLevel() : std::nullopt;
      return homeLevel && *homeLevel == condition.par();
    }
    // A type without a case of its own is read as a required player level.
    default:
      return Level() >= condition.par();
  }
}

}  // namespace game
