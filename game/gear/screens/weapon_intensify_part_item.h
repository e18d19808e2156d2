// One development part of a worn weapon, as a row of the development overview and alone on the part screen:
// its level, bonus, name and icon, the band's background and bar, and the progress bar, animated when the
// part's record changes.
//
//   Show(weapon, position, animate)  nothing for no weapon; btnItem on (else greyed) while the bag holds a
//                                    material (a weapon of the kind above quality 1); without the part
//                                    "Lv.0", "0", an empty bar; with it "Lv." + level, its bonus, goMax at
//                                    the last level (no next row), "GunUpgrLV"/"GunUpgr_barLV" + the band
//                                    (the level row's quality, else the next row's), bar plan / next
//                                    propValueMax and txtPro "plan/max", at the last level a full bar and the
//                                    plan alone
//   animated, a level gained         (the shown bar fuller than the new one) the bar to the end, 0.1 s later
//                                    the animated bar up to it over 0.15 s, then both from empty up to the
//                                    new fill over 0.3 s
//   animated otherwise               0.1 s later the animated bar to the new fill over 0.3 s
//   Weapon_DevUpdate                 shown again, animated, from the row's creation to its destruction
//   btnItem                          the part screen for (kind, position) below the honour cap; else the tip
//                                    naming the next honour rank, nothing at the last rank
//
// Delays are game time. txtLv, goMax and imgPro are the template's; the other widgets may be missing.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/callback.h"
#include "engine/ui/widgets.h"
#include "framework/core/event_listener.h"
#include "game/ui/widgets/ui_list.h"
#include "protocol/core/weapon_records.msg.h"

namespace game {

// The part screen's opening data: the kind and the part's position.
using WeaponPartScreenData = std::pair<pb::EWeaponType, std::int32_t>;

class WeaponIntensifyPartItem final : public engine::Cloneable<WeaponIntensifyPartItem, UIListItem> {
 public:
  static constexpr float kStepDelay = 0.1f;
  static constexpr float kFillToEnd = 0.15f;
  static constexpr float kFillUp = 0.3f;

  // A row's data, also the data of the part screen's tabs.
  struct ItemData {
    std::shared_ptr<pb::DWeaponInfo> weaponInfo;
    std::int32_t part = 0;  // position, 0-based
  };

  WeaponIntensifyPartItem() = default;
  WeaponIntensifyPartItem(const WeaponIntensifyPartItem& other) : Cloneable(other) {}

  engine::GameObject* goMax = nullptr;
  engine::ui::Image* imgIcon = nullptr;
  engine::ui::Text* txtName = nullptr;
  engine::ui::Text* txtLv = nullptr;
  engine::ui::Text* txtAddVal = nullptr;
  engine::GameObject* goRed = nullptr;
  engine::ui::Image* imgBG = nullptr;
  engine::ui::Image* imgAniPro = nullptr;
  engine::ui::Image* imgPro = nullptr;
  engine::ui::Button* btnItem = nullptr;
  engine::ui::Text* txtPro = nullptr;

  void Show(const std::shared_ptr<pb::DWeaponInfo>& weapon, std::int32_t position, bool animate);
  // Takes an ItemData; shown without animation.
  void UpdateData(const std::any& data) override;
  void RegisterEvent() override;
  void OnItemClick();

  const std::shared_ptr<pb::DWeaponInfo>& info() const { return m_info; }
  pb::EWeaponType weaponType() const { return m_WeaponType; }
  std::int32_t position() const { return m_idx; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Bind();
  void FillBar(std::int32_t plan, std::int32_t max, std::optional<std::int32_t> band, bool animate);
  void StopAnimation();
  void OnFillToEnd(const Quillon::UserData&);
  void OnRestartFromEmpty(const Quillon::UserData&);
  void OnFillUp(const Quillon::UserData&);
  void TweenAniFill(float to, float seconds, bool last);

  bool m_bound = false;
  engine::ScopedConnection m_click;
  std::shared_ptr<pb::DWeaponInfo> m_info;
  pb::EWeaponType m_WeaponType = pb::EWeaponType::eWeaponSingle;
  std::int32_t m_idx = 0;
  float m_fill = 0;         // the true bar's fill the running animation ends at
  std::string m_barSprite;  // "GunUpgr_barLV" + band, or none
  int m_tween = 0;
  bool m_animating = false;  // steps or a tween of the animated bar still to come
};

}  // namespace game
