// The weapon widgets that the weapon screens, the deploy editor, the reward lists and the development screens
// share, each reachable by its class name. Every widget may be absent from a template; an absent one is
// skipped, and a weapon, stunt or skill without its config row shows nothing in that widget (logged once by
// the weapon store).
//
//   WeaponItem       a DWeaponInfo or a DWeaponDeployInfo (shared_ptr, in UpdateData or Show): icon, frame
//                    "Weapon_quality_" + R/SR/SSR, score (sumScore when worn or for a deploy record, whose
//                    score shows only above 0), goStatus when it beats the worn one (never for a deploy
//                    record), the stunt badge; a tap opens WeaponDetailPanel with the DWeaponInfo while the
//                    detail is on, then raises the list's click
//   WeaponSuitItem   the stunt's skillIcon, else "Weapon_img_00126" (single) / "Weapon_img_00127" (multi);
//                    "Partner_icon_00" + type, "Weapon_img_003" + stunt level, the series frame; a tap opens
//                    WeaponSkillInfoPanel with the record shown
//   WeaponPropItem   {val, addVal, quality}: val in the quality's colour, "+addVal" only above 0
//   StuntItem        Show(sn, level): "item_quality0" + level, the level's icon; hidden for sn 0
//   UnlockWeaponItem {icon, desc}: desc
//   PartToggleItem   WeaponIntensifyPartItem::ItemData: "GunUpgrLV" + the band of the part's level (of level
//   + 1 without that
//                    row), the part's name and icon; the name shows while the tab is on, and turning it on
//                    raises the list's click
#pragma once

#include <any>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "game/gear/screens/weapon_intensify_part_item.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {

class ConfWeaponStunt;

class WeaponSuitItem final : public engine::Cloneable<WeaponSuitItem> {
 public:
  WeaponSuitItem() = default;
  // A clone finds its own widgets and hears its own button.
  WeaponSuitItem(const WeaponSuitItem& other) : Cloneable(other) {}

  engine::ui::Image* imgSkill = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  engine::ui::Button* btnSkill = nullptr;
  engine::ui::Image* imgType = nullptr;
  engine::ui::Image* imgQualitySmall = nullptr;

  void Show(std::shared_ptr<pb::DWeaponInfo> info);
  void Show(std::shared_ptr<pb::DWeaponDeployInfo> deployInfo);
  void OnSkillClick();

  const std::shared_ptr<const ConfWeaponStunt>& cfgStunt() const { return m_cfgStunt; }

 protected:
  void Awake() override { Bind(); }

 private:
  void Bind();
  void ShowBadge(std::int32_t weaponSn, std::int32_t stuntSn, std::int32_t stuntLv);

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<const ConfWeaponStunt> m_cfgStunt;
  std::shared_ptr<pb::DWeaponInfo> m_info;
  std::shared_ptr<pb::DWeaponDeployInfo> m_deployInfo;
};

class WeaponItem final : public engine::Cloneable<WeaponItem, UIListItem> {
 public:
  WeaponItem() = default;
  WeaponItem(const WeaponItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgQuality = nullptr;
  WeaponSuitItem* suitItem = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Text* txtScore = nullptr;
  engine::GameObject* goRed = nullptr;
  engine::GameObject* goStatus = nullptr;
  engine::GameObject* goSelected = nullptr;

  // Takes a shared_ptr of DWeaponInfo or of DWeaponDeployInfo; anything else leaves the cell as it is.
  void UpdateData(const std::any& data) override;
  void Show(std::shared_ptr<pb::DWeaponInfo> info);
  void Show(std::shared_ptr<pb::DWeaponDeployInfo> deployInfo);
  void SetShowDetail(bool show) { m_showDetail = show; }
  void OnItemClick();

  const std::shared_ptr<pb::DWeaponInfo>& Info() const { return m_info; }
  const std::shared_ptr<pb::DWeaponDeployInfo>& DeployInfo() const { return m_deployInfo; }
  // The shown weapon's sn from whichever record is set; 0 without one.
  std::int32_t WeaponSn() const;
  bool showDetail() const { return m_showDetail; }

 protected:
  void Awake() override;

 private:
  void Bind();
  void ShowLook(std::int32_t weaponSn);

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DWeaponInfo> m_info;
  std::shared_ptr<pb::DWeaponDeployInfo> m_deployInfo;
  bool m_showDetail = true;
};

class WeaponPropItem final : public engine::Cloneable<WeaponPropItem, UIListItem> {
 public:
  struct ItemData {
    std::int32_t val = 0;
    std::int32_t addVal = 0;
    std::int32_t quality = 0;
  };

  WeaponPropItem() = default;
  WeaponPropItem(const WeaponPropItem& other) : Cloneable(other) {}

  engine::ui::Text* txtVal = nullptr;
  engine::ui::Text* txtAddVal = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;
  void Show(const ItemData& data);

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
};

class StuntItem final : public engine::Cloneable<StuntItem> {
 public:
  StuntItem() = default;
  StuntItem(const StuntItem& other) : Cloneable(other) {}

  engine::ui::Image* imgQuality = nullptr;  // optional
  engine::ui::Image* imgIcon = nullptr;

  void Show(std::int32_t sn, std::int32_t level);

 protected:
  void Awake() override { Bind(); }

 private:
  void Bind();

  bool m_bound = false;
};

class UnlockWeaponItem final : public engine::Cloneable<UnlockWeaponItem, UIListItem> {
 public:
  struct ItemData {
    std::string icon;  // not shown
    std::string desc;
  };

  UnlockWeaponItem() = default;
  UnlockWeaponItem(const UnlockWeaponItem& other) : Cloneable(other) {}

  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtDesc = nullptr;

  // Takes an ItemData.
  void UpdateData(const std::any& data) override;

 private:
  void Bind();

  bool m_bound = false;
};

class PartToggleItem final : public engine::Cloneable<PartToggleItem, UIListItem> {
 public:
  PartToggleItem() = default;
  PartToggleItem(const PartToggleItem& other) : Cloneable(other) {}

  engine::ui::Toggle* tglItem = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Image* imgBG = nullptr;

  // Takes a WeaponIntensifyPartItem::ItemData.
  void UpdateData(const std::any& data) override;
  void OnToggleChange(bool isOn);

  const WeaponIntensifyPartItem::ItemData& data() const { return m_data; }

 protected:
  void Awake() override;

 private:
  void Bind();

  bool m_bound = false;
  engine::ScopedConnection m_toggle;
  WeaponIntensifyPartItem::ItemData m_data;
};

namespace gear {

// The named object under root (root excluded), not looked for inside the nested widgets named `nested`,
// which hold widgets of the same names (a cell's badge, a card's cell); null when there is none.
engine::GameObject* FindOwn(const engine::Transform* root, std::string_view name,
                            std::initializer_list<std::string_view> nested = {});
template <class T>
T* FindOwnWidget(const engine::Transform* root, std::string_view name,
                 std::initializer_list<std::string_view> nested = {}) {
  engine::GameObject* object = FindOwn(root, name, nested);
  return object ? object->GetComponent<T>() : nullptr;
}

// The component of that class on the object, added when missing; null without the object.
template <class T>
T* ComponentOn(engine::GameObject* object) {
  if (!object) return nullptr;
  T* component = object->GetComponent<T>();
  return component ? component : object->AddComponent<T>();
}

// The stunt's row, and the sub-row of a level (1-based); none when missing (logged once).
std::shared_ptr<const ConfWeaponStunt> StuntRow(std::int32_t stuntSn);
struct StuntLevel {
  std::string describe;
  std::string icon;
};
std::optional<StuntLevel> StuntLevelOf(std::int32_t stuntSn, std::int32_t level);

// The frame of a weapon quality: "Weapon_quality_" + R, SR or SSR.
std::string QualitySprite(std::int32_t quality);

}  // namespace gear
}  // namespace game
