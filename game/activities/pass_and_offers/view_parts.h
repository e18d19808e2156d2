// What the reward screen's views and rows share, as components placed on a screen's template rather than
// screens of their own: a named list under the component's object set up with its row class, and a slider's
// value drawn (its child image "Fill", when the template gives one, spans that fraction of the slider's
// width, so that bars show in the screens' pictures), and the reply to a money exchange or claim.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/transform.h"
#include "engine/ui/slider.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/widgets/ui_list.h"

namespace game {

// The named list under root, set up with rows of class TRow; null when there is no such object.
template <class TRow>
UIList* BindList(const engine::Transform* root, std::string_view name) {
  engine::GameObject* object = FindNamed(root, name);
  if (!object) return nullptr;
  UIList* list = object->GetComponent<UIList>();
  if (!list) list = object->AddComponent<UIList>();
  list->InitTemplete<TRow>();
  return list;
}

void SetSliderValue(engine::ui::Slider* slider, float value);

// A refused exchange (sysMsg not 0) shows that message's tip; a granted one the rewards popup of `num` of
// the money item `moneySn`.
void ShowMoneyReply(std::int32_t sysMsg, std::int32_t moneySn, std::int32_t num);

}  // namespace game
