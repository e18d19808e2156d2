#include "game/social/notice/notice_install.h"

#include "game/shell/core/module_list.h"
#include "game/social/notice/notice_module.h"
#include "game/social/notice/notice_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallNotice() {
  ModuleList::Register<NoticeModule>();
  // The widgets a stand-in template holds when a build ships no template of the banner.
  PanelRegistry::Register<NoticePanel, NoticeCtrl>({{"goSystem", "image", ""},
                                                    {"scrSystem", "scroll", ""},
                                                    {"txtSystem", "text", ""},
                                                    {"goBusiness", "image", ""},
                                                    {"scrBusiness", "scroll", ""},
                                                    {"txtBusiness", "text", ""}});
}

}  // namespace game
