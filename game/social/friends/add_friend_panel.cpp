/*
 * Runs the screen where the player types a role id and a remark and asks the account centre for a
 * friendship. The panel finds its widgets and passes clicks to the controller, which fills the
 * fields on show and checks the id before posting. Init must set m_panel before OnPanelShow or
 * OnAddClick runs, as both reach the widgets through it.
 */
#include "game/social/friends/add_friend_panel.h"

#include <cstdint>

#include "game/config/loc_text.h"
#include "game/player/player_module.h"
#include "game/shell/account/game_center_module.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/social/chat/centre_call.h"
#include "game/social/friends/friend_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace game {

namespace {

constexpr std::int32_t kErrorParam = 5201;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone ends here, since the length below needs a real first position: for two
  // spaces, 42 and a tab, first is 2, the last position is 3 and the length 2.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsPartnerId(const std::string& id) {
  const PlayerModule& player = PlayerModule::Instance();
  const auto& bro = player.BroInfo();
  // Compares as text, so the typed id needs no parsing and cannot overflow; without a partner or
  // the partner's record the answer is false.
  return player.HasCp() && bro && bro->dHumanBase() && std::to_string(bro->dHumanBase()->humanId()) == id;
}

}  // namespace

void AddFriendPanel::OnInit() {
  BasePanel::OnInit();
  ifId = FindWidget<engine::ui::InputField>("ifId");
  ifRemark = FindWidget<engine::ui::InputField>("ifRemark");
  txtMyId = FindWidget<engine::ui::Text>("txtMyId");
  btnAdd = FindWidget<engine::ui::Button>("btnAdd");
  m_clicks.Add(BindClick(btnAdd, this, [this] { static_cast<AddFriendCtrl*>(ctrl())->OnAddClick(); }));
}

void AddFriendPanel::OnDeInit() {
  m_clicks.Clear();
  BasePanel::OnDeInit();
}

void AddFriendCtrl::Init() {
  m_panel = static_cast<AddFriendPanel*>(Panel);
  BaseCtrl::Init();
}

void AddFriendCtrl::OnPanelShow(const std::any& data) {
  BaseCtrl::OnPanelShow(data);
  // The pointer form of any_cast gives null for empty data or another type, so only an exact
  // std::int64_t fills the field; an id passed as a plain int would be ignored.
  if (const auto* roleId = std::any_cast<std::int64_t>(&data); roleId && m_panel->ifId)
    m_panel->ifId->setText(std::to_string(*roleId));
  const PlayerModule& player = PlayerModule::Instance();
  SetText(m_panel->txtMyId, LocText::GetLocString("UI_AddFriend_6", std::to_string(player.HumanId())));
  const auto& human = player.humanInfo();
  const std::string name = human && human->dHumanBase() ? human->dHumanBase()->name() : "";
  if (m_panel->ifRemark) m_panel->ifRemark->setText(LocText::GetLocString("UI_AddFriend_7", name));
}

void AddFriendCtrl::OnAddClick() {
  const std::string id = Trimmed(m_panel->ifId ? m_panel->ifId->text() : "");
  if (id.empty()) return;
  if (id == std::to_string(GameCenterModule::Instance().roleInfo().gm_account_role_id)) {
    PopupManager::ShowTips(LocText::GetLocString("UI_AddFriend_8"));
    return;
  }
  PostToCentre("Friend/addFriend",
               {{"friendRid", id},
                {"remark", m_panel->ifRemark ? m_panel->ifRemark->text() : ""},
                {"isBro", std::int64_t{IsPartnerId(id) ? 1 : 0}}},
               {"UI_AddFriend_9", {{kErrorParam, "UI_AddFriend_11"}}, "UI_AddFriend_12", "UI_AddFriend_10"},
               // By its type: the screen may be gone by the time the centre answers.
               [](const std::string&) {
                 // This only starts the fetch; the screen closes without waiting for the new
                 // lists.
                 FriendModule::Instance().RefreshData();
                 PanelManager::Instance().Close(PanelRegistry::Find(AddFriendPanel::kClassName), false);
               });
}

}  // namespace game
