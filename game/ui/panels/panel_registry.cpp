/*
 * Holds one process-wide list of view classes, seeded from the panel declarations on first use and
 * changed later by Register and Add. A class that is seeded or added without a factory gets one
 * for a plain BasePanel or BaseCtrl. Each class is also registered as a template kind whose
 * callback goes through the same PanelClass, so a template root and a direct addView call make the
 * same view. Callers hold bare pointers to the entries, so entries are altered in place and not
 * removed.
 */
#include "game/ui/panels/panel_registry.h"

#include <deque>

#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "game/ui/panels/base_ctrl.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_declarations.h"

namespace game {

namespace {

// Classes never move once made (a deque), so a PanelType stays valid for the process.
struct Registry {
  std::deque<PanelClass> classes;

  Registry() {
    for (const PanelDeclaration& declaration : PanelDeclarations()) {
      PanelClass& added = classes.emplace_back();
      added.name = declaration.className;
      added.prefabName = declaration.prefabName;
      added.ctrlName = CtrlClassName(declaration.className);
      Plain(added);
    }
  }

  // What a class has no code for: a plain view, a plain controller.
  static void Plain(PanelClass& panelClass) {
    // The factory keeps this address, so the class must already sit in the deque; the address of a
    // local about to be moved would dangle.
    const PanelClass* type = &panelClass;
    if (!panelClass.addView) {
      panelClass.addView = [type](engine::GameObject& root) -> BasePanel* {
        auto view = std::make_unique<BasePanel>();
        PanelRegistry::SetType(*view, type);
        return static_cast<BasePanel*>(root.Attach(std::move(view)));
      };
    }
    if (!panelClass.makeCtrl) panelClass.makeCtrl = [] { return std::make_unique<BaseCtrl>(); };
  }

  PanelClass* Find(std::string_view name) {
    for (PanelClass& panelClass : classes) {
      if (panelClass.name == name) return &panelClass;
    }
    return nullptr;
  }

  // Template roots name their class as their kind.
  static void RegisterKind(const PanelClass& panelClass) {
    const PanelClass* type = &panelClass;
    engine::ui::UiTemplate::RegisterKind(panelClass.name,
                                         [type](engine::GameObject& object, const engine::ui::TemplateNode&) {
                                           // addView is read when the callback runs, not copied
                                           // here, so factories that Register sets later take
                                           // effect without registering the kind again.
                                           if (type->addView) type->addView(object);
                                         });
  }
};

Registry& TheRegistry() {
  static Registry* registry = [] {
    auto* made = new Registry();
    // Goes through made, since calling TheRegistry() here would re-enter the initialisation of its
    // own static.
    for (const PanelClass& panelClass : made->classes) Registry::RegisterKind(panelClass);
    return made;
  }();
  return *registry;
}

}  // namespace

PanelType PanelRegistry::Find(std::string_view className) { return TheRegistry().Find(className); }

std::vector<PanelType> PanelRegistry::All() {
  std::vector<PanelType> all;
  for (const PanelClass& panelClass : TheRegistry().classes) all.push_back(&panelClass);
  return all;
}

PanelType PanelRegistry::Register(std::string_view className,
                                  std::function<BasePanel*(engine::GameObject&)> addView,
                                  std::function<std::unique_ptr<BaseCtrl>()> makeCtrl,
                                  std::vector<WidgetField> widgets) {
  PanelClass* panelClass = TheRegistry().Find(className);
  // A known class keeps its template and controller names and has its code replaced; an unknown
  // name becomes a new class with both of those empty.
  if (!panelClass) {
    panelClass = &TheRegistry().classes.emplace_back();
    panelClass->name = className;
    Registry::RegisterKind(*panelClass);
  }
  panelClass->addView = std::move(addView);
  panelClass->makeCtrl = std::move(makeCtrl);
  panelClass->widgets = std::move(widgets);
  panelClass->hasCode = true;
  return panelClass;
}

PanelType PanelRegistry::Add(PanelClass panelClass) {
  PanelClass& added = TheRegistry().classes.emplace_back(std::move(panelClass));
  Registry::Plain(added);
  Registry::RegisterKind(added);
  return &added;
}

void PanelRegistry::SetType(BasePanel& view, PanelType type) { view.m_type = type; }

}  // namespace game
