/*
 * Draws an item cell in one of two looks, the plain item or the chip, each with its own icon,
 * frame, count and dot. Init does the drawing and can be called directly; UpdateData unpacks a
 * list datum, passes it to Init and then keeps it for the touch handler. ShowsRed decides the dot
 * from the count and the player's stamina.
 */
#include "game/screens/widgets/package_item.h"

#include <string>

#include "game/config/conf_item.h"
#include "game/player/player_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/common_utils.h"

namespace game {

bool PackageItem::ShowsRed(const ConfItem& item, std::int32_t num) {
  // The cost must be at least 1, or an item with cost 0 would show the dot at any count. With a
  // cost of 30, 30 held is enough and 29 falls through to the stamina rule.
  if (item.costItemNum() >= 1 && num >= item.costItemNum()) return true;
  const auto& human = PlayerModule::Instance().humanInfo();
  // Before the player's info exists the cap reads as 0, which turns the stamina rule off.
  const std::int32_t actMax = human ? human->actMax() : 0;
  return actMax >= 1 && CommonUtils::GetMoney(pb::EMoney::Act) <= kLowStamina && item.type() == 1 &&
         item.value() == 1;
}

void PackageItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  // Found on the cell itself: a cloned row's copied fields would name the template's widgets.
  const engine::Transform* root = transform();
  imgItem = FindNamedWidget<engine::ui::Image>(root, "imgItem");
  imgQuality = FindNamedWidget<engine::ui::Image>(root, "imgQuality");
  txtNum = FindNamedWidget<engine::ui::Text>(root, "txtNum");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  goRed = FindNamed(root, "goRed");
  imgChipItem = FindNamedWidget<engine::ui::Image>(root, "imgChipItem");
  imgChipQuality = FindNamedWidget<engine::ui::Image>(root, "imgChipQuality");
  txtChipNum = FindNamedWidget<engine::ui::Text>(root, "txtChipNum");
  goChipRed = FindNamed(root, "goChipRed");
  m_click = BindClick(btnItem, this, [this] { OnClick(); });
}

void PackageItem::Init(std::shared_ptr<const ConfItem> cfgItem, std::int32_t num, bool showRed) {
  Bind();
  m_data.reset();
  m_cfgItem = std::move(cfgItem);
  // The empty cell keeps its button, but OnClick returns while there is no item.
  if (!m_cfgItem) {
    SetShown(imgItem, false);
    SetShown(txtNum, false);
    SetShown(imgChipQuality, false);
    SetShown(goRed, false);
    SetShown(imgQuality, true);
    widgets::LoadSprite(imgQuality, widgets::kEmptyFrame);
    return;
  }
  m_num = num;
  const ConfItem& item = *m_cfgItem;
  const bool chip = widgets::IsChip(item);
  // A count of 0 is still shown as "0"; only a negative one hides the text.
  SetShown(txtNum, num >= 0);
  SetShown(txtChipNum, num >= 0);
  SetShown(imgChipQuality, chip);
  SetShown(imgQuality, !chip);
  SetShown(imgItem, !chip);
  SetShown(goRed, showRed);
  SetShown(goChipRed, showRed);
  // Without showRed the rule is not evaluated, so neither the cost nor the stamina is looked at.
  const bool red = showRed && ShowsRed(item, num);
  if (chip) {
    SetShown(goChipRed, red);
    widgets::LoadSpriteAsync(imgChipItem, item.icon());
    SetText(txtChipNum, std::to_string(num));
    widgets::LoadSpriteAsync(imgChipQuality, widgets::ChipFrame(item));
  } else {
    SetShown(goRed, red);
    widgets::LoadSpriteAsync(imgItem, item.icon());
    SetText(txtNum, std::to_string(num));
    widgets::LoadSpriteAsync(imgQuality, widgets::ItemFrame(item.quality()));
  }
}

void PackageItem::UpdateData(const std::any& data) {
  const auto* itemData = std::any_cast<PackageItemData>(&data);
  if (!itemData) return;
  Init(itemData->cfgItem, itemData->num, itemData->showRed);
  // Must follow Init, which resets m_data; stored earlier, the isOwn flag would be lost before a
  // touch could read it.
  m_data = *itemData;
}

void PackageItem::OnClick() {
  if (!m_cfgItem) return;
  // A cell filled through Init directly has no datum and therefore passes false for owned.
  widgets::OpenItemTips({m_cfgItem, m_num, m_data && m_data->isOwn, false});
}

}  // namespace game
