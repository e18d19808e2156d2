/*
 * Pairs the union's panel classes with their controllers in PanelRegistry, through which the
 * screens are then found by name. InstallUnion calls RegisterUnionScreens, so the pairs are in
 * place before a screen is asked for.
 */
#include "game/social/union/union_screens.h"

#include "game/social/union/faction_hall_panels.h"
#include "game/social/union/faction_info_panels.h"
#include "game/social/union/faction_join_panels.h"
#include "game/ui/panels/panel_registry.h"

namespace game {

// In the hall's list a triple gives a widget's name, its kind and a third string, filled just for
// the Union, Map and Join buttons. The kind must be known to the template builder: "playercontrol"
// comes with the walkable scenes, and a setup without them has to register it first.
void RegisterUnionScreens() {
  // The widgets a stand-in template holds when a build ships no templates of these screens.
  PanelRegistry::Register<FactionMainPanel, FactionMainCtrl>({{"playCtrl", "playercontrol", ""},
                                                              {"txtName", "text", ""},
                                                              {"txtLevel", "text", ""},
                                                              {"txtExp", "text", ""},
                                                              {"txtCount", "text", ""},
                                                              {"txtOnline", "text", ""},
                                                              {"btnInfo", "button", "Union"},
                                                              {"btnMap", "button", "Map"},
                                                              {"btnContest", "button", ""},
                                                              {"txtContestTitle", "text", ""},
                                                              {"txtContestTime", "text", ""},
                                                              {"goJoin", "image", ""},
                                                              {"btnJoin", "button", "Join"}});
  PanelRegistry::Register<FactionMapPanel, FactionMapCtrl>();
  PanelRegistry::Register<FactionlistPanel, FactionlistCtrl>();
  PanelRegistry::Register<JoinFactionPanel, JoinFactionCtrl>();
  PanelRegistry::Register<FactionEstablishPanel, FactionEstablishCtrl>();
  PanelRegistry::Register<FactionEDITPanel, FactionEDITCtrl>();
  PanelRegistry::Register<FactionSlogonPanel, FactionSlogonCtrl>();
  PanelRegistry::Register<FactioninfoPanel, FactioninfoCtrl>();
  PanelRegistry::Register<MemberInformationPanel, MemberInformationCtrl>();
  PanelRegistry::Register<FactionCommissionPanel, FactionCommissionCtrl>();
}

}  // namespace game
