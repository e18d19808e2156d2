/*
 * Registers the mail module and its two screens, each panel paired with its controller, and hands
 * the player module a callback for the mail red point. The panels cast their controller to the
 * type paired here, so the pairs must stay matched.
 */
#include "game/social/mail/mail_install.h"

#include "game/player/player_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/social/mail/mail_module.h"
#include "game/social/mail/mail_panels.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallMail() {
  ModuleList::Register<MailModule>();
  // The widgets a stand-in template holds when a build ships no templates of these screens.
  PanelRegistry::Register<MailPanel, MailCtrl>({{"lstMails", "vlayout", ""},
                                                {"goEmpty", "text", "No mail"},
                                                {"btnDeleteAll", "button", "Delete all"},
                                                {"btnClosePanel", "button", "X"}});
  PanelRegistry::Register<MailDetailPanel, MailDetailCtrl>({{"txtTitle", "text", ""},
                                                            {"txtContent", "text", ""},
                                                            {"txtTime", "text", ""},
                                                            {"goProduces", "image", ""},
                                                            {"lstProduces", "hlayout", ""},
                                                            {"goTaken", "image", ""},
                                                            {"btnAction", "button", ""},
                                                            {"txtAction", "text", ""},
                                                            {"btnClosePanel", "button", "X"}});
  // Only recomputes the red point; the box is unchanged, so no Mail_DataChange is sent.
  PlayerHooks::Get().mail.refreshMailStatus = [] { MailModule::Instance().RefreshMailStatus(); };
}

}  // namespace game
