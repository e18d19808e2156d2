#include "game/social/team/team_install.h"

#include <string>
#include <vector>

#include "engine/ui/ui_template.h"
#include "game/battle/battle_hooks.h"
#include "game/shell/core/module_list.h"
#include "game/social/team/my_team_panel.h"
#include "game/social/team/team_module.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

namespace {

// The widgets a stand-in template of the matching screen holds when a build ships none (its options in no
// group: each turns on by itself).
std::vector<WidgetField> MyTeamWidgets() {
  std::vector<WidgetField> widgets = {
      {"goPreferences", "", ""}, {"tglSexFirst", "toggle", "Same sex first"}, {"tglSexAny", "toggle", "Any"}};
  for (const char* name : {"Lv", "Combat", "Stage", "Active"}) {
    for (const char* option : {"0", "1", "2"})
      widgets.push_back({std::string("tgl") + name + option, "toggle", ""});
    for (const char* option : {"1", "2"}) widgets.push_back({std::string("txt") + name + option, "text", ""});
  }
  widgets.insert(widgets.end(),
                 {{"txtStatus", "text", ""}, {"btnMatch", "button", "Match"}, {"btnClose", "button", "X"}});
  return widgets;
}

}  // namespace

void InstallTeam() {
  ModuleList::Register<TeamModule>();
  BattleHooks& battle = BattleHooks::Get();
  battle.player.teamMember = [](std::int64_t humanId) { return TeamModule::Instance().GetMember(humanId); };
  battle.team.teamData = [] { return TeamModule::Instance().MyTeamData(); };
  PanelRegistry::Register<MyTeamPanel, MyTeamCtrl>(MyTeamWidgets());
  // The widget on another room's template is a tag there, so that a template without this room still builds.
  const auto addWidget = [](engine::GameObject& object, const engine::ui::TemplateNode&) {
    object.AddComponent<TeammatesInfo>();
  };
  engine::ui::UiTemplate::RegisterKind("teammatesinfo", addWidget);
  engine::ui::UiTemplate::RegisterTag("teammatesinfo", addWidget);
}

}  // namespace game
