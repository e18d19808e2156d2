/*
 * Shows a paged combat ranking and a union list as two tabs of one panel. The panel finds its
 * widgets and forwards clicks, toggles and scrolling to the controller, which requests the data,
 * holds the two answers and hands rows to the lists, whose items draw themselves. The held answers
 * double as the readiness test, so they are cleared before a request and again on hide. The pager
 * decides when another page may be asked for and has to be told of each answer.
 */
#include "game/activities/hall/town_rank_panel.h"

#include <algorithm>
#include <string>

#include "engine/hook_call.h"
#include "engine/time.h"
#include "game/activities/hall/town_rank_hooks.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/scene/role_head_info.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/msg_def.h"
#include "protocol/social/rank.msg.h"
#include "protocol/social/union.msg.h"

namespace game {

namespace {

// Both pager calls must read this one clock, because the pause is measured between them. The cast
// drops the fraction: 12.3456 s gives 12345.
std::int64_t NowMs() {
  return static_cast<std::int64_t>(engine::Time::realtimeSinceStartupAsDouble() * 1000);
}

}  // namespace

void CombatRankItem::Bind() {
  if (m_bound) return;
  // Set before the lookups, so a missing child is not searched for again. The copy constructor
  // passes on only the base, so a clone starts unbound and finds its own children instead of
  // keeping the template's pointers.
  m_bound = true;
  const engine::Transform* root = transform();
  if (engine::GameObject* role = FindNamed(root, "m_roleInfo"))
    m_roleInfo = role->GetComponent<RoleHeadInfo>();
  txtRank = FindNamedWidget<engine::ui::Text>(root, "txtRank");
  imgRank = FindNamedWidget<engine::ui::Image>(root, "imgRank");
  goIsSelf = FindNamed(root, "goIsSelf");
}

void CombatRankItem::UpdateData(const std::any& data) {
  Bind();
  // The pointer form of any_cast gives null on another type instead of throwing; the second test
  // catches an empty shared_ptr. Either way the item keeps what it last drew.
  const auto* entry = std::any_cast<std::shared_ptr<pb::DCombatRank>>(&data);
  if (!entry || !*entry) return;
  const auto& base = (*entry)->dHumanBase();
  if (m_roleInfo && base) m_roleInfo->ShowInfo(*base);
  const std::int32_t rank = (*entry)->rank();
  // The sprite suffix counts from 0: rank 1 loads "rank_img_0010", rank 3 "rank_img_0012". Each
  // branch sets both widgets, because the same item is drawn again with other ranks.
  if (rank >= 1 && rank <= 3) {
    SetShown(imgRank, true);
    widgets::LoadSpriteAsync(imgRank, "rank_img_001" + std::to_string(rank - 1));
    SetShown(txtRank, false);
  } else {
    SetShown(imgRank, false);
    SetShown(txtRank, true);
    // Rank 4 reads "4."; 0 or a negative rank reads "-".
    SetText(txtRank, rank > 3 ? std::to_string(rank) + "." : "-");
  }
  SetShown(goIsSelf, base && base->humanId() == PlayerModule::Instance().HumanId());
}

void TownUnionRow::UpdateData(const std::any& data) {
  const auto* entry = std::any_cast<std::shared_ptr<pb::DUnion>>(&data);
  // The hook draws into this row's own game object, so the row keeps no widgets itself.
  if (entry && *entry) engine::RunHook(TownRankHooks::Get().faction.drawUnionRow, *gameObject(), *entry);
}

void TownRankPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  goPersonal = FindObject("goPersonal");
  goFaction = FindObject("goFaction");
  tglPersonal = FindWidget<engine::ui::Toggle>("tglPersonal");
  tglFaction = FindWidget<engine::ui::Toggle>("tglFaction");
  lstRank = BindList<CombatRankItem>(*this, "lstRank");
  lstFactionRank = BindList<TownUnionRow>(*this, "lstFactionRank");
  if (engine::GameObject* self = FindObject("MySelf")) {
    // The pinned own entry is not a list row, so the component may be absent from its object;
    // adding it lets the same class draw both.
    MySelf = self->GetComponent<CombatRankItem>();
    if (!MySelf) MySelf = self->AddComponent<CombatRankItem>();
  }
  myFactionItem = FindObject("myFactionItem");
  txtIdx = FindWidget<engine::ui::Text>("txtIdx");
  m_combatRankSr = FindWidget<engine::ui::ScrollRect>("m_combatRankSr");
  // The handlers below capture this raw pointer and must not outlive the controller; m_clicks
  // holds their connections until OnDeInit clears them.
  auto* ctrl = static_cast<TownRankCtrl*>(this->ctrl());
  m_clicks.Add(BindClick(m_closeBtn, this, [ctrl] { ctrl->ClosePanel(); }));
  for (engine::ui::Toggle* toggle : {tglPersonal, tglFaction}) {
    if (!toggle) continue;
    m_clicks.Add(toggle->onValueChanged.Add(
        engine::Callback<void(bool)>::Bind(toggle, [ctrl](bool on) { ctrl->OnTabChange(on); })));
  }
  if (m_combatRankSr) {
    m_clicks.Add(m_combatRankSr->onValueChanged.Add(engine::Callback<void(engine::Vector2)>::Bind(
        this, [ctrl](engine::Vector2 position) { ctrl->OnCombatRankSrValueChange(position.y); })));
  }
}

void TownRankPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// A null entry never matches but still counts as a position: a null followed by union 44 gives
// "2." for 44.
std::string TownRankCtrl::UnionPlace(const std::vector<std::shared_ptr<pb::DUnion>>& unions,
                                     std::int32_t unionId) {
  const auto at = std::find_if(unions.begin(), unions.end(),
                               [unionId](const auto& entry) { return entry && entry->unionId() == unionId; });
  return at == unions.end() ? "-" : std::to_string(at - unions.begin() + 1) + ".";
}

void TownRankCtrl::Init() {
  m_panel = static_cast<TownRankPanel*>(Panel);
  BaseCtrl::Init();
}

void TownRankCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCRankCombat, On<pb::SCRankCombat>(this, [this](const auto& msg) {
                    // Stored even while the panel is hidden, since the first answer is what
                    // IsPanelDataReady waits for; OnPanelShow draws it then.
                    m_rankCombatMsg = msg;
                    // Gives the pager the page, the last page and the arrival time, from which it
                    // works out the next request and the pause.
                    m_pager.Answered(msg->rankPage(), msg->maxPage(), NowMs());
                    if (m_panel->Visible()) RefreshCombatRankList();
                  }));
  EHandler.RegMsg(pb::MsgDef::SCUnionQuery, On<pb::SCUnionQuery>(this, [this](const auto& msg) {
                    m_AllUnions = msg->dUnion();
                    std::vector<std::any> rows(m_AllUnions->begin(), m_AllUnions->end());
                    // Fills the union rows at once, visible or not, which is why RefreshUnionList
                    // handles only the own union.
                    ShowRows(m_panel->lstFactionRank, rows);
                  }));
}

bool TownRankCtrl::RequestPanelData(const std::any&) {
  // Old answers have to go first, or IsPanelDataReady would hold at once with the data of an
  // earlier opening.
  m_rankCombatMsg.reset();
  m_AllUnions.reset();
  RequestCombatRank(m_pager.Open());
  auto query = std::make_shared<pb::CSUnionQuery>();
  query->setName("");
  ConnectAPI::QueuePacket(std::move(query));
  return true;
}

// The answers may come in either order. An empty union list still counts as an answer, because the
// optional is then set.
bool TownRankCtrl::IsPanelDataReady() { return m_rankCombatMsg && m_AllUnions; }

void TownRankCtrl::RequestCombatRank(std::int32_t page) {
  auto request = std::make_shared<pb::CSRankCombat>();
  request->setRankPage(page);
  ConnectAPI::QueuePacket(std::move(request));
}

void TownRankCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  if (m_panel->tglPersonal) {
    // Going off and then on forces a change to true even if the toggle was left on, so OnTabChange
    // runs and sets both tab pages.
    m_panel->tglPersonal->setIsOn(false);
    m_panel->tglPersonal->setIsOn(true);
  }
  RefreshCombatRankList();
  RefreshUnionList();
}

void TownRankCtrl::OnTabChange(bool val) {
  // The toggle being switched off also reports; only the one switched on acts, and it reads both
  // states, so it need not know which toggle called.
  if (!val) return;
  SetShown(m_panel->goFaction, m_panel->tglFaction && m_panel->tglFaction->isOn());
  SetShown(m_panel->goPersonal, m_panel->tglPersonal && m_panel->tglPersonal->isOn());
}

void TownRankCtrl::OnCombatRankSrValueChange(float y) {
  // Only a position below 0, such as -0.2, counts as pulled past the end; resting exactly at 0
  // does not. This runs on each scroll change, and the pager's empty result holds back repeated
  // requests.
  if (y >= 0 || !m_rankCombatMsg) return;
  if (const auto page = m_pager.ScrolledToEnd(NowMs())) RequestCombatRank(*page);
}

void TownRankCtrl::RefreshCombatRankList() {
  if (!m_rankCombatMsg) return;
  std::vector<std::any> rows(m_rankCombatMsg->dCombatRank().begin(), m_rankCombatMsg->dCombatRank().end());
  ShowRows(m_panel->lstRank, rows);
  const auto& self = m_rankCombatMsg->selfRank();
  SetShown(m_panel->MySelf, self != nullptr);
  // selfRank is the same shared_ptr type as the rows' entries, which is what UpdateData's any_cast
  // needs.
  if (self && m_panel->MySelf) m_panel->MySelf->UpdateData(self);
}

void TownRankCtrl::RefreshUnionList() {
  // The own union comes from the hook and not from the server's list, so it is drawn even when the
  // list lacks it; its place is then "-".
  const auto own = engine::AskHook(TownRankHooks::Get().faction.myUnion);
  SetShown(m_panel->myFactionItem, own != nullptr);
  if (!own) return;
  if (m_panel->myFactionItem)
    engine::RunHook(TownRankHooks::Get().faction.drawUnionRow, *m_panel->myFactionItem, own);
  SetText(m_panel->txtIdx,
          UnionPlace(m_AllUnions.value_or(std::vector<std::shared_ptr<pb::DUnion>>{}), own->unionId()));
}

void TownRankCtrl::OnPanelHide() {
  // A fresh pager also forgets a request still on its way and the pause after the last answer.
  m_pager = {};
  m_rankCombatMsg.reset();
  m_AllUnions.reset();
}

}  // namespace game
