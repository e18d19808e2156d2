// The control of the own player in the walkable scenes, on their control screens: a virtual joystick moves
// the entity the screen hands it (SetControlEntity) and every move is told to the server as CSStageMove.
// Tap-to-move (Click mode), swipe-to-turn, the go, back and turn buttons and the mode switch are handlers
// the screen templates may bind; only the joystick is bound by the component itself.
//
//   joystick start   blocked when the press began over another UI element; two-finger gestures and the
//                    camera's swipes off
//   joystick move    ignored while blocked; a direction within 10° of the last one is not re-applied while
//                    less than 0.5 s (unscaled) have passed and the entity moves; otherwise StartMove and a
//                    move sent
//   joystick end     gestures and swipes back; unless blocked StopMove and a move sent
//   tap (Click)      a ray from the main camera through the tap, 10000 long, past "Player" and "Monster":
//                    only a first hit on "Ground" or "NotRenderGround" walks there (marker shown, camera held
//                    0.5 s) and is sent
//   SendStageMove    nothing without an entity, without a stage or in StageNone, and in the home without a
//                    partner whose id is 0 or more; positions and directions in centimetres
#pragma once

#include <memory>
#include <optional>

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "engine/value_types.h"
#include "framework/input/joystick_base.h"
#include "framework/input/touch_input.h"
#include "game/scene/movable_entity.h"

namespace engine {
class GameObject;
}

namespace pb {
class DVector2;
}

namespace game {

class GameCamera;
class UIEvents;

class PlayerControl final : public engine::Cloneable<PlayerControl> {
 public:
  enum class OperateMode { Translate = 0, Button = 1, Click = 2 };
  using PointerEventData = engine::ui::PointerEventData;
  static constexpr float LIMIT_MOVE_ANGLE = 10;
  static constexpr float MOVE_INTERVAL = 0.5f;
  static constexpr float kTapRayLength = 10000;
  static constexpr float kTapStopDistance = 0.2f;
  static constexpr float kCameraHoldSeconds = 0.5f;
  static constexpr const char* kRoadPointAsset = "Roadpoint";

  PlayerControl() = default;
  // A screen's copy: the settings and the template's parts; it makes its own joystick and marker.
  PlayerControl(const PlayerControl& other)
      : Cloneable(other),
        btnGo(other.btnGo),
        txtStatus(other.txtStatus),
        goCenter(other.goCenter),
        MaxAngle4Sec(other.MaxAngle4Sec),
        MinAngle4Sec(other.MinAngle4Sec),
        MoveLv(other.MoveLv) {}

  // Set on the screen template.
  engine::WeakRef<engine::ui::RectTransform> btnGo;
  engine::WeakRef<engine::ui::Text> txtStatus;
  engine::WeakRef<Quillon::JoystickBase> m_moveJoystick;
  engine::WeakRef<engine::GameObject> goCenter;
  float MaxAngle4Sec = 120;
  float MinAngle4Sec = 35;

  void SetControlEntity(MovableEntity* entity);
  MovableEntity* controlEntity() const;
  engine::GameObject* goRoadPoint() const { return m_goRoadPoint.Get(); }
  MoveLevel MoveLv = MoveLevel::Run;
  OperateMode operateMode() const { return m_operateMode; }

  void OnJoystickMoveStart();
  void OnJoystickMove(float x, float z);
  void OnJoystickMoveEnd();

  void OnTouchDown(int fingerIndex, engine::Vector2 position);
  void OnTouchUp(int fingerIndex, engine::Vector2 position);
  void OnSwipeStart(int fingerIndex, engine::Vector2 startPosition, engine::Vector2 position,
                    Quillon::TouchInput::SwipeType swipe, float swipeLength, engine::Vector2 swipeVector);
  void OnSwipe(int fingerIndex, engine::Vector2 startPosition, engine::Vector2 position,
               Quillon::TouchInput::SwipeType swipe, float swipeLength, engine::Vector2 swipeVector);
  void OnSwipeEnd(int fingerIndex, engine::Vector2 startPosition, engine::Vector2 position,
                  Quillon::TouchInput::SwipeType swipe, float swipeLength, engine::Vector2 swipeVector);

  void OnGoDown(engine::GameObject* go, const PointerEventData& data);
  void OnGoUp(engine::GameObject* go, const PointerEventData& data);
  void OnGoDrag(engine::GameObject* go, const PointerEventData& data);
  void OnBackDown(engine::GameObject* go, const PointerEventData& data);
  void OnBackUp(engine::GameObject* go, const PointerEventData& data);
  void OnLeftDown(engine::GameObject* go, const PointerEventData& data);
  void OnLeftUp(engine::GameObject* go, const PointerEventData& data);
  void OnRightDown(engine::GameObject* go, const PointerEventData& data);
  void OnRightUp(engine::GameObject* go, const PointerEventData& data);
  void OnLeftRightDrag(engine::GameObject* go, const PointerEventData& data);
  void OnSwitchClick();
  void ChangeOperateMode(OperateMode mode);

  // One CSStageMove: the given target, else where the entity stands.
  void SendStageMove(std::shared_ptr<pb::DVector2> pos);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void BindJoystick();
  // The pointer's distance from goCenter on the screen's x axis, signed.
  float PointerOffsetFromCenter(const PointerEventData& data) const;
  void TurnTowards(float offset, float speed);
  void ShowRoadPoint(bool show);
  engine::Routine HoldCameraYaw();

  std::weak_ptr<BaseEntity> m_Entity;
  bool m_isLeft = false;
  bool m_isRight = false;
  float m_Angle4Sec = 35;
  bool m_isSwiping = false;
  engine::WeakRef<GameCamera> m_gameCamera;
  bool m_blockUI = false;
  engine::WeakRef<Quillon::TouchInput> m_touchInput;
  engine::Vector2 m_lastMoveDir{0, 0};
  float m_moveInterval = 0;
  OperateMode m_operateMode = OperateMode::Translate;
  engine::WeakRef<engine::GameObject> m_goRoadPoint;
  bool m_HasDown = false;
  bool m_joystickBound = false;
};

}  // namespace game
