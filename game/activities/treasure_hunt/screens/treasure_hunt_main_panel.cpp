/*
 * Drives the hunt's main screen on the task map and the dig map. The panel finds the widgets and
 * passes presses to the controller, which works out from TreasureHuntModule and TeamModule what to
 * show, on game events and in a per-frame Update. The controller itself remembers little: the last
 * treasure site and hole, whether the own player was digging, the leader's walk being followed,
 * and a pending leave. Each member's head is a list row that follows its dig mark and times its
 * drop list by itself. OnPanelShow rebuilds the whole picture, so many handlers ignore events
 * while the screen is not visible.
 */
#include "game/activities/treasure_hunt/screens/treasure_hunt_main_panel.h"

#include <string>

#include "engine/game_object.h"
#include "engine/hook_call.h"
#include "engine/time.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_support.h"
#include "game/activities/treasure_hunt/screens/hunt_team_items.h"
#include "game/activities/treasure_hunt/screens/treasure_hunt_screen_hooks.h"
#include "game/activities/treasure_hunt/treasure_hunt_module.h"
#include "game/config/conf_weapon_base.h"
#include "game/gear/screens/weapon_widgets.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/horse_entity.h"
#include "game/scene/interactive/player_control.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/player_name.h"
#include "game/scene/role_head_info.h"
#include "game/scene/scene_player_entity.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/social/team/team_module.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/weapon_records.msg.h"
#include "protocol/fight/dig.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game {

namespace {

constexpr int kLeaveTaskMap = 41000;
constexpr int kLeaveDigMap = 41001;

TreasureHuntModule& Hunt() { return TreasureHuntModule::Instance(); }

bool HasTask() { return Hunt().HasTask(); }

}  // namespace

void TreasureHuntMainPanel::OnInit() {
  BasePanel::OnInit();
  setLayer(PanelLayer::Desktop);
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_playCtrl = FindWidget<PlayerControl>("m_playCtrl");
  m_gotoCreateTeamBtn = FindWidget<engine::ui::Button>("m_gotoCreateTeamBtn");
  m_gotoAcceptTaskBtn = FindWidget<engine::ui::Button>("m_gotoAcceptTaskBtn");
  m_gotoDigMapBtn = FindWidget<engine::ui::Button>("m_gotoDigMapBtn");
  m_teamGo = FindObject("m_teamGo");
  m_teamInfoItem = TreasureHuntTeamInfoItem::On(FindObject("m_teamInfoItem"));
  m_teamMemberList = BindList<TreasureHuntTeamMemberHeadItem>(*this, "m_teamMemberList");
  m_myTeamBtn = FindWidget<engine::ui::Button>("m_myTeamBtn");
  m_autoReadyToggle = FindWidget<engine::ui::Toggle>("m_autoReadyToggle");
  m_autoDigTgl = FindWidget<engine::ui::Toggle>("m_autoDigTgl");
  m_smallMapBtn = FindWidget<engine::ui::Button>("m_smallMapBtn");
  m_hideOtherPlayers = FindWidget<engine::ui::Button>("m_hideOtherPlayers");
  m_hideOtherPlayersGo = FindObject("m_hideOtherPlayersGo");
  m_showOtherPlayersGo = FindObject("m_showOtherPlayersGo");
  m_treasureBoxProgressLb = FindWidget<engine::ui::Text>("m_treasureBoxProgressLb");
  m_readyToDigBtn = FindWidget<engine::ui::Button>("m_readyToDigBtn");
  m_startDigBtn = FindWidget<engine::ui::Button>("m_startDigBtn");
  m_diggingInfoGo = FindObject("m_diggingInfoGo");
  m_diggingProgress = FindWidget<engine::ui::Slider>("m_diggingProgress");
  m_diggingProgressLb = FindWidget<engine::ui::Text>("m_diggingProgressLb");
  m_remainingGo = FindObject("m_remainingGo");
  m_remainingDistanceLb = FindWidget<engine::ui::Text>("m_remainingDistanceLb");
  m_totalTimeGo = FindObject("m_totalTimeGo");
  m_totalTimeLb = FindWidget<engine::ui::Text>("m_totalTimeLb");
  m_digDropActivityBtn = FindWidget<engine::ui::Button>("m_digDropActivityBtn");
  m_digDropActivityLeftTimesLb = FindWidget<engine::ui::Text>("m_digDropActivityLeftTimesLb");
  m_digDropActivityTipsGo = FindObject("m_digDropActivityTipsGo");
  m_digDropActivityTipsCloseBtn = FindWidget<engine::ui::Button>("m_digDropActivityTipsCloseBtn");
  m_freeNumBtn = FindWidget<engine::ui::Button>("m_freeNumBtn");
  m_freeNumLb = FindWidget<engine::ui::Text>("m_freeNumLb");
  m_freeNumTipsGo = FindObject("m_freeNumTipsGo");
  m_freeNumCloseBtn = FindWidget<engine::ui::Button>("m_freeNumCloseBtn");

  auto* main = static_cast<TreasureHuntMainCtrl*>(ctrl());
  // The three buttons share one action and differ only in the scene item the player walks to.
  const auto walkTo = [this](engine::ui::Button* button, SceneItemType type) {
    m_clicks.Add(BindClick(button, this, [type] { Hunt().MoveToSceneItem(type); }));
  };
  walkTo(m_gotoCreateTeamBtn, SceneItemType::TreasureHuntTeam);
  walkTo(m_gotoAcceptTaskBtn, SceneItemType::TreasureHuntTask);
  walkTo(m_gotoDigMapBtn, SceneItemType::TreasureHuntDigMapEntry);
  m_clicks.Add(BindClick(m_closeBtn, this, [main] { main->OnCloseClick(); }));
  m_clicks.Add(BindClick(m_myTeamBtn, this, [] { hunt_screens::Open("TreasureHuntTeamDetailPanel"); }));
  m_clicks.Add(BindClick(m_smallMapBtn, this, [] { hunt_screens::Open("TreasureHuntSmallMapPanel"); }));
  m_clicks.Add(BindClick(m_readyToDigBtn, this, [main] { main->OnReadyToDigClick(); }));
  m_clicks.Add(BindClick(m_startDigBtn, this, [main] { main->OnStartDigClick(); }));
  m_clicks.Add(BindClick(m_hideOtherPlayers, this, [main] { main->OnHideOtherPlayersClick(); }));
  // The box pointer is copied into the handler, so the boxes must be found before these calls; a
  // box found later would be captured as null.
  const auto showBox = [this](engine::ui::Button* button, engine::GameObject* box, bool shown) {
    m_clicks.Add(BindClick(button, this, [box, shown] { SetShown(box, shown); }));
  };
  showBox(m_digDropActivityBtn, m_digDropActivityTipsGo, true);
  showBox(m_digDropActivityTipsCloseBtn, m_digDropActivityTipsGo, false);
  showBox(m_freeNumBtn, m_freeNumTipsGo, true);
  showBox(m_freeNumCloseBtn, m_freeNumTipsGo, false);
  // Toggles connect to onValueChanged directly instead of through BindClick, so a missing widget
  // has to be tested here.
  if (m_autoReadyToggle)
    m_clicks.Add(m_autoReadyToggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [main](bool on) { main->OnAutoReadyChanged(on); })));
  if (m_autoDigTgl)
    m_clicks.Add(m_autoDigTgl->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [main](bool on) { main->OnAutoDigChanged(on); })));
}

void TreasureHuntMainPanel::OnDeInit() {
  // The handlers hold raw controller and widget pointers, so they are dropped before the base
  // class tears down.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntMainCtrl::Init() {
  m_panel = static_cast<TreasureHuntMainPanel*>(Panel);
  BaseCtrl::Init();
}

// False until Init has set m_panel. Handlers that pass this test may use m_panel without checking
// it again.
bool TreasureHuntMainCtrl::Visible() const { return m_panel && m_panel->Visible(); }

void TreasureHuntMainCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Team_TeamInfoChange, MessengerCallback<>::Bind(this, [this] {
                      if (hunt_screens::DigTeam() && Visible()) OnTeamChanged();
                    }));
  EHandler.RegEvent(GameEvent::Team_Leave,
                    MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay, bool) {
                      // Unlike the handler above, this one does not ask for a dig team, since
                      // after a leave there may be none; the refresh then hides the team's
                      // widgets.
                      if (Visible()) OnTeamChanged();
                      if (m_willLeave) {
                        // Cleared before leaving, so that another Team_Leave raised meanwhile does
                        // not leave the hunt twice.
                        m_willLeave = false;
                        LeaveHunt();
                      }
                    }));
  EHandler.RegEvent(GameEvent::TreasureHunt_TaskReady, MessengerCallback<>::Bind(this, [this] {
                      // With a task, the team button gives way to the two automatic toggles. Open
                      // head menus close because inviting is refused from then on.
                      RefreshProcedureButtons();
                      RefreshMyTeamButtons();
                      CloseHeadMenus();
                    }));
  EHandler.RegEvent(GameEvent::TreasureHunt_EnterTreasureArea,
                    MessengerCallback<int>::Bind(this, [this](int site) {
                      // Only a team's leader declares the team ready, so other players neither
                      // remember the site nor see the button.
                      if (!TeamModule::Instance().HasTeam() || !TeamModule::Instance().SelfIsLeader()) return;
                      m_treasureIndex = site;
                      // A site of -1 means no site is in reach and hides the button.
                      if (m_panel) SetShown(m_panel->m_readyToDigBtn, site != -1);
                    }));
  EHandler.RegEvent(GameEvent::TreasureHunt_ReadyToDig, MessengerCallback<>::Bind(this, [this] {
                      if (m_panel) SetShown(m_panel->m_readyToDigBtn, false);
                      // Being ready to dig is one of the inputs of the joystick rule, so the
                      // joystick is worked out again.
                      RefreshJoystick();
                    }));
  EHandler.RegEvent(GameEvent::TreasureHunt_DigHoleIndex,
                    MessengerCallback<int>::Bind(this, [this](int hole) {
                      // Kept for OnStartDigClick, which digs the last hole reported here; -1
                      // stands for no hole and hides the button.
                      m_digHoleIndex = hole;
                      if (m_panel) SetShown(m_panel->m_startDigBtn, hole != -1);
                    }));
  EHandler.RegEvent(GameEvent::TreasureHunt_DigUpTreasure, MessengerCallback<>::Bind(this, [this] {
                      if (m_panel) SetShown(m_panel->m_startDigBtn, false);
                      RefreshJoystick();
                    }));
  EHandler.RegEvent(GameEvent::TreasureHunt_FinishDig, MessengerCallback<>::Bind(this, [this] {
                      RefreshJoystick();
                      // The finished site now counts as dug, so the tally changes along with the
                      // joystick.
                      RefreshTreasureBoxProgress();
                    }));
  EHandler.RegEvent(GameEvent::TreasureHunt_DigSycn,
                    MessengerCallback<>::Bind(this, [this] { RefreshTreasureBoxProgress(); }));
  EHandler.RegEvent(GameEvent::TreasureHunt_Pickup,
                    MessengerCallback<std::shared_ptr<const pb::SCTeamDigBox>>::Bind(
                        this, [this](const std::shared_ptr<const pb::SCTeamDigBox>& msg) {
                          // OnPickup uses both the message and m_panel unchecked, so both are
                          // tested here.
                          if (msg && Visible()) OnPickup(*msg);
                        }));
  EHandler.RegEvent(GameEvent::Entity_StartMove, MessengerCallback<BaseEntity*>::Bind(
                                                     this, [this](BaseEntity* e) { OnEntityStartMove(e); }));
  EHandler.RegEvent(GameEvent::Entity_StopMove, MessengerCallback<BaseEntity*>::Bind(
                                                    this, [this](BaseEntity* e) { OnEntityStopMove(e); }));
  EHandler.RegEvent(GameEvent::Entity_Destroy,
                    MessengerCallback<BaseEntity*>::Bind(this, [this](BaseEntity* e) {
                      // The pointer is only compared, not followed. Tracking ends here so that
                      // m_pathFindingEntity does not outlive its entity.
                      if (Visible() && e && e == m_pathFindingEntity) StopPathTracking();
                    }));
  EHandler.RegEvent(GameEvent::Player_PropInfoChange, MessengerCallback<>::Bind(this, [this] {
                      if (!Visible() || !m_panel->m_teamMemberList) return;
                      // Only the own head depends on these properties: RefreshHead draws it from
                      // PlayerModule's record, so the other rows need no redraw.
                      m_panel->m_teamMemberList->Foreach<TreasureHuntTeamMemberHeadItem>(
                          [](TreasureHuntTeamMemberHeadItem* head) {
                            if (head->Info() && head->Info()->dHumanBase() &&
                                hunt_screens::IsOwn(head->Info()->dHumanBase()->humanId()))
                              head->RefreshHead();
                          });
                    }));
}

void TreasureHuntMainCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (!m_panel) return;
  const bool onDigMap = !Hunt().IsInTaskMap();
  if (m_panel->m_playCtrl) m_panel->m_playCtrl->SetControlEntity(Hunt().Player());
  SetShown(m_panel->m_smallMapBtn, onDigMap);
  RefreshProcedureButtons();
  RefreshTeam();
  RefreshTreasureBoxProgress();
  RefreshMyTeamButtons();
  RefreshJoystick();
  RefreshBadges();
  RefreshHideOtherPlayers();
  // Both dig buttons start hidden and appear when a later event names a site or a hole.
  SetShown(m_panel->m_readyToDigBtn, false);
  SetShown(m_panel->m_startDigBtn, false);
  SetShown(m_panel->m_diggingInfoGo, false);
  SetShown(m_panel->m_remainingGo, false);
  SetShown(m_panel->m_totalTimeGo, onDigMap);
  SetShown(m_panel->m_freeNumTipsGo, false);
  SetShown(m_panel->m_digDropActivityTipsGo, false);
  // The toggle takes the module's value; OnAutoDigChanged compares the two, so this does not write
  // the setting back.
  if (m_panel->m_autoDigTgl) m_panel->m_autoDigTgl->setIsOn(Hunt().IsAutoDig());
  // Matches the digging box hidden above. If the player is already digging, the next Update sees
  // the difference and shows the box again.
  m_ownDigging = false;
}

void TreasureHuntMainCtrl::OnPanelHide() {
  // The destroy handler ignores events while the screen is not visible, so the entity pointer must
  // not be kept past this point. A pending leave is dropped as well.
  m_leaderPathFinding = false;
  m_pathFindingEntity = nullptr;
  m_willLeave = false;
  BaseCtrl::OnPanelHide();
}

void TreasureHuntMainCtrl::OnTeamChanged() {
  RefreshProcedureButtons();
  RefreshTeam();
  RefreshJoystick();
}

void TreasureHuntMainCtrl::RefreshProcedureButtons() {
  if (!m_panel) return;
  const TeamModule& team = TeamModule::Instance();
  const auto digTeam = hunt_screens::DigTeam();
  // Gathers the facts and leaves the choice of button to ProcedureButtonsFor, so the rule itself
  // knows nothing of modules or widgets.
  ProcedureState state;
  state.onTaskMap = Hunt().IsInTaskMap();
  state.hasTeam = team.HasTeam();
  // Leadership counts only within a team.
  state.isLeader = state.hasTeam && team.SelfIsLeader();
  state.hasTask = HasTask();
  state.leaderWalking = m_leaderPathFinding;
  // Without a dig team nobody counts as ready.
  state.othersReady = digTeam && OthersReady(digTeam->dMemberInfo());
  state.taskNoticeOpen = hunt_screens::IsOpen("TreasureHuntAcceptTaskPanel");
  const ProcedureButtons shown = ProcedureButtonsFor(state);
  SetShown(m_panel->m_gotoCreateTeamBtn, shown.team);
  SetShown(m_panel->m_gotoAcceptTaskBtn, shown.task);
  SetShown(m_panel->m_gotoDigMapBtn, shown.digMap);
}

void TreasureHuntMainCtrl::CloseHeadMenus() {
  if (m_panel && m_panel->m_teamMemberList)
    m_panel->m_teamMemberList->Foreach<TreasureHuntTeamMemberHeadItem>(
        [](TreasureHuntTeamMemberHeadItem* head) { head->ShowMenu(false); });
}

void TreasureHuntMainCtrl::RefreshTeam() {
  if (!m_panel) return;
  const auto team = TeamModule::Instance().MyTeamData();
  SetShown(m_panel->m_teamGo, team != nullptr);
  if (!team) {
    // The old rows stay in the hidden list, so their menus are closed lest they be open when a
    // team appears again.
    CloseHeadMenus();
    return;
  }
  if (m_panel->m_teamInfoItem && team->dTeamInfo()) m_panel->m_teamInfoItem->Init(*team->dTeamInfo());
  std::vector<std::any> rows;
  // A null member stands for an empty seat, which the row shows with its invite side.
  for (const auto& member : HeadOrder(team->dMemberInfo())) rows.emplace_back(member);
  ShowRows(m_panel->m_teamMemberList, rows);
  if (m_panel->m_autoReadyToggle) m_panel->m_autoReadyToggle->setIsOn(TeamModule::Instance().AutoReady());
}

void TreasureHuntMainCtrl::RefreshTreasureBoxProgress() {
  // The tally belongs to the dig map; on the task map the text is left alone.
  if (!m_panel || Hunt().IsInTaskMap()) return;
  const auto& sites = Hunt().TreasureIndexList();
  int dug = 0;
  for (int site : sites) dug += Hunt().HasDigged(site) ? 1 : 0;
  // Shown as dug out of all sites: one dug of three gives "1/3".
  SetText(m_panel->m_treasureBoxProgressLb, std::to_string(dug) + "/" + std::to_string(sites.size()));
}

void TreasureHuntMainCtrl::RefreshMyTeamButtons() {
  if (!m_panel) return;
  const bool task = HasTask();
  SetShown(m_panel->m_myTeamBtn, !task);
  SetShown(m_panel->m_autoReadyToggle, task);
  SetShown(m_panel->m_autoDigTgl, task);
}

void TreasureHuntMainCtrl::RefreshJoystick() {
  if (!m_panel) return;
  const TeamModule& team = TeamModule::Instance();
  JoystickState state;
  // This flag is about the own player's dig, while the next two describe the hunt as a whole.
  // JoystickShown weighs them together with team, map and automatic digging.
  state.ownDigging = Hunt().IsDigging(PlayerModule::Instance().HumanId());
  state.digUpTreasure = Hunt().IsDigUpTreasure();
  state.readyToDig = Hunt().IsReadyToDig();
  state.inTeam = team.HasTeam();
  state.isLeader = state.inTeam && team.SelfIsLeader();
  state.onDigMap = !Hunt().IsInTaskMap();
  state.autoDig = Hunt().IsAutoDig();
  SetShown(m_panel->m_playCtrl, JoystickShown(state));
}

void TreasureHuntMainCtrl::RefreshBadges() {
  if (!m_panel) return;
  const std::int32_t freeDigs = hunt_screens::FreeDigsLeft();
  SetShown(m_panel->m_freeNumBtn, freeDigs > 0);
  SetText(m_panel->m_freeNumLb, std::to_string(freeDigs));
  // The bonus count is supplied through a hook, so this screen does not depend on the activity
  // behind it. With no bonus left its button is hidden.
  const std::int32_t bonus = engine::AskHook(TreasureHuntScreenHooks::Get().digDropBonusLeft);
  SetShown(m_panel->m_digDropActivityBtn, bonus > 0);
  SetText(m_panel->m_digDropActivityLeftTimesLb, std::to_string(bonus));
}

void TreasureHuntMainCtrl::OnHideOtherPlayersClick() {
  Hunt().setIsHideOtherPlayer(!Hunt().IsHideOtherPlayer());
  RefreshHideOtherPlayers();
}

void TreasureHuntMainCtrl::RefreshHideOtherPlayers() {
  if (!m_panel) return;
  const bool hidden = Hunt().IsHideOtherPlayer();
  // Exactly one of the two objects is visible, depending on whether others are hidden at the
  // moment.
  SetShown(m_panel->m_hideOtherPlayersGo, !hidden);
  SetShown(m_panel->m_showOtherPlayersGo, hidden);
}

void TreasureHuntMainCtrl::OnOwnDigChanged(bool digging) {
  // Update compares against this value, so storing it makes this run once per change and not every
  // frame.
  m_ownDigging = digging;
  // The start button goes at both the start and the end of a dig; a new DigHoleIndex event has to
  // bring it back.
  SetShown(m_panel->m_startDigBtn, false);
  SetShown(m_panel->m_diggingInfoGo, digging);
  RefreshJoystick();
}

void TreasureHuntMainCtrl::Update() {
  if (!Visible()) return;
  if (BaseEntity* leader = LeaderEntity()) {
    auto* walker = dynamic_cast<MovableEntity*>(leader);
    // Only the number is renewed here. The start and stop handlers decide whether its box is
    // visible.
    if (walker && walker->IsPathFinding())
      SetText(m_panel->m_remainingDistanceLb, std::to_string(PathLength(walker->PathFindingCorners())) + "m");
  }
  // The own player's entity digs five strokes; the screen follows its start, share done and end.
  const bool digging = Hunt().IsDigging(PlayerModule::Instance().HumanId());
  if (digging != m_ownDigging) OnOwnDigChanged(digging);
  if (digging) {
    // The share is capped at 1, so a dig running slightly over does not show more than 100%. The
    // text cuts fractions off: 0.456 shows as "45%".
    const float progress = std::min(Hunt().DigLeftTimePct(PlayerModule::Instance().HumanId()), 1.0f);
    if (m_panel->m_diggingProgress) m_panel->m_diggingProgress->setValue(progress);
    SetText(m_panel->m_diggingProgressLb, std::to_string(static_cast<int>(progress * 100)) + "%");
  }
  if (!Hunt().IsInTaskMap()) {
    // Whole seconds are taken first and then turned into milliseconds for the formatter, so 83
    // seconds are passed as 83000.
    const auto seconds = static_cast<std::int64_t>(Hunt().TotalTime());
    SetText(m_panel->m_totalTimeLb, CommonUtils::TimeToDisplay(seconds * 1000, true));
  }
}

// The own player and the others are kept apart in the module, hence the two lookups. The result is
// null without a team, a leader or the leader's personal data, and callers have to test it.
BaseEntity* TreasureHuntMainCtrl::LeaderEntity() const {
  const auto leader = TeamModule::Instance().HasTeam() ? TeamModule::Instance().Leader() : nullptr;
  if (!leader || !leader->dHumanBase()) return nullptr;
  const std::int64_t id = leader->dHumanBase()->humanId();
  if (hunt_screens::IsOwn(id)) return Hunt().Player();
  return Hunt().OtherPlayer(id);
}

bool TreasureHuntMainCtrl::IsLeaderMove(BaseEntity* entity) const {
  BaseEntity* leader = LeaderEntity();
  if (!entity || !leader) return false;
  if (entity == leader) return true;
  auto* horse = dynamic_cast<HorseEntity*>(entity);
  // A mounted leader's move events may carry the horse, so its rider is compared. The cast makes
  // both sides the same pointer type.
  return horse && static_cast<BaseEntity*>(horse->Rider()) == leader;
}

void TreasureHuntMainCtrl::OnEntityStartMove(BaseEntity* entity) {
  if (!Visible() || !IsLeaderMove(entity)) return;
  auto* leader = dynamic_cast<MovableEntity*>(LeaderEntity());
  // A leader steered by hand has no path and therefore no distance to show.
  if (!leader || !leader->IsPathFinding()) return;
  SetShown(m_panel->m_remainingGo, true);
  // The corners come from the leader even when the event named the horse.
  SetText(m_panel->m_remainingDistanceLb, std::to_string(PathLength(leader->PathFindingCorners())) + "m");
  m_leaderPathFinding = true;
  // Keeps the entity that moved, possibly the horse, because that is the one whose destruction
  // must end the tracking.
  m_pathFindingEntity = entity;
  // Comes after the flag is set, since the procedure buttons depend on whether the leader is
  // walking.
  RefreshProcedureButtons();
}

void TreasureHuntMainCtrl::OnEntityStopMove(BaseEntity* entity) {
  if (!Visible() || !IsLeaderMove(entity)) return;
  StopPathTracking();
}

// Callers have checked Visible(), so m_panel is used directly. The flag is cleared before the
// refresh, which reads it.
void TreasureHuntMainCtrl::StopPathTracking() {
  SetShown(m_panel->m_remainingGo, false);
  m_leaderPathFinding = false;
  m_pathFindingEntity = nullptr;
  RefreshProcedureButtons();
}

void TreasureHuntMainCtrl::OnPickup(const pb::SCTeamDigBox& msg) {
  if (!m_panel->m_teamMemberList) return;
  // A weapon missing from the table gets quality 0, so the selection still has a value to work
  // with.
  const WeaponQuality quality = [](std::int32_t sn) {
    const auto row = ConfWeaponBase::Get(sn);
    return row ? row->quality() : 0;
  };
  m_panel->m_teamMemberList->Foreach<TreasureHuntTeamMemberHeadItem>(
      [&](TreasureHuntTeamMemberHeadItem* head) {
        // Empty seats have no owner to match against the message.
        if (!head->Info() || !head->Info()->dHumanBase()) return;
        const std::int64_t id = head->Info()->dHumanBase()->humanId();
        std::vector<std::shared_ptr<pb::DWeaponInfo>> weapons;
        if (hunt_screens::IsOwn(id)) {
          // The own weapons come from a separate part of the message and pass through a rule that
          // also looks at quality; the others' are only sorted by score.
          if (msg.dSelfDigBox()) weapons = OwnPickupWeapons(msg.dSelfDigBox()->dWeaponInfo(), quality);
        } else {
          for (const auto& box : msg.dTeamDigBox()) {
            if (box && box->humanId() == id) {
              weapons = box->dWeaponInfo();
              // The first box with the member's id is taken; later ones with the same id are not
              // merged in.
              break;
            }
          }
          // Sorts the local copy, so the message shared with other listeners keeps its order.
          SortByScore(weapons);
        }
        // A member who got nothing keeps whatever the drop list is already showing.
        if (!weapons.empty()) head->ShowDrops(weapons);
      });
}

// Uses the site remembered by the EnterTreasureArea handler, which shows this button only for a
// site other than -1.
void TreasureHuntMainCtrl::OnReadyToDigClick() { Hunt().ReadyToDig(m_treasureIndex); }

void TreasureHuntMainCtrl::OnStartDigClick() { Hunt().DigHole(m_digHoleIndex); }

void TreasureHuntMainCtrl::OnAutoReadyChanged(bool on) { TeamModule::Instance().setAutoReady(on); }

void TreasureHuntMainCtrl::OnAutoDigChanged(bool on) {
  // The toggle may report a value that came from the module itself, as when the screen opens; the
  // comparison avoids writing that back.
  if (on != Hunt().IsAutoDig()) Hunt().setIsAutoDig(on);
  RefreshJoystick();
}

void TreasureHuntMainCtrl::OnCloseClick() {
  // The question differs by map. Without a team, OK leaves the hunt at once; with one, it only
  // asks the server to leave the team, and the Team_Leave handler finishes the exit when
  // m_willLeave is set.
  PopupManager::ShowDialog(Hunt().IsInTaskMap() ? kLeaveTaskMap : kLeaveDigMap,
                           [this] {
                             if (!TeamModule::Instance().HasTeam()) {
                               LeaveHunt();
                               return;
                             }
                             hunt_screens::Send(std::make_shared<pb::CSTeamLeave>());
                             m_willLeave = true;
                           },
                           nullptr, {});
}

void TreasureHuntMainCtrl::LeaveHunt() { Hunt().Leave(); }

// ---- a member's head ------------------------------------------------------------------------------------

void TreasureHuntTeamMemberHeadItem::Bind() {
  // RegisterEvent and UpdateData may come in either order, so both call this and the first call
  // does the lookups.
  if (m_bound) return;
  m_bound = true;
  const engine::Transform* root = transform();
  m_emptyGo = FindNamed(root, "m_emptyGo");
  m_memberGo = FindNamed(root, "m_memberGo");
  m_headInfo = FindNamedWidget<RoleHeadInfo>(root, "m_headInfo");
  m_leaderGo = FindNamed(root, "m_leaderGo");
  m_readyGo = FindNamed(root, "m_readyGo");
  m_digGo = FindNamed(root, "m_digGo");
  m_offlineGo = FindNamed(root, "m_offlineGo");
  m_rewardTimesGo = FindNamed(root, "m_rewardTimesGo");
  m_rewardTimesLb = FindNamedWidget<engine::ui::Text>(root, "m_rewardTimesLb");
  m_headBtn = FindNamedWidget<engine::ui::Button>(root, "m_headBtn");
  m_closeMenuBtn = FindNamedWidget<engine::ui::Button>(root, "m_closeMenuBtn");
  m_menuGo = FindNamed(root, "m_menuGo");
  m_inviteFriendBtn = FindNamedWidget<engine::ui::Button>(root, "m_inviteFriendBtn");
  m_dropListGo = FindNamed(root, "m_dropListGo");
  if (engine::GameObject* list = FindNamed(root, "m_dropList")) {
    m_dropList = list->GetComponent<UIList>();
    // The list component is added when the object has none. The cell template must be set before
    // ShowDrops fills rows.
    if (!m_dropList) m_dropList = list->AddComponent<UIList>();
    m_dropList->InitTemplete<WeaponItem>();
  }
}

void TreasureHuntTeamMemberHeadItem::RegisterEvent() {
  Bind();
  // Dropping earlier connections first keeps a repeated registration from running each handler
  // twice.
  m_connections.clear();
  m_connections.emplace_back(BindClick(m_headBtn, this, [this] { OnHeadClick(); }));
  m_connections.emplace_back(BindClick(m_closeMenuBtn, this, [this] { ShowMenu(false); }));
  m_connections.emplace_back(BindClick(m_inviteFriendBtn, this, [this] { OnInviteClick(); }));
}

void TreasureHuntTeamMemberHeadItem::UnRegisterEvent() {
  m_connections.clear();
  UIListItem::UnRegisterEvent();
}

void TreasureHuntTeamMemberHeadItem::UpdateData(const std::any& data) {
  Bind();
  // The cast needs exactly this pointer type; another type, like a null pointer, makes the row an
  // empty seat.
  const auto* member = std::any_cast<std::shared_ptr<pb::DMemberInfo>>(&data);
  m_info = member ? *member : nullptr;
  SetShown(m_emptyGo, m_info == nullptr);
  SetShown(m_memberGo, m_info != nullptr);
  if (m_info) {
    RefreshHead();
    SetShown(m_leaderGo, m_info->isLeader());
    SetShown(m_readyGo, m_info->eMemberStatus() == pb::EMemberStatus::EMS_Ready);
    // A member without personal data is shown as offline.
    SetShown(m_offlineGo, !(m_info->dHumanBase() && m_info->dHumanBase()->isOnline()));
    SetShown(m_rewardTimesGo, m_info->rewardTimes() > 0);
    SetText(m_rewardTimesLb, hunt_screens::TimesText(m_info->rewardTimes()));
    RefreshDigStatus();
  }
  // A row may now stand for a different member, so neither the menu nor the drops of the previous
  // one may stay. A team refresh therefore also cuts a running drop display short.
  ShowMenu(false);
  SetShown(m_dropListGo, false);
  m_leftShowDropTime = 0;
}

void TreasureHuntTeamMemberHeadItem::RefreshHead() {
  if (!m_headInfo || !m_info) return;
  const auto& own = PlayerModule::Instance().humanInfo();
  // The own head uses PlayerModule's record instead of the team's member data, so a change of the
  // player's own properties shows without a team update.
  if (own && m_info->dHumanBase() && hunt_screens::IsOwn(m_info->dHumanBase()->humanId())) {
    m_headInfo->ShowInfo(*own);
  } else {
    m_headInfo->ShowInfo(*m_info);
  }
}

void TreasureHuntTeamMemberHeadItem::RefreshDigStatus() {
  const bool digging = m_info && m_info->dHumanBase() && Hunt().IsDigging(m_info->dHumanBase()->humanId());
  SetShown(m_digGo, digging);
}

void TreasureHuntTeamMemberHeadItem::ShowMenu(bool show) { SetShown(m_menuGo, show); }

void TreasureHuntTeamMemberHeadItem::OnHeadClick() {
  const pb::DTeamInfo* info = hunt_screens::DigTeamInfo();
  // Once the team has started, a press on a head does nothing. Without team information the menu
  // still opens.
  if (info && info->eTeamStatus() == pb::ETeamStatus::ETS_Start) return;
  ShowMenu(true);
}

void TreasureHuntTeamMemberHeadItem::OnInviteClick() {
  ShowMenu(false);
  // Only an empty seat leads to the invite screen, and only before the task is taken.
  if (!m_info && !HasTask()) hunt_screens::Open("TreasureHuntInviteFriendPanel");
}

void TreasureHuntTeamMemberHeadItem::ShowDrops(const std::vector<std::shared_ptr<pb::DWeaponInfo>>& weapons) {
  SetShown(m_dropListGo, true);
  std::vector<std::any> rows(weapons.begin(), weapons.end());
  ShowRows(m_dropList, rows);
  if (m_dropList) {
    // Must follow ShowRows, because it adjusts the cells just filled: they neither open details
    // nor show a status.
    m_dropList->Foreach<WeaponItem>([](WeaponItem* cell) {
      cell->SetShowDetail(false);
      SetShown(cell->goStatus, false);
    });
  }
  // Each pickup restarts the full time, so a second one replaces the first and is not cut short by
  // its timer.
  m_leftShowDropTime = m_showDropTime;
}

void TreasureHuntTeamMemberHeadItem::Update() {
  // The module's digs have no event of their own: the mark follows them each frame.
  RefreshDigStatus();
  // Zero or less means no drops are being timed. Once the time runs out, later frames stop here
  // and the clearing below is done once.
  if (m_leftShowDropTime <= 0) return;
  // Unscaled time keeps the display length the same when the game's time is slowed or paused.
  m_leftShowDropTime -= engine::Time::unscaledDeltaTime();
  if (m_leftShowDropTime > 0) return;
  if (m_dropList) m_dropList->Clear();
  SetShown(m_dropListGo, false);
}

}  // namespace game
