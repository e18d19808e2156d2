/*
 * Runs three screens for dig teams: the team list, the search by team number, and the form that
 * creates or renames a team. Their controllers send requests and react to the replies and team
 * events registered in RegMsgAndEvents. The list controller keeps the last list reply and the last
 * search reply, and while a search reply is held it decides what is listed. Joining from inside
 * another team takes two steps: the target waits in m_joinToTeamInfo until Team_Leave arrives, and
 * then the join is sent or a password is asked for.
 */
#include "game/activities/treasure_hunt/screens/treasure_hunt_team_list_panel.h"

#include <string>
#include <utility>
#include <vector>

#include "game/activities/treasure_hunt/screens/hunt_screen_rules.h"
#include "game/activities/treasure_hunt/screens/hunt_screen_support.h"
#include "game/activities/treasure_hunt/screens/hunt_team_items.h"
#include "game/config/conf_dig.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/core/game_event.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/words_filter.h"
#include "game/social/team/team_module.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player.msg.h"
#include "protocol/fight/team.msg.h"
#include "protocol/fight/team_records.msg.h"
#include "protocol/fight/team_rules.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

constexpr int kTipBadName = 41002;
constexpr int kTipBadWord = 40000;
constexpr int kTipNoPassword = 41010;
constexpr int kTipNoOpenTeam = 41011;
constexpr int kTipOwnTeam = 36007;
constexpr int kDialogLeaveToJoin = 36006;

// Takes the second entry of the configured pair, so {4, 6} would give 6. A missing value or a list
// with fewer than two entries gives 0.
int PasswordLimit() {
  const auto bounds = ParamConfig::GetValue<std::vector<std::int32_t>>(ParamKey::teamPWDLength);
  return bounds && bounds->size() >= 2 ? (*bounds)[1] : 0;
}

// Used by both the list and the search screen. Their controllers both register for the reply,
// SCTeamSeek, so a change to its handling has to be considered in both.
void SendSeek(std::int32_t teamSn) {
  auto seek = std::make_shared<pb::CSTeamSeek>();
  seek->setETeamPlay(pb::ETeamPlay::ETP_Dig);
  seek->setTeamSN(teamSn);
  hunt_screens::Send(seek);
}

void SendList() {
  auto list = std::make_shared<pb::CSTeamList>();
  list->setETeamPlay(pb::ETeamPlay::ETP_Dig);
  hunt_screens::Send(list);
}

}  // namespace

// ---- the list -------------------------------------------------------------------------------------------

void TreasureHuntTeamListPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_teamListGo = FindObject("m_teamListGo");
  m_noTeamGo = FindObject("m_noTeamGo");
  m_list = BindList<TreasureHuntTeamListItem>(*this, "m_list");
  m_teamCountLb = FindWidget<engine::ui::Text>("m_teamCountLb");
  m_searchInput = FindWidget<engine::ui::InputField>("m_searchInput");
  m_searchBtn = FindWidget<engine::ui::Button>("m_searchBtn");
  m_clearSearchBtn = FindWidget<engine::ui::Button>("m_clearSearchBtn");
  m_createTeamBtn = FindWidget<engine::ui::Button>("m_createTeamBtn");
  m_refreshBtn = FindWidget<engine::ui::Button>("m_refreshBtn");
  m_quickJoinBtn = FindWidget<engine::ui::Button>("m_quickJoinBtn");
  auto* list = static_cast<TreasureHuntTeamListCtrl*>(ctrl());
  // A plain callback and not a connection in m_clicks, so OnDeInit has to reset it by hand.
  if (m_list) m_list->onItemClick = [list](UIListItem* item) { list->OnItemClick(item); };
  m_clicks.Add(BindClick(m_closeBtn, this, [list] { list->ClosePanel(); }));
  m_clicks.Add(BindClick(m_searchBtn, this, [list] { list->OnSearchClick(); }));
  m_clicks.Add(BindClick(m_clearSearchBtn, this, [list] { list->OnClearSearchClick(); }));
  // The true opens the form for creating; the detail screen's rename button opens the same form
  // with false.
  m_clicks.Add(
      BindClick(m_createTeamBtn, this, [] { hunt_screens::Open("TreasureHuntTeamCreatePanel", true); }));
  m_clicks.Add(BindClick(m_refreshBtn, this, [] { SendList(); }));
  m_clicks.Add(BindClick(m_quickJoinBtn, this, [list] { list->OnQuickJoinClick(); }));
}

void TreasureHuntTeamListPanel::OnDeInit() {
  m_clicks.Clear();
  // Clearing m_clicks does not cover this callback, which still holds the controller's raw
  // pointer.
  if (m_list) m_list->onItemClick = nullptr;
  BasePanel::OnDeInit();
}

void TreasureHuntTeamListCtrl::Init() {
  m_panel = static_cast<TreasureHuntTeamListPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntTeamListCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCTeamList, On<pb::SCTeamList>(this, [this](const auto& msg) {
                    // Shown as it came, whatever its code.
                    m_teamListMsg = msg;
                    // A list that arrives before the panel is visible is just stored, and
                    // OnPanelShow then draws it through OnClearSearchClick.
                    if (m_panel && m_panel->Visible()) Redraw();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCTeamSeek, On<pb::SCTeamSeek>(this, [this](const auto& msg) {
                    // Stored before the result code is looked at, because ShowTeamList reads it to
                    // swap the search button for the clear button. That swap is wanted after a
                    // failed search too.
                    m_teamSeekMsg = msg;
                    if (msg->resultCode() != 0) {
                      PopupManager::ShowTips(msg->resultCode());
                      ShowTeamList(false);
                      return;
                    }
                    ShowTeamList(true);
                    Redraw();
                  }));
  EHandler.RegEvent(GameEvent::Team_TeamCreate, MessengerCallback<>::Bind(this, [this] {
                      // A hidden list stays out of it, so a team created elsewhere does not bring
                      // up the detail screen from here.
                      if (!m_panel || !m_panel->Visible()) return;
                      hunt_screens::Open("TreasureHuntTeamDetailPanel");
                      ClosePanel();
                    }));
  EHandler.RegEvent(GameEvent::Team_Leave,
                    MessengerCallback<pb::ETeamPlay, bool>::Bind(this, [this](pb::ETeamPlay play, bool) {
                      // Leaving a team of another play, or leaving without a chosen target, must
                      // not start a join.
                      if (play != pb::ETeamPlay::ETP_Dig || !m_joinToTeamInfo) return;
                      // The exchange empties the field before joining, so a later Team_Leave does
                      // not join the same team again. The temporary lives until JoinTeam returns,
                      // which is why that method must not keep a reference to it.
                      JoinTeam(std::exchange(m_joinToTeamInfo, nullptr));
                    }));
}

bool TreasureHuntTeamListCtrl::RequestPanelData(const std::any&) {
  // Dropped before asking again, so the rows of an earlier visit are not shown while the new list
  // is on its way.
  m_teamListMsg = nullptr;
  SendList();
  return true;
}

void TreasureHuntTeamListCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Does the whole reset: it empties the input, forgets a search left from the last visit, shows
  // the list view and draws what has arrived so far.
  OnClearSearchClick();
  // Read once per showing. A player with a team loses these two buttons but can still tap a row,
  // and Join then offers to leave first.
  const bool teamless = !TeamModule::Instance().HasTeam();
  SetShown(m_panel->m_createTeamBtn, teamless);
  SetShown(m_panel->m_quickJoinBtn, teamless);
}

void TreasureHuntTeamListCtrl::OnPanelHide() {
  m_teamListMsg = nullptr;
  BaseCtrl::OnPanelHide();
}

// The argument picks between list and no-team view, while the search and clear buttons follow
// m_teamSeekMsg. Callers therefore have to set or clear that field first.
void TreasureHuntTeamListCtrl::ShowTeamList(bool show) {
  if (!m_panel) return;
  SetShown(m_panel->m_teamListGo, show);
  SetShown(m_panel->m_noTeamGo, !show);
  SetShown(m_panel->m_searchBtn, m_teamSeekMsg == nullptr);
  SetShown(m_panel->m_clearSearchBtn, m_teamSeekMsg != nullptr);
}

std::vector<std::shared_ptr<pb::DTeamInfo>> TreasureHuntTeamListCtrl::Listed() const {
  // A held search reply replaces the full list: one team if it found one, otherwise nothing.
  // Falling back to m_teamListMsg here would let quick join choose teams that are not on screen.
  if (m_teamSeekMsg) {
    if (m_teamSeekMsg->dTeamInfo()) return {m_teamSeekMsg->dTeamInfo()};
    return {};
  }
  return m_teamListMsg ? m_teamListMsg->dTeamInfo() : std::vector<std::shared_ptr<pb::DTeamInfo>>{};
}

void TreasureHuntTeamListCtrl::Redraw() {
  if (!m_panel) return;
  // A failed search keeps its no-team view until the search is cleared.
  if (m_teamSeekMsg && !m_teamSeekMsg->dTeamInfo()) return;
  const auto teams = Listed();
  ShowRows(m_panel->m_list, std::vector<std::any>(teams.begin(), teams.end()));
  // Counts the rows shown, so after a successful search the label says 1, not the size of the full
  // list.
  SetText(m_panel->m_teamCountLb,
          LocText::GetLocString("Code_TreasureHunt_8", static_cast<int>(teams.size())));
}

void TreasureHuntTeamListCtrl::OnSearchClick() {
  const auto teamSn = pb::ParseTeamSn(TextOf(m_panel->m_searchInput));
  // Input that gives no team number sends nothing and shows no tip.
  if (teamSn) SendSeek(*teamSn);
}

void TreasureHuntTeamListCtrl::OnClearSearchClick() {
  if (m_panel && m_panel->m_searchInput) m_panel->m_searchInput->setText("");
  // Cleared before the two calls below, since both read it: ShowTeamList for the buttons, Redraw
  // for the rows.
  m_teamSeekMsg = nullptr;
  ShowTeamList(true);
  Redraw();
}

void TreasureHuntTeamListCtrl::OnQuickJoinClick() {
  // Chooses among the teams on screen, so with a search active the one found is the sole
  // candidate.
  const auto teams = Listed();
  const int index = QuickJoinIndex(teams);
  // A negative index means no listed team qualified. It has to be caught before the cast, which
  // would turn it into a huge index.
  if (index < 0) {
    PopupManager::ShowTips(kTipNoOpenTeam);
    return;
  }
  Join(teams[static_cast<std::size_t>(index)]);
}

void TreasureHuntTeamListCtrl::OnItemClick(UIListItem* item) {
  auto* row = dynamic_cast<TreasureHuntTeamListItem*>(item);
  // The cast gives null for another kind of row, and a row without data is ignored as well.
  if (row && row->Data()) Join(row->Data());
}

void TreasureHuntTeamListCtrl::Join(const std::shared_ptr<pb::DTeamInfo>& team) {
  TeamModule& teams = TeamModule::Instance();
  // Three cases: without a team the join starts at once, the player's own team gives a tip, and
  // for another team a dialog asks to leave the present one first.
  if (!teams.HasTeam()) return JoinTeam(team);
  if (team->dTeam() && teams.IsSelfTeam(team->dTeam()->teamSN())) return PopupManager::ShowTips(kTipOwnTeam);
  PopupManager::ShowDialog(kDialogLeaveToJoin,
                           [this, team] {
                             // Set before the leave request, so the Team_Leave handler finds it.
                             // It is set on confirming, so a declined dialog leaves no target
                             // behind. The captured copy keeps the record alive while the dialog
                             // is open.
                             m_joinToTeamInfo = team;
                             hunt_screens::Send(std::make_shared<pb::CSTeamLeave>());
                           },
                           nullptr, {});
}

void TreasureHuntTeamListCtrl::JoinTeam(const std::shared_ptr<pb::DTeamInfo>& team) {
  // Copied out because the password callback outlives this call, whereas the team may be a
  // temporary of the Team_Leave handler.
  const auto dTeam = team->dTeam();
  if (!pb::IsTeamLocked(*team)) {
    auto join = std::make_shared<pb::CSTeamJoin>();
    join->setDTeam(dTeam);
    hunt_screens::Send(join);
    return;
  }
  InputDialogCtrl::MsgInfo ask;
  ask.emptyText = LocText::GetLocString("Code_TreasureHunt_9");
  ask.contentType = engine::ui::InputField::ContentType::IntegerNumber;
  ask.characterLimit = PasswordLimit();
  ask.okFunc = [dTeam](const std::string& typed) {
    // An empty entry ends with a tip and sends no join request.
    if (typed.empty()) {
      PopupManager::ShowTips(kTipNoPassword);
      return;
    }
    auto join = std::make_shared<pb::CSTeamJoin>();
    join->setDTeam(dTeam);
    join->setTeamPWD(typed);
    hunt_screens::Send(join);
  };
  PopupManager::ShowInputDialog(std::move(ask));
}

// ---- the search screen ----------------------------------------------------------------------------------

void TreasureHuntSearchTeamPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  if (engine::GameObject* item = FindObject("m_teamItem")) {
    // Reuses a row component already on the object and adds one otherwise. This row is in no list,
    // so the controller fills it through UpdateData itself.
    m_teamItem = item->GetComponent<TreasureHuntTeamListItem>();
    if (!m_teamItem) m_teamItem = item->AddComponent<TreasureHuntTeamListItem>();
  }
  m_noTeamGo = FindObject("m_noTeamGo");
  m_teamIdInput = FindWidget<engine::ui::InputField>("m_teamIdInput");
  m_searchBtn = FindWidget<engine::ui::Button>("m_searchBtn");
  auto* search = static_cast<TreasureHuntSearchTeamCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [search] { search->ClosePanel(); }));
  m_clicks.Add(BindClick(m_searchBtn, this, [search] { search->OnSearchClick(); }));
}

void TreasureHuntSearchTeamPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntSearchTeamCtrl::Init() {
  m_panel = static_cast<TreasureHuntSearchTeamPanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntSearchTeamCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCTeamSeek, On<pb::SCTeamSeek>(this, [this](const auto& msg) {
                    // The same reply also answers searches made from the list screen, so it is
                    // ignored while this screen is hidden.
                    if (!m_panel || !m_panel->Visible()) return;
                    if (msg->resultCode() != 0) {
                      PopupManager::ShowTips(msg->resultCode());
                      SetShown(m_panel->m_noTeamGo, true);
                      return;
                    }
                    if (!msg->dTeamInfo()) return;
                    SetShown(m_panel->m_teamItem, true);
                    if (m_panel->m_teamItem) m_panel->m_teamItem->UpdateData(msg->dTeamInfo());
                  }));
}

void TreasureHuntSearchTeamCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // Starts blank, so the result of an earlier visit is not taken for a new one.
  SetShown(m_panel->m_teamItem, false);
  SetShown(m_panel->m_noTeamGo, false);
  if (m_panel->m_teamIdInput) m_panel->m_teamIdInput->setText("");
}

void TreasureHuntSearchTeamCtrl::OnSearchClick() {
  const auto teamSn = pb::ParseTeamSn(TextOf(m_panel->m_teamIdInput));
  // Without a valid number the method stops before hiding anything, and the previous result stays
  // on screen.
  if (!teamSn) return;
  SendSeek(*teamSn);
  // The old result is hidden until the reply comes, so it cannot be mistaken for the answer to the
  // new number.
  SetShown(m_panel->m_teamItem, false);
  SetShown(m_panel->m_noTeamGo, false);
}

// ---- creation and renaming ------------------------------------------------------------------------------

void TreasureHuntTeamCreatePanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  m_titleLb = FindWidget<engine::ui::Text>("m_titleLb");
  m_nameInput = FindWidget<engine::ui::InputField>("m_nameInput");
  m_passwordInput = FindWidget<engine::ui::InputField>("m_passwordInput");
  m_okBtn = FindWidget<engine::ui::Button>("m_okBtn");
  auto* create = static_cast<TreasureHuntTeamCreateCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [create] { create->ClosePanel(); }));
  m_clicks.Add(BindClick(m_okBtn, this, [create] { create->OnOkClick(); }));
}

void TreasureHuntTeamCreatePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void TreasureHuntTeamCreateCtrl::Init() {
  m_panel = static_cast<TreasureHuntTeamCreatePanel*>(Panel);
  BaseCtrl::Init();
}

void TreasureHuntTeamCreateCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* create = std::any_cast<bool>(&data);
  // Missing data or data that is not a bool means creating; renaming needs an explicit false.
  m_isCreate = !create || *create;
  SetText(m_panel->m_titleLb,
          LocText::GetLocString(m_isCreate ? "Code_TreasureHunt_3" : "Code_TreasureHunt_4"));
  if (m_panel->m_passwordInput) m_panel->m_passwordInput->setCharacterLimit(PasswordLimit());
  std::string name;
  std::string password;
  if (m_isCreate) {
    const auto& human = PlayerModule::Instance().humanInfo();
    // Suggests a team name built from the player's name, or from an empty one while the player's
    // record is missing.
    name = LocText::GetLocString("Code_TreasureHunt_5",
                                 human && human->dHumanBase() ? human->dHumanBase()->name() : std::string());
  } else if (const auto team = hunt_screens::DigTeam(); team && team->dTeamInfo()) {
    name = team->dTeamInfo()->teamName();
    // Only the leader renames; anyone else gets no password to edit.
    password = pb::TeamPasswordShownTo(*team, PlayerModule::Instance().HumanId());
  }
  // Written in both modes, even when empty, so text from an earlier showing does not remain.
  if (m_panel->m_nameInput) m_panel->m_nameInput->setText(name);
  if (m_panel->m_passwordInput) m_panel->m_passwordInput->setText(password);
}

void TreasureHuntTeamCreateCtrl::OnPanelHide() {
  // The typed password does not outlive the screen.
  if (m_panel && m_panel->m_passwordInput) m_panel->m_passwordInput->setText("");
  BaseCtrl::OnPanelHide();
}

void TreasureHuntTeamCreateCtrl::OnOkClick() {
  // The trimmed name is the one that is checked and sent, not the raw input.
  const std::string name = TrimName(TextOf(m_panel->m_nameInput));
  const auto bounds = ParamConfig::GetValue<std::vector<std::int32_t>>(ParamKey::teamNameLength);
  // If the length setting is missing, an empty list is passed and TeamNameFits decides on that.
  if (!TeamNameFits(name, bounds.value_or(std::vector<std::int32_t>{}))) {
    PopupManager::ShowTips(kTipBadName);
    return;
  }
  if (WordsFilter::Inst().HasBadWord(name)) {
    PopupManager::ShowTips(kTipBadWord);
    return;
  }
  // Has to be read before ClosePanel, since OnPanelHide empties the field.
  const std::string password = TextOf(m_panel->m_passwordInput);
  if (m_isCreate) {
    auto create = std::make_shared<pb::CSTeamCreate>();
    create->setETeamPlay(pb::ETeamPlay::ETP_Dig);
    const auto dig = hunt_screens::CurrentDig();
    // With no current dig the request carries 0 as its play number and is still sent.
    create->setTeamPlaySN(dig ? dig->sn() : 0);
    create->setTeamName(name);
    create->setTeamPWD(password);
    hunt_screens::Send(create);
  } else {
    // Name and password travel together, so a rename also sends whatever the password field holds.
    // That is why OnPanelShow fills in the leader's present password: with a blank field, changing
    // just the name would send an empty one.
    auto rename = std::make_shared<pb::CSTeamName>();
    rename->setTeamName(name);
    rename->setTeamPWD(password);
    hunt_screens::Send(rename);
  }
  // Closes without waiting for a reply. After a creation, the list controller reacts to
  // Team_TeamCreate and opens the detail screen if the list is still visible.
  ClosePanel();
}

}  // namespace game
