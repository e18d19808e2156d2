/*
 * Drives three camp screens, each split into a panel that finds its widgets and binds clicks in
 * OnInit and a ctrl that holds the logic and reaches the widgets through m_panel. The declaration
 * form and the rename check the input locally, queue one packet and close without waiting for an
 * answer. The profile works in stages: RequestPanelData asks the game server and the account
 * centre, the replies fill m_human and m_roleInfo, IsPanelDataReady turns true once both are in,
 * and OnPanelShow then draws every section. BootCampModule and PlayerModule are the shared sources
 * for the camp's data and for the player's own values, against which a member is compared.
 */
#include "game/activities/boot_camp/boot_camp_member_panels.h"

#include <algorithm>
#include <cctype>

#include "game/activities/boot_camp/boot_camp_main_panels.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_newbie_sign.h"
#include "game/config/conf_player.h"
#include "game/config/loc_text.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/words_filter.h"
#include "game/social/friends/friend_module.h"
#include "game/ui/cameras/ui_events.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/chat.msg.h"

namespace game {

namespace {

constexpr int kTipNoLabel = 40001;
constexpr int kTipNoDeclaration = 40002;
constexpr int kTipNotFriend = 40006;
constexpr int kTipHasPartner = 40007;
constexpr int kTipMemberHasPartner = 40008;
constexpr int kTipPartnerAsked = 40009;
constexpr int kTipNameWidth = 40010;
constexpr int kTipBadWord = 40000;
constexpr std::string_view kRoleInfoPath = "Role/getRoleInfo";
constexpr std::string_view kAddBroPath = "Friend/addBro";
// The one refusal of the partner request that gets a text of its own; other non-zero codes share a
// text that prints the code.
constexpr std::int32_t kAddBroRefused = 5201;

// The predicate takes unsigned char because std::isspace is undefined for negative values, which a
// byte above 127 would be as a signed char. For a blank text such as "   " the forward search ends
// at end() and the backward one at begin(), so first < last fails and the result is empty.
std::string Trimmed(const std::string& text) {
  const auto notBlank = [](unsigned char c) { return !std::isspace(c); };
  const auto first = std::find_if(text.begin(), text.end(), notBlank);
  const auto last = std::find_if(text.rbegin(), text.rend(), notBlank).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string Formatted(std::string_view format, Quillon::FormatArg value) {
  const Quillon::FormatArg args[] = {std::move(value)};
  return LocText::FormatText(format, args);
}

RoleHeadInfo* BootCampMemberPanelsHeadOn(engine::GameObject* object) {
  return object ? object->GetComponent<RoleHeadInfo>() : nullptr;
}

// Direct children only, in sibling order. Callers use the position in the result as a page
// position or a label index, so reordering the children in the template changes what an index
// means.
std::vector<engine::GameObject*> ChildrenOf(engine::GameObject* parent) {
  std::vector<engine::GameObject*> children;
  if (!parent) return children;
  const engine::Transform* root = parent->transform();
  for (int i = 0; i < root->childCount(); ++i) children.push_back(root->GetChild(i)->gameObject());
  return children;
}

}  // namespace

// The text of a hidden side is left as it was, since it is set again before that side is next
// shown. std::to_string supplies the minus sign itself: 15 gives "+15" on the greater side, -3
// gives "-3" on the less side.
void ShowDifference(std::int64_t difference, engine::GameObject* greaterGo, engine::ui::Text* greaterLb,
                    engine::GameObject* lessGo, engine::ui::Text* lessLb) {
  SetShown(greaterGo, difference > 0);
  SetShown(lessGo, difference < 0);
  if (difference > 0) SetText(greaterLb, "+" + std::to_string(difference));
  if (difference < 0) SetText(lessLb, std::to_string(difference));
}

// ---- the declaration form ----

void BootCampRecruitDeclarationItem::UpdateData(const std::any& data) {
  // The copy constructor hands on only the base part, so a cloned row starts with null widget
  // pointers and looks up its own here, on its first data. Later calls reuse them.
  if (!m_declarationLb) m_declarationLb = FindNamedWidget<engine::ui::Text>(transform(), "m_declarationLb");
  if (!m_toggle) m_toggle = FindNamedWidget<engine::ui::Toggle>(transform(), "m_toggle");
  // The pointer form of any_cast gives null instead of throwing when the stored type differs, and
  // the match is exact, const included. Such a row shows an empty text and reports sn 0.
  const auto* sign = std::any_cast<std::shared_ptr<const ConfNewbieSign>>(&data);
  m_cfgSign = sign ? *sign : nullptr;
  SetText(m_declarationLb, m_cfgSign ? m_cfgSign->sign() : std::string());
}

// 0 stands for a row without a declaration, and OnSubmit relies on it as its "nothing chosen"
// value.
std::int32_t BootCampRecruitDeclarationItem::SignSn() const { return m_cfgSign ? m_cfgSign->sn() : 0; }

void BootCampRecruitArchivesPanel::OnInit() {
  BasePanel::OnInit();
  m_nameLb = FindWidget<engine::ui::Text>("m_nameLb");
  m_portraitImg = FindWidget<engine::ui::Image>("m_portraitImg");
  // Cleared first so that a repeated init does not append the toggles twice. A child without a
  // Toggle still takes a slot, as null, which keeps each index equal to the child's position;
  // OnSubmit skips the nulls.
  m_labels.clear();
  for (engine::GameObject* label : ChildrenOf(FindObject("m_labels")))
    m_labels.push_back(label->GetComponent<engine::ui::Toggle>());
  m_declarationList = BindList<BootCampRecruitDeclarationItem>(*this, "m_declarationList");
  m_submitBtn = FindWidget<engine::ui::Button>("m_submitBtn");
  // The ctrl is captured as a raw pointer, so the binding must not outlive it; OnDeInit clears
  // m_clicks for that reason.
  auto* control = static_cast<BootCampRecruitArchivesCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_submitBtn, this, [control] { control->OnSubmit(); }));
}

void BootCampRecruitArchivesPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampRecruitArchivesCtrl::Init() {
  // The cast is unchecked: this ctrl may only be paired with its own panel class. The other ctrls
  // here follow the same rule.
  m_panel = static_cast<BootCampRecruitArchivesPanel*>(Panel);
  BaseCtrl::Init();
}

void BootCampRecruitArchivesCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const auto& info = BootCampModule::Instance().NewbieInfo();
  // The name comes from the player's own record in the camp info, while the portrait below comes
  // from PlayerModule. Each level of the nested record can be null, in which case the name is
  // blank.
  const auto own = info && info->dNewbieHuman() && info->dNewbieHuman()->dHumanBase()
                       ? info->dNewbieHuman()->dHumanBase()->dHumanBase()
                       : nullptr;
  SetText(m_panel->m_nameLb, own ? own->name() : std::string());
  const auto& human = PlayerModule::Instance().humanInfo();
  const auto player =
      human && human->dHumanBase() ? ConfPlayer::Get(human->dHumanBase()->playerSn()) : nullptr;
  // Without a config row no sprite is loaded and the image keeps what it had.
  if (player) widgets::LoadSprite(m_panel->m_portraitImg, player->portrait());
  const auto& signs = ConfNewbieSign::array();
  // Each config row is wrapped in its own std::any, holding the array's element type. That type
  // has to stay the one UpdateData casts to, or the rows come up blank.
  ShowRows(m_panel->m_declarationList, std::vector<std::any>(signs.begin(), signs.end()));
}

void BootCampRecruitArchivesCtrl::OnSubmit() {
  auto sign = std::make_shared<pb::CSNewbieHumanSign>();
  // A label is sent as its zero-based position among the toggles: with the first and third on,
  // labels is {0, 2}. ShowDeclaration uses the same numbers to index the profile's label objects,
  // so both templates must keep their labels in the same order.
  for (std::size_t i = 0; i < m_panel->m_labels.size(); ++i) {
    if (m_panel->m_labels[i] && m_panel->m_labels[i]->isOn())
      sign->labels().push_back(static_cast<std::int32_t>(i));
  }
  if (sign->labels().empty()) return PopupManager::ShowTips(kTipNoLabel);
  std::int32_t chosen = 0;
  if (m_panel->m_declarationList) {
    m_panel->m_declarationList->Foreach<BootCampRecruitDeclarationItem>(
        [&](BootCampRecruitDeclarationItem* row) {
          // Foreach visits further rows after a match, so the test on chosen keeps the first row
          // that is on. A row without a declaration yields 0 and leaves the choice open for a
          // later one.
          if (chosen == 0 && row->IsOn()) chosen = row->SignSn();
        });
  }
  if (chosen == 0) return PopupManager::ShowTips(kTipNoDeclaration);
  sign->setSignSn(chosen);
  ConnectAPI::QueuePacket(std::move(sign));
  ClosePanel();
}

// ---- the member profile ----

void BootCampRecruitInfoPanel::OnInit() {
  BasePanel::OnInit();
  if (engine::GameObject* image = FindObject("m_playerImg")) m_playerImg = image->GetComponent<RenderImage>();
  m_declarationLb = FindWidget<engine::ui::Text>("m_declarationLb");
  m_pageGo = FindObject("m_pageGo");
  m_pageSelectedGoArr = ChildrenOf(FindObject("m_pageSelectedGoArr"));
  m_pageETrigger = FindObject("m_pageETrigger");
  m_roleHeadInfo = BootCampMemberPanelsHeadOn(FindObject("m_roleHeadInfo"));
  m_idLb = FindWidget<engine::ui::Text>("m_idLb");
  m_broHeadInfo = BootCampMemberPanelsHeadOn(FindObject("m_broHeadInfo"));
  m_noBroGo = FindObject("m_noBroGo");
  m_honourLb = FindWidget<engine::ui::Text>("m_honourLb");
  // Takes the member pointers by reference and fills both, so an object and its text are always
  // looked up together.
  const auto pair = [this](const char* go, const char* lb, engine::GameObject*& object,
                           engine::ui::Text*& text) {
    object = FindObject(go);
    text = FindWidget<engine::ui::Text>(lb);
  };
  pair("m_honourGreaterGo", "m_honourGreaterLb", m_honourGreaterGo, m_honourGreaterLb);
  pair("m_honourLessGo", "m_honourLessLb", m_honourLessGo, m_honourLessLb);
  pair("m_combatGreaterGo", "m_combatGreaterLb", m_combatGreaterGo, m_combatGreaterLb);
  pair("m_combatLessGo", "m_combatLessLb", m_combatLessGo, m_combatLessLb);
  pair("m_stageGreaterGo", "m_stageGreaterLb", m_stageGreaterGo, m_stageGreaterLb);
  pair("m_stageLessGo", "m_stageLessLb", m_stageLessGo, m_stageLessLb);
  pair("m_progressGreaterGo", "m_progressGreaterLb", m_progressGreaterGo, m_progressGreaterLb);
  pair("m_progressLessGo", "m_progressLessLb", m_progressLessGo, m_progressLessLb);
  m_stageNameLb = FindWidget<engine::ui::Text>("m_stageNameLb");
  m_progressLb = FindWidget<engine::ui::Text>("m_progressLb");
  m_labels = ChildrenOf(FindObject("m_labels"));
  m_inviteCpBtn = FindWidget<engine::ui::Button>("m_inviteCpBtn");
  m_addFriendBtn = FindWidget<engine::ui::Button>("m_addFriendBtn");
  m_gotoChatBtn = FindWidget<engine::ui::Button>("m_gotoChatBtn");
  m_selfGo = FindObject("m_selfGo");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto* control = static_cast<BootCampRecruitInfoCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_inviteCpBtn, this, [control] { control->OnInviteCp(); }));
  m_clicks.Add(BindClick(m_addFriendBtn, this, [control] { control->OnAddFriend(); }));
  m_clicks.Add(BindClick(m_gotoChatBtn, this, [control] { control->OnChat(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
  if (m_pageETrigger) {
    UIEvents* events = UIEvents::Get(m_pageETrigger);
    // Shared by the two handlers and kept alive by them after OnInit returns. The press stores its
    // x and the end of the drag subtracts it, so the ctrl receives the signed horizontal distance:
    // pressed at 400 and let go at 250 gives -150.
    auto pressX = std::make_shared<float>(0);
    events->onDown = [pressX](engine::GameObject*, const UIEvents::PointerEventData& at) {
      *pressX = at.position.x;
    };
    events->onDragEnd = [control, pressX](engine::GameObject*, const UIEvents::PointerEventData& at) {
      control->OnPageSwipe(at.position.x - *pressX);
    };
  }
}

void BootCampRecruitInfoPanel::OnDeInit() {
  m_clicks.Clear();
  // These handlers are set directly on UIEvents and are not part of m_clicks, so they need
  // clearing by hand. onDragEnd holds the raw ctrl pointer and must not fire after teardown.
  if (m_pageETrigger) {
    UIEvents* events = UIEvents::Get(m_pageETrigger);
    events->onDown = nullptr;
    events->onDragEnd = nullptr;
  }
  BasePanel::OnDeInit();
}

void BootCampRecruitInfoCtrl::Init() {
  m_panel = static_cast<BootCampRecruitInfoPanel*>(Panel);
  BaseCtrl::Init();
}

void BootCampRecruitInfoCtrl::DeInit() {
  m_uiEntity.Release(true);
  BaseCtrl::DeInit();
}

void BootCampRecruitInfoCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCNewbieHumanInfo, On<pb::SCNewbieHumanInfo>(this, [this](const auto& reply) {
                    if (reply->dNewbieHuman().empty()) return;
                    // The scene list's own member replies come on the same message: only the member shown is
                    // taken.
                    for (const auto& human : reply->dNewbieHuman()) {
                      const auto& base =
                          human && human->dHumanBase() ? human->dHumanBase()->dHumanBase() : nullptr;
                      // Keeping the record is what lets IsPanelDataReady pass for another member.
                      // A reply without the wanted id changes nothing, and the screen goes on
                      // waiting.
                      if (base && base->humanId() == m_humanId) {
                        m_human = human;
                        return;
                      }
                    }
                  }));
}

bool BootCampRecruitInfoCtrl::IsSelf() const { return m_humanId == PlayerModule::Instance().HumanId(); }

// Reads the ids by position and tolerates a short list: missing ids become 0 and a missing page
// position becomes -1, which means opened without paging. Returns true when at least one request
// was sent, and false when the player's own profile can be drawn from camp info already held.
bool BootCampRecruitInfoCtrl::RequestPanelData(const std::any& data) {
  const auto* ids = std::any_cast<std::vector<std::int64_t>>(&data);
  m_accountId = ids && !ids->empty() ? (*ids)[0] : 0;
  m_humanId = ids && ids->size() > 1 ? (*ids)[1] : 0;
  m_posIndex = ids && ids->size() > 2 ? static_cast<int>((*ids)[2]) : -1;
  ++m_opening;
  bool asked = false;
  BootCampModule& camp = BootCampModule::Instance();
  if (!camp.NewbieInfo()) {
    camp.RequestNewbieInfo();
    asked = true;
  }
  // Dropped before asking, so that the previous member's record cannot satisfy IsPanelDataReady
  // for the new one. The account centre's answer is reset below for the same reason.
  m_human.reset();
  // The player's own profile needs neither request: OnPanelShow takes the record from the camp
  // info.
  if (IsSelf()) return asked;
  auto ask = std::make_shared<pb::CSNewbieHumanInfo>();
  ask->humanIds().push_back(m_humanId);
  ConnectAPI::QueuePacket(std::move(ask));
  m_roleInfo.reset();
  // Names and values are matched by position, so the two lists must keep the same order and
  // length.
  NetWorkUtils::postUrl(
      PlatformModel::Instance().CenterURL() + std::string(kRoleInfoPath), {"aid", "rid"},
      {m_accountId, m_humanId},
      [this, alive = engine::WeakRef<BasePanel>(Panel), opening = m_opening](const std::string& reply) {
        // The panel is tested first, because m_opening may only be read while the screen still
        // exists.
        if (alive && opening == m_opening) OnRoleInfoReply(reply);
      });
  return true;
}

// Only a reply with retcode 0 is stored. Both failure paths close the screen, since m_roleInfo
// would stay empty and IsPanelDataReady would never turn true for this member.
void BootCampRecruitInfoCtrl::OnRoleInfoReply(const std::string& reply) {
  std::optional<getRoleInfoRet> info;
  if (reply != NetWorkUtils::ERROR) info = ParseRecord<getRoleInfoRet>(reply);
  // A reply that is no JSON object is told like a transport failure.
  if (!info) {
    PopupManager::ShowLocTips("UI_RoleAttrs_4", {});
    ClosePanel();
    return;
  }
  if (info->retcode != 0) {
    PopupManager::ShowLocTips("UI_RoleAttrs_5", {std::to_string(info->retcode)});
    ClosePanel();
    return;
  }
  m_roleInfo = std::move(info);
}

// The two replies may arrive in either order, and another member's profile waits for both. The
// camp info is required in every case, as the player's own record is read from it.
bool BootCampRecruitInfoCtrl::IsPanelDataReady() {
  if (!BootCampModule::Instance().NewbieInfo()) return false;
  return IsSelf() || (m_human && m_roleInfo);
}

void BootCampRecruitInfoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // NewbieInfo is dereferenced without a test here; IsPanelDataReady having returned true is the
  // precondition.
  if (IsSelf()) m_human = BootCampModule::Instance().NewbieInfo()->dNewbieHuman();
  // The Show methods below dereference these nested records without checking, so this test is what
  // lets them do so. They must not be called ahead of it.
  if (!m_human || !m_human->dHumanBase() || !m_human->dHumanBase()->dHumanBase()) return;
  ShowModel();
  ShowPage();
  const auto& base = *m_human->dHumanBase()->dHumanBase();
  if (m_panel->m_roleHeadInfo) m_panel->m_roleHeadInfo->ShowInfo(*m_human->dHumanBase());
  SetText(m_panel->m_idLb, Formatted("ID:{0}", base.humanId()));
  ShowPartner();
  ShowHonour();
  ShowCombatAndStage();
  ShowDeclaration();
  ShowButtons();
}

void BootCampRecruitInfoCtrl::OnPanelHide() {
  BaseCtrl::OnPanelHide();
  // The preview is let go on each hide, and ShowModel fills it again on the next show.
  m_uiEntity.Release(false);
}

void BootCampRecruitInfoCtrl::ShowModel() {
  const auto& member = *m_human->dHumanBase();
  m_uiEntity.Show(member.dModel(), member.dHumanBase()->playerSn(), m_panel->m_playerImg,
                  m_panel->m_animCtrlName, nullptr);
}

// Position -1 hides the page area. Otherwise the dot whose index equals the position is lit:
// position 2 lights the third dot, and a position past the last dot lights none.
void BootCampRecruitInfoCtrl::ShowPage() {
  SetShown(m_panel->m_pageGo, m_posIndex >= 0);
  for (std::size_t i = 0; i < m_panel->m_pageSelectedGoArr.size(); ++i)
    SetShown(m_panel->m_pageSelectedGoArr[i], static_cast<int>(i) == m_posIndex);
}

// The player's own partner comes from PlayerModule, another member's from the account centre's
// answer. In both cases a partner id below 1 means no partner, and exactly one of the partner's
// head and the "none" object is shown.
void BootCampRecruitInfoCtrl::ShowPartner() {
  bool shown = false;
  if (IsSelf()) {
    const auto& bro = PlayerModule::Instance().BroInfo();
    if (bro && bro->dHumanBase() && bro->dHumanBase()->humanId() > 0) {
      if (m_panel->m_broHeadInfo) m_panel->m_broHeadInfo->ShowInfo(*bro);
      shown = true;
    }
  } else if (m_roleInfo && m_roleInfo->role && m_roleInfo->role->bro_role_id >= 1) {
    const retRoleInfo& role = *m_roleInfo->role;
    if (m_panel->m_broHeadInfo)
      m_panel->m_broHeadInfo->ShowInfo(role.bro_account_id, role.bro_role_id, 1, 0, role.bro_name, 1);
    shown = true;
  }
  SetShown(m_panel->m_broHeadInfo, shown);
  SetShown(m_panel->m_noBroGo, !shown);
}

// Levels restart with each rank, so two players can only be compared on a running total. If ranks
// 1 and 2 hold 10 and 15 levels, advance level 3 with level 4 gives 4 + 10 + 15 = 29. A rank
// without a config row adds nothing, and at advance level 1 or below the result is just lv.
std::int32_t BootCampRecruitInfoCtrl::TotalHonourLevel(std::int32_t advLv, std::int32_t lv) {
  std::int32_t total = lv;
  for (std::int32_t sn = 1; sn < advLv; ++sn) {
    if (const auto row = ConfHonourPromote::Get(sn)) total += row->maxHonourLv();
  }
  return total;
}

void BootCampRecruitInfoCtrl::ShowHonour() {
  PlayerModule& player = PlayerModule::Instance();
  const auto& base = *m_human->dHumanBase()->dHumanBase();
  const std::int32_t advLv = IsSelf() ? player.PromoteAdvLv() : base.honourAdvLv();
  const std::int32_t lv = IsSelf() ? player.PromoteLv() : base.honourLv();
  const auto row = ConfHonourPromote::Get(advLv);
  SetText(m_panel->m_honourLb, (row ? row->name() : std::string()) + " " + std::to_string(lv));
  // Compares totals rather than raw levels, because a low level in a higher rank can outweigh a
  // high level in a lower one. For the player's own profile 0 hides both sides.
  const std::int64_t difference =
      IsSelf() ? 0
               : TotalHonourLevel(advLv, lv) - TotalHonourLevel(player.PromoteAdvLv(), player.PromoteLv());
  ShowDifference(difference, m_panel->m_honourGreaterGo, m_panel->m_honourGreaterLb, m_panel->m_honourLessGo,
                 m_panel->m_honourLessLb);
}

void BootCampRecruitInfoCtrl::ShowCombatAndStage() {
  PlayerModule& player = PlayerModule::Instance();
  const auto& human = player.humanInfo();
  // Without player data the own combat counts as 0, so the member's whole combat appears as the
  // difference.
  const std::int64_t ownCombat = human && human->dHumanBase() ? human->dHumanBase()->combat() : 0;
  const auto& base = *m_human->dHumanBase()->dHumanBase();
  ShowDifference(IsSelf() ? 0 : base.combat() - ownCombat, m_panel->m_combatGreaterGo,
                 m_panel->m_combatGreaterLb, m_panel->m_combatLessGo, m_panel->m_combatLessLb);
  const std::int32_t ownStage = player.CurChallengeSn();
  const std::int32_t stage = IsSelf() ? ownStage : m_human->dHumanBase()->passStageSn();
  SetText(m_panel->m_stageNameLb, StageName(stage));
  // This subtracts stage sns: a member at 120 against the player's 115 shows "+5".
  ShowDifference(IsSelf() ? 0 : stage - ownStage, m_panel->m_stageGreaterGo, m_panel->m_stageGreaterLb,
                 m_panel->m_stageLessGo, m_panel->m_stageLessLb);
  BootCampModule& camp = BootCampModule::Instance();
  SetText(m_panel->m_progressLb, PercentText(camp.GetStageProgress(stage)));
  // On the same stage neither progress object is shown. On different stages exactly one is: the
  // greater for a positive difference, the less for everything else, equal progress included.
  const bool same = IsSelf() || stage == ownStage;
  const double difference =
      static_cast<double>(camp.GetStageProgress(stage)) - camp.GetStageProgress(ownStage);
  SetShown(m_panel->m_progressGreaterGo, !same && difference > 0);
  SetShown(m_panel->m_progressLessGo, !same && difference <= 0);
  if (same) return;
  if (difference > 0) {
    // The progress is a share, so it is multiplied by 100 for display: 0.125 reads "+12.5%". The
    // plus is written in the format, while a negative number brings its own sign, so -0.05 reads
    // "-5%" below.
    SetText(m_panel->m_progressGreaterLb, Formatted("+{0:0.##}%", difference * 100));
  } else {
    SetText(m_panel->m_progressLessLb, Formatted("{0:0.##}%", difference * 100));
  }
}

void BootCampRecruitInfoCtrl::ShowDeclaration() {
  const auto sign = ConfNewbieSign::Get(m_human->signSn());
  SetText(m_panel->m_declarationLb, sign ? sign->sign() : std::string());
  // All labels are hidden first because the objects still carry the state of the member shown
  // before.
  for (engine::GameObject* label : m_panel->m_labels) SetShown(label, false);
  for (const std::int32_t index : m_human->labels()) {
    // A label the template has no object for is not shown.
    if (index >= 0 && index < static_cast<std::int32_t>(m_panel->m_labels.size()))
      SetShown(m_panel->m_labels[index], true);
  }
}

// Yields three layouts: the own profile shows only m_selfGo, a friend gets invite and chat, anyone
// else gets invite and add friend. The invite button is also there for non-friends, and OnInviteCp
// answers them with a tip.
void BootCampRecruitInfoCtrl::ShowButtons() {
  const bool self = IsSelf();
  const bool isFriend =
      !self && FriendModule::Instance().getFriend(FriendItemType::Friend, m_humanId).has_value();
  SetShown(m_panel->m_selfGo, self);
  SetShown(m_panel->m_inviteCpBtn, !self);
  SetShown(m_panel->m_addFriendBtn, !self && !isFriend);
  SetShown(m_panel->m_gotoChatBtn, !self && isFriend);
}

// The order of the tests decides which tip appears when several apply: not a friend, then the
// player already has a partner, then the member has one, then a request is already recorded. The
// friend record must be tested first because request_type is read from it further down.
void BootCampRecruitInfoCtrl::OnInviteCp() {
  const auto friendRecord = FriendModule::Instance().getFriend(FriendItemType::Friend, m_humanId);
  if (!friendRecord) return PopupManager::ShowTips(kTipNotFriend);
  if (PlayerModule::Instance().HasCp()) return PopupManager::ShowTips(kTipHasPartner);
  if (m_roleInfo && m_roleInfo->role && m_roleInfo->role->bro_role_id > 0)
    return PopupManager::ShowTips(kTipMemberHasPartner);
  if (friendRecord->request_type == 2) return PopupManager::ShowTips(kTipPartnerAsked);
  // The request needs the member's account id from this record, so without it nothing is sent.
  if (!m_roleInfo || !m_roleInfo->role) return;
  const retRoleInfo& self = GameCenterModule::Instance().roleInfo();
  PopupManager::ShowWait(true, "");
  // Role ids exceed 32 bits: they go whole.
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + std::string(kAddBroPath),
                        {"aid", "rid", "friendAid", "friendRid"},
                        {std::int64_t{self.gm_account_id}, self.gm_account_role_id,
                         std::int64_t{m_roleInfo->role->gm_account_id}, m_humanId},
                        [this, alive = engine::WeakRef<BasePanel>(Panel)](const std::string& reply) {
                          // Comes before every return, and without asking whether the panel is
                          // alive: the wait display was raised outside the panel, so it has to
                          // come down even if the profile was closed meanwhile.
                          PopupManager::ShowWait(false, "");
                          if (reply == NetWorkUtils::ERROR)
                            return PopupManager::ShowLocTips("UI_RoleInfo_16", {});
                          const std::int32_t code = CommonUtils::ParseJsonResult(reply);
                          if (code == kAddBroRefused) return PopupManager::ShowLocTips("UI_RoleInfo_18", {});
                          if (code != 0)
                            return PopupManager::ShowLocTips("UI_RoleInfo_19", {std::to_string(code)});
                          PopupManager::ShowLocTips("UI_RoleInfo_17", {});
                          FriendModule::Instance().RefreshData();
                          // The tip and the friend refresh above happen even after the profile is
                          // gone; only closing it needs the panel.
                          if (alive) ClosePanel();
                        });
}

void BootCampRecruitInfoCtrl::OnAddFriend() const { widgets::OpenScreen("AddFriendPanel", m_humanId); }

void BootCampRecruitInfoCtrl::OnChat() const {
  const auto& bro = PlayerModule::Instance().BroInfo();
  // Chat with the player's partner opens on ChannelCPBro, and with anyone else on ChannelFriend.
  // Missing partner data counts as not being the partner.
  const bool partner = bro && bro->dHumanBase() && bro->dHumanBase()->humanId() == m_humanId;
  widgets::OpenScreen("ChatBoxPanel",
                      ChatNotifyItemData{static_cast<std::int32_t>(partner ? pb::EChannel::ChannelCPBro
                                                                           : pb::EChannel::ChannelFriend),
                                         m_humanId});
}

void BootCampRecruitInfoCtrl::OnPageSwipe(float dx) const {
  // A profile opened without a page position has no neighbours to go to. There is no minimum
  // distance: any non-zero dx turns the page.
  if (m_posIndex < 0 || dx == 0) return;
  // A drag to the left (dx below 0) steps forward by 1 and one to the right steps back by 1,
  // counted from the member now shown.
  BootCampModule::Instance().ShowCampEntityInfo(m_humanId, dx < 0 ? 1 : -1);
}

// ---- the rename ----

void BootCampRenamePanel::OnInit() {
  BasePanel::OnInit();
  m_nameLb = FindWidget<engine::ui::Text>("m_nameLb");
  m_inputField = FindWidget<engine::ui::InputField>("m_inputField");
  m_okBtn = FindWidget<engine::ui::Button>("m_okBtn");
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  auto* control = static_cast<BootCampRenameCtrl*>(ctrl());
  m_clicks.Add(BindClick(m_okBtn, this, [control] { control->OnOk(); }));
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void BootCampRenamePanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void BootCampRenameCtrl::Init() {
  m_panel = static_cast<BootCampRenamePanel*>(Panel);
  BaseCtrl::Init();
}

void BootCampRenameCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  SetText(m_panel->m_nameLb, BootCampModule::Instance().NewbieName());
  // The old name goes only to the label; the input starts empty on each opening, so text left from
  // an earlier attempt does not return.
  if (m_panel->m_inputField) m_panel->m_inputField->setText("");
}

void BootCampRenameCtrl::OnOk() {
  // Width test, word filter and packet all use this trimmed copy, so blanks around the name
  // neither count toward the width nor get sent.
  const std::string name = Trimmed(TextOf(m_panel->m_inputField));
  const std::int32_t width = CommonUtils::GetStringByteCount(name);
  const auto bounds = ParamConfig::GetValue<std::vector<std::int32_t>>(ParamKey::newbieNameLength);
  // A missing bound becomes 0; with the whole parameter absent, any name wider than 0 is turned
  // down by the test below.
  const std::int32_t least = bounds && !bounds->empty() ? (*bounds)[0] : 0;
  const std::int32_t most = bounds && bounds->size() > 1 ? (*bounds)[1] : 0;
  // Both ends are inclusive: with bounds {4, 12}, widths 4 and 12 pass while 3 and 13 get the tip.
  // The screen stays open after either tip, so the name can be corrected.
  if (width < least || width > most) return PopupManager::ShowTips(kTipNameWidth);
  if (WordsFilter::Inst().HasBadWord(name)) return PopupManager::ShowTips(kTipBadWord);
  auto rename = std::make_shared<pb::CSNewbieName>();
  rename->setName(name);
  ConnectAPI::QueuePacket(std::move(rename));
  ClosePanel();
}

}  // namespace game
