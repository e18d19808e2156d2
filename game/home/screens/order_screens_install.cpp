/*
 * Pairs nine order panel types with their controller types in PanelRegistry, one template call per
 * pair. Nothing is registered until RegisterOrderScreens runs, so it has to be called before one
 * of these panels is opened through the registry.
 */
#include "game/home/screens/order_screens_install.h"

#include "game/home/screens/assistant_order_currency_panel.h"
#include "game/home/screens/assistant_order_detail_panel.h"
#include "game/home/screens/assistant_order_panels.h"
#include "game/home/screens/commerce_order_panels.h"
#include "game/ui/panels/panel_registry.h"

namespace game::Home {

// The test fixture calls this in its constructor, ahead of the tests' opens by kClassName.
void RegisterOrderScreens() {
  PanelRegistry::Register<AssistantOrderListPanel, AssistantOrderListCtrl>();
  PanelRegistry::Register<AssistantOrderRewardPanel, AssistantOrderRewardCtrl>();
  PanelRegistry::Register<AssistantOrderDetailPanel, AssistantOrderDetailCtrl>();
  PanelRegistry::Register<AssistantOrderCardSelectPanel, AssistantOrderCardSelectCtrl>();
  PanelRegistry::Register<AddAssistantOrderCurrencyPanel, AddAssistantOrderCurrencyCtrl>();
  PanelRegistry::Register<CommerceOrderListPanel, CommerceOrderListCtrl>();
  PanelRegistry::Register<CommerceKeepOnAttackPanel, CommerceKeepOnAttackCtrl>();
  PanelRegistry::Register<CommerceFightResultPanel, CommerceFightResultCtrl>();
  PanelRegistry::Register<CommerceOrderRewardPanel, CommerceOrderRewardCtrl>();
}

}  // namespace game::Home
