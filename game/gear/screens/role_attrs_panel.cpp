/*
 * Fills six attribute lists for one role from one of two sources. For the player's own role it
 * sends a packet and keeps the message that comes back; for another role it posts to the account
 * centre and parses the reply. RequestPanelData picks the source and clears what was held,
 * IsPanelDataReady reports when the new answer is in, and Show converts it to rows. The role id
 * stored by RequestPanelData decides the branch in all three, so it must be set first.
 */
#include "game/gear/screens/role_attrs_panel.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/object.h"
#include "game/player/player_module.h"
#include "game/player/typed_handler.h"
#include "game/shell/account/platform_model.h"
#include "game/shell/core/network_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/msg_def.h"

namespace game {

namespace {

std::any Row(pb::EProp prop, std::int32_t value) {
  return FetterAttrItemData{prop, std::to_string(value), false};
}

}  // namespace

void RoleAttrsPanel::OnInit() {
  BasePanel::OnInit();
  m_closeBtn = FindWidget<engine::ui::Button>("m_closeBtn");
  LvAttrs = BindList<FetterAttrItem>(*this, "LvAttrs");
  HomeAttrs = BindList<FetterAttrItem>(*this, "HomeAttrs");
  CardsAttrs = BindList<FetterAttrItem>(*this, "CardsAttrs");
  SuitAttrs = BindList<FetterAttrItem>(*this, "SuitAttrs");
  EquipAttrs = BindList<FetterAttrItem>(*this, "EquipAttrs");
  PromoteAttrs = BindList<FetterAttrItem>(*this, "PromoteAttrs");
  m_clicks.Add(BindClick(m_closeBtn, this, [this] { ctrl()->ClosePanel(); }));
}

void RoleAttrsPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

// Null entries are dropped and the rest sorted by attribute number. The sort is stable and nothing
// is merged, so two entries of the same attribute stay two rows in the order received.
std::vector<std::any> RoleAttrsCtrl::RowsOf(const std::vector<std::shared_ptr<pb::DPropValue>>& props) {
  std::vector<std::shared_ptr<pb::DPropValue>> sorted;
  for (const auto& prop : props) {
    if (prop) sorted.push_back(prop);
  }
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a->type() < b->type(); });
  std::vector<std::any> rows;
  for (const auto& prop : sorted) rows.push_back(Row(prop->type(), prop->value()));
  return rows;
}

// The text {"HpMax": 8, "Def": 2} gives HpMax 8, Atk 0, Def 2, and {} gives three zero rows. Text
// that fails to parse as an object gives an empty list, which tells "no data" apart from "adds
// nothing".
std::vector<std::any> RoleAttrsCtrl::RowsOf(std::string_view groupJson) {
  const std::optional<httpRolePropGroup> group = ParseRecord<httpRolePropGroup>(groupJson);
  if (!group) return {};
  return {Row(pb::EProp::HpMax, group->HpMax), Row(pb::EProp::Atk, group->Atk),
          Row(pb::EProp::Def, group->Def)};
}

void RoleAttrsCtrl::Init() {
  m_panel = static_cast<RoleAttrsPanel*>(Panel);
  BaseCtrl::Init();
}

void RoleAttrsCtrl::RegMsgAndEvents() {
  EHandler.RegMsg(pb::MsgDef::SCHumanPropChange, On<pb::SCHumanPropChange>(this, [this](const auto& msg) {
                    // Any of them, also one another screen asked for: the server may leave humanId out.
                    m_humanProp = msg;
                  }));
}

bool RoleAttrsCtrl::IsOwnRole() const { return m_humanId == PlayerModule::Instance().HumanId(); }

bool RoleAttrsCtrl::RequestPanelData(const std::any& data) {
  // Missing values become 0: a vector holding only 42 gives account 42 and role 0, and data of
  // another type gives 0 for both.
  const auto* ids = std::any_cast<std::vector<std::int64_t>>(&data);
  m_accountId = ids && !ids->empty() ? (*ids)[0] : 0;
  m_humanId = ids && ids->size() > 1 ? (*ids)[1] : 0;
  if (IsOwnRole()) {
    // Clearing the old message first keeps IsPanelDataReady false until a new one arrives;
    // otherwise the panel would open with the previous figures.
    m_humanProp.reset();
    auto request = std::make_shared<pb::CSHumanProp>();
    request->setHumanId(m_humanId);
    ConnectAPI::QueuePacket(request);
    return true;
  }
  m_attrs.reset();
  // Keys and values are matched by position, so rid takes the role id and aid the account id, the
  // reverse of their order in the opening data.
  NetWorkUtils::postUrl(PlatformModel::Instance().CenterURL() + std::string(kPath), {"rid", "aid"},
                        {std::to_string(m_humanId), std::to_string(m_accountId)},
                        [this, alive = engine::WeakRef<BasePanel>(Panel)](const std::string& reply) {
                          // The reply can arrive after the panel is gone. The weak reference is
                          // tested first, and OnReply is not run once the panel has been
                          // destroyed.
                          if (alive) OnReply(reply);
                        });
  return true;
}

void RoleAttrsCtrl::OnReply(const std::string& reply) {
  std::optional<getRoleAttrs> attrs;
  // ERROR is the marker for a failed request, not a body, so it is never parsed.
  if (reply != NetWorkUtils::ERROR) attrs = ParseRecord<getRoleAttrs>(reply);
  // A reply that is no JSON object cannot be shown either: it is told like a failed request.
  if (!attrs) {
    PopupManager::ShowLocTips("UI_RoleAttrs_4", {});
    ClosePanel();
    return;
  }
  m_attrs = std::move(attrs);
  // The reply parsed but the centre refused it. The code goes into the tip, so retcode 7 is shown
  // as "7".
  if (m_attrs->retcode != 0) {
    PopupManager::ShowLocTips("UI_RoleAttrs_5", {std::to_string(m_attrs->retcode)});
    ClosePanel();
  }
}

bool RoleAttrsCtrl::IsPanelDataReady() { return IsOwnRole() ? m_humanProp != nullptr : m_attrs.has_value(); }

void RoleAttrsCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  Show();
}

void RoleAttrsCtrl::Show() {
  if (IsOwnRole()) {
    if (!m_humanProp) return;
    const pb::SCHumanPropChange& prop = *m_humanProp;
    ShowRows(m_panel->LvAttrs, RowsOf(prop.levelProp()));
    ShowRows(m_panel->HomeAttrs, RowsOf(prop.homeProp()));
    ShowRows(m_panel->CardsAttrs, RowsOf(prop.cardProp()));
    ShowRows(m_panel->SuitAttrs, RowsOf(prop.clothingProp()));
    ShowRows(m_panel->EquipAttrs, RowsOf(prop.equipProp()));
    ShowRows(m_panel->PromoteAttrs, RowsOf(prop.promoteProp()));
    return;
  }
  // A reply may carry no attrs object; a default record then stands in, so the pointer is never
  // followed when null.
  const httpRoleAttrs attrs = m_attrs && m_attrs->attrs ? *m_attrs->attrs : httpRoleAttrs{};
  ShowRows(m_panel->LvAttrs, RowsOf(attrs.Level));
  ShowRows(m_panel->HomeAttrs, RowsOf(attrs.HomeFurniturePropJSON));
  ShowRows(m_panel->CardsAttrs, RowsOf(attrs.CardStarPropJSON));
  ShowRows(m_panel->SuitAttrs, RowsOf(attrs.Fashion));
  ShowRows(m_panel->EquipAttrs, RowsOf(attrs.ItemEquip));
  ShowRows(m_panel->PromoteAttrs, RowsOf(attrs.HonourPromotePropJSON));
}

void RoleAttrsCtrl::OnPanelHide() {
  // Only the centre's reply is dropped here. The own role's message stays held until the next
  // request for that role clears it or a newer message replaces it.
  m_attrs.reset();
  BaseCtrl::OnPanelHide();
}

}  // namespace game
