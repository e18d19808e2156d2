// The view classes of the client as values: each declared screen with its template name, its controller
// class and the factories that make its view and controller. A class that has no code of its own yet
// makes a plain BasePanel with a plain BaseCtrl; a class with code registers its factories here, in one
// place (RegisterPanelClasses). Template kinds carry the class names, so that a template's root line
// ("Dialog DialogPanel") puts the view on the root.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class BasePanel;
class BaseCtrl;

// A widget field of a view: what a stand-in template of the screen holds when its template is missing.
struct WidgetField {
  std::string name;  // the object's name, as the view looks it up
  std::string kind;  // a template kind: "text", "button", "image", "input", "tween", ...
  std::string text;  // the text it shows at first
};

struct PanelClass {
  std::string name;        // the full class name, "Arena.ArenaMainPanel"
  std::string prefabName;  // empty: the class declares no template
  std::string ctrlName;    // empty: the class declares no controller
  std::function<BasePanel*(engine::GameObject& root)> addView;
  std::function<std::unique_ptr<BaseCtrl>()> makeCtrl;
  std::vector<WidgetField> widgets;
  bool hasCode = false;  // its factories were registered (Register); false for a plain declared class
};

// A view class; compared by identity.
using PanelType = const PanelClass*;

class PanelRegistry {
 public:
  // The class of that exact name, or none.
  static PanelType Find(std::string_view className);
  template <class TView>
  static PanelType Of() {
    return Find(TView::kClassName);
  }
  // Every class, the 214 declared ones first.
  static std::vector<PanelType> All();

  // The factories of a declared class (its code); widgets describe its stand-in template.
  template <class TView, class TCtrl>
  static PanelType Register(std::vector<WidgetField> widgets = {}) {
    return Register(
        TView::kClassName, [](engine::GameObject& root) -> BasePanel* { return AddView<TView>(root); },
        [] { return std::unique_ptr<BaseCtrl>(std::make_unique<TCtrl>()); }, std::move(widgets));
  }
  static PanelType Register(std::string_view className,
                            std::function<BasePanel*(engine::GameObject&)> addView,
                            std::function<std::unique_ptr<BaseCtrl>()> makeCtrl,
                            std::vector<WidgetField> widgets);
  // A class outside the declarations (tests, tools): its own template name and controller, or none.
  static PanelType Add(PanelClass panelClass);

  // The view component of a class on an object, already knowing its class.
  template <class TView>
  static BasePanel* AddView(engine::GameObject& root);

  // Tells a view its class before it is attached (the factories' part).
  static void SetType(BasePanel& view, PanelType type);
};

}  // namespace game
