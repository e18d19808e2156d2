/*
 * Carries a finished wave from the server's message to the next walk, screen or bounty fight.
 * ProcessFightEnd is the spine: it awaits the result step, which picks a win or fail branch by
 * stage type, and only then moves the players and announces the finish. The steps share the battle
 * module's state, above all HasEnterFight, which is cleared at the start and tells the later steps
 * that the whole fight is over.
 */
#include "game/battle/fight_end_routine.h"

#include <functional>
#include <utility>

#include "engine/hook_call.h"
#include "framework/app/application_mgr.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/player_entity.h"
#include "game/battle/stage_types.h"
#include "game/battle/stage_walk.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/popups/popup_panels.h"
#include "protocol/fight/fight.msg.h"

namespace game {

using engine::AskHook;
using engine::RunHook;
namespace {

constexpr const char* kWinTitle = "胜利";
constexpr const char* kWinText = "击杀完成";
constexpr const char* kWinButton = "确定";

BattleModule& Battle() { return BattleModule::Instance(); }
StageWalk& Walk() { return StageWalk::Instance(); }
const auto& Hooks() { return BattleHooks::Get().fightEnd; }

void CloseFightScreens() {
  PanelManager& panels = PanelManager::Instance();
  // The fight panel is looked up by name, and closing it is skipped when the registry has no such
  // panel.
  if (const PanelType fight = PanelRegistry::Find("FightPanel")) panels.Close(fight, false);
  panels.Close(PanelRegistry::Of<DialogPanel>(), false);
}

// The union boss shows one screen after a win and a loss, once both the end and the boss's result are there.
engine::Routine ShowUnionBossResult() {
  BattleModule& battle = Battle();
  const std::function<bool()> arrived = [&battle] {
    return battle.MsgFightEnd() != nullptr && battle.MsgUnionBossFightResult() != nullptr;
  };
  co_await engine::WaitUntil(arrived);
  BattleHooks::Get().OpenPanel("RescueTownFightOverPanel", battle.MsgUnionBossFightResult());
}

}  // namespace

void FightEndRoutine::Start(std::shared_ptr<pb::SCFightEnd> msg) {
  // Without an application object no routine starts, so none of the steps below happen for this
  // message.
  auto* app = Quillon::ApplicationMgr::Get();
  if (!app) return;
  Battle().setProcessFightEnd(app->StartRoutine(ProcessFightEnd(std::move(msg))));
}

bool FightEndRoutine::IsLastWave(const pb::SCFightEnd& msg) {
  return msg.numCur() >= Battle().TotalWaveNum();
}

// The message is taken by shared pointer, so the routine's own copy keeps it alive across the
// waits.
engine::Routine FightEndRoutine::ProcessFightEnd(std::shared_ptr<pb::SCFightEnd> msg) {
  BattleModule& battle = Battle();
  battle.setIsStartFight(false);
  Walk().SetToNextWaypoint();
  // Cleared before the waits, since the move and the finish broadcast read it afterwards. Winning
  // wave 1 of 3 leaves it alone; losing wave 1 of 3, or winning wave 3, clears it.
  if (IsLastWave(*msg) || msg->eFightEnd() != pb::EFightEnd::EndWin) battle.setHasEnterFight(false);
  if (msg->eFightEnd() == pb::EFightEnd::EndTimeout) {
    battle.setLeftTime(0);
    Walk().PlayerStopMove();
  }
  // The gear is reset only after this wait, so the wait still runs at the fight's speed: at 1.5
  // times, two game seconds pass in about 1.33 real ones.
  co_await engine::WaitSeconds(kStopDelay);
  battle.setSpeedGear(pb::ESpeedGear::ESG_G0);
  battle.OnFightStop();
  // The move below is held back until the result step ends. A win can wait there for a server
  // message with no time limit.
  co_await ProcessFightResult(msg);
  ProcessFightEndMove(*msg);
  if (!battle.HasEnterFight()) {
    Walk().RestoreBattleZoneCameraParam(false);
    Messenger::Broadcast(GameEvent::Battle_FightFinish);
  }
  Walk().SetCameraRearView(true);
  // Emptied before the next bounty fight is entered, because a new entry stops the routine the
  // battle module holds, and that would be this one while it is still running.
  battle.setProcessFightEnd({});
  if (IsStageType(battle.StageType(), pb::EStageType::STBounty)) EnterNextBounty();
}

// A won wave before the last matches neither branch, so this ends at once and the move follows.
engine::Routine FightEndRoutine::ProcessFightResult(std::shared_ptr<pb::SCFightEnd> msg) {
  if (msg->eFightEnd() != pb::EFightEnd::EndWin) {
    co_await ProcessFightFail(msg);
  } else if (IsLastWave(*msg)) {
    co_await ProcessFightWin();
  }
}

engine::Routine FightEndRoutine::ProcessFightWin() {
  BattleModule& battle = Battle();
  CloseFightScreens();
  // Asked before the delay and the result wait, so a late result does not hold it back.
  RequestStageRank();
  for (FighterEntity* fighter : battle.PlayerFighters()) {
    // Fighters of another type than PlayerEntity are passed over.
    if (auto* player = dynamic_cast<PlayerEntity*>(fighter)) player->OnWin();
  }
  co_await engine::WaitSeconds(kWinDelay);
  const BattleHooks& hooks = BattleHooks::Get();
  const int stageType = battle.StageType();
  if (IsChapterStage(stageType)) {
    // A won place fight shows no screen and returns here; only a challenge waits for its result
    // message.
    if (!battle.IsChallenge()) co_return;
    const std::function<bool()> arrived = [&battle] { return battle.MsgSCInstEnterEnd() != nullptr; };
    co_await engine::WaitUntil(arrived);
    hooks.OpenPanel("FightResultPanel", battle.MsgSCInstEnterEnd());
  } else if (IsStageType(stageType, pb::EStageType::STArena)) {
    hooks.OpenPanel("Arena.ArenaFightResultPanel", {});
  } else if (IsStageType(stageType, pb::EStageType::STHomeOrderBusiness)) {
    hooks.OpenPanel("Home.CommerceFightResultPanel", {});
  } else if (IsStageType(stageType, pb::EStageType::STTownThief)) {
    // The routine does not wait for the button, so the finish can be broadcast while the dialog is
    // still open. Stopping the fight and showing the town are left to the callback.
    PopupManager::ShowDialog(kWinTitle, kWinText, kWinButton, [] {
      Battle().StopFight();
      RunHook(Hooks().showTown);
    });
  } else if (IsStageType(stageType, pb::EStageType::STBounty)) {
    // The two messages may come in either order; the screen needs both, as it gets them as a pair.
    const std::function<bool()> arrived = [&battle] {
      return battle.MsgSCTeamFightEnd() != nullptr && battle.MsgSCBountyAward() != nullptr;
    };
    co_await engine::WaitUntil(arrived);
    hooks.OpenPanel("BountyFightResultPanel",
                    std::make_pair(battle.MsgSCTeamFightEnd(), battle.MsgSCBountyAward()));
  } else if (IsStageType(stageType, pb::EStageType::STHomeChallenge)) {
    const std::function<bool()> arrived = [&battle] { return battle.MsgFightEnd() != nullptr; };
    co_await engine::WaitUntil(arrived);
    hooks.OpenPanel("ActivityFightResultPanel", {});
  } else if (IsStageType(stageType, pb::EStageType::STUnionBoss)) {
    co_await ShowUnionBossResult();
  } else if (IsStageType(stageType, pb::EStageType::STUnionContest)) {
    const std::function<bool()> arrived = [] { return AskHook(Hooks().unionContestHasReceiveFightEndMsg); };
    co_await engine::WaitUntil(arrived);
    RunHook(Hooks().showUnionContestFightResult);
  }
}

engine::Routine FightEndRoutine::ProcessFightFail(std::shared_ptr<pb::SCFightEnd> msg) {
  BattleModule& battle = Battle();
  CloseFightScreens();
  co_await engine::WaitSeconds(kFailDelay);
  const BattleHooks& hooks = BattleHooks::Get();
  const int stageType = battle.StageType();
  // The stage types with a handling of their own are tested before IsChallenge, so a lost commerce
  // fight that is also a challenge opens its own screen and not FightFailPanel.
  if (IsStageType(stageType, pb::EStageType::STHomeOrderBusiness)) {
    hooks.OpenPanel("Home.CommerceFightResultPanel", {});
  } else if (IsStageType(stageType, pb::EStageType::STUnionBoss)) {
    co_await ShowUnionBossResult();
  } else if (IsStageType(stageType, pb::EStageType::STBounty)) {
    if (AskHook(Hooks().bountyWillLeave)) RunHook(Hooks().bountyLeave);
  } else if (battle.IsChallenge()) {
    // The panel's data is a bool: true for a timeout, false for another kind of loss.
    hooks.OpenPanel("FightFailPanel", msg->eFightEnd() == pb::EFightEnd::EndTimeout);
  }
}

void FightEndRoutine::ProcessFightEndMove(const pb::SCFightEnd& msg) {
  BattleModule& battle = Battle();
  const bool won = msg.eFightEnd() == pb::EFightEnd::EndWin;
  const bool place = !battle.IsChallenge();
  // Winning wave 1 of 3 walks on in a challenge too; winning wave 3 of 3 walks on only in a bounty
  // or place fight. A lost challenge sets neither flag, so the players stay where they are.
  const bool walkOn =
      won && (!IsLastWave(msg) || IsStageType(battle.StageType(), pb::EStageType::STBounty) || place);
  const bool goBack = !won && place;
  if (!walkOn && !goBack) return;
  // Between waves the flag is still set and the fighters keep their state. The reset comes before
  // either move, so both start with restored fighters.
  if (!battle.HasEnterFight()) battle.ResetPlayerAndMonsters();
  if (goBack) {
    Walk().RestartMoveFromStartPoint();
    return;
  }
  Walk().PlayerStartMove();
  // Reached only when walking on; going back to the start has already returned without creating
  // monsters here.
  battle.CreateMosnters(battle.DMonstersList(), false);
}

void FightEndRoutine::RequestStageRank() {
  if (!IsChapterStage(Battle().StageType())) return;
  // The boot camp is a fallback, asked only while the stage rank is still locked.
  if (AskHook(Hooks().isStageRankUnlock)) {
    RunHook(Hooks().requestRankStageProgressRate);
  } else if (AskHook(Hooks().bootCampActive)) {
    RunHook(Hooks().bootCampRequestStageProgressRate);
  }
}

// Runs after a loss as well as a win, since its caller checks only the stage type. The old fight
// is cleared and the fighters reset before the new one is entered.
void FightEndRoutine::EnterNextBounty() {
  BattleModule& battle = Battle();
  battle.ClearBattleInfo();
  battle.ResetPlayerAndMonsters();
  battle.EnterBounty();
}

}  // namespace game
