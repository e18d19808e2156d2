// Small helpers the shell's screens share for their template's widgets: a click bound to an action for as
// long as the screen keeps the connection, and showing or hiding a widget's object. Each takes a missing
// widget (a template without it) as nothing to do.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/callback.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

// The named object under root (depth first, inactive ones too, root itself included), or null.
inline engine::GameObject* FindNamed(const engine::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->gameObject()->name() == name) return root->gameObject();
  for (const engine::Transform* child : root->children()) {
    if (engine::GameObject* found = FindNamed(child, name)) return found;
  }
  return nullptr;
}

template <class T>
T* FindNamedWidget(const engine::Transform* root, std::string_view name) {
  engine::GameObject* object = FindNamed(root, name);
  return object ? object->GetComponent<T>() : nullptr;
}

// The screen's named list, set up with rows of class TRow (its first child is the row template); null when
// the template has no such object.
template <class TRow>
UIList* BindList(const BasePanel& panel, std::string_view name) {
  engine::GameObject* object = panel.FindObject(name);
  if (!object) return nullptr;
  UIList* list = object->GetComponent<UIList>();
  if (!list) list = object->AddComponent<UIList>();
  list->InitTemplete<TRow>();
  return list;
}

// Shows one row per entry and lays the rows out at once (a layout group places its rows only when told).
inline void ShowRows(UIList* list, const std::vector<std::any>& rows) {
  if (!list) return;
  list->UpdateData(rows);
  if (auto* layout = list->GetComponent<engine::ui::LayoutGroup>()) layout->SetLayout();
}

// An input field's text; empty without the field.
inline std::string TextOf(const engine::ui::InputField* field) {
  return field ? field->text() : std::string();
}

inline engine::Connection BindClick(engine::ui::Button* button, const void* owner,
                                    std::function<void()> action) {
  if (!button) return {};
  return button->onClick.Add(engine::Callback<void()>::Bind(owner, std::move(action)));
}

inline void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetShown(engine::Component* widget, bool shown) {
  if (widget) widget->gameObject()->SetActive(shown);
}

inline void SetText(engine::ui::Text* text, const std::string& value) {
  if (text) text->setText(value);
}

}  // namespace game
