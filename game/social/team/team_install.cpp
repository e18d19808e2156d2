#include "game/social/team/team_install.h"

#include "game/battle/battle_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/social/team/team_module.h"

namespace game {

void InstallTeam() {
  ModuleList::Register<TeamModule>();
  BattleHooks& battle = BattleHooks::Get();
  battle.player.teamMember = [](std::int64_t humanId) { return TeamModule::Instance().GetMember(humanId); };
  battle.team.teamData = [] { return TeamModule::Instance().MyTeamData(); };
}

}  // namespace game
