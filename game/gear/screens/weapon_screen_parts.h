// What the weapon development and ammunition screens share: the chosen weapon kind from a screen's opening
// data, the kind's sprite, a weapon's name in its colour, a part's bonus, the honour cap of part levels with
// its tip, and the two weapon models (the chosen kind's, turned by the drag, and the other kind's).
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/scene/ui_model_preview.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {

class BasePanel;
class ConfWeaponBase;
class DragRotate;
class RenderImage;
class UIShowEntity;

namespace gear {

// The kind a screen was opened with (a boxed int or EWeaponType: 1 single, any other number multi); none
// without one.
std::optional<pb::EWeaponType> KindFrom(const std::any& data);
// "Weapon_img_00126" for single weapons, "Weapon_img_00127" for multi.
std::string KindIcon(pb::EWeaponType type);
pb::EWeaponType OtherKind(pb::EWeaponType type);
// The weapon's name in the colour of its quality + 2.
void ShowWeaponName(engine::ui::Text* label, const ConfWeaponBase& weapon);
// The part's plan and the sumPropValue of its level's row (the plan alone without the row).
std::int32_t PartBonus(const pb::DWeaponPartInfo& part);
// The kind's part at a position of its development record; none past its parts.
std::shared_ptr<pb::DWeaponPartInfo> PartAt(pb::EWeaponType type, std::int32_t position);
// The bag weapons of the kind that can feed its parts (quality above 1), in the bag's order.
std::vector<std::shared_ptr<pb::DWeaponInfo>> Materials(pb::EWeaponType type);
// True when the part's level is below the honour cap; else the tip naming the next honour rank, or
// nothing at the last rank.
bool BelowHonourCap(std::int32_t level);

// The drag that turns the model, on the screen's object "m_rotate"; null without it.
DragRotate* RotateOn(const BasePanel& panel);

// The chosen kind's worn weapon in one render image, turned by the drag once it has loaded, and the other
// kind's in the second; each shown again replaces the ones before (queued for removal).
class WeaponModels {
 public:
  WeaponModels() = default;
  WeaponModels(const WeaponModels&) = delete;
  WeaponModels& operator=(const WeaponModels&) = delete;
  ~WeaponModels() { Release(true); }

  void Show(pb::EWeaponType chosen, RenderImage* image, RenderImage* otherImage, DragRotate* rotate);
  void Release(bool immediately);

  const std::shared_ptr<UIShowEntity>& chosen() const { return m_chosen.entity(); }
  const std::shared_ptr<UIShowEntity>& other() const { return m_other.entity(); }

 private:
  UIModelPreview m_chosen;
  UIModelPreview m_other;
};

}  // namespace gear
}  // namespace game
