/*
 * Fills the arena's addSystemNotice hook with a captureless lambda that looks up the notice module
 * at each call, not at installation.
 */
#include "apps/client/notice_hooks.h"

#include "game/activities/arena/arena_hooks.h"
#include "game/social/notice/notice_module.h"

namespace client {

void InstallNoticeHooks() {
  game::ArenaHooks::Get().addSystemNotice = [](std::int32_t sn, std::int64_t nowTime,
                                               const std::vector<std::string>& parameters) {
    game::NoticeModule::Instance().AddSystemNotice(sn, nowTime, parameters);
  };
}

}  // namespace client
