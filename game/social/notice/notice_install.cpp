#include "game/social/notice/notice_install.h"

#include "game/shell/core/module_list.h"
#include "game/social/notice/notice_module.h"

namespace game {

void InstallNotice() { ModuleList::Register<NoticeModule>(); }

}  // namespace game
