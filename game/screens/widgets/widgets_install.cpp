/*
 * Registers the currency template kind and pairs each reward popup's panel with its controller, so
 * that a template can name the one and PanelRegistry can build the others.
 */
#include "game/screens/widgets/widgets_install.h"

#include <string>

#include "engine/ui/ui_template.h"
#include "game/screens/widgets/currency_item.h"
#include "game/screens/widgets/get_booty_panel.h"
#include "game/screens/widgets/reward_popups.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallScreenWidgets() {
  // "currency money=3" or "currency item=1001" on a screen's template.
  engine::ui::UiTemplate::RegisterKind(
      "currency", [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
        auto* counter = object.AddComponent<CurrencyItem>();
        // An attribute the template leaves out reads as 0, so a node names just the one it counts
        // by.
        counter->moneyType = static_cast<std::int32_t>(node.GetFloat("money", 0));
        counter->itemSn = static_cast<std::int32_t>(node.GetFloat("item", 0));
      });
  PanelRegistry::Register<GetProducePanel, GetProduceCtrl>();
  PanelRegistry::Register<GetBootyPanel, GetBootyCtrl>();
  // The three names must match those that LvUpShowPanel::OnInit looks up.
  PanelRegistry::Register<LvUpShowPanel, LvUpShowCtrl>({WidgetField{"txtOldLv", "text", ""},
                                                        WidgetField{"txtCurLv", "text", ""},
                                                        WidgetField{"txtLv", "text", ""}});
}

}  // namespace game
