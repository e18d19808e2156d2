/*
 * Registers a builder that adds a TouchInput to a template's object and fills its settings from
 * the node's attributes.
 */
#include "framework/input/input_template_kinds.h"

#include "engine/game_object.h"
#include "engine/ui/ui_template.h"
#include "framework/input/touch_input.h"

namespace Quillon {

void RegisterInputTemplateKinds() {
  engine::ui::UiTemplate::RegisterKind(
      "touchinput", [](engine::GameObject& object, const engine::ui::TemplateNode& node) {
        auto* input = object.AddComponent<TouchInput>();
        input->enable2FingersGesture = node.Has("twofingers");
        // The component's own value is passed as the fallback, so a node without the attribute
        // keeps the default.
        input->longTapTime = node.GetFloat("longtap", input->longTapTime);
        input->stationnaryTolerance = node.GetFloat("tolerance", input->stationnaryTolerance);
      });
}

}  // namespace Quillon
