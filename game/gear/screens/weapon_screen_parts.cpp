/*
 * Answers questions about weapon kinds, parts and feeding materials from WeaponModule and the
 * configuration tables, and puts the worn weapons' models on screen. The free functions keep no
 * state and read the store anew on each call, so their answers follow its latest records.
 * WeaponModels alone holds something between calls: two previews, which it releases before it
 * shows the next pair.
 */
#include "game/gear/screens/weapon_screen_parts.h"

#include "game/config/conf_honour_promote.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/conf_weapon_intensify.h"
#include "game/gear/weapon_module.h"
#include "game/player/player_module.h"
#include "game/scene/drag_rotate.h"
#include "game/shell/text/color_const.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/popups/popup_manager.h"

namespace game::gear {

// The pointer form of any_cast matches the exact type only, so at most one of the three tests
// succeeds. A boxed 1 gives single, a boxed 2 or 0 gives multi; an empty any or another type, such
// as a string, gives nullopt.
std::optional<pb::EWeaponType> KindFrom(const std::any& data) {
  std::optional<std::int64_t> number;
  if (const auto* kind = std::any_cast<pb::EWeaponType>(&data)) number = static_cast<std::int64_t>(*kind);
  if (const auto* value = std::any_cast<std::int32_t>(&data)) number = *value;
  if (const auto* value = std::any_cast<std::int64_t>(&data)) number = *value;
  if (!number) return std::nullopt;
  return *number == 1 ? pb::EWeaponType::eWeaponSingle : pb::EWeaponType::eWeaponMulti;
}

std::string KindIcon(pb::EWeaponType type) {
  return type == pb::EWeaponType::eWeaponSingle ? "Weapon_img_00126" : "Weapon_img_00127";
}

pb::EWeaponType OtherKind(pb::EWeaponType type) {
  return type == pb::EWeaponType::eWeaponSingle ? pb::EWeaponType::eWeaponMulti
                                                : pb::EWeaponType::eWeaponSingle;
}

void ShowWeaponName(engine::ui::Text* label, const ConfWeaponBase& weapon) {
  if (!label) return;
  label->setText(weapon.name());
  label->setColor(QualityConst::GetColor(weapon.quality() + 2));
}

// A plan of 10 on a level whose row adds 50 gives 60; a plan of 5 on a level without a row stays
// 5.
std::int32_t PartBonus(const pb::DWeaponPartInfo& part) {
  const auto row = ConfWeaponIntensify::Get(part.intensifyLv());
  return part.plan() + (row ? row->sumPropValue() : 0);
}

// Positions count from 0: with three parts, 0 to 2 answer, while 3 and -1 give null, as does a
// kind without a development record.
std::shared_ptr<pb::DWeaponPartInfo> PartAt(pb::EWeaponType type, std::int32_t position) {
  const auto develop = WeaponModule::Instance().GetDevelopInfo(type);
  if (!develop || position < 0) return nullptr;
  const auto& parts = develop->dWeaponPartInfo();
  return static_cast<std::size_t>(position) < parts.size() ? parts[position] : nullptr;
}

std::vector<std::shared_ptr<pb::DWeaponInfo>> Materials(pb::EWeaponType type) {
  const WeaponModule& weapons = WeaponModule::Instance();
  std::vector<std::shared_ptr<pb::DWeaponInfo>> found;
  for (const auto& weapon : weapons.AllBagWeapons()) {
    // A weapon without its base row is passed over, since neither its kind nor its quality can be
    // known.
    const auto row = weapons.BaseRow(weapon->weaponSn());
    if (row && row->type() == static_cast<std::int32_t>(type) && row->quality() > 1) found.push_back(weapon);
  }
  return found;
}

// Not a plain query: a refusal also shows the tip, so call it on a player's action and not while
// drawing. With a cap of 10, level 9 passes and level 10 is refused.
bool BelowHonourCap(std::int32_t level) {
  if (level < WeaponModule::Instance().IntensifyCap()) return true;
  if (const auto next = ConfHonourPromote::Get(PlayerModule::Instance().PromoteAdvLv() + 1))
    PopupManager::ShowLocTips("Code_WeaponIntensifyLvLimitByHonour", {next->name()});
  return false;
}

DragRotate* RotateOn(const BasePanel& panel) {
  engine::GameObject* object = panel.FindObject("m_rotate");
  if (!object) return nullptr;
  auto* rotate = object->GetComponent<DragRotate>();
  // An existing component is reused, so repeated calls do not stack several drags on one object.
  return rotate ? rotate : object->AddComponent<DragRotate>();
}

void WeaponModels::Show(pb::EWeaponType chosen, RenderImage* image, RenderImage* otherImage,
                        DragRotate* rotate) {
  // Both old models go first, even when nothing follows: a kind with no worn weapon, no base row
  // or an empty uiModel must not keep showing the previous one.
  Release(false);
  const WeaponModule& weapons = WeaponModule::Instance();
  auto modelOf = [&weapons](pb::EWeaponType type) -> std::string {
    const auto worn = weapons.GetBodyWeapon(type);
    const auto row = worn ? weapons.BaseRow(worn->weaponSn()) : nullptr;
    return row ? row->uiModel() : std::string();
  };
  if (const std::string model = modelOf(OtherKind(chosen)); !model.empty())
    m_other.Show(model, otherImage, nullptr);
  if (const std::string model = modelOf(chosen); !model.empty()) m_chosen.Show(model, image, rotate);
}

void WeaponModels::Release(bool immediately) {
  m_chosen.Release(immediately);
  m_other.Release(immediately);
}

}  // namespace game::gear
