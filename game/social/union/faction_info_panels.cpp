/*
 * Runs three linked union screens: the union's information with its member and applicant tabs, one
 * member's details, and the appointment of that member to a post. The screens draw from
 * FactionModule's records and send requests through ConnectAPI; a successful answer reloads the
 * members or closes the screen, and the change events redraw what is open. The member travels from
 * screen to screen as a shared pointer inside a std::any, so sender and receiver must agree on the
 * exact type. For appointments, Facts gathers the counts and limits, Judge decides on them without
 * touching any widget, and OnToggleOn carries out the verdict.
 */
#include "game/social/union/faction_info_panels.h"

#include <algorithm>

#include "game/config/conf_union_level.h"
#include "game/config/conf_union_position.h"
#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/union/faction_join_panels.h"
#include "game/social/union/faction_member_items.h"
#include "game/social/union/faction_module.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/msg_def.h"

namespace game {

namespace faction_posts {

// The order of the tests matters: an unchanged choice is settled first, then rank, then the limit.
// Posts are compared as numbers, a larger one ranking higher. Someone at post 2 who is not the
// captain may give post 1 to a member at 1, but may not give post 2, nor touch another member who
// is at 2.
Verdict Judge(const Appointment& appointment, int accepted, int chosen) {
  if (chosen == accepted) return Verdict::Same;
  const int mine = static_cast<int>(appointment.mine);
  const int member = static_cast<int>(appointment.member);
  constexpr int kCaptain = static_cast<int>(pb::EUnionPost::Post_Captain);
  // The memberIsPlayer exception lets players lower their own post: their number equals mine, so
  // the second test would otherwise refuse each such step.
  if (mine != kCaptain && (chosen >= mine || (!appointment.memberIsPlayer && member >= mine)))
    return Verdict::NoRight;
  // A post outside the limits table has no known limit, and this return also keeps the two lookups
  // below within their arrays.
  if (chosen < 0 || chosen >= static_cast<int>(appointment.limits.size())) return Verdict::Accepted;
  // The captain hands the captaincy over whatever its limit.
  if (chosen == kCaptain && mine == kCaptain) return Verdict::Accepted;
  const auto& limit = appointment.limits[static_cast<std::size_t>(chosen)];
  // Holders include the member's current post. With a limit of 2 and 2 holders a newcomer is
  // refused, while a member who already holds the post may choose it again after trying another. A
  // post without a limit is never full.
  if (limit && member != chosen && appointment.holders[static_cast<std::size_t>(chosen)] >= *limit)
    return Verdict::Full;
  return Verdict::Accepted;
}

}  // namespace faction_posts

namespace {

FactionModule& FactionInfoPanelsUnion() { return FactionModule::Instance(); }

constexpr engine::Color kChosenTab{129 / 255.0f, 88 / 255.0f, 72 / 255.0f, 1.0f};
constexpr engine::Color kOtherTab{1.0f, 1.0f, 1.0f, 1.0f};

void Paint(engine::ui::Text* text, bool chosen) {
  if (text) text->setColor(chosen ? kChosenTab : kOtherTab);
}

// A record without its human base yields 0, so callers can compare or send the id without testing
// the base themselves.
std::int64_t HumanIdOf(const pb::DUnionMember& member) {
  return member.dHumanBase() ? member.dHumanBase()->humanId() : 0;
}

void SendAppointment(std::int64_t humanId, int post) {
  auto msg = std::make_shared<pb::CSUnionPosition>();
  msg->setHumanId(humanId);
  msg->setEUnionPost(post);
  ConnectAPI::QueuePacket(std::move(msg));
}

bool IsPlayer(const pb::DUnionMember& member) {
  return HumanIdOf(member) == PlayerModule::Instance().HumanId();
}

// Acts on the change to on and ignores the change to off, so moving between two toggles runs the
// action once and not twice. A toggle the template lacks gives an empty connection.
engine::Connection OnToggle(engine::ui::Toggle* toggle, const void* owner, std::function<void()> action) {
  if (!toggle) return {};
  return toggle->onValueChanged.Add(engine::Callback<void(bool)>::Bind(owner, [action](bool on) {
    if (on) action();
  }));
}

}  // namespace

// The union's information

void FactioninfoPanel::OnInit() {
  BasePanel::OnInit();
  txtName = FindWidget<engine::ui::Text>("txtName");
  txtLevel = FindWidget<engine::ui::Text>("txtLevel");
  txtCount = FindWidget<engine::ui::Text>("txtCount");
  txtMemberCount = FindWidget<engine::ui::Text>("txtMemberCount");
  txtMinCombat = FindWidget<engine::ui::Text>("txtMinCombat");
  txtProclaim = FindWidget<engine::ui::Text>("txtProclaim");
  txtJoinType = FindWidget<engine::ui::Text>("txtJoinType");
  tglMembers = FindWidget<engine::ui::Toggle>("tglMembers");
  tglApplies = FindWidget<engine::ui::Toggle>("tglApplies");
  txtMembersTitle = FindWidget<engine::ui::Text>("txtMembersTitle");
  txtAppliesTitle = FindWidget<engine::ui::Text>("txtAppliesTitle");
  txtAppliesCount = FindWidget<engine::ui::Text>("txtAppliesCount");
  goMembers = FindObject("goMembers");
  goApplies = FindObject("goApplies");
  lstMembers = BindList<FactionCPMemberItem>(*this, "lstMembers");
  lstApplies = BindList<FactionMemberItem>(*this, "lstApplies");
  btnEdit = FindWidget<engine::ui::Button>("btnEdit");
  btnLeave = FindWidget<engine::ui::Button>("btnLeave");
  txtLeave = FindWidget<engine::ui::Text>("txtLeave");
  auto* ctrl = static_cast<FactioninfoCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnEdit, this, [] { widgets::OpenScreen(FactionEDITPanel::kClassName); }));
  m_clicks.Add(BindClick(btnLeave, this, [ctrl] { ctrl->OnLeaveClick(); }));
  // Both tabs share one handler, as OnTabChange reads the state of the two toggles and does not
  // need to know which was pressed.
  m_clicks.Add(OnToggle(tglMembers, this, [ctrl] { ctrl->OnTabChange(); }));
  m_clicks.Add(OnToggle(tglApplies, this, [ctrl] { ctrl->OnTabChange(); }));
}

void FactioninfoPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FactioninfoCtrl::Init() {
  m_panel = static_cast<FactioninfoPanel*>(Panel);
  BaseCtrl::Init();
}

void FactioninfoCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Union_InfoChange, MessengerCallback<>::Bind(this, [this] { ShowInfo(); }));
  EHandler.RegEvent(GameEvent::Union_MemberChange,
                    MessengerCallback<>::Bind(this, [this] { ShowMembers(); }));
  EHandler.RegMsg(pb::MsgDef::SCUnionAuditing, On<pb::SCUnionAuditing>(this, [](const auto& msg) {
                    // The wait display is ended before the result is looked at, so a refused audit
                    // does not leave it on the screen.
                    PopupManager::ShowWait(false, "");
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    FactionInfoPanelsUnion().ReloadMembers();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCUnionLeave, On<pb::SCUnionLeave>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    ClosePanel();
                  }));
}

// Returns false, with nothing changed, unless the data holds a filled DUnion pointer. Otherwise
// the ready flag is cleared before the reload is asked for; ShowMembers sets it again when
// Union_MemberChange arrives. Clearing it after the call could wipe out an answer that had already
// come.
bool FactioninfoCtrl::RequestPanelData(const std::any& data) {
  const auto* record = std::any_cast<std::shared_ptr<pb::DUnion>>(&data);
  if (!record || !*record) return false;
  m_dUnion = *record;
  m_IsPanelDataReady = false;
  FactionInfoPanelsUnion().ReloadMembers();
  return true;
}

void FactioninfoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  ShowInfo();
  ShowMembers();
  if (m_panel->tglMembers) {
    // Switching off first makes the next line a real change even if the toggle was left on, and
    // each showing starts on the members tab.
    m_panel->tglMembers->setIsOn(false);
    m_panel->tglMembers->setIsOn(true);
  }
  // A tab group may keep its chosen toggle on: the tab step runs either way.
  OnTabChange();
}

void FactioninfoCtrl::ShowInfo() {
  const auto& own = FactionInfoPanelsUnion().MyUnion();
  if (!own) return;
  const std::string count = std::to_string(own->roleCount()) + "/" + std::to_string(own->maxRoleCount());
  SetText(m_panel->txtName, own->name());
  SetText(m_panel->txtLevel, std::to_string(own->level()));
  SetText(m_panel->txtCount, count);
  SetText(m_panel->txtMemberCount, count);
  // A minimum of 0 means no requirement was set, so a text stands in for the number.
  SetText(m_panel->txtMinCombat, own->minCombat() == 0 ? LocText::GetLocString("Code_Faction_MinCombat")
                                                       : std::to_string(own->minCombat()));
  SetText(m_panel->txtProclaim, own->proclaim());
  // The conversion to an unsigned size turns a negative type into a huge one, so the single
  // comparison below rejects both ends of the range and the text then stays as it was.
  const auto joinType = static_cast<std::size_t>(own->joinType());
  if (joinType < FactionInfoPanelsUnion().JoinType().size())
    SetText(m_panel->txtJoinType, FactionInfoPanelsUnion().JoinType()[joinType]);
  SetShown(m_panel->tglApplies, FactionInfoPanelsUnion().UnionId() == own->unionId());
  SetShown(m_panel->btnEdit, FactionModule::HasRight(FactionInfoPanelsUnion().GetMyPosition(),
                                                     pb::EUnionRights::Rights_EditInfo));
  // The same captain test picks the request in OnLeaveClick; the two must stay in step, or the
  // label would promise something other than what the button sends.
  const bool captain = FactionInfoPanelsUnion().GetMyPosition() == pb::EUnionPost::Post_Captain;
  SetText(m_panel->txtLeave, LocText::GetLocString(captain ? "Code_Faction_Dismiss" : "Code_Faction_Leave"));
}

void FactioninfoCtrl::ShowMembers() {
  // Set even when no member list is there, so the panel can open with empty lists.
  m_IsPanelDataReady = true;
  FactionModule::Members members;
  FactionModule::Members applies;
  if (const auto& all = FactionInfoPanelsUnion().allMembers()) {
    for (const auto& member : *all) {
      // One list from the module holds both kinds: isRegulars separates the members from those
      // still applying, and empty entries are dropped.
      if (member) (member->isRegulars() ? members : applies).push_back(member);
    }
  }
  std::vector<std::any> pairs;
  // SplitMembers cuts the members into groups, and one list row receives a whole group, whereas
  // the applicants below get a row apiece.
  for (auto& group : FactionModule::SplitMembers(&members)) pairs.emplace_back(std::move(group));
  ShowRows(m_panel->lstMembers, pairs);
  SetText(m_panel->txtAppliesCount, std::to_string(applies.size()));
  ShowRows(m_panel->lstApplies, std::vector<std::any>(applies.begin(), applies.end()));
}

// Derives everything from the toggles' present state, so running it twice in a row, as OnPanelShow
// may do, changes nothing. A missing toggle counts as off.
void FactioninfoCtrl::OnTabChange() {
  const bool members = m_panel->tglMembers && m_panel->tglMembers->isOn();
  const bool applies = m_panel->tglApplies && m_panel->tglApplies->isOn();
  SetShown(m_panel->goMembers, members);
  SetShown(m_panel->goApplies, applies);
  Paint(m_panel->txtMembersTitle, members);
  Paint(m_panel->txtMemberCount, members);
  Paint(m_panel->txtAppliesTitle, applies);
  Paint(m_panel->txtAppliesCount, applies);
}

void FactioninfoCtrl::OnLeaveClick() {
  if (FactionInfoPanelsUnion().GetMyPosition() == pb::EUnionPost::Post_Captain) {
    PopupManager::ShowDialog(42001, [] { ConnectAPI::QueuePacket(std::make_shared<pb::CSUnionDismiss>()); },
                             nullptr, {});
    return;
  }
  PopupManager::ShowDialog(42002,
                           [] {
                             auto msg = std::make_shared<pb::CSUnionLeave>();
                             // The union id is read when the player confirms, not when the dialog
                             // opens.
                             msg->setUnionId(FactionInfoPanelsUnion().UnionId());
                             ConnectAPI::QueuePacket(std::move(msg));
                           },
                           nullptr, {});
}

// A member's information

void MemberInformationPanel::OnInit() {
  BasePanel::OnInit();
  headInfo = FindWidget<RoleHeadInfo>("headInfo");
  txtExp = FindWidget<engine::ui::Text>("txtExp");
  txtBossExp = FindWidget<engine::ui::Text>("txtBossExp");
  txtContestExp = FindWidget<engine::ui::Text>("txtContestExp");
  txtPost = FindWidget<engine::ui::Text>("txtPost");
  btnAppoint = FindWidget<engine::ui::Button>("btnAppoint");
  btnExpel = FindWidget<engine::ui::Button>("btnExpel");
  imgModel = FindWidget<RenderImage>("imgModel");
  // The template names the model's animator controller by the only child of m_animCtrlName.
  if (engine::GameObject* name = FindObject("m_animCtrlName"); name && name->transform()->childCount() > 0)
    m_animCtrlName = name->transform()->GetChild(0)->gameObject()->name();
  if (engine::GameObject* rotate = FindObject("m_rotate")) {
    m_rotate = rotate->GetComponent<DragRotate>();
    // The drag component is added when the template's object does not carry one, so the model can
    // be turned either way.
    if (!m_rotate) m_rotate = rotate->AddComponent<DragRotate>();
  }
  auto* ctrl = static_cast<MemberInformationCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(btnAppoint, this, [ctrl] { ctrl->OnAppointClick(); }));
  m_clicks.Add(BindClick(btnExpel, this, [ctrl] { ctrl->OnExpelClick(); }));
}

void MemberInformationPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void MemberInformationCtrl::Init() {
  m_panel = static_cast<MemberInformationPanel*>(Panel);
  BaseCtrl::Init();
}

void MemberInformationCtrl::DeInit() {
  // The model was shown into this panel's image and drag component, so it is released before the
  // base class takes the controller down.
  m_UIEntity.Release(true);
  BaseCtrl::DeInit();
}

void MemberInformationCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Union_MemberChange, MessengerCallback<>::Bind(this, [this] {
                      if (!m_member) return;
                      // A reload may bring new record objects, so the member is looked up again by
                      // id. If the id is no longer found, the old record stays and the screen
                      // keeps its last content.
                      if (auto fresh = FactionInfoPanelsUnion().GetMember(HumanIdOf(*m_member))) {
                        m_member = std::move(fresh);
                        ShowMember();
                      }
                    }));
  EHandler.RegMsg(pb::MsgDef::SCUnionExpel, On<pb::SCUnionExpel>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    ClosePanel();
                  }));
}

void MemberInformationCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* member = std::any_cast<std::shared_ptr<pb::DUnionMember>>(&data);
  // The pointer form of any_cast gives null on a wrong type instead of throwing; the member is
  // then empty, and drawing and both buttons do nothing.
  m_member = member ? *member : nullptr;
  ShowMember();
}

void MemberInformationCtrl::ShowMember() {
  if (!m_member) return;
  if (m_panel->headInfo) m_panel->headInfo->ShowInfo(m_member);
  const std::int64_t boss = m_member->bossAddExp();
  const std::int64_t contest = m_member->contestAddExp();
  // The total is the sum of the two parts shown beneath it: 30 from the boss and 12 from the
  // contest read "+42", "+30" and "+12".
  SetText(m_panel->txtExp, LocText::FormatText("+{0}", std::array{Quillon::FormatArg(boss + contest)}));
  SetText(m_panel->txtBossExp, LocText::FormatText("+{0}", std::array{Quillon::FormatArg(boss)}));
  SetText(m_panel->txtContestExp, LocText::FormatText("+{0}", std::array{Quillon::FormatArg(contest)}));
  const auto post = ConfUnionPosition::Get(static_cast<std::int32_t>(m_member->eUnionPost()));
  SetText(m_panel->txtPost, post ? post->name() : std::string());
  bool appoint = false;
  bool expel = false;
  // Neither button is offered on the captain or on the player's own record. Expelling also needs
  // the target to be at Post_Normal, so a member with a higher post must first be lowered through
  // the appointment screen.
  if (m_member->eUnionPost() != pb::EUnionPost::Post_Captain && !IsPlayer(*m_member)) {
    const pb::EUnionPost mine = FactionInfoPanelsUnion().GetMyPosition();
    appoint = FactionModule::HasRight(mine, pb::EUnionRights::Rights_Post);
    expel = FactionModule::HasRight(mine, pb::EUnionRights::Rights_Expel) &&
            m_member->eUnionPost() == pb::EUnionPost::Post_Normal;
  }
  SetShown(m_panel->btnAppoint, appoint);
  SetShown(m_panel->btnExpel, expel);
  const auto& base = m_member->dHumanBase();
  m_UIEntity.Show(m_member->dModel(), base ? base->playerSn() : 0, m_panel->imgModel, m_panel->m_animCtrlName,
                  m_panel->m_rotate);
}

void MemberInformationCtrl::OnAppointClick() {
  if (m_member) widgets::OpenScreen(FactionCommissionPanel::kClassName, m_member);
}

void MemberInformationCtrl::OnExpelClick() {
  if (!m_member) return;
  // The id is copied into the dialog's callback, so the confirmation names the member it was
  // opened for even if m_member has been replaced or the screen is closed by then.
  const std::int64_t humanId = HumanIdOf(*m_member);
  PopupManager::ShowDialog(42004,
                           [humanId] {
                             auto msg = std::make_shared<pb::CSUnionExpel>();
                             msg->setHumanId(humanId);
                             ConnectAPI::QueuePacket(std::move(msg));
                           },
                           nullptr, {});
}

// The post appointment

void FactionCommissionPanel::OnInit() {
  BasePanel::OnInit();
  auto* ctrl = static_cast<FactionCommissionCtrl*>(this->ctrl());
  // Array index, widget name suffix and post number are the same value: index 1 holds "tglPost1"
  // and stands for post 1. Chosen and the marks rely on this.
  for (int i = 0; i < kPostCount; ++i) {
    const std::string n = std::to_string(i);
    const auto index = static_cast<std::size_t>(i);
    tglPosts[index] = FindWidget<engine::ui::Toggle>("tglPost" + n);
    txtNames[index] = FindWidget<engine::ui::Text>("txtName" + n);
    txtCounts[index] = FindWidget<engine::ui::Text>("txtCount" + n);
    goMarks[index] = FindObject("goMark" + n);
    m_clicks.Add(OnToggle(tglPosts[index], this, [ctrl] { ctrl->OnToggleOn(); }));
  }
  btnConfirm = FindWidget<engine::ui::Button>("btnConfirm");
  goSuccess = FindObject("goSuccess");
  m_clicks.Add(BindClick(btnConfirm, this, [ctrl] { ctrl->OnConfirmClick(); }));
  for (int i = 0; i < kPostCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    const auto row = ConfUnionPosition::Get(i);
    SetText(txtNames[index], row ? row->name() : std::string());
    // The handlers are already connected here, but OnToggle ignores a change to off, so no verdict
    // is asked for before a member is known.
    if (tglPosts[index]) tglPosts[index]->setIsOn(false);
  }
}

void FactionCommissionPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void FactionCommissionCtrl::Init() {
  m_panel = static_cast<FactionCommissionPanel*>(Panel);
  BaseCtrl::Init();
}

void FactionCommissionCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCUnionPosition, On<pb::SCUnionPosition>(this, [this](const auto& msg) {
                    if (msg->resultCode() != 0) return PopupManager::ShowTips(msg->resultCode());
                    FactionInfoPanelsUnion().ReloadMembers();
                    // The success mark takes the confirm button's place, which stops a second
                    // request from this showing; OnPanelShow puts both back.
                    SetShown(m_panel->goSuccess, true);
                    SetShown(m_panel->btnConfirm, false);
                  }));
}

// Gathered anew at each call, so a verdict rests on the member list as it is now. Without a
// member, a member list or a level row, the matching facts keep their defaults.
faction_posts::Appointment FactionCommissionCtrl::Facts() const {
  faction_posts::Appointment facts;
  facts.mine = FactionInfoPanelsUnion().GetMyPosition();
  if (m_member) {
    facts.member = m_member->eUnionPost();
    facts.memberIsPlayer = IsPlayer(*m_member);
  }
  if (const auto& all = FactionInfoPanelsUnion().allMembers()) {
    // Applicants hold no post yet, so they count against no limit.
    for (const auto& entry : *all) {
      // The size of holders serves as the value for no post: it fails the range test below, as
      // does a post number outside the array.
      const auto post =
          entry && entry->isRegulars() ? static_cast<std::size_t>(entry->eUnionPost()) : facts.holders.size();
      if (post < facts.holders.size()) ++facts.holders[post];
    }
  }
  const auto& own = FactionInfoPanelsUnion().MyUnion();
  if (const auto level = own ? ConfUnionLevel::Get(own->level()) : nullptr) {
    for (const auto& group : level->confUnionLevelsub()) {
      const auto post = static_cast<std::size_t>(group.position());
      // The first entry for a post wins and later ones are skipped. A post the level does not list
      // keeps no limit, which Judge reads as unlimited.
      if (post < facts.limits.size() && !facts.limits[post]) facts.limits[post] = group.count();
    }
  }
  return facts;
}

void FactionCommissionCtrl::ShowCounts(const faction_posts::Appointment& facts) {
  // Starts at 1 because post 0 is measured against the union's whole size: with 18 holders and
  // room for 30 it reads "18/30". Posts without a limit keep their earlier text.
  for (std::size_t post = 1; post < facts.limits.size(); ++post) {
    if (facts.limits[post])
      SetText(m_panel->txtCounts[post],
              std::to_string(facts.holders[post]) + "/" + std::to_string(*facts.limits[post]));
  }
  const auto& own = FactionInfoPanelsUnion().MyUnion();
  SetText(m_panel->txtCounts[0],
          std::to_string(facts.holders[0]) + "/" + std::to_string(own ? own->maxRoleCount() : 0));
}

void FactionCommissionCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto* member = std::any_cast<std::shared_ptr<pb::DUnionMember>>(&data);
  m_member = member ? *member : nullptr;
  for (engine::GameObject* mark : m_panel->goMarks) SetShown(mark, false);
  SetShown(m_panel->goSuccess, false);
  SetShown(m_panel->btnConfirm, true);
  m_prePos = m_member ? static_cast<int>(m_member->eUnionPost()) : 0;
  // The clamp keeps a post number for which there is no toggle from indexing outside the arrays.
  const auto index =
      static_cast<std::size_t>(std::clamp(m_prePos, 0, FactionCommissionPanel::kPostCount - 1));
  m_prePos = static_cast<int>(index);
  SetShown(m_panel->goMarks[index], true);
  // m_prePos has to be set by now: switching the toggle on can run OnToggleOn, which must find the
  // choice equal to the accepted post and stop at Same, not judge the member's own post as a new
  // one.
  if (m_panel->tglPosts[index]) m_panel->tglPosts[index]->setIsOn(true);
  ShowCounts(Facts());
}

// With several toggles on, the lowest index wins; with none on the answer is 0, the same as
// choosing post 0.
int FactionCommissionCtrl::Chosen() const {
  for (int i = 0; i < FactionCommissionPanel::kPostCount; ++i) {
    const auto* toggle = m_panel->tglPosts[static_cast<std::size_t>(i)];
    if (toggle && toggle->isOn()) return i;
  }
  return 0;
}

// Nothing is sent from here. An accepted choice moves the mark and m_prePos; a refused one shows
// fresh counts and a tip, then restores the toggles.
void FactionCommissionCtrl::OnToggleOn() {
  const int chosen = Chosen();
  const faction_posts::Appointment facts = Facts();
  const faction_posts::Verdict verdict = faction_posts::Judge(facts, m_prePos, chosen);
  if (verdict == faction_posts::Verdict::Same) return;
  if (verdict == faction_posts::Verdict::Accepted) {
    SetShown(m_panel->goMarks[static_cast<std::size_t>(m_prePos)], false);
    SetShown(m_panel->goMarks[static_cast<std::size_t>(chosen)], true);
    m_prePos = chosen;
    return;
  }
  ShowCounts(facts);
  PopupManager::ShowLocTips(verdict == faction_posts::Verdict::NoRight ? "Code_Faction_4" : "Code_Faction_3",
                            {});
  // Back to the accepted post, its mark with it.
  if (auto* refused = m_panel->tglPosts[static_cast<std::size_t>(chosen)]) refused->setIsOn(false);
  // The refused toggle goes off before this one comes on, because Chosen takes the lowest that is
  // on. With post 2 accepted and 1 refused, a toggle 1 still on would be chosen and refused again;
  // now the change to 2 ends in Same.
  if (auto* accepted = m_panel->tglPosts[static_cast<std::size_t>(m_prePos)]) accepted->setIsOn(true);
}

void FactionCommissionCtrl::SendPosition(int post) const {
  if (m_member) SendAppointment(HumanIdOf(*m_member), post);
}

void FactionCommissionCtrl::OnConfirmClick() {
  if (!m_member) return;
  const int chosen = Chosen();
  // The comparison is with the post the member really holds, not with m_prePos, so trying others
  // and coming back closes the screen without a request.
  if (chosen == static_cast<int>(m_member->eUnionPost())) return ClosePanel();
  if (chosen != static_cast<int>(pb::EUnionPost::Post_Captain)) return SendPosition(chosen);
  // The dialog may outlive the screen: it keeps what it sends.
  const std::int64_t humanId = HumanIdOf(*m_member);
  // Choosing the captain's post asks for confirmation first; other posts have been sent directly
  // by the line above.
  PopupManager::ShowDialog(42003, [humanId, chosen] { SendAppointment(humanId, chosen); }, nullptr, {});
}

}  // namespace game
