#include "game/shell/screens/roles_install.h"

#include "game/shell/screens/guest_remind_panel.h"
#include "game/shell/screens/migrating_data_panel.h"
#include "game/shell/screens/nonage_remind_panel.h"
#include "game/shell/screens/notice_wall_panel.h"
#include "game/shell/screens/role_list_panel.h"
#include "game/shell/screens/select_server_area_panel.h"
#include "game/shell/screens/service_agreement_panel.h"
#include "game/shell/screens/test_agreement_panel.h"
#include "game/shell/screens/user_agreement_panel.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

void InstallRoleScreens() {
  using Kind = WidgetField;
  // The stand-ins of the templates hold the plain widgets; lists need their templates' rows.
  const std::vector<WidgetField> agreement = {Kind{"goFirst", "", ""}, Kind{"btnAgree", "button", "Agree"},
                                              Kind{"btnExit", "button", "Exit"},
                                              Kind{"btnClosePanel", "button", "X"}};
  // One list serves both agreement screens because TestAgreementPanel inherits the lookups of
  // ServiceAgreementPanel: goFirst, btnAgree and btnExit must exist under the same names in each.
  PanelRegistry::Register<ServiceAgreementPanel, ServiceAgreementCtrl>(agreement);
  PanelRegistry::Register<TestAgreementPanel, TestAgreementCtrl>(agreement);
  PanelRegistry::Register<UserAgreementPanel, UserAgreementCtrl>(
      {Kind{"goMainLand", "text", ""}, Kind{"goOther", "text", ""}, Kind{"btnClosePanel", "button", "X"}});
  PanelRegistry::Register<NonageRemindPanel, NonageRemindCtrl>({Kind{"btnClosePanel", "button", "X"}});
  PanelRegistry::Register<GuestRemindPanel, GuestRemindCtrl>({Kind{"txtRemind", "text", ""},
                                                              Kind{"btnLogin", "button", "Bind"},
                                                              Kind{"btnClosePanel", "button", "X"}});
  PanelRegistry::Register<MigratingDataPanel, MigratingDataCtrl>({Kind{"txtCountDown", "text", ""}});
  PanelRegistry::Register<NoticeWallPanel, NoticeWallCtrl>();
  PanelRegistry::Register<RoleListPanel, RoleListCtrl>();
  // Without a listed widget the view's btnOK and lstAllAreas can be null; its binding helpers and
  // its controller check for that.
  PanelRegistry::Register<SelectServerAreaPanel, SelectServerAreaCtrl>();
}

}  // namespace game
