#include "game/shell/screens/create_role_install.h"

#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "game/shell/screens/create_role_info.h"
#include "game/shell/screens/create_role_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallCreateRoleScreens() {
  // Without its template the screen still has its buttons, name field and area line; the lists need the
  // template's rows.
  using Kind = WidgetField;
  PanelRegistry::Register<CreateRolePanel, CreateRoleCtrl>(
      {Kind{"btnBack", "button", "Back"}, Kind{"btnArea", "button", "Area"}, Kind{"txtAreaName", "text", ""},
       Kind{"tglMan", "toggle", "Male"}, Kind{"tglWoman", "toggle", "Female"},
       Kind{"m_randomAppearanceBtn", "button", "Random"}, Kind{"txtName", "input", "Name"},
       Kind{"btnCreate", "button", "Create"}});
  // The scene "Createrole" carries the component on its root.
  engine::ui::UiTemplate::RegisterKind("createroleinfo",
                                       [](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                         object.AddComponent<CreateRoleInfo>();
                                       });
}

}  // namespace game
