/*
 * Shows a fighter's hp, boss mark and name on a pooled bar and keeps that bar over the fighter's
 * head. Init binds a borrowed bar to its next fighter and resets what the last one left behind;
 * after that UpdateHp moves the sliders and UpdatePosition places the bar each frame. The real
 * slider jumps to the new ratio while a tween draws the trailing one after it. At most one tween
 * runs per bar, and since its callbacks point back at the bar, it is cancelled before a new one
 * starts and when the bar is destroyed.
 */
#include "game/battle/hp_bar.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/widgets.h"
#include "game/battle/fighter_entity.h"
#include "game/battle/monster_entity.h"
#include "game/config/conf_monster.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/text/common_utils.h"

namespace game {

namespace {

// Parts are found by name anywhere under the bar, so that the template lays them out freely.
engine::GameObject* PartObject(engine::Transform* bar, std::string_view name) {
  engine::Transform* node = FindDescendant(bar, name);
  return node ? node->gameObject() : nullptr;
}

}  // namespace

// The tween's callbacks capture this bar by raw pointer, so the tween must not outlive it.
HpBar::~HpBar() { CancelTween(); }

engine::GameObject* HpBar::hpGo() const { return PartObject(transform(), "hp"); }
engine::ui::Slider* HpBar::realSlider() const {
  return FindDescendantComponent<engine::ui::Slider>(transform(), "realSlider");
}
engine::ui::Slider* HpBar::animSlider() const {
  return FindDescendantComponent<engine::ui::Slider>(transform(), "animSlider");
}
engine::GameObject* HpBar::bossGo() const { return PartObject(transform(), "boss"); }
engine::ui::Text* HpBar::nameLb() const {
  return FindDescendantComponent<engine::ui::Text>(transform(), "txtName");
}

void HpBar::Awake() {
  // Black marks the colour as not yet taken. Later bars leave it alone, so a label that wears an
  // honour colour cannot replace the template's.
  if (engine::ui::Text* label = nameLb(); label && s_originColor == engine::Color::black())
    s_originColor = label->color();
}

void HpBar::Init(FighterEntity* entity, engine::Transform* followTrans) {
  m_entity = entity ? std::static_pointer_cast<FighterEntity>(entity->shared_from_this())
                    : std::weak_ptr<FighterEntity>();
  m_followTrans = followTrans;
  // The kept position belongs to the previous follow point and would otherwise be taken for the
  // new one's.
  m_followPosition.Forget();
  ShowHp(false);
  if (engine::GameObject* boss = bossGo()) {
    // A fighter that is not a monster, a null fighter and a monster without a config row all leave
    // the mark off.
    const auto* monster = dynamic_cast<const MonsterEntity*>(entity);
    boss->SetActive(monster && monster->CfgMonster() && monster->CfgMonster()->specialSkillSn() != 0);
  }
  if (engine::ui::Text* label = nameLb(); label && entity) {
    label->setText(entity->Name());
    label->gameObject()->SetActive(entity->ShowsNameOnHpBar());
    const std::optional<std::int32_t> honour = entity->HonourAdvLv();
    // The colour is set on every Init, because a pooled label may still wear the honour colour of
    // its last fighter.
    label->setColor(honour ? CommonUtils::GetNameColorByLvSn(*honour) : s_originColor);
  }
  UpdateHp(false);
  UpdatePosition();
}

// The bar's own active flag is not touched, only those of its direct children.
void HpBar::Show(bool visible) {
  for (engine::Transform* child : transform()->children()) child->gameObject()->SetActive(visible);
}

void HpBar::ShowHp(bool visible) {
  if (engine::GameObject* hp = hpGo()) hp->SetActive(visible);
}

void HpBar::UpdateHp(bool anim) {
  const FighterEntity* fighter = entity();
  if (!fighter || fighter->HpMax() == 0) return;
  // The division is done in double and narrowed afterwards: 250 of 1000 gives 0.25.
  const auto ratio =
      static_cast<float>(static_cast<double>(fighter->HpCur()) / static_cast<double>(fighter->HpMax()));
  if (engine::ui::Slider* real = realSlider()) real->setValue(ratio);
  engine::ui::Slider* trailing = animSlider();
  if (!trailing) return;
  // Also needed without animation, since a tween still running would overwrite the value set
  // below.
  CancelTween();
  if (!anim) {
    trailing->setValue(ratio);
    return;
  }
  // Starts from where the slider stands now, so a second hit during the catch-up continues from
  // there without a jump.
  const float from = trailing->value();
  m_tweenTarget = trailing;
  m_tweenSlider = trailing;
  m_tweenSliderCount = engine::InstanceCount<engine::ui::Slider>::Now();
  engine::TweenSettings settings;
  // The tween runs over elapsed seconds, 0 to 0.8, and the callback turns them into progress. From
  // 1 to 0.25, progress is 0 up to 0.3 s; at 0.55 s it is 0.5 and the slider stands at 0.625.
  settings.from = 0;
  settings.to = kAnimDelay + kAnimSeconds;
  settings.seconds = kAnimDelay + kAnimSeconds;
  settings.onUpdate = [this, from, ratio](float elapsed) {
    engine::ui::Slider* slider = TweenSlider();
    if (!slider) return;
    const float progress = std::clamp((elapsed - kAnimDelay) / kAnimSeconds, 0.0f, 1.0f);
    slider->setValue(from + (ratio - from) * progress);
  };
  // Ends exactly on the ratio, whatever the last update's rounding left.
  settings.onComplete = [this, ratio] {
    if (engine::ui::Slider* slider = TweenSlider()) slider->setValue(ratio);
  };
  m_tween = engine::Tweens::Start(std::move(settings));
}

engine::ui::Slider* HpBar::TweenSlider() const {
  // While the count stands still, no slider has been destroyed since the kept one was alive.
  if (m_tweenSliderCount != engine::InstanceCount<engine::ui::Slider>::Now()) {
    // Some slider was made or destroyed, so the weak reference is asked again; it gives null if
    // the tween's own slider is gone.
    m_tweenSlider = m_tweenTarget.Get();
    m_tweenSliderCount = engine::InstanceCount<engine::ui::Slider>::Now();
  }
  return m_tweenSlider;
}

void HpBar::UpdatePosition() {
  engine::Transform* follow = m_followTrans.Get();
  if (!follow) return;
  CommonUtils::TransformPositionToCanvas(m_rect.Of(*gameObject()), UIStageModule::Instance().StageCanvas(),
                                         m_followPosition.Of(*follow));
}

void HpBar::CancelTween() {
  // A finished tween leaves its id in m_tween, hence the check that it still exists. 0 stands for
  // no tween, so repeated calls do nothing.
  if (m_tween != 0 && engine::Tweens::Exists(m_tween)) engine::Tweens::Cancel(m_tween);
  m_tween = 0;
}

}  // namespace game
