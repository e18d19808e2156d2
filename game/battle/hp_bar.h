// A fighter's hp bar in the overlay: the hp part (the current ratio at once, a trailing ratio catching up),
// the boss mark and the name. Its parts are found by name under it: "hp" (holding the sliders "realSlider"
// and "animSlider"), "boss" and "txtName"; any may be absent and is then skipped. Show switches the bar's
// direct children, so the parts sit under one of them and keep their own flags.
//
//   first activation  the name label's template colour becomes the colour of every non-player name
//   Init              bound to the fighter and its head: hp part hidden; the boss mark for a monster with a
//                     special skill; the name for the kinds that show it, players in their honour colour
//   UpdateHp(anim)    nothing while HpMax is 0; the trailing slider follows after 0.3 s over 0.5 s
//   LateUpdate        placed over the follow point (projected by the main camera)
#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/instance_count.h"
#include "engine/object.h"
#include "engine/value_types.h"
#include "game/battle/kept_position.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class FighterEntity;

class HpBar final : public engine::Cloneable<HpBar> {
 public:
  static constexpr float kAnimDelay = 0.3f;
  static constexpr float kAnimSeconds = 0.5f;

  void Init(FighterEntity* entity, engine::Transform* followTrans);
  void Show(bool visible);
  void ShowHp(bool visible);
  void UpdateHp(bool anim);
  void UpdatePosition();
  void SetFollowTrans(engine::Transform* followTrans) {
    m_followTrans = followTrans;
    m_followPosition.Forget();
  }

  engine::GameObject* hpGo() const;
  engine::ui::Slider* realSlider() const;
  engine::ui::Slider* animSlider() const;
  engine::GameObject* bossGo() const;
  engine::ui::Text* nameLb() const;
  FighterEntity* entity() const { return m_entity.lock().get(); }

  // The name label's template colour; black until the first bar wakes.
  static engine::Color OriginColor() { return s_originColor; }
  static void ResetOriginColor() { s_originColor = engine::Color::black(); }

  HpBar() = default;
  HpBar(const HpBar& other) : Cloneable(other) {}
  ~HpBar() override;

 protected:
  void Awake() override;
  void LateUpdate() override { UpdatePosition(); }

 private:
  void CancelTween();
  // The slider the running tween moves, or null once it is gone.
  engine::ui::Slider* TweenSlider() const;

  static inline engine::Color s_originColor = engine::Color::black();
  engine::WeakRef<engine::Transform> m_followTrans;
  engine::OwnCounted<engine::ui::RectTransform> m_rect;  // placed each frame
  KeptPosition m_followPosition;                         // of m_followTrans
  int m_tween = 0;
  // The tween's slider, kept while no slider has been made or destroyed: its liveness is a read of memory
  // of its own, each frame of the tween. The tween's callbacks hold only the bar (which cancels the tween
  // when destroyed) and its numbers, which std::function keeps without a block of its own.
  mutable engine::ui::Slider* m_tweenSlider = nullptr;
  mutable std::uint64_t m_tweenSliderCount = 0;
  engine::WeakRef<engine::ui::Slider> m_tweenTarget;
  std::weak_ptr<FighterEntity> m_entity;
};

}  // namespace game
