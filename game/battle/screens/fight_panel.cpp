/*
 * Runs the screen shown during a challenge. The panel binds widgets and forwards the quit button
 * and speed toggles; the controller lays the areas out by stage type on show, then follows battle
 * events. BattleModule holds the real state: a toggle only asks the server for a gear, and the
 * toggles are redrawn from the module when its gear changes. In a union contest a tween moves
 * m_totalHurt towards the module's total, and the bars are computed from that moving value, so a
 * running tween is cancelled before the value is set anew.
 */
#include "game/battle/screens/fight_panel.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/hook_call.h"
#include "engine/ui/slider.h"
#include "game/battle/battle_hooks.h"
#include "game/battle/battle_module.h"
#include "game/battle/player_entity.h"
#include "game/battle/screens/fight_condition_item.h"
#include "game/battle/screens/fight_screen_hooks.h"
#include "game/battle/skill_timeline.h"
#include "game/battle/stage_types.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_fight_speed.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/scene/role_head_info.h"
#include "game/shell/core/game_log.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/fight/fight.msg.h"

namespace game {

using engine::RunHook;

namespace {

constexpr std::int32_t kQuitMsg = 32006;

// What the quit dialog's confirmation does; it reads only the battle, so it holds when the screen is gone.
void ConfirmQuit() {
  BattleModule& battle = BattleModule::Instance();
  if (battle.HasEnterFight()) {
    // Queued ahead of the navigation below, while BattleKey still names the fight being left. If
    // no fight was entered there is nothing to leave, but the navigation still follows.
    auto leave = std::make_shared<pb::CSFightLeave>();
    leave->setBattleKey(battle.BattleKey());
    ConnectAPI::QueuePacket(leave);
  }
  const auto& modes = BattleHooks::Get().modes;
  // The raw stage type may match no enumerator listed here; it then falls to the default and leads
  // back to the place fight.
  switch (static_cast<pb::EStageType>(battle.StageType())) {
    case pb::EStageType::STArena:
      return RunHook(modes.showArenaHall);
    case pb::EStageType::STHomeOrderBusiness:
      return RunHook(modes.showHomeCommerce);
    case pb::EStageType::STHomeChallenge:
      return RunHook(modes.showHomeActivity);
    case pb::EStageType::STUnionBoss:
      return RunHook(modes.showUnionBoss);
    case pb::EStageType::STUnionContest:
      return RunHook(modes.showUnionContest);
    default:
      battle.EnterPlaceFight(false);
  }
}

// Only a request: nothing changes locally. The toggles are set again from BattleModule when
// Battle_SpeedUpTimesChange arrives.
void SendFightSpeed(pb::ESpeedGear gear) {
  const BattleModule& battle = BattleModule::Instance();
  auto speed = std::make_shared<pb::CSFightSpeed>();
  speed->setBattleKey(battle.BattleKey());
  speed->setEStageType(static_cast<pb::EStageType>(battle.StageType()));
  speed->setESpeedGear(gear);
  ConnectAPI::QueuePacket(speed);
}

std::int64_t HurtPerBar() {
  return ParamConfig::GetValue<std::int64_t>(ParamKey::unionContestHurtValuePerBar);
}

}  // namespace

void FightPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  m_quitChallengeBtn = FindWidget<engine::ui::Button>("m_quitChallengeBtn");
  m_playersGo = FindObject("m_playersGo");
  m_teammateGo = FindObject("m_teammateGo");
  teammateHead = FindWidget<RoleHeadInfo>("teammateHead");
  stageBuff.Bind(*this);
  lstConditions = BindList<FightConditionItem>(*this, "lstConditions");
  m_skillTimeline = FindWidget<SkillTimeline>("m_skillTimeline");
  m_speedUpGo = FindObject("m_speedUpGo");
  for (std::size_t i = 0; i < m_speedUpToggles.size(); ++i)
    m_speedUpToggles[i] = FindWidget<engine::ui::Toggle>("m_speedUpToggles" + std::to_string(i));
  m_unionContestGo = FindObject("m_unionContestGo");
  m_contestNameLb = FindWidget<engine::ui::Text>("m_contestNameLb");
  m_hurtCountGo = FindObject("m_hurtCountGo");
  m_hurtCountLb = FindWidget<engine::ui::Text>("m_hurtCountLb");
  m_hurtProgressLb = FindWidget<engine::ui::Text>("m_hurtProgressLb");
  m_hurtProgressSld = FindWidget<engine::ui::Slider>("m_hurtProgressSld");
  m_titleGo = FindObject("m_titleGo");
  m_titleLb = FindWidget<engine::ui::Text>("m_titleLb");

  // The handlers below keep this raw pointer, so the controller must already be attached when
  // OnInit runs, and OnDeInit has to clear m_inputs before the controller goes.
  auto* fight = static_cast<FightCtrl*>(ctrl());
  m_inputs.Add(BindClick(m_quitChallengeBtn, this, [fight] { fight->OnQuitChallengeClick(); }));
  for (engine::ui::Toggle* toggle : m_speedUpToggles) {
    if (!toggle) continue;
    // Both gears may be off: the group lets the last toggle go.
    if (engine::ui::ToggleGroup* group = toggle->group()) group->setAllowSwitchOff(true);
    m_inputs.Add(toggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(toggle, [fight](bool isOn) { fight->OnSpeedUpChange(isOn); })));
  }
}

void FightPanel::OnDeInit() {
  m_inputs.Clear();
  stageBuff.Unbind();
  BasePanel::OnDeInit();
}

void FightCtrl::Init() {
  m_panel = static_cast<FightPanel*>(Panel);
  BaseCtrl::Init();
}

void FightCtrl::DeInit() {
  // The tween's callbacks capture this controller and would run on after it without the cancel.
  KillHurtCount();
  BaseCtrl::DeInit();
}

void FightCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Battle_FighterDie,
                    MessengerCallback<FighterEntity*>::Bind(
                        this, [this](FighterEntity* fighter) { OnFighterDie(fighter); }));
  EHandler.RegEvent(GameEvent::Battle_UsingAngerSkill, MessengerCallback<PlayerEntity*, bool>::Bind(
                                                           this, [this](PlayerEntity* player, bool isUsing) {
                                                             OnUsingAngerSkill(player, isUsing);
                                                           }));
  EHandler.RegEvent(GameEvent::Battle_ClearBattleInfo,
                    MessengerCallback<>::Bind(this, [this] { OnClearBattleInfo(); }));
  EHandler.RegEvent(GameEvent::Battle_SpeedUpTimesChange,
                    MessengerCallback<>::Bind(this, [this] { ReflectSpeedGear(); }));
  EHandler.RegEvent(GameEvent::Battle_TotalHurtToMonsterChange,
                    MessengerCallback<>::Bind(this, [this] { OnBattle_TotalHurtToMonsterChange(); }));
}

void FightCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  RefreshInfo();
  PlayerModule::Instance().Partner().SendUIType(pb::EUIType::UIChallenge);
}

// Redraws each area from the battle's current stage. The stage row may be null when the stage sn
// has no config; it is passed on as null, and the title is then hidden.
void FightCtrl::RefreshInfo() {
  const BattleModule& battle = BattleModule::Instance();
  const std::int32_t stageType = battle.StageType();
  const auto stage = ConfStage::Get(battle.StageSn());
  const bool bounty = IsStageType(stageType, pb::EStageType::STBounty);
  SetShown(m_panel->m_quitChallengeBtn, !bounty);
  SetShown(m_panel->m_playersGo, !bounty);
  SetShown(m_panel->m_skillTimeline, !bounty);
  // Has to come before RefreshTeammate, which skips a head that is not active in the hierarchy.
  SetShown(m_panel->m_teammateGo, !IsStageType(stageType, pb::EStageType::STArena));

  ShowRows(m_panel->lstConditions, FightConditionItem::Rows(stage.get()));
  SetShown(m_panel->lstConditions, IsStageType(stageType, pb::EStageType::STHomeChallenge));

  m_panel->stageBuff.Refresh(stageType, stage.get());
  RefreshTeammate(stageType);
  m_panel->stageBuff.ShowDescription(false);
  RefreshSpeedToggles(stageType);
  RefreshUnionContest(stageType);

  // The stage test comes first and also guards the name read below.
  const bool titled = stage && IsChapterStage(stageType);
  SetShown(m_panel->m_titleGo, titled);
  if (titled) SetText(m_panel->m_titleLb, stage->name());
}

void FightCtrl::RefreshTeammate(std::int32_t stageType) {
  RoleHeadInfo* head = m_panel->teammateHead;
  // An inactive head is not filled; the next RefreshInfo tries again.
  if (!head || !head->gameObject()->activeInHierarchy()) return;
  if (!IsStageType(stageType, pb::EStageType::STHomeChallenge)) {
    head->SetInfoType(RoleHeadInfo::InfoType::Bro);
    head->ShowInfo();
    return;
  }
  // The home challenge shows the partner given by the activityBro hook instead of the usual one.
  // With no hook or no partner, the type is still set to None and no info is shown.
  head->SetInfoType(RoleHeadInfo::InfoType::None);
  const auto& activityBro = BattleHooks::Get().player.activityBro;
  if (const auto partner = activityBro ? activityBro() : nullptr) head->ShowInfo(*partner);
}

void FightCtrl::RefreshSpeedToggles(std::int32_t stageType) {
  const auto speeds = ConfStageFightSpeed::Get(stageType);
  const PlayerModule& player = PlayerModule::Instance();
  // A gear's toggle needs three things: a speed row for this stage type, that gear's flag in the
  // row, and the player's unlock. A stage type without a row shows neither toggle.
  SetShown(m_panel->m_speedUpToggles[0],
           speeds && speeds->speedG1() && player.HasFun(pb::EMod::ModFightSpeedG1, true));
  SetShown(m_panel->m_speedUpToggles[1],
           speeds && speeds->speedG2() && player.HasFun(pb::EMod::ModFightSpeedG2, true));
  // The group depends on the stage type alone, so it can be shown with both toggles hidden.
  SetShown(m_panel->m_speedUpGo, !IsStageType(stageType, pb::EStageType::STBounty));
  ReflectSpeedGear();
}

// Setting a toggle from code can raise the same change event as a player's click. The flag makes
// OnSpeedUpChange ignore those events; without it, each update from the battle would be sent back
// as a new request. For ESG_G0 both toggles go off.
void FightCtrl::ReflectSpeedGear() {
  const pb::ESpeedGear gear = BattleModule::Instance().SpeedGear();
  m_dontSendSpeedUpMsg = true;
  if (engine::ui::Toggle* first = m_panel->m_speedUpToggles[0])
    first->setIsOn(gear == pb::ESpeedGear::ESG_G1);
  if (engine::ui::Toggle* second = m_panel->m_speedUpToggles[1])
    second->setIsOn(gear == pb::ESpeedGear::ESG_G2);
  m_dontSendSpeedUpMsg = false;
}

// Switching gears changes two toggles and so can raise two events. With the second on and the
// first off, the "on" event sends ESG_G2, while the first toggle's "off" event sends nothing
// because one gear is still on. ESG_G0 is sent only when both are off.
void FightCtrl::OnSpeedUpChange(bool isOn) {
  if (m_dontSendSpeedUpMsg) return;
  // A toggle missing from the template counts as off.
  const auto on = [this](std::size_t index) {
    const engine::ui::Toggle* toggle = m_panel->m_speedUpToggles[index];
    return toggle && toggle->isOn();
  };
  if (isOn) {
    SendFightSpeed(on(0) ? pb::ESpeedGear::ESG_G1 : pb::ESpeedGear::ESG_G2);
  } else if (!on(0) && !on(1)) {
    SendFightSpeed(pb::ESpeedGear::ESG_G0);
  }
}

void FightCtrl::RefreshUnionContest(std::int32_t stageType) {
  bool shown = IsStageType(stageType, pb::EStageType::STUnionContest);
  // Read once a showing: the count-up redraws every frame.
  m_hurtPerBar = shown ? HurtPerBar() : 0;
  // The value divides the total in RedrawHurt, so a config of 0 or less is logged and the whole
  // area stays hidden.
  if (shown && m_hurtPerBar <= 0) {
    GameLog::Logic().Error("unionContestHurtValuePerBar must be above 0: {0}", m_hurtPerBar);
    shown = false;
  }
  SetShown(m_panel->m_unionContestGo, shown);
  if (!shown) return;
  const auto& enter = BattleModule::Instance().MsgFightEnter();
  // Without an enter message both numbers are 0, and the name is still written with index 0.
  const std::int32_t contestSn = enter ? enter->contestSn() : 0;
  const std::int32_t contestIdx = enter ? enter->contestIdx() : 0;
  const auto& regular = FightScreenHooks::Get().isRegularContest;
  const bool isRegular = regular && regular(contestSn);
  SetText(m_panel->m_contestNameLb,
          LocText::GetLocString(isRegular ? "Code_UnionContest_4" : "Code_UnionContest_5", contestIdx));
  // A count-up from an earlier show would overwrite the total set on the next line. On show the
  // number is set at once; only later changes are counted up.
  KillHurtCount();
  m_totalHurt = BattleModule::Instance().TotalHurtToMonster();
  RedrawHurt();
}

void FightCtrl::OnBattle_TotalHurtToMonsterChange() {
  // Changes that arrive while the area is hidden are dropped without loss, because the next show
  // reads the total from BattleModule again.
  if (!Panel->Visible() || !m_panel->m_unionContestGo || !m_panel->m_unionContestGo->activeSelf()) return;
  // Cancelling leaves m_totalHurt at the number now on display, and the new count starts from
  // there. If a count from 1000 to 2000 is interrupted at 1500 by a total of 3000, the next one
  // runs from 1500 to 3000 with no jump.
  KillHurtCount();
  const std::int64_t from = m_totalHurt;
  const std::int64_t to = BattleModule::Instance().TotalHurtToMonster();
  engine::TweenSettings count;
  count.seconds = kHurtCountSeconds;
  count.onUpdate = [this, from, to](float progress) {
    // Works from the fixed start and end and not from the last frame's value, so rounding does not
    // add up. From 1000 to 2000 at progress 0.25 gives 1250.
    m_totalHurt = from + std::llround(static_cast<double>(to - from) * progress);
    RedrawHurt();
  };
  // A finished tween's handle is forgotten, so that KillHurtCount does not cancel it later.
  count.onComplete = [this] { m_totalHurtTweener = 0; };
  m_totalHurtTweener = engine::Tweens::Start(std::move(count));
}

// A handle of 0 means no count is running, so this may be called at any time and more than once.
void FightCtrl::KillHurtCount() {
  if (m_totalHurtTweener != 0) engine::Tweens::Cancel(m_totalHurtTweener);
  m_totalHurtTweener = 0;
}

// Splits the total into full bars and the rest. With 1000 per bar, a total of 2350 gives 2 bars,
// the text "350/1000" and a slider at 0.35. At exactly 2000 it gives 2 bars and an empty slider.
// Below 1000 the bar count is hidden.
void FightCtrl::RedrawHurt() {
  const std::int64_t per = m_hurtPerBar;
  // m_hurtPerBar is 0 outside a union contest, and dividing by it must be avoided.
  if (per <= 0) return;
  const std::int64_t bars = m_totalHurt / per;
  const std::int64_t rest = m_totalHurt - bars * per;
  SetShown(m_panel->m_hurtCountGo, bars > 0);
  SetText(m_panel->m_hurtCountLb, std::to_string(bars));
  SetText(m_panel->m_hurtProgressLb, std::to_string(rest) + "/" + std::to_string(per));
  if (engine::ui::Slider* slider = m_panel->m_hurtProgressSld)
    slider->setValue(static_cast<float>(static_cast<double>(rest) / static_cast<double>(per)));
}

void FightCtrl::OnQuitChallengeClick() { PopupManager::ShowDialog(kQuitMsg, &ConfirmQuit, nullptr, {}); }

void FightCtrl::OnFighterDie(FighterEntity* fighter) {
  if (!fighter || !m_panel->m_skillTimeline) return;
  // The first argument tells the side: true for a PlayerEntity, false for any other fighter.
  // Together with the position it picks whose skills leave the timeline.
  m_panel->m_skillTimeline->RemoveSkills(dynamic_cast<PlayerEntity*>(fighter) != nullptr, fighter->PosType());
}

void FightCtrl::OnUsingAngerSkill(PlayerEntity* /*player*/, bool isUsing) {
  // The stage test is repeated here because the end of a skill shows these areas again; without it
  // a bounty stage would gain the timeline and speed group that RefreshInfo had hidden.
  const bool shown = !isUsing && !IsStageType(BattleModule::Instance().StageType(), pb::EStageType::STBounty);
  SetShown(m_panel->m_skillTimeline, shown);
  SetShown(m_panel->m_speedUpGo, shown);
}

void FightCtrl::OnClearBattleInfo() {
  if (m_panel->m_skillTimeline) m_panel->m_skillTimeline->Clear();
}

}  // namespace game
