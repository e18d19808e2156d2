/*
 * Runs the partner search screen and the partner widget that opens it. The panel looks up its
 * widgets by name and passes clicks and toggle changes to its controller. The controller draws
 * from the state held in PlayerModule and GameCenterModule, and posts the player's choices to the
 * centre. An accepted reply changes GameCenterModule first and then the status text of whichever
 * panel is open at that moment. Redrawing turns toggles on as a player would, so a flag separates
 * the two cases.
 */
#include "game/social/team/my_team_panel.h"

#include <string>

#include "engine/transform.h"
#include "game/config/conf_level_up.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/screens/guide_manager.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/core/http_records.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/chat/centre_call.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

namespace {

constexpr const char* kPairingText = "组队中...";

// Values other than 1 and 2 select noChoice, so an unset preference of 0 lands there. It only
// turns a toggle on; turning the previous one off is left to the template's toggle group. The
// change can reach onTglValueChange, so callers showing stored state must set m_refreshing first.
void SetOption(const MatchOption& option, int value) {
  engine::ui::Toggle* on = value == 1 ? option.option1 : value == 2 ? option.option2 : option.noChoice;
  if (on) on->setIsOn(true);
}

// Both options share one text key and differ only in the number: "Lv {0}" with 10 and 20 gives "Lv
// 10" and "Lv 20".
void SetThresholds(const MatchOption& option, const char* key, std::int32_t first, std::int32_t second) {
  SetText(option.txtOption1, LocText::GetLocString(key, std::to_string(first)));
  SetText(option.txtOption2, LocText::GetLocString(key, std::to_string(second)));
}

}  // namespace

// Option 1 wins if both are on, which can happen where the toggles share no group. noChoice is not
// consulted: nothing on, or missing toggles, also gives 0. The results are the same codes
// SetOption takes, so a stored choice survives being shown and sent again.
int getSelectedOption(const MatchOption& option) {
  if (option.option1 && option.option1->isOn()) return 1;
  if (option.option2 && option.option2->isOn()) return 2;
  return 0;
}

// For "Lv" this finds tglLv0, tglLv1, tglLv2, txtLv1 and txtLv2. The initialisers are positional
// and must keep the field order of MatchOption.
MatchOption MyTeamPanel::FindOption(const char* name) {
  const std::string prefix = std::string("tgl") + name;
  return {FindWidget<engine::ui::Toggle>(prefix + "0"), FindWidget<engine::ui::Toggle>(prefix + "1"),
          FindWidget<engine::ui::Toggle>(prefix + "2"),
          FindWidget<engine::ui::Text>("txt" + std::string(name) + "1"),
          FindWidget<engine::ui::Text>("txt" + std::string(name) + "2")};
}

// Two sex toggles plus four preferences of three make 14. A toggle left out here gets no change
// handler, so choosing it during a search would not register again. Entries can be null.
std::array<engine::ui::Toggle*, 14> MyTeamPanel::Toggles() const {
  return {tglSexFirst,     tglSexAny,         level.noChoice,   level.option1,   level.option2,
          combat.noChoice, combat.option1,    combat.option2,   stage.noChoice,  stage.option1,
          stage.option2,   activity.noChoice, activity.option1, activity.option2};
}

void MyTeamPanel::OnInit() {
  BasePanel::OnInit();
  tglSexFirst = FindWidget<engine::ui::Toggle>("tglSexFirst");
  tglSexAny = FindWidget<engine::ui::Toggle>("tglSexAny");
  level = FindOption("Lv");
  combat = FindOption("Combat");
  stage = FindOption("Stage");
  // The widgets are named "Active" while the text key says "Activity"; the lookup needs the
  // template's spelling.
  activity = FindOption("Active");
  txtStatus = FindWidget<engine::ui::Text>("txtStatus");
  btnMatch = FindWidget<engine::ui::Button>("btnMatch");
  btnClose = FindWidget<engine::ui::Button>("btnClose");
  goPreferences = FindObject("goPreferences");
  // The controller is fetched at each event rather than captured, so the bindings do not depend on
  // which one is set now.
  const auto ctrl = [this] { return static_cast<MyTeamCtrl*>(this->ctrl()); };
  m_clicks.Add(BindClick(btnMatch, this, [ctrl] { ctrl()->OnMatchClick(); }));
  m_clicks.Add(BindClick(btnClose, this, [ctrl] { ctrl()->OnCloseClick(); }));
  // Runs after the lookups above, because Toggles() copies the pointers as they are. One handler
  // serves every toggle: it needs no sender, since a registration sends all the choices.
  for (engine::ui::Toggle* toggle : Toggles()) {
    if (!toggle) continue;
    m_clicks.Add(toggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(this, [ctrl](bool on) { ctrl()->onTglValueChange(on); })));
  }
}

void MyTeamPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// The panel pointer is set before the base Init, so whatever that calls in this class can already
// use it.
void MyTeamCtrl::Init() {
  m_panel = static_cast<MyTeamPanel*>(Panel);
  BaseCtrl::Init();
}

void MyTeamCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Player_TeamInfoChange,
                    MessengerCallback<>::Bind(this, [this] { OnTeamInfoChange(); }));
}

void MyTeamCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  OnTeamInfoChange();
  const auto& human = PlayerModule::Instance().humanInfo();
  // Without a player record, level 0 is looked up. If no row matches, the option texts stay as
  // they were, but status and choices have already been refreshed above.
  const auto row = ConfLevelUp::Get(human && human->dHumanBase() ? human->dHumanBase()->level() : 0);
  if (!row) return;
  SetThresholds(m_panel->level, "Code_MyTeam_Lv", row->matchLv1(), row->matchLv2());
  SetThresholds(m_panel->combat, "Code_MyTeam_Combat", row->matchCombat1(), row->matchCombat2());
  SetThresholds(m_panel->stage, "Code_MyTeam_Stage", row->matchStage1(), row->matchStage2());
  SetThresholds(m_panel->activity, "Code_MyTeam_Activity", row->matchActive1(), row->matchActive2());
}

void MyTeamCtrl::OnTeamInfoChange() {
  const auto& bro = PlayerModule::Instance().BroInfo();
  // The event can arrive while the panel is hidden; OnPanelShow calls this method again, so
  // skipping it then loses nothing.
  if (!bro || !m_panel->Visible()) return;
  // An id of -1 shows the preferences and 5 hides them; an id of 0 or a record without a human
  // base hides them too.
  SetShown(m_panel->goPreferences, bro->dHumanBase() && bro->dHumanBase()->humanId() < 0);
  const GameCenterModule& centre = GameCenterModule::Instance();
  SetText(m_panel->txtStatus,
          LocText::GetLocString(centre.roleInfo().is_matching != 0 ? "UI_MyTeam_11" : "UI_MyTeam_6"));
  const auto& info = centre.matchInfo();
  // With no accepted preferences yet, the toggles keep whatever the template or the player has
  // set.
  if (!info) return;
  // Showing what the centre holds is no change of the player's: it must not register the search again.
  m_refreshing = true;
  SetOption(m_panel->level, info->match_lv);
  SetOption(m_panel->combat, info->match_combat);
  SetOption(m_panel->stage, info->match_stage);
  SetOption(m_panel->activity, info->match_activity);
  if (engine::ui::Toggle* sex = info->is_sex_first == 1 ? m_panel->tglSexFirst : m_panel->tglSexAny)
    sex->setIsOn(true);
  // Every path that sets the flag must get here: left true, it would make onTglValueChange ignore
  // the player's later choices.
  m_refreshing = false;
}

// One button does both jobs, chosen by the search state at the time of the click. That state
// changes only in the reply handlers, so a refusal leaves the button's role as it was.
void MyTeamCtrl::OnMatchClick() {
  if (GameCenterModule::Instance().roleInfo().is_matching == 0) {
    updateMatchInfo();
    return;
  }
  PostToCentre("Match/cancel", {}, {"UI_MyTeam_8", {}, "UI_MyTeam_9", ""},
               // The screen may be gone by the time the centre answers.
               [](const std::string&) {
                 // The search ends in the module even if the screen has closed. The handler
                 // captures nothing and looks the panel up afresh, so it does not rely on this
                 // controller still existing.
                 GameCenterModule::Instance().EndMatching();
                 if (auto* view = PanelManager::Instance().FindOpenedPanel<MyTeamPanel>())
                   SetText(view->txtStatus, LocText::GetLocString("UI_MyTeam_6"));
               });
}

// Moving from one choice to another in a group raises two changes, one off and one on. Reacting
// only to the on change sends one request, after the new choice is set.
void MyTeamCtrl::onTglValueChange(bool on) {
  if (on && !m_refreshing && GameCenterModule::Instance().roleInfo().is_matching == 1) updateMatchInfo();
}

// Sends the full set each time, not just what changed. With level option 2 and stage option 1 on,
// match_lv is 2, match_stage is 1 and the untouched preferences are 0.
void MyTeamCtrl::updateMatchInfo() {
  const GameCenterModule& centre = GameCenterModule::Instance();
  const retRoleInfo& role = centre.roleInfo();
  const auto& human = PlayerModule::Instance().humanInfo();
  const std::int32_t combat = human && human->dHumanBase() ? human->dHumanBase()->combat() : 0;
  const bool sexFirst = m_panel->tglSexFirst && m_panel->tglSexFirst->isOn();
  PostToCentre("Match",
               {{"fight_val", std::int64_t{combat}},
                {"db_id", std::int64_t{role.db_id}},
                {"server_id", std::int64_t{role.server_id}},
                {"sex", std::int64_t{role.sex}},
                {"is_sex_first", std::int64_t{sexFirst ? 1 : 0}},
                {"match_lv", std::int64_t{getSelectedOption(m_panel->level)}},
                {"match_combat", std::int64_t{getSelectedOption(m_panel->combat)}},
                {"match_stage", std::int64_t{getSelectedOption(m_panel->stage)}},
                {"match_activity", std::int64_t{getSelectedOption(m_panel->activity)}}},
               {"UI_MyTeam_10", {}, "UI_MyTeam_12", ""}, [](const std::string& reply) {
                 GameCenterModule& accepted = GameCenterModule::Instance();
                 accepted.StartMatching();
                 // The search counts as started even if the reply cannot be parsed; the previously
                 // accepted preferences then stay in place.
                 if (auto record = ParseRecord<retMatch>(reply)) accepted.setMatchInfo(record->matchInfo);
                 if (auto* view = PanelManager::Instance().FindOpenedPanel<MyTeamPanel>())
                   SetText(view->txtStatus, LocText::GetLocString("UI_MyTeam_11"));
               });
}

void TeammatesInfo::Awake() {
  const engine::Transform* root = transform();
  goHasPartner = FindNamed(root, "goHasPartner");
  goNoPartner = FindNamed(root, "goNoPartner");
  goPairing = FindNamed(root, "goPairing");
  txtPairingTime = FindNamedWidget<engine::ui::Text>(root, "txtPairingTime");
  txtPairingStatus = FindNamedWidget<engine::ui::Text>(root, "txtPairingStatus");
  btnTeam = FindNamedWidget<engine::ui::Button>(root, "btnTeam");
  m_events.RegEvent(GameEvent::Player_BroMatched,
                    MessengerCallback<>::Bind(this, [this] { OnBroMatched(); }));
  m_events.RegEvent(GameEvent::Player_TeamInfoChange,
                    MessengerCallback<>::Bind(this, [this] { OnBroInfoChange(); }));
  m_click = BindClick(btnTeam, this, [this] { OnTeamClick(); });
  // Draws the first state by hand, since the partner record may have arrived before this widget
  // began listening.
  OnBroInfoChange();
}

// Both the events and the click call back into this object, so they are released before it goes.
void TeammatesInfo::OnDestroy() {
  m_events.Clear();
  m_click = {};
}

void TeammatesInfo::OnBroInfoChange() {
  const auto& bro = PlayerModule::Instance().BroInfo();
  // No record counts as -1 and so shows the no-partner part. An id of exactly 0 shows neither
  // part.
  const std::int64_t id = bro && bro->dHumanBase() ? bro->dHumanBase()->humanId() : -1;
  SetShown(goHasPartner, id > 0);
  SetShown(goNoPartner, id < 0);
  SetShown(goPairing, false);
}

// The pairing part stays up until the next Player_TeamInfoChange, when OnBroInfoChange hides it.
// The time is blanked so that the template's sample text does not show.
void TeammatesInfo::OnBroMatched() {
  SetShown(goHasPartner, false);
  SetShown(goNoPartner, false);
  SetShown(goPairing, true);
  SetText(txtPairingTime, "");
  SetText(txtPairingStatus, kPairingText);
}

void TeammatesInfo::OnTeamClick() {
  // A closed function ends here, before the guide moves on or the panel opens.
  if (!PlayerModule::Instance().CheckHasFun(pb::EMod::ModCP, true)) return;
  GuideManager::Instance().PlayNext();
  PanelManager::Instance().Open(PanelRegistry::Find(MyTeamPanel::kClassName), {});
}

}  // namespace game
