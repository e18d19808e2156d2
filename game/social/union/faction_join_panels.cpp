/*
 * Drives the screens on which a player searches for, applies to, founds or configures a union. A
 * panel looks up its widgets in OnInit and routes button clicks to its controller, which reaches
 * those widgets through m_panel. Clicks on the search, join, withdraw, create and confirm-settings
 * buttons queue a request; the screen moves on when the matching SC message arrives, where a
 * nonzero result code shows a tip and leaves everything else as it was. FactionModule is the
 * shared state: its UnionId, 0 while the player is in no union, decides which buttons appear and
 * whether a join ends on the union tab. The slogan chooser knows neither of the screens it serves
 * and reaches them through a broadcast event.
 */
#include "game/social/union/faction_join_panels.h"

#include <algorithm>

#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_list_item.h"
#include "game/social/union/faction_member_items.h"
#include "game/social/union/faction_module.h"
#include "game/social/union/union_requests.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/button_behaviours.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

FactionModule& FactionJoinPanelsUnion() { return FactionModule::Instance(); }

// Id 0 names no particular union and is what quick join sends. Nothing changes locally; the
// SCUnionJoin handlers act on the answer.
void SendJoin(std::int32_t unionId) {
  auto msg = std::make_shared<pb::CSUnionJoin>();
  msg->setUnionId(unionId);
  ConnectAPI::QueuePacket(std::move(msg));
}

// A class name the registry does not know is passed over silently.
void CloseScreen(std::string_view className) {
  if (PanelType type = PanelRegistry::Find(className)) PanelManager::Instance().Close(type, true);
}

// The member pairs of a list's members (applications aside).
std::vector<std::any> PairRows(const std::vector<std::shared_ptr<pb::DUnionMember>>& all) {
  // Null entries are dropped together with the applications, so SplitMembers gets plain members.
  // Each resulting row holds one whole group rather than one member, which is the type the row
  // items have to expect.
  FactionModule::Members members;
  std::copy_if(all.begin(), all.end(), std::back_inserter(members),
               [](const auto& member) { return member && member->isRegulars(); });
  std::vector<std::any> rows;
  for (auto& group : FactionModule::SplitMembers(&members)) rows.emplace_back(std::move(group));
  return rows;
}

// A minimum of 0 means no requirement and is shown as a localised text; 5000, say, is shown as
// "5000".
std::string MinCombatText(const pb::DUnion& record) {
  return record.minCombat() == 0 ? LocText::GetLocString("Code_Faction_MinCombat")
                                 : std::to_string(record.minCombat());
}

std::string JoinTypeText(const pb::DUnion& record) {
  const auto& texts = FactionJoinPanelsUnion().JoinType();
  // The cast lets one comparison cover both ends: a negative value wraps to a huge index and fails
  // the check just like one past the end. With three texts, 2 gives the last one, while 3 and -1
  // give an empty string.
  const auto index = static_cast<std::size_t>(record.joinType());
  return index < texts.size() ? texts[index] : std::string();
}

void SetInput(engine::ui::InputField* field, const std::string& text) {
  if (field) field->setText(text);
}

// Shows the refusal's tip and returns true when the check before sending failed. False means the
// variant holds the finished message, so callers must ask this first: std::get for the message
// would throw on a refusal.
template <class T>
bool Refused(const union_requests::Checked<T>& checked) {
  if (const auto* refusal = std::get_if<union_requests::Refusal>(&checked)) {
    PopupManager::ShowLocTips(refusal->key, {});
    return true;
  }
  return false;
}

// Every founding and settings screen that exists takes the chosen slogan, shown or not.
template <class TPanel>
void HearSlogans(BaseCtrl& ctrl, TPanel* const* panel) {
  // The panel comes as a pointer to the controller's m_panel, so its value is read when the event
  // fires and not when the handler is registered. While it is still null, the slogan is ignored.
  ctrl.EHandler.RegEvent(GameEvent::Union_SlogonSelected,
                         MessengerCallback<std::string>::Bind(&ctrl, [panel](std::string text) {
                           if (*panel) SetInput((*panel)->inputProclaim, text);
                         }));
}

}  // namespace

namespace faction_screens {

void OpenUnionTab() { widgets::OpenScreen("MainUIPanel", main_ui::kUnionTab); }

SwitchBox* JoinTypeSelector(BasePanel& view, std::string_view name, PanelConnections& clicks) {
  engine::GameObject* object = view.FindObject(name);
  if (!object) return nullptr;
  auto* box = object->GetComponent<SwitchBox>();
  // The children are looked up and the clicks bound just when the component is new, so calling
  // this again on the same object does not make one click step twice.
  if (!box) {
    box = object->AddComponent<SwitchBox>();
    box->txtContent = FindNamedWidget<engine::ui::Text>(object->transform(), "txtContent");
    box->btnPre = FindNamedWidget<engine::ui::Button>(object->transform(), "btnPre");
    box->btnNext = FindNamedWidget<engine::ui::Button>(object->transform(), "btnNext");
    clicks.Add(BindClick(box->btnPre, &view, [box] { box->OnPreClick(); }));
    clicks.Add(BindClick(box->btnNext, &view, [box] { box->OnNextClick(); }));
  }
  // The texts are handed over on each call, also to a SwitchBox that was already on the object.
  box->setData(FactionJoinPanelsUnion().JoinType(), 0);
  return box;
}

}  // namespace faction_screens

// The union list

void FactionlistPanel::OnInit() {
  BasePanel::OnInit();
  inputName = FindWidget<engine::ui::InputField>("inputName");
  btnSearch = FindWidget<engine::ui::Button>("btnSearch");
  btnQuickJoin = FindWidget<engine::ui::Button>("btnQuickJoin");
  btnCreate = FindWidget<engine::ui::Button>("btnCreate");
  lstUnions = BindList<FactionlistItem>(*this, "lstUnions");
  goApplied = FindObject("goApplied");
  lstApplied = BindList<FactionlistItem>(*this, "lstApplied");
  // The click lambdas keep this raw pointer, so the controller must be in place before OnInit and
  // must outlive the connections in m_clicks.
  auto* ctrl = static_cast<FactionlistCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnSearch, this, [ctrl] { ctrl->OnSearchClick(); }));
  m_clicks.Add(BindClick(btnQuickJoin, this, [ctrl] { ctrl->OnQuickJoinClick(); }));
  // The list stays open under the founding screen; FactionEstablishCtrl closes it once the union
  // has been created.
  m_clicks.Add(BindClick(btnCreate, this, [] { widgets::OpenScreen(FactionEstablishPanel::kClassName); }));
}

void FactionlistPanel::OnDeInit() {
  // The connections go before the base class tears down, so no click can reach the controller
  // through a panel being dismantled.
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FactionlistCtrl::Init() {
  // The cast is unchecked: Panel must already be set and be a FactionlistPanel. The other
  // controllers here rely on the same pairing.
  m_panel = static_cast<FactionlistPanel*>(Panel);
  BaseCtrl::Init();
}

void FactionlistCtrl::RegMsgAndEvents() {
  // Each answer replaces the whole list, so results of successive searches do not pile up.
  EHandler.RegMsg(pb::MsgDef::SCUnionQuery, On<pb::SCUnionQuery>(this, [this](const auto& msg) {
                    m_AllUnions = msg->dUnion();
                    ShowUnions();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCUnionJoin, On<pb::SCUnionJoin>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    FactionJoinPanelsUnion().SendCSUnionInfo();
                    // An id that is already set means the player is a member, and the list gives
                    // way to the union tab. With 0 the list stays open, and a later
                    // Union_InfoChange refreshes the applied-to unions.
                    if (FactionJoinPanelsUnion().UnionId() != 0) {
                      ClosePanel();
                      faction_screens::OpenUnionTab();
                    }
                  }));
  EHandler.RegEvent(GameEvent::Union_InfoChange, MessengerCallback<>::Bind(this, [this] { ShowApplied(); }));
}

void FactionlistCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const bool outside = FactionJoinPanelsUnion().UnionId() == 0;
  SetShown(m_panel->btnCreate, outside);
  SetShown(m_panel->btnQuickJoin, outside);
  // The rows of an earlier opening are cleared before the new search goes out, so the list stays
  // empty until the answer comes. The search uses whatever the name field holds at that moment.
  m_AllUnions.clear();
  ShowUnions();
  ShowApplied();
  OnSearchClick();
}

void FactionlistCtrl::ShowUnions() {
  // Each row carries a shared_ptr to the record, so the rows share the unions with m_AllUnions
  // instead of copying them.
  ShowRows(m_panel->lstUnions, std::vector<std::any>(m_AllUnions.begin(), m_AllUnions.end()));
}

void FactionlistCtrl::ShowApplied() {
  const auto& applied = FactionJoinPanelsUnion().AllApplisUnion();
  // The whole block disappears when there is no application; the rows are set anyway, which
  // empties the list.
  SetShown(m_panel->goApplied, !applied.empty());
  ShowRows(m_panel->lstApplied, std::vector<std::any>(applied.begin(), applied.end()));
}

void FactionlistCtrl::OnSearchClick() {
  auto msg = std::make_shared<pb::CSUnionQuery>();
  // The text goes out untrimmed and unchecked, an empty name included.
  msg->setName(TextOf(m_panel->inputName));
  ConnectAPI::QueuePacket(std::move(msg));
}

void FactionlistCtrl::OnQuickJoinClick() { SendJoin(0); }

// The union's detail

void JoinFactionPanel::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtLevel = FindWidget<engine::ui::Text>("txtLevel");
  txtCount = FindWidget<engine::ui::Text>("txtCount");
  txtMinCombat = FindWidget<engine::ui::Text>("txtMinCombat");
  txtProclaim = FindWidget<engine::ui::Text>("txtProclaim");
  txtJoinType = FindWidget<engine::ui::Text>("txtJoinType");
  btnJoin = FindWidget<engine::ui::Button>("btnJoin");
  btnWithdraw = FindWidget<engine::ui::Button>("btnWithdraw");
  lstMembers = BindList<FactionCPMemberItem>(*this, "lstMembers");
  auto* ctrl = static_cast<JoinFactionCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnJoin, this, [ctrl] { ctrl->OnJoinClick(); }));
  m_clicks.Add(BindClick(btnWithdraw, this, [ctrl] { ctrl->OnWithdrawClick(); }));
}

void JoinFactionPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void JoinFactionCtrl::Init() {
  m_panel = static_cast<JoinFactionPanel*>(Panel);
  BaseCtrl::Init();
}

void JoinFactionCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCUnionMember, On<pb::SCUnionMember>(this, [this](const auto& msg) {
                    // Another union's list (the module's own, asked by someone else) is not this union's.
                    if (!m_dUnion || msg->unionId() != m_dUnion->unionId()) return;
                    // Storing the list is what makes IsPanelDataReady true. The first list usually
                    // arrives before the panel is visible and is drawn by OnPanelShow; one that
                    // comes later redraws the open screen here.
                    m_allMembers =
                        std::make_shared<std::vector<std::shared_ptr<pb::DUnionMember>>>(msg->dUnionMember());
                    if (Panel->Visible()) ShowUnion();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCUnionJoin, On<pb::SCUnionJoin>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    FactionJoinPanelsUnion().SendCSUnionInfo();
                    // Still in no union means the join became an application, so the buttons swap
                    // by hand without asking for the member list again. Otherwise the player is
                    // in, and the screen closes for the union tab.
                    if (FactionJoinPanelsUnion().UnionId() == 0) {
                      SetShown(m_panel->btnJoin, false);
                      SetShown(m_panel->btnWithdraw, true);
                    } else {
                      ClosePanel();
                      faction_screens::OpenUnionTab();
                    }
                  }));
  // This answers the withdraw button, which uses the same leave message as a member would.
  EHandler.RegMsg(pb::MsgDef::SCUnionLeave, On<pb::SCUnionLeave>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    ClosePanel();
                  }));
}

bool JoinFactionCtrl::RequestPanelData(const std::any& data) {
  // The data must hold exactly a shared_ptr<pb::DUnion>. Another type, an empty any or a null
  // pointer returns false before anything is changed or sent.
  const auto* record = std::any_cast<std::shared_ptr<pb::DUnion>>(&data);
  if (!record || !*record) return false;
  m_dUnion = *record;
  // Without the reset, the list of the union viewed before would count as ready data and be shown
  // under the new one. Opening union 7 after union 5 leaves this null until the list for 7
  // arrives; a late one for 5 fails the id check in the handler.
  m_allMembers.reset();
  auto msg = std::make_shared<pb::CSUnionMember>();
  msg->setUnionId(m_dUnion->unionId());
  ConnectAPI::QueuePacket(std::move(msg));
  return true;
}

void JoinFactionCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  ShowUnion();
}

void JoinFactionCtrl::ShowUnion() {
  if (!m_dUnion) return;
  SetText(m_panel->txtName, m_dUnion->name());
  SetText(m_panel->txtLevel, std::to_string(m_dUnion->level()));
  SetText(m_panel->txtCount,
          std::to_string(m_dUnion->roleCount()) + "/" + std::to_string(m_dUnion->maxRoleCount()));
  SetText(m_panel->txtMinCombat, MinCombatText(*m_dUnion));
  SetText(m_panel->txtProclaim, m_dUnion->proclaim());
  SetText(m_panel->txtJoinType, JoinTypeText(*m_dUnion));
  // One branch is an existing vector and the other a temporary, so the expression yields a copy
  // whose life the reference extends to the end of the function. With no list it is simply empty.
  const auto& all = m_allMembers ? *m_allMembers : std::vector<std::shared_ptr<pb::DUnionMember>>{};
  const std::int64_t self = PlayerModule::Instance().HumanId();
  // Applications are counted too, since isRegulars is not asked. That is how a pending application
  // shows: the player is in this list but in no union.
  const auto own = std::count_if(all.begin(), all.end(), [self](const auto& member) {
    return member && member->dHumanBase() && member->dHumanBase()->humanId() == self;
  });
  const bool outside = FactionJoinPanelsUnion().UnionId() == 0;
  // In no union, a count of 0 offers join if the union feature is unlocked, and 1 offers withdraw.
  // Inside a union both buttons are hidden, whatever the count.
  SetShown(m_panel->btnJoin,
           own == 0 && outside && PlayerModule::Instance().HasFun(pb::EMod::ModUnion, true));
  SetShown(m_panel->btnWithdraw, own >= 1 && outside);
  // PairRows drops applications, so the player's own pending record brings up the withdraw button
  // but gets no row.
  ShowRows(m_panel->lstMembers, PairRows(all));
}

void JoinFactionCtrl::OnJoinClick() {
  if (m_dUnion) SendJoin(m_dUnion->unionId());
}

void JoinFactionCtrl::OnWithdrawClick() {
  if (!m_dUnion) return;
  auto msg = std::make_shared<pb::CSUnionLeave>();
  msg->setUnionId(m_dUnion->unionId());
  ConnectAPI::QueuePacket(std::move(msg));
}

// Founding

void FactionEstablishPanel::OnInit() {
  BasePanel::OnInit();
  inputName = FindWidget<engine::ui::InputField>("inputName");
  inputProclaim = FindWidget<engine::ui::InputField>("inputProclaim");
  inputMinCombat = FindWidget<engine::ui::InputField>("inputMinCombat");
  // The selector is null when the template lacks the object; OnCreateClick then sends join type 0.
  switchJoinType = faction_screens::JoinTypeSelector(*this, "switchJoinType", m_clicks);
  btnSlogan = FindWidget<engine::ui::Button>("btnSlogan");
  btnCreate = FindWidget<engine::ui::Button>("btnCreate");
  auto* ctrl = static_cast<FactionEstablishCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnSlogan, this, [] { widgets::OpenScreen(FactionSlogonPanel::kClassName); }));
  m_clicks.Add(BindClick(btnCreate, this, [ctrl] { ctrl->OnCreateClick(); }));
}

void FactionEstablishPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FactionEstablishCtrl::Init() {
  m_panel = static_cast<FactionEstablishPanel*>(Panel);
  BaseCtrl::Init();
}

void FactionEstablishCtrl::RegMsgAndEvents() {
  HearSlogans(*this, &m_panel);
  EHandler.RegMsg(pb::MsgDef::SCCreateUnion, On<pb::SCCreateUnion>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    // The list underneath is closed first, then this screen, so neither remains
                    // over the union tab.
                    CloseScreen(FactionlistPanel::kClassName);
                    ClosePanel();
                    faction_screens::OpenUnionTab();
                  }));
}

void FactionEstablishCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  for (engine::ui::InputField* field : {m_panel->inputName, m_panel->inputProclaim, m_panel->inputMinCombat})
    SetInput(field, "");
}

void FactionEstablishCtrl::OnCreateClick() {
  // Founding returns either a refusal or the finished message. A refusal ends here with its tip
  // and the typed text stays for correction.
  const auto checked = union_requests::Founding(TextOf(m_panel->inputName), TextOf(m_panel->inputProclaim),
                                                m_panel->switchJoinType ? m_panel->switchJoinType->Idx() : 0,
                                                TextOf(m_panel->inputMinCombat));
  if (Refused(checked)) return;
  ConnectAPI::QueuePacket(std::get<std::shared_ptr<pb::CSCreateUnion>>(checked));
}

// Settings

void FactionEDITPanel::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  inputProclaim = FindWidget<engine::ui::InputField>("inputProclaim");
  inputMinCombat = FindWidget<engine::ui::InputField>("inputMinCombat");
  switchJoinType = faction_screens::JoinTypeSelector(*this, "switchJoinType", m_clicks);
  btnSlogan = FindWidget<engine::ui::Button>("btnSlogan");
  btnConfirm = FindWidget<engine::ui::Button>("btnConfirm");
  auto* ctrl = static_cast<FactionEDITCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnSlogan, this, [] { widgets::OpenScreen(FactionSlogonPanel::kClassName); }));
  m_clicks.Add(BindClick(btnConfirm, this, [ctrl] { ctrl->OnConfirmClick(); }));
}

void FactionEDITPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FactionEDITCtrl::Init() {
  m_panel = static_cast<FactionEDITPanel*>(Panel);
  BaseCtrl::Init();
}

void FactionEDITCtrl::RegMsgAndEvents() {
  HearSlogans(*this, &m_panel);
  EHandler.RegMsg(pb::MsgDef::SCUnionEdit, On<pb::SCUnionEdit>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    ClosePanel();
                  }));
}

void FactionEDITCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto& own = FactionJoinPanelsUnion().MyUnion();
  // Without a union record the fields keep what they held.
  if (!own) return;
  SetText(m_panel->txtName, own->name());
  // No minimum is shown as an empty field rather than "0", unlike the localised text of the
  // read-only screens.
  SetInput(m_panel->inputMinCombat, own->minCombat() == 0 ? std::string() : std::to_string(own->minCombat()));
  SetInput(m_panel->inputProclaim, own->proclaim());
  if (m_panel->switchJoinType) m_panel->switchJoinType->setIdx(own->joinType());
}

void FactionEDITCtrl::OnConfirmClick() {
  const auto checked = union_requests::Settings(TextOf(m_panel->inputProclaim),
                                                m_panel->switchJoinType ? m_panel->switchJoinType->Idx() : 0,
                                                TextOf(m_panel->inputMinCombat));
  if (Refused(checked)) return;
  ConnectAPI::QueuePacket(std::get<std::shared_ptr<pb::CSUnionEdit>>(checked));
}

// Slogans

void FactionSlogonItem::UpdateData(const std::any& data) {
  // The widgets are looked up on the first update and kept, so a reused row does not search again.
  if (!txtSlogan) txtSlogan = FindNamedWidget<engine::ui::Text>(transform(), "txtSlogan");
  if (!tglChoose) tglChoose = FindNamedWidget<engine::ui::Toggle>(transform(), "tglChoose");
  const auto* text = std::any_cast<std::string>(&data);
  // Data that is not a std::string clears the slogan, so a reused row cannot hand over its
  // previous text.
  m_slogan = text ? *text : std::string();
  SetText(txtSlogan, m_slogan);
}

void FactionSlogonPanel::OnInit() {
  BasePanel::OnInit();
  lstSlogans = BindList<FactionSlogonItem>(*this, "lstSlogans");
  btnConfirm = FindWidget<engine::ui::Button>("btnConfirm");
  auto* ctrl = static_cast<FactionSlogonCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnConfirm, this, [ctrl] { ctrl->OnConfirmClick(); }));
}

void FactionSlogonPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FactionSlogonCtrl::Init() {
  m_panel = static_cast<FactionSlogonPanel*>(Panel);
  BaseCtrl::Init();
}

void FactionSlogonCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  std::vector<std::any> rows;
  // The rows must hold std::string itself, as that is the type FactionSlogonItem::UpdateData casts
  // to.
  for (std::string& slogan : LocText::GetLocStringArray("Code_Faction_Slogon"))
    rows.emplace_back(std::move(slogan));
  ShowRows(m_panel->lstSlogans, rows);
}

void FactionSlogonCtrl::OnConfirmClick() {
  ClosePanel();
  std::string chosen;
  if (m_panel->lstSlogans) {
    m_panel->lstSlogans->Foreach<FactionSlogonItem>([&chosen](FactionSlogonItem* row) {
      // Each row that is on overwrites the one before: with the first and third on, the third
      // wins.
      if (row->tglChoose && row->tglChoose->isOn()) chosen = row->slogan();
    });
  }
  // The event goes out even when no row is on. The empty text then replaces the proclamation in
  // the listening screens.
  Messenger::Broadcast(GameEvent::Union_SlogonSelected, chosen);
}

}  // namespace game
