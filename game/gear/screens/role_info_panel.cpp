/*
 * Fills the role panel from one of two sources: the player module for the own role, or a reply
 * posted for at the centre for another. RequestPanelData stores the ids and says whether to wait,
 * IsPanelDataReady reports the reply, and OnPanelShow then fills the view. Which source applies
 * follows from m_humanId, while m_roleInfo holds the other role's reply until the panel hides.
 * m_isCanPromote carries the result of one honour refresh into the next level change and into
 * OnPromote. The view forwards clicks and toggles to the controller, which sends packets, posts
 * requests or opens further screens.
 */
#include "game/gear/screens/role_info_panel.h"

#include <utility>

#include "engine/object.h"
#include "engine/singleton.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_function.h"
#include "game/config/conf_honour_level.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_stage.h"
#include "game/config/loc_text.h"
#include "game/gear/screens/clothing_wardrobe.h"
#include "game/gear/screens/honour_promotion.h"
#include "game/player/player_module.h"
#include "game/player/screens/card_screens_support.h"
#include "game/player/typed_handler.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/role_head_info.h"
#include "game/scene/ui_show_entity.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/screen_parts.h"
#include "game/screens/widgets/fetter_attr_item.h"
#include "game/screens/widgets/list_rows.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/game_log.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/role_appearance.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/loaders/render_image.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "game/ui/widgets/red_point.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/fight/town.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/chat.msg.h"
#include "protocol/social/friend.msg.h"

namespace game {

namespace {

// The friend list's entries that ask to pair.
constexpr std::int32_t kPairRequest = 2;
// The partner-pairing function and its unlock row.
constexpr std::int32_t kCpFunctionSn = 26;

// The list rows travel type-erased, so the row type put in here must be the one FetterAttrItem
// reads. The value stays 64-bit until it becomes text: 1200 gives "1200".
std::any RoleInfoPanelRow(pb::EProp prop, std::int64_t value) {
  return FetterAttrItemData{prop, std::to_string(value), false};
}

// The order here is the order of the rows on screen. Both the own and another role go through
// this, so the two kinds of showing list the same three attributes.
std::vector<std::any> MainAttrs(std::int64_t hp, std::int64_t atk, std::int64_t def) {
  return {RoleInfoPanelRow(pb::EProp::HpMax, hp), RoleInfoPanelRow(pb::EProp::Atk, atk),
          RoleInfoPanelRow(pb::EProp::Def, def)};
}

// A negative id marks a system partner and a positive one a real player. The callers below test
// that a partner record exists before they compare this id.
std::int64_t BroHumanId() { return PlayerModule::Instance().Partner().BroHumanId(); }
bool HasBroRecord() { return PlayerModule::Instance().BroInfo() != nullptr; }

// Off and on, so that its handler runs even when it was on.
void Reselect(engine::ui::Toggle* toggle) {
  if (!toggle) return;
  toggle->setIsOn(false);
  toggle->setIsOn(true);
}

}  // namespace

// Pairs each view with its controller. The rank-up show is registered along with the role panel
// because RefreshHonour opens it through the registry.
void RegisterRoleInfoScreens() {
  PanelRegistry::Register<RoleInfoPanel, RoleInfoCtrl>();
  PanelRegistry::Register<HonorLVupShowPanel, HonorLVupShowCtrl>();
}

// One shared instance for the whole process. Its hooks start empty, so the code here tests each
// before calling it.
RoleInfoHooks& RoleInfoHooks::Get() { return engine::Singleton<RoleInfoHooks>::Instance(); }

// The view

void RoleInfoPanel::OnInit() {
  BasePanel::OnInit();
  const engine::Transform* root = transform();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  imgModel = FindWidget<RenderImage>("imgModel");
  // The template names the model's animator controller by the only child of m_animCtrlName.
  if (engine::GameObject* name = FindObject("m_animCtrlName"); name && name->transform()->childCount() > 0)
    m_animCtrlName = name->transform()->GetChild(0)->gameObject()->name();
  m_rotate = FindWidget<DragRotate>("m_rotate");
  m_roleHeadInfo = FindNamedWidget<RoleHeadInfo>(root, "m_roleHeadInfo");
  txtID = FindWidget<engine::ui::Text>("txtID");
  txtTitle = FindWidget<engine::ui::Text>("txtTitle");
  imgTitle = FindWidget<engine::ui::Image>("imgTitle");
  m_broHeadInfo = FindNamedWidget<RoleHeadInfo>(root, "m_broHeadInfo");
  m_noBroGo = FindObject("m_noBroGo");
  tglInfo = FindWidget<engine::ui::Toggle>("tglInfo");
  goInfo = FindObject("goInfo");
  lstAttrs = BindList<FetterAttrItem>(*this, "lstAttrs");
  txtStageName = FindWidget<engine::ui::Text>("txtStageName");
  goExp = FindObject("goExp");
  txtCurExp = FindWidget<engine::ui::Text>("txtCurExp");
  txtMaxExp = FindWidget<engine::ui::Text>("txtMaxExp");
  proExp = FindWidget<engine::ui::Image>("proExp");
  btnAttrs = FindWidget<engine::ui::Button>("btnAttrs");
  btnAddFriend = FindWidget<engine::ui::Button>("btnAddFriend");
  btnChat = FindWidget<engine::ui::Button>("btnChat");
  btnAddBro = FindWidget<engine::ui::Button>("btnAddBro");
  btnBreakBro = FindWidget<engine::ui::Button>("btnBreakBro");
  tglHonour = FindWidget<engine::ui::Toggle>("tglHonour");
  goHonour = FindObject("goHonour");
  txtPromoteTitle = FindWidget<engine::ui::Text>("txtPromoteTitle");
  txtPromoteLv = FindWidget<engine::ui::Text>("txtPromoteLv");
  imgPromoteLv = FindWidget<engine::ui::Image>("imgPromoteLv");
  lstPromoteAttrs = BindList<FetterAttrItem>(*this, "lstPromoteAttrs");
  lstPromoteAdvAttrs = BindList<FetterAttrItem>(*this, "lstPromoteAdvAttrs");
  lstConditions = BindList<ConditionItemItem>(*this, "lstConditions");
  txtNextAdvUnlock = FindWidget<engine::ui::Text>("txtNextAdvUnlock");
  txtCurHonour = FindWidget<engine::ui::Text>("txtCurHonour");
  txtCostHonour = FindWidget<engine::ui::Text>("txtCostHonour");
  btnLvUp = FindWidget<engine::ui::Button>("btnLvUp");
  btnPromote = FindWidget<engine::ui::Button>("btnPromote");
  goPromote = FindObject("goPromote");
  goPromoteAdv = FindObject("goPromoteAdv");
  goMaxPromote = FindObject("goMaxPromote");
  lstAniAttrs = BindList<FetterAttrItem>(*this, "lstAniAttrs");
  honourRP = screen_parts::DotOn(FindObject("honourRP"));
  tglClothing = FindWidget<engine::ui::Toggle>("tglClothing");
  goFashion = FindObject("goFashion");
  // Stays null when the template has no goFashion, which is why RefreshWardrobe and
  // OnClothingToggle test it before use.
  wardrobe = goFashion ? goFashion->GetComponentInChildren<ClothingWardrobe>(true) : nullptr;
  clothingRP = screen_parts::DotOn(FindObject("clothingRP"));
  screen_parts::BindDot(honourRP, RedPointType::Honour);
  screen_parts::BindDot(clothingRP, RedPointType::Clothing);

  // The controller is fetched inside the lambda, at click time, so the handlers capture only the
  // view and do not need a controller to be attached while OnInit runs.
  auto role = [this] { return static_cast<RoleInfoCtrl*>(ctrl()); };
  m_clicks.Add(BindClick(m_closeBtn, this, [role] { role()->ClosePanel(); }));
  m_clicks.Add(BindClick(btnAttrs, this, [role] { role()->OnAttrs(); }));
  m_clicks.Add(BindClick(btnAddFriend, this, [role] { role()->OnAddFriend(); }));
  m_clicks.Add(BindClick(btnAddBro, this, [role] { role()->OnAddBro(); }));
  m_clicks.Add(BindClick(btnBreakBro, this, [role] { role()->OnBreakBro(); }));
  m_clicks.Add(BindClick(btnChat, this, [role] { role()->OnChat(); }));
  // Both honour buttons end in OnPromote. It tells a level-up from a rank advance by the player's
  // current level, not by the button pressed.
  m_clicks.Add(BindClick(btnLvUp, this, [role] { role()->OnPromote(); }));
  m_clicks.Add(BindClick(btnPromote, this, [role] { role()->OnPromote(); }));
  m_clicks.Add(cards::OnToggle(tglInfo, this, [role](bool on) { role()->OnInfoToggle(on); }));
  m_clicks.Add(cards::OnToggle(tglHonour, this, [role](bool on) { role()->OnHonourToggle(on); }));
  m_clicks.Add(cards::OnToggle(tglClothing, this, [role](bool on) { role()->OnClothingToggle(on); }));
}

void RoleInfoPanel::OnDeInit() {
  // The handlers capture this view, so they are dropped before the dots and the base are torn
  // down.
  m_clicks.Clear();
  // Either dot may be null when its object is absent from the template.
  for (RedPoint* dot : {honourRP, clothingRP}) {
    if (dot) dot->DeInit();
  }
  BasePanel::OnDeInit();
}

// Opening

void RoleInfoCtrl::Init() {
  // The cast relies on RegisterRoleInfoScreens having paired this controller with RoleInfoPanel.
  // It is done before the base's Init so that the typed pointer is in place for whatever runs from
  // there.
  m_panel = static_cast<RoleInfoPanel*>(Panel);
  BaseCtrl::Init();
}

void RoleInfoCtrl::DeInit() {
  m_model.Release(true);
  // The gain list's hide is bound to this controller and may still be waiting, up to
  // kGainListSeconds after the last level-up. Without the cancel it would call into a destroyed
  // object.
  if (auto* application = Quillon::ApplicationMgr::Get())
    application->CancelScheduledCallback(Quillon::ScheduledCallback(this, &RoleInfoCtrl::OnGainListEnd));
  BaseCtrl::DeInit();
}

void RoleInfoCtrl::RegMsgAndEvents() {
  EHandler.RegEvent(GameEvent::Player_BroChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshButtons(); }));
  // The true marks a real change, which lets RefreshHonour play the gain list or open the rank-up
  // show before it redraws the tab.
  EHandler.RegEvent(GameEvent::Player_HonourLvChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshHonour(true); }));
  // Handles refusals alone: a zero sysMsg does nothing here, since a granted promotion reaches the
  // panel as Player_HonourLvChange.
  EHandler.RegMsg(pb::MsgDef::SCPromote, On<pb::SCPromote>(this, [](const auto& msg) {
                    if (msg->sysMsg() != 0) PopupManager::ShowTips(msg->sysMsg());
                  }));
  EHandler.RegEvent(GameEvent::Fashion_InfoChange,
                    MessengerCallback<>::Bind(this, [this] { RefreshWardrobe(); }));
  EHandler.RegEvent(GameEvent::Player_ModelChange, MessengerCallback<>::Bind(this, [this] {
                      // The event concerns the player's own look. Without the test it would build
                      // a model for a hidden panel, or replace another role's model with the
                      // player's.
                      if (!Panel->Visible() || !IsOwnRole()) return;
                      const auto& human = PlayerModule::Instance().humanInfo();
                      if (human)
                        ShowModel(human->dModel(), human->dHumanBase() ? human->dHumanBase()->playerSn() : 0);
                    }));
}

// Compares role ids and leaves the account id out. As m_humanId is set in RequestPanelData, the
// answer is meaningful from that point on.
bool RoleInfoCtrl::IsOwnRole() const { return m_humanId == PlayerModule::Instance().HumanId(); }

bool RoleInfoCtrl::RequestPanelData(const std::any& data) {
  // The pointer form of any_cast gives null instead of throwing when the data has another type.
  // Values that are absent, or all of them on a wrong type, become 0: {42, 7001} gives account 42,
  // role 7001 and tab 0.
  const auto* ids = std::any_cast<std::vector<std::int64_t>>(&data);
  m_accountId = ids && !ids->empty() ? (*ids)[0] : 0;
  m_humanId = ids && ids->size() > 1 ? (*ids)[1] : 0;
  // The tab is the third value's low 32 bits.
  m_selectedIndex =
      ids && ids->size() > 2 ? static_cast<std::int32_t>(static_cast<std::uint32_t>((*ids)[2])) : 0;
  // Must come before the post. IsPanelDataReady tests this same field, so a reply left from an
  // earlier role would count as the answer for the new one.
  m_roleInfo.reset();
  // False means there is nothing to wait for: the own role is read from PlayerModule at showing
  // time.
  if (IsOwnRole()) return false;
  // Keys and values pair up by position. The reply may arrive after the panel has gone, so the raw
  // this is touched only while the weak reference to the panel still holds.
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + std::string(kRoleInfoPath), {"aid", "rid"},
                        {m_accountId, m_humanId},
                        [this, alive = engine::WeakRef<BasePanel>(Panel)](const std::string& reply) {
                          if (alive) OnRoleInfoReply(reply);
                        });
  return true;
}

void RoleInfoCtrl::OnRoleInfoReply(const std::string& reply) {
  std::optional<getRoleInfoRet> info;
  // A transport failure leaves info empty, so it falls into the same branch as an unreadable
  // reply.
  if (reply != NetWorkUtils::ERROR) info = ParseRecord<getRoleInfoRet>(reply);
  // A reply that is no JSON object, or that holds no role, cannot be shown either: told like a failure.
  if (!info || (info->retcode == 0 && !info->role)) {
    PopupManager::ShowLocTips("UI_RoleAttrs_4", {});
    ClosePanel();
    return;
  }
  // A refusal need not contain a role, so it is told apart here by its code: {"retcode": 5202}
  // passes the test above and gives the tip with 5202.
  if (info->retcode != 0) {
    PopupManager::ShowLocTips("UI_RoleAttrs_5", {std::to_string(info->retcode)});
    ClosePanel();
    return;
  }
  // The centre's account id replaces the one the panel was opened with, and OnAttrs passes it on:
  // opened with 99 and answered with 43, the panel continues with 43. It is read before info is
  // moved away on the next line.
  m_accountId = info->role->gm_account_id;
  m_roleInfo = std::move(info);
}

// For another role this turns true when OnRoleInfoReply stores a good reply. The failure branches
// store nothing and close the panel instead.
bool RoleInfoCtrl::IsPanelDataReady() { return IsOwnRole() || m_roleInfo.has_value(); }

// Showing

void RoleInfoCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  const bool own = IsOwnRole();
  SetShown(m_panel->tglHonour, own);
  SetShown(m_panel->tglClothing, own);
  SetShown(m_panel->goExp, own);
  // A gain list from the last showing may still be visible if the panel was closed before its
  // timer ran out.
  SetShown(m_panel->lstAniAttrs, false);
  if (own) {
    ShowOwnRole();
  } else if (m_roleInfo && m_roleInfo->role) {
    ShowOtherRole(*m_roleInfo->role);
  }
  RefreshButtons();
  // False because showing is not a change: neither the gain list nor the rank-up show may start.
  // The call still recomputes m_isCanPromote for the promote button.
  RefreshHonour(false);
  // Comes last, as the toggle's handler decides which tab body shows and may read what was filled
  // above. Index 2 picks honour, 1 clothing, and another value such as 7 falls to info.
  Reselect(m_selectedIndex == 2 ? m_panel->tglHonour
                                : (m_selectedIndex == 1 ? m_panel->tglClothing : m_panel->tglInfo));
}

void RoleInfoCtrl::ShowOwnRole() {
  PlayerModule& player = PlayerModule::Instance();
  const auto& human = player.humanInfo();
  // Without the player's record nothing is filled. Further down, a missing dHumanBase is tolerated
  // and read as level 0 and player sn 0.
  if (!human) return;
  const auto& base = human->dHumanBase();
  if (m_panel->m_roleHeadInfo) m_panel->m_roleHeadInfo->ShowInfo(*human);
  SetText(m_panel->txtID, "ID:" + std::to_string(m_humanId));
  // A system partner (a negative id) counts as none.
  const auto& bro = player.BroInfo();
  const bool hasBro = bro && BroHumanId() > 0;
  if (hasBro && m_panel->m_broHeadInfo) m_panel->m_broHeadInfo->ShowInfo(*bro);
  SetShown(m_panel->m_broHeadInfo, hasBro);
  SetShown(m_panel->m_noBroGo, !hasBro);
  const auto& prop = human->dProp();
  // A missing property record shows three zeros, so the rows are there in either case.
  ShowRows(m_panel->lstAttrs,
           MainAttrs(prop ? prop->HpMax() : 0, prop ? prop->Atk() : 0, prop ? prop->Def() : 0));
  const auto stage = ConfStage::Get(player.CurChallengeSn());
  SetText(m_panel->txtStageName, stage ? stage->name() : std::string());
  const std::int64_t exp = human->money() ? human->money()->Exp() : 0;
  SetText(m_panel->txtCurExp, std::to_string(exp));
  // The maximum and the bar are set only for a level with a LevelUp row. With 3 experience of 10
  // the texts read "3" and "10" and the bar fills to 0.3.
  if (const auto level = ConfLevelUp::Get(base ? base->level() : 0)) {
    SetText(m_panel->txtMaxExp, std::to_string(level->expUpgrade()));
    if (m_panel->proExp)
      m_panel->proExp->setFillAmount(*RoleHeadInfo::ExpShare(base ? base->level() : 0, exp));
  }
  ShowModel(human->dModel(), base ? base->playerSn() : 0);
  RefreshWardrobe();
}

void RoleInfoCtrl::ShowOtherRole(const retRoleInfo& role) {
  if (m_panel->m_roleHeadInfo) m_panel->m_roleHeadInfo->ShowInfo(role);
  SetText(m_panel->txtID, "ID:" + std::to_string(role.gm_account_role_id));
  // Both 0 and a negative id count as no partner, in line with the own role's test for an id above
  // 0.
  const bool hasBro = role.bro_role_id >= 1;
  if (hasBro && m_panel->m_broHeadInfo) {
    // The partner's ids and name come from the role itself; icon, frame and honour come from
    // broInfo. A reply without broInfo falls back to a default record, so the card still shows the
    // name.
    const retRoleInfo bro = m_roleInfo->broInfo.value_or(retRoleInfo{});
    m_panel->m_broHeadInfo->ShowInfo(role.bro_account_id, role.bro_role_id, bro.icon, bro.icon_frame,
                                     role.bro_name, bro.honour_promote);
  }
  SetShown(m_panel->m_broHeadInfo, hasBro);
  SetShown(m_panel->m_noBroGo, !hasBro);
  // Another role's title comes from the reply, for example rank 2 "Sergeant" at level 1 gives
  // "Sergeant 1". The own role's title is written in RefreshHonour.
  if (const auto rank = ConfHonourPromote::Get(role.honour_promote)) {
    widgets::LoadSpriteAsync(m_panel->imgTitle, rank->icon());
    SetText(m_panel->txtTitle, rank->name() + " " + std::to_string(role.honour_lv));
  }
  ShowRows(m_panel->lstAttrs, MainAttrs(role.hpMax, role.atk, role.def));
  if (const auto stage = ConfStage::Get(role.max_stage)) SetText(m_panel->txtStageName, stage->name());
  ShowModel(RoleAppearance(role), role.player_sn);
}

// Used by both kinds of showing and again on Player_ModelChange. m_model keeps the shown entity,
// and showing anew replaces it.
void RoleInfoCtrl::ShowModel(std::shared_ptr<pb::DModel> model, std::int32_t playerSn) {
  m_model.Show(std::move(model), playerSn, m_panel->imgModel, m_panel->m_animCtrlName, m_panel->m_rotate);
}

// Runs at each showing and on Player_BroChange, so it reads the partner state afresh but reuses
// the reply held in m_roleInfo.
void RoleInfoCtrl::RefreshButtons() {
  const RoleInfoHooks& hooks = RoleInfoHooks::Get();
  // An unset hook reads as no friend, which shows the add-friend button on another role.
  const std::optional<retFriend> friendEntry = hooks.getFriend ? hooks.getFriend(m_humanId) : std::nullopt;
  const bool own = IsOwnRole();
  const retRoleInfo* role = m_roleInfo && m_roleInfo->role ? &*m_roleInfo->role : nullptr;
  // The first sub-row's openValue is the stage the other role must have reached: with 100, a
  // max_stage of 105 qualifies and 99 does not. Without the row, pairing is not offered.
  const auto cpRow = ConfFunction::Get(kCpFunctionSn, 0);
  const auto* cpOpen = cpRow ? cpRow->confFunctionsub().Get(0) : nullptr;
  // Pairing needs all of this at once: a friend entry, the function open for the player, the other
  // role far enough and without a partner (exactly 0), the player with a system partner (negative
  // id), and no pairing request already coming from that friend. The pointer tests stand before
  // the reads that depend on them.
  const bool canAddBro = friendEntry && !own && role &&
                         PlayerModule::Instance().HasFun(pb::EMod::ModCP, true) && cpOpen &&
                         role->max_stage >= cpOpen->openValue() && role->bro_role_id == 0 && HasBroRecord() &&
                         BroHumanId() < 0 && friendEntry->request_type != kPairRequest;
  SetShown(m_panel->btnAddBro, canAddBro);
  SetShown(m_panel->btnChat, friendEntry && !own);
  SetShown(m_panel->btnAddFriend, !own && !friendEntry);
  // Independent of the friend entry: a partner who is no friend can still be left.
  SetShown(m_panel->btnBreakBro, HasBroRecord() && BroHumanId() == m_humanId);
}

// Honour

void RoleInfoCtrl::RefreshHonour(bool afterChange) {
  PlayerModule& player = PlayerModule::Instance();
  if (afterChange) {
    // The flag still holds the previous refresh's result, since it is recomputed further down.
    // True means the player stood ready to advance, so this change is taken as the rank-up; moving
    // this block below the recomputation would judge the new rank instead.
    if (m_isCanPromote) {
      PanelManager::Instance().Open(PanelRegistry::Of<HonorLVupShowPanel>());
    } else {
      PlayLevelUpAnimation();
    }
  }
  const std::int32_t lv = player.PromoteLv();
  const std::int32_t advLv = player.PromoteAdvLv();
  const auto rank = ConfHonourPromote::Get(advLv);
  const auto levelRow = ConfHonourLevel::Get(lv, advLv);
  if (!rank) {
    GameLog::Dev().Warning("HonourPromote has no row {0}: the honour tab shows only the level", advLv);
    SetText(m_panel->txtPromoteLv, std::to_string(lv));
    return;
  }
  SetText(m_panel->txtPromoteLv, std::to_string(lv));
  widgets::LoadSpriteAsync(m_panel->imgPromoteLv, rank->icon());
  SetText(m_panel->txtPromoteTitle, rank->name());
  // The honour tab is filled from the player's own state even while another role is shown, so
  // without this test the player's title would overwrite the one ShowOtherRole wrote.
  if (IsOwnRole()) {
    widgets::LoadSpriteAsync(m_panel->imgTitle, rank->icon());
    SetText(m_panel->txtTitle, rank->name() + " " + std::to_string(lv));
  }
  // Levels count within a rank, so the top is that rank's own maxHonourLv. At the top the choice
  // is between the advance part and, with no following rank, the finished mark.
  const bool atTop = lv == rank->maxHonourLv();
  SetShown(m_panel->goPromote, lv < rank->maxHonourLv());
  SetShown(m_panel->goPromoteAdv, atTop);
  SetShown(m_panel->goMaxPromote, false);
  if (atTop) {
    const auto next = ConfHonourPromote::Get(advLv + 1);
    SetShown(m_panel->goPromoteAdv, next != nullptr);
    SetShown(m_panel->goMaxPromote, next == nullptr);
    // Cleared before next is tested, so the flag stays false at the last rank.
    m_isCanPromote = false;
    if (next) {
      // The rows show the rise between the two ranks' bonuses: from 10/5/2 to 30/15/6 they read
      // +20, +10 and +4.
      ShowRows(m_panel->lstPromoteAdvAttrs,
               honour::BonusRows(honour::BonusOf(rank.get()), honour::BonusOf(next.get())));
      std::vector<std::any> conditions;
      // Starts true, so a rank without conditions can be advanced from at once.
      bool allMet = true;
      for (const auto& condition : rank->confHonourPromotesub()) {
        conditions.emplace_back(condition);
        // After the first unmet condition the check itself is skipped, but the row has already
        // been added, so the list still shows all conditions.
        allMet = allMet && player.CheckPromoteCondition(condition);
      }
      ShowRows(m_panel->lstConditions, conditions);
      m_isCanPromote = allMet;
      SetText(m_panel->txtNextAdvUnlock, honour::CapRiseText(rank.get(), *next));
    }
  } else {
    // Below the top the flag is false, yet levelling up still works: OnPromote looks at it only at
    // the top level.
    m_isCanPromote = false;
    const auto nextLevel = ConfHonourLevel::Get(lv + 1, advLv);
    // A rise needs both rows: level 1 with 1/1/1 and level 2 with 4/3/2 give +3, +2 and +1.
    if (levelRow && nextLevel) {
      ShowRows(m_panel->lstPromoteAttrs,
               honour::BonusRows(honour::BonusOf(levelRow.get()), honour::BonusOf(nextLevel.get())));
    } else {
      GameLog::Dev().Warning("HonourLevel has no row ({0}, {1}) or ({2}, {1}): no rise is shown", lv, advLv,
                             lv + 1);
    }
  }
  if (!levelRow) {
    GameLog::Dev().Warning("HonourLevel has no row ({0}, {1}): no cost is shown", lv, advLv);
    return;
  }
  // The cost is read from the current level's row, so it is what leaving this level takes, not the
  // next one's.
  SetText(m_panel->txtCurHonour, std::to_string(CommonUtils::GetMoney(levelRow->costItemSn())));
  SetText(m_panel->txtCostHonour, std::to_string(levelRow->costItemNum()));
}

// Runs after the player's level has moved on, so the gain is the difference to the level below in
// the same rank. At level 1 that looks for a level 0 row, and nothing plays when there is none.
void RoleInfoCtrl::PlayLevelUpAnimation() {
  const PlayerModule& player = PlayerModule::Instance();
  const auto levelRow = ConfHonourLevel::Get(player.PromoteLv(), player.PromoteAdvLv());
  const auto previous = ConfHonourLevel::Get(player.PromoteLv() - 1, player.PromoteAdvLv());
  if (!levelRow || !previous) return;
  ShowRows(m_panel->lstAniAttrs,
           honour::BonusRows(honour::BonusOf(previous.get()), honour::BonusOf(levelRow.get())));
  SetShown(m_panel->lstAniAttrs, true);
  // Refused while one is waiting: the first animation's hide stands.
  if (auto* application = Quillon::ApplicationMgr::Get())
    application->ScheduleCallback(kGainListSeconds, false,
                                  Quillon::ScheduledCallback(this, &RoleInfoCtrl::OnGainListEnd));
}

void RoleInfoCtrl::OnGainListEnd(const Quillon::UserData&) { SetShown(m_panel->lstAniAttrs, false); }

void RoleInfoCtrl::OnPromote() {
  const PlayerModule& player = PlayerModule::Instance();
  const auto rank = ConfHonourPromote::Get(player.PromoteAdvLv());
  if (!rank) return;
  // Below the top the price decides. Holding exactly the cost is enough; 1000 held against 5000
  // shows the shortage and sends nothing.
  if (player.PromoteLv() != rank->maxHonourLv()) {
    const auto levelRow = ConfHonourLevel::Get(player.PromoteLv(), player.PromoteAdvLv());
    if (!levelRow) return;
    if (CommonUtils::GetMoney(levelRow->costItemSn()) < levelRow->costItemNum()) {
      CommonUtils::ShowMoneyNotEnough(levelRow->costItemSn());
      return;
    }
  } else if (!m_isCanPromote) {
    // Walks the conditions in table order and stops at the first unmet one, so a player short of
    // levels 40 and 50 is told about 40.
    for (const auto& condition : rank->confHonourPromotesub()) {
      if (!player.CheckPromoteCondition(condition)) {
        PopupManager::ShowTips(condition.desc());
        return;
      }
    }
    // Every condition is met but the refresh has not seen it: nothing is sent either.
    return;
  }
  // The same empty packet asks for a level-up or a rank advance; the panel changes nothing itself
  // and waits for the change event or a refusal.
  ConnectAPI::QueuePacket(std::make_shared<pb::CSPromote>());
}

// Tabs

void RoleInfoCtrl::RefreshTabs() {
  // A toggle missing from the template reads as off.
  auto on = [](const engine::ui::Toggle* toggle) { return toggle && toggle->isOn(); };
  const bool info = on(m_panel->tglInfo);
  SetShown(m_panel->goInfo, info);
  // Info takes precedence. When a locked tab switches to info, its own toggle may still be on for
  // a moment, and without this test two tab bodies could show together.
  SetShown(m_panel->goHonour, on(m_panel->tglHonour) && !info);
  SetShown(m_panel->goFashion, on(m_panel->tglClothing) && !info);
}

// The off half of a switch is ignored, because the toggle that goes on refreshes all three tab
// bodies.
void RoleInfoCtrl::OnInfoToggle(bool on) {
  if (on) RefreshTabs();
}

void RoleInfoCtrl::OnHonourToggle(bool on) {
  if (!on) return;
  // A locked function has its unlock condition told by this check, and the view returns to info.
  // Setting that toggle on leads through OnInfoToggle back to RefreshTabs.
  if (PlayerModule::Instance().CheckHasFun(pb::EMod::ModPromote, true)) {
    RefreshTabs();
  } else if (m_panel->tglInfo) {
    m_panel->tglInfo->setIsOn(true);
  }
}

void RoleInfoCtrl::OnClothingToggle(bool on) {
  if (!on) return;
  if (PlayerModule::Instance().CheckHasFun(pb::EMod::ModClothing, true)) {
    RefreshTabs();
    // Follows RefreshTabs, so goFashion has been switched on before the wardrobe picks its suits
    // view.
    if (m_panel->wardrobe) m_panel->wardrobe->ShowSuits();
  } else if (m_panel->tglInfo) {
    m_panel->tglInfo->setIsOn(true);
  }
}

void RoleInfoCtrl::RefreshWardrobe() {
  if (m_panel->wardrobe) m_panel->wardrobe->Refresh();
}

// Actions

void RoleInfoCtrl::OnAddBro() {
  // With the own role shown there is no held reply, and so nobody to ask.
  if (!m_roleInfo || !m_roleInfo->role) return;
  const retRoleInfo& self = GameCenterModule::Instance().roleInfo();
  PopupManager::ShowWait(true, "");
  // The role ids go whole: they exceed 32 bits.
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + std::string(kAddBroPath),
                        {"aid", "rid", "friendAid", "friendRid"},
                        {std::int64_t{self.gm_account_id}, self.gm_account_role_id,
                         std::int64_t{m_roleInfo->role->gm_account_id}, m_humanId},
                        [this, alive = engine::WeakRef<BasePanel>(Panel)](const std::string& reply) {
                          // The wait cover is not part of this panel, so it is lifted first,
                          // before any early return and whether or not the panel still exists.
                          PopupManager::ShowWait(false, "");
                          if (reply == NetWorkUtils::ERROR)
                            return PopupManager::ShowLocTips("UI_RoleInfo_16", {});
                          const std::int32_t code = CommonUtils::ParseJsonResult(reply);
                          // This one code has a tip of its own and must be tested before the
                          // general branch, which prints the number.
                          if (code == kAddBroRefused) return PopupManager::ShowLocTips("UI_RoleInfo_18", {});
                          if (code != 0)
                            return PopupManager::ShowLocTips("UI_RoleInfo_19", {std::to_string(code)});
                          PopupManager::ShowLocTips("UI_RoleInfo_17", {});
                          // The friend list is reloaded even when the panel has been closed
                          // meanwhile; just the closing below depends on the panel being alive.
                          if (RoleInfoHooks::Get().refreshFriends) RoleInfoHooks::Get().refreshFriends();
                          if (alive) ClosePanel();
                        });
}

void RoleInfoCtrl::OnBreakBro() {
  // An unset hook counts as a town that is not closed. The status is asked at each click, so a
  // change while the panel is open takes effect.
  const auto& townStatus = MainScreenHooks::Get().townStatus;
  if (townStatus && townStatus() == static_cast<std::int32_t>(pb::ETownStatus::ETownClose)) {
    PopupManager::ShowTips(kTownClosedTip);
    return;
  }
  // Nothing is sent until the player confirms; cancelling runs an empty handler.
  PopupManager::ShowDialog(
      std::string(), LocText::GetLocString("UI_RoleInfo_Code_5"), std::string(), std::string(),
      [] { ConnectAPI::QueuePacket(std::make_shared<pb::CSLeaveBro>()); }, [] {});
}

void RoleInfoCtrl::OnChat() {
  // The partner test comes first, so a partner who is also a friend is addressed on the partner
  // channel.
  const bool partner = HasBroRecord() && BroHumanId() == m_humanId;
  widgets::OpenScreen("ChatBoxPanel",
                      ChatNotifyItemData{static_cast<std::int32_t>(partner ? pb::EChannel::ChannelCPBro
                                                                           : pb::EChannel::ChannelFriend),
                                         m_humanId});
}

// Handed over as a bare std::int64_t, which is the exact type a receiver must name in its
// any_cast.
void RoleInfoCtrl::OnAddFriend() { widgets::OpenScreen("AddFriendPanel", m_humanId); }

void RoleInfoCtrl::OnAttrs() {
  // For another role the account id is the one from the centre's reply, for the own role the one
  // from the opening data.
  widgets::OpenScreen("RoleAttrsPanel", std::vector<std::int64_t>{m_accountId, m_humanId});
}

void RoleInfoCtrl::OnPanelHide() {
  // Drops the reply so that the next opening waits for a new one. m_isCanPromote is left as it is,
  // and the next refresh recomputes it.
  m_roleInfo.reset();
  m_model.Release(false);
  BaseCtrl::OnPanelHide();
}

}  // namespace game
