// The components a guide's steps and other screens' controls carry, set on templates by tags:
//
//   tag                      component              on
//   guideitem=ID             GuideItem              a step: the id that links it to tagged controls
//   guidetexts=NAME|NAME     GuideTexts             a step: the text widgets (named below it) filled from the
//                                                   guide's content
//   guide=ID|ID              GuideButton            any control: the one a step with such an id points at;
//   guidehand=off, guidetouch=off                   no pointer hand, no touches above the guide;
//   guideon=off                                     switched off until a screen picks its row for a guide
//   guideoff=ID|ID           GuideDisableButton     a button disabled while a step with such an id runs
//   guidenext=on             PlayNextGuideButton    a step's button that advances the guide
//   kind hollowmask          HollowOutMask          a step's darkening layer with a hole and a touch filter
//   maskhole=on, masktouch=on                       the hole and the touch area under a mask
//   uitarget=on, finduitarget=on                    a place in a screen and a guide element following it
//
// A GuideButton registers with the tutorial while enabled (the target check runs on the next frame), and
// when it is the current step's target it gets a canvas of its own above the guide (order 800), a ray
// caster when it may be touched, and the pointer hand ("GuideDotween") that follows it.
#pragma once

#include <string>
#include <vector>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/widgets.h"

namespace game {

class GuideItem final : public engine::Cloneable<GuideItem> {
 public:
  std::string guideItemId;
};

class GuideTexts final : public engine::Cloneable<GuideTexts> {
 public:
  std::vector<engine::ui::Text*> allTexts;

  void RemapReferences(const engine::CloneMap& map) override;
};

class GuideButton final : public engine::Cloneable<GuideButton> {
 public:
  static constexpr int kRaisedOrder = 800;

  GuideButton() = default;
  GuideButton(const GuideButton& other)
      : Cloneable(other),
        lstAllGuideId(other.lstAllGuideId),
        showHand(other.showHand),
        canTouch(other.canTouch) {}

  std::vector<std::string> lstAllGuideId;
  bool showHand = true;
  bool canTouch = true;

  bool Tagged(const std::string& id) const;
  bool raised() const { return m_canvas != nullptr; }
  engine::GameObject* hand() const { return m_hand; }
  // Above the guide: a canvas of its own, a ray caster when it may be touched, the pointer hand.
  void Raise();
  // What Raise gave it goes again.
  void Lower();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void PlaceHand();

  engine::ui::Canvas* m_canvas = nullptr;
  engine::ui::GraphicRaycaster* m_raycaster = nullptr;
  engine::GameObject* m_hand = nullptr;
  std::vector<engine::ScopedConnection> m_hooks;
};

class GuideDisableButton final : public engine::Cloneable<GuideDisableButton> {
 public:
  GuideDisableButton() = default;
  GuideDisableButton(const GuideDisableButton& other)
      : Cloneable(other), lstAllGuideId(other.lstAllGuideId) {}

  std::vector<std::string> lstAllGuideId;
  engine::ui::Button* m_btn = nullptr;

  bool Tagged(const std::string& id) const;
  void SetEnabled(bool enabled);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

class PlayNextGuideButton final : public engine::Cloneable<PlayNextGuideButton> {
 public:
  PlayNextGuideButton() = default;
  PlayNextGuideButton(const PlayNextGuideButton& other) : Cloneable(other) {}

 protected:
  void Awake() override;

 private:
  engine::ScopedConnection m_click;
};

class HollowOutMaskTarget final : public engine::Cloneable<HollowOutMaskTarget> {};
class HollowOutMaskTouchTarget final : public engine::Cloneable<HollowOutMaskTouchTarget> {};

// The step's darkening layer: its rect less the hole's, and a filter that lets touches inside the touch
// area through to the controls below. A touch released inside the touch area counts for the tutorial's stuck
// check.
class HollowOutMask final : public engine::Cloneable<HollowOutMask, engine::ui::Graphic>,
                            public engine::ui::ICanvasRaycastFilter {
 public:
  HollowOutMask() = default;
  HollowOutMask(const HollowOutMask& other) : Cloneable(other) {}

  bool IsRaycastLocationValid(engine::Vector2 point) const override;
  // The hole in the mask's own space (empty: none).
  const engine::Rect& hole() const { return m_hole; }
  // A touch released at the point (canvas space).
  void OnRelease(engine::Vector2 point) const;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnPopulateMesh(engine::ui::VertexHelper& vh) override;

 private:
  bool InTouchArea(engine::Vector2 point) const;

  engine::GameObject* m_target = nullptr;
  engine::GameObject* m_touchTarget = nullptr;
  engine::Rect m_hole;
};

class GuideUITarget final : public engine::Cloneable<GuideUITarget> {};

// Follows the last active GuideUITarget under the game's roots.
class FindUITarget final : public engine::Cloneable<FindUITarget> {
 protected:
  void LateUpdate() override;

 private:
  engine::WeakRef<engine::GameObject> m_target;
};

// Switches every GuideButton on and under the object.
void EnableGuideButtons(engine::GameObject* object, bool enabled);

// The tags above, for templates; once, at start-up.
void RegisterGuideTags();

}  // namespace game
