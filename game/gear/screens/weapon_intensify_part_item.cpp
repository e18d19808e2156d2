/*
 * Fills one part row from the development record and the config rows, and moves a second, animated
 * bar after the true one. Show is the single way in, used by the list data and by the development
 * event; it hands the numbers to FillBar, which either sets the bars at once or starts a chain of
 * scheduled steps and tweens. That chain shares m_fill, m_barSprite, m_tween and m_animating, and
 * StopAnimation has to end it before another chain starts or the row goes away.
 */
#include "game/gear/screens/weapon_intensify_part_item.h"

#include "engine/anim/tween.h"
#include "framework/app/application_mgr.h"
#include "game/config/conf_weapon_base.h"
#include "game/config/conf_weapon_intensify.h"
#include "game/gear/screens/weapon_screen_parts.h"
#include "game/gear/weapon_module.h"
#include "game/screens/widgets/widget_support.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/shell/text/scene_object_utils.h"

namespace game {

namespace {

// Lets callers pass a widget that the template does not have.
void WeaponIntensifyPartItemSetFill(engine::ui::Image* image, float fill) {
  if (image) image->setFillAmount(fill);
}

}  // namespace

void WeaponIntensifyPartItem::Awake() {
  UIListItem::Awake();
  Bind();
}

// The scheduled steps and the tween's functions point at this row, so they are cancelled while it
// still exists.
void WeaponIntensifyPartItem::OnDestroy() {
  StopAnimation();
  UIListItem::OnDestroy();
}

// Called from both Awake and Show, since a row may be shown before it wakes; the flag keeps the
// click from being connected twice.
void WeaponIntensifyPartItem::Bind() {
  if (m_bound) return;
  m_bound = true;
  // Found on the row itself: a cloned row's copied fields would name the template's widgets.
  const engine::Transform* root = transform();
  goMax = FindNamed(root, "goMax");
  imgIcon = FindNamedWidget<engine::ui::Image>(root, "imgIcon");
  txtName = FindNamedWidget<engine::ui::Text>(root, "txtName");
  txtLv = FindNamedWidget<engine::ui::Text>(root, "txtLv");
  txtAddVal = FindNamedWidget<engine::ui::Text>(root, "txtAddVal");
  goRed = FindNamed(root, "goRed");
  imgBG = FindNamedWidget<engine::ui::Image>(root, "imgBG");
  imgAniPro = FindNamedWidget<engine::ui::Image>(root, "imgAniPro");
  imgPro = FindNamedWidget<engine::ui::Image>(root, "imgPro");
  btnItem = FindNamedWidget<engine::ui::Button>(root, "btnItem");
  txtPro = FindNamedWidget<engine::ui::Text>(root, "txtPro");
  m_click = BindClick(btnItem, this, [this] { OnItemClick(); });
}

// Until the first Show there is no weapon to repeat, so an early event is ignored.
void WeaponIntensifyPartItem::RegisterEvent() {
  EHandler().RegEvent(GameEvent::Weapon_DevUpdate, MessengerCallback<>::Bind(this, [this] {
                        if (m_info) Show(m_info, m_idx, true);
                      }));
}

void WeaponIntensifyPartItem::UpdateData(const std::any& data) {
  // The pointer form of any_cast gives null for another type, so data that is not an ItemData
  // leaves the row as it was.
  if (const auto* row = std::any_cast<ItemData>(&data)) Show(row->weaponInfo, row->part, false);
}

// The event handler passes m_info itself as the weapon, so m_info must not be cleared before the
// weapon has been read.
void WeaponIntensifyPartItem::Show(const std::shared_ptr<pb::DWeaponInfo>& weapon, std::int32_t position,
                                   bool animate) {
  Bind();
  if (!weapon) return;
  const auto kind = static_cast<pb::EWeaponType>(WeaponModule::TypeOf(*weapon));
  // Another part's bar starts afresh.
  if (!m_info || kind != m_WeaponType || position != m_idx) StopAnimation();
  m_info = weapon;
  m_WeaponType = kind;
  m_idx = position;
  // Set before the part is looked up, because a part without a record can be developed too.
  SceneObjectUtils::SetButtonEnable(btnItem, !gear::Materials(kind).empty());
  const auto part = gear::PartAt(kind, position);
  if (!part) {
    SetText(txtLv, "Lv.0");
    SetText(txtAddVal, "0");
    WeaponIntensifyPartItemSetFill(imgPro, 0);
    SetText(txtPro, "");
    return;
  }
  const std::int32_t level = part->intensifyLv();
  const auto current = ConfWeaponIntensify::Get(level);
  // The row of the next level holds the maximum to reach, and its absence marks the last level.
  const auto next = ConfWeaponIntensify::Get(level + 1);
  SetText(txtLv, "Lv." + std::to_string(level));
  SetText(txtAddVal, std::to_string(gear::PartBonus(*part)));
  if (const auto row = WeaponModule::Instance().BaseRow(weapon->weaponSn())) {
    if (const auto* sub = row->confWeaponBasesubPart().AtPosition(position)) {
      widgets::LoadSprite(imgIcon, sub->partIcon());
      SetText(txtName, sub->partName());
    }
  }
  SetShown(goMax, !next);
  // Level 0 has no row of its own and borrows the band of level 1. With neither row the sprites
  // stay as they are.
  std::optional<std::int32_t> band;
  if (current) {
    band = current->quality();
  } else if (next) {
    band = next->quality();
  }
  if (band) widgets::LoadSprite(imgBG, "GunUpgrLV" + std::to_string(*band));
  // Without a next row the bar is set without animation, even when the caller asked for one.
  FillBar(part->plan(), next ? next->propValueMax() : 0, band, animate && next);
  // At the last level there is no next maximum to count towards: the plan alone.
  SetText(txtPro, next ? std::to_string(part->plan()) + "/" + std::to_string(next->propValueMax())
                       : std::to_string(part->plan()));
}

void WeaponIntensifyPartItem::FillBar(std::int32_t plan, std::int32_t max, std::optional<std::int32_t> band,
                                      bool animate) {
  // The last level (no maximum to reach) is a full bar; a maximum of 0 is reached at once.
  const float fill = max > 0 ? static_cast<float>(plan) / static_cast<float>(max) : 1.0f;
  m_barSprite = band ? "GunUpgr_barLV" + std::to_string(*band) : std::string();
  const float shown = imgAniPro ? imgAniPro->fillAmount() : 0;
  WeaponIntensifyPartItemSetFill(imgPro, fill);
  // Read back from the image, so the later steps aim at the value the bar really holds.
  m_fill = imgPro ? imgPro->fillAmount() : fill;
  // Without an animated bar the true bar carries the band's colour.
  if (!imgAniPro) {
    if (!m_barSprite.empty()) widgets::LoadSprite(imgPro, m_barSprite);
    return;
  }
  Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get();
  if (!animate || !application) {
    // A running animation of this part plays on to the same fill.
    if (!m_animating) WeaponIntensifyPartItemSetFill(imgAniPro, m_fill);
    if (!m_barSprite.empty()) widgets::LoadSprite(imgAniPro, m_barSprite);
    return;
  }
  StopAnimation();
  m_animating = true;
  // A gain is told from the fills alone: going from 70/100 to 40/100 drops from 0.7 to 0.4, which
  // points gained within one level cannot do. The animated bar keeps its old sprite until the
  // restart.
  if (shown > m_fill) {
    // A level was gained: the old bar runs to its end before the new level's starts from empty.
    WeaponIntensifyPartItemSetFill(imgPro, 1);
    application->ScheduleCallback(kStepDelay, false,
                                  Quillon::ScheduledCallback(this, &WeaponIntensifyPartItem::OnFillToEnd));
    return;
  }
  if (!m_barSprite.empty()) widgets::LoadSprite(imgAniPro, m_barSprite);
  application->ScheduleCallback(kStepDelay, false,
                                Quillon::ScheduledCallback(this, &WeaponIntensifyPartItem::OnFillUp));
}

void WeaponIntensifyPartItem::OnFillToEnd(const Quillon::UserData&) {
  // Not the last step, so m_animating stays set and an unanimated Show in between leaves the bar
  // alone.
  TweenAniFill(1, kFillToEnd, false);
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get())
    application->ScheduleCallback(
        kFillToEnd, false, Quillon::ScheduledCallback(this, &WeaponIntensifyPartItem::OnRestartFromEmpty));
}

void WeaponIntensifyPartItem::OnRestartFromEmpty(const Quillon::UserData&) {
  // The tween and this callback last equally long, and either may come first. Cancelling keeps a
  // late update from overwriting the empty bar.
  if (m_tween != 0) engine::Tweens::Cancel(m_tween);
  m_tween = 0;
  if (!m_barSprite.empty()) widgets::LoadSprite(imgAniPro, m_barSprite);
  WeaponIntensifyPartItemSetFill(imgPro, m_fill);
  WeaponIntensifyPartItemSetFill(imgAniPro, 0);
  TweenAniFill(m_fill, kFillUp, true);
}

void WeaponIntensifyPartItem::OnFillUp(const Quillon::UserData&) { TweenAniFill(m_fill, kFillUp, true); }

// Starts from the fill now on screen, so a bar interrupted halfway continues without a jump. One
// tween runs at a time, as two would both write the same fill.
void WeaponIntensifyPartItem::TweenAniFill(float to, float seconds, bool last) {
  if (!imgAniPro) return;
  if (m_tween != 0) engine::Tweens::Cancel(m_tween);
  engine::TweenSettings settings;
  settings.from = imgAniPro->fillAmount();
  settings.to = to;
  settings.seconds = seconds;
  settings.target = transform();
  settings.onUpdate = [this](float value) { WeaponIntensifyPartItemSetFill(imgAniPro, value); };
  settings.onComplete = [this, last] {
    m_tween = 0;
    if (last) m_animating = false;
  };
  m_tween = engine::Tweens::Start(std::move(settings));
}

// Any of the three steps may be pending, so each is cancelled. The bars keep their current fill.
void WeaponIntensifyPartItem::StopAnimation() {
  if (m_tween != 0) engine::Tweens::Cancel(m_tween);
  m_tween = 0;
  m_animating = false;
  if (Quillon::ApplicationMgr* application = Quillon::ApplicationMgr::Get()) {
    for (auto step : {&WeaponIntensifyPartItem::OnFillToEnd, &WeaponIntensifyPartItem::OnRestartFromEmpty,
                      &WeaponIntensifyPartItem::OnFillUp})
      application->CancelScheduledCallback(Quillon::ScheduledCallback(this, step));
  }
}

void WeaponIntensifyPartItem::OnItemClick() {
  if (!m_info) return;
  const auto part = gear::PartAt(m_WeaponType, m_idx);
  // A missing part counts as level 0. The tip for a capped part comes out of this check, so
  // nothing more is shown here.
  if (!gear::BelowHonourCap(part ? part->intensifyLv() : 0)) return;
  widgets::OpenScreen("GunUpgerDetailPanel", WeaponPartScreenData{m_WeaponType, m_idx});
}

}  // namespace game
