/*
 * Draws a slider's value by resizing its fill image, and answers a money request with either a tip
 * or the rewards popup.
 */
#include "game/activities/pass_and_offers/view_parts.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/core/reward.msg.h"

namespace game {

void SetSliderValue(engine::ui::Slider* slider, float value) {
  if (!slider) return;
  slider->setValue(value);
  engine::GameObject* fill = FindNamed(slider->transform(), "Fill");
  auto* bar = engine::ui::RectTransform::Of(slider->gameObject());
  auto* fillRect = fill ? engine::ui::RectTransform::Of(fill) : nullptr;
  if (!bar || !fillRect) return;
  const float span = slider->maxValue() - slider->minValue();
  // The value is read back from the slider rather than taken from the argument. With a range of 0
  // to 200 and a value of 50 the fraction is 0.25, so a bar 400 wide gets a fill 100 wide; an
  // empty range gives an empty bar.
  const float fraction = span > 0 ? (slider->value() - slider->minValue()) / span : 0;
  engine::Vector2 size = fillRect->sizeDelta();
  size.x = bar->sizeDelta().x * std::clamp(fraction, 0.0f, 1.0f);
  fillRect->setSizeDelta(size);
}

void ShowMoneyReply(std::int32_t sysMsg, std::int32_t moneySn, std::int32_t num) {
  if (sysMsg != 0) {
    PopupManager::ShowTips(sysMsg);
    return;
  }
  auto produce = std::make_shared<pb::DProduce>();
  produce->setSn(moneySn);
  produce->setNum(num);
  produce->setType(pb::EDropConfType::ConfTypeItem);
  widgets::OpenScreen("GetBootyPanel", std::vector<std::shared_ptr<pb::DProduce>>{produce});
}

}  // namespace game
