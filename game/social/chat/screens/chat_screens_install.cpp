/*
 * Makes the chat window and the chat bar known to the panel registry, pairing each panel class
 * with the controller class that drives it. Both calls also pass a table of fallback widgets, in
 * which a row gives a widget's name, its kind and its caption. The names must match those the
 * panels use, so a renamed widget has to be renamed here too.
 */
#include "game/social/chat/screens/chat_screens_install.h"

#include "game/social/chat/screens/chat_box_panel.h"
#include "game/social/chat/screens/chat_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

// Has to run before either panel is opened by its class name. A row such as {"btnBack", "button",
// "<"} stands for a button captioned "<".
void InstallChatScreens() {
  // The widgets a stand-in template holds when a build ships no template of the window.
  PanelRegistry::Register<ChatBoxPanel, ChatBoxCtrl>({{"goList", "image", ""},
                                                      {"lstChannels", "vlayout", ""},
                                                      {"goMessages", "image", ""},
                                                      {"txtTitle", "text", ""},
                                                      {"scrMessages", "scroll", ""},
                                                      {"lstMessages", "vlayout", ""},
                                                      {"goInput", "image", ""},
                                                      {"ifMsg", "input", ""},
                                                      {"btnSend", "button", "Send"},
                                                      {"tglAutoClose", "toggle", ""},
                                                      {"btnBack", "button", "<"},
                                                      {"goManager", "image", ""},
                                                      {"btnManagerBack", "button", "<"},
                                                      {"btnManager", "button", "Friends"},
                                                      {"btnClosePanel", "button", "X"}});
  PanelRegistry::Register<ChatPanel, ChatCtrl>({{"btnChat", "button", "Chat"},
                                                {"goChatDot", "image", ""},
                                                {"txtChatDot", "text", ""},
                                                {"goTownBubble", "image", ""},
                                                {"txtTownName", "text", ""},
                                                {"txtTownMsg", "text", ""},
                                                {"btnUnion", "button", "Union"},
                                                {"btnFriendManager", "button", "Friends"},
                                                {"btnFight", "button", "Fight"},
                                                {"lstNotifies", "vlayout", ""}});
}

}  // namespace game
