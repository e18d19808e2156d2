// The declarations of every view class of the client: its template name (the template asset of kind Panel)
// and, by the naming rule, its controller class. Declarations belong to the class itself: a view class
// derived from another declares its own pair or has none.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace game {

struct PanelDeclaration {
  std::string_view className;   // "Arena.ArenaMainPanel": a feature group, a point, the short name
  std::string_view prefabName;  // the template asset's name, compared exactly (blanks and digits kept)
};

// The 214 view classes.
std::span<const PanelDeclaration> PanelDeclarations();
// The declaration of that exact class name, or none.
const PanelDeclaration* FindPanelDeclaration(std::string_view className);
// The controller class of a view class: the ending "Panel" becomes "Ctrl" ("TipsPanel" gives "TipsCtrl").
std::string CtrlClassName(std::string_view viewClassName);

}  // namespace game
