/*
 * Connects the friends feature to the rest of the game by registration and stored callbacks. The
 * session and the role panel receive plain functions, which look up the FriendModule singleton
 * when they are called, not when they are installed. Templates get their request rows by kind
 * name.
 */
#include "game/social/friends/friends_install.h"

#include "engine/ui/ui_template.h"
#include "game/gear/screens/role_info_panel.h"
#include "game/shell/account/session_services.h"
#include "game/shell/core/module_list.h"
#include "game/social/friends/add_friend_panel.h"
#include "game/social/friends/friend_module.h"
#include "game/social/friends/friend_request_items.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallFriends() {
  ModuleList::Register<FriendModule>();
  // The widgets a stand-in template holds when a build ships no template of the screen.
  PanelRegistry::Register<AddFriendPanel, AddFriendCtrl>({{"ifId", "input", ""},
                                                          {"ifRemark", "input", ""},
                                                          {"txtMyId", "text", ""},
                                                          {"btnAdd", "button", "Add"},
                                                          {"btnClosePanel", "button", "X"}});
  // Captures nothing, so the session services and the role panel can each keep their own copy.
  const auto reload = [] { FriendModule::Instance().RefreshData(); };
  SessionServices::Get().friendRefreshData = reload;
  RoleInfoHooks& roleInfo = RoleInfoHooks::Get();
  roleInfo.getFriend = [](std::int64_t roleId) {
    return FriendModule::Instance().getFriend(FriendItemType::Friend, roleId);
  };
  roleInfo.refreshFriends = reload;
  // The kind name is the key a template node must carry for its object to receive the row
  // component; the node itself is not read.
  engine::ui::UiTemplate::RegisterKind("requestitem",
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<RequestItem>();
                                       });
  engine::ui::UiTemplate::RegisterKind(
      "notifyitem",
      [](engine::GameObject& object, const engine::ui::TemplateNode&) { object.AddComponent<NotifyItem>(); });
}

}  // namespace game
