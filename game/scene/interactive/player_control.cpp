/*
 * Turns the joystick, taps on the ground, swipes and the on-screen buttons into movement of one
 * entity, and reports that movement to the server through SendStageMove. The operate mode decides
 * whether taps walk and whether swipes turn the entity. Awake finds or makes the joystick, Start
 * binds it, and SetControlEntity names the entity; without one the movement handlers move nothing.
 * The entity, camera, joystick and marker are all held weakly and looked up at each use, because
 * any of them can go before the control does. Handlers that report a move change the entity first,
 * as the message reads its state.
 */
#include "game/scene/interactive/player_control.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/nav/physics.h"
#include "engine/time.h"
#include "framework/input/joystick.h"
#include "game/player/player_module.h"
#include "game/scene/game_camera.h"
#include "game/scene/interactive/interactive_scene_module.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_utils.h"
#include "game/shell/link/connect_api.h"
#include "game/ui/cameras/ui_tools.h"
#include "game/ui/loaders/prefab_loader.h"
#include "game/ui/panels/asset_loader_ex.h"
#include "protocol/core/player_records.msg.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/ground_units.h"

namespace game {

namespace {

// Both dead zones are compared with the distance PointerOffsetFromCenter returns, which is in
// screen units when there is a main camera; the third value is an anchored offset of the button.
constexpr float kGoDeadZone = 75;
constexpr float kTurnDeadZone = 266;
constexpr float kGoOffset = 100;

// The angle between two stick directions, in degrees.
float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
  const float lengths = glm::length(a) * glm::length(b);
  // A stick at rest has no direction, and dividing by its zero length would give no usable number.
  if (lengths <= 0) return 0;
  // Rounding can push the cosine of two parallel sticks slightly past 1, where acos returns NaN;
  // the clamp keeps it in range.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

void PlayerControl::Awake() {
  // The joystick is made with the control (a screen's copy makes its own), since joysticks are not copied.
  if (!m_moveJoystick) m_moveJoystick = GetComponent<Quillon::JoystickBase>();
  if (!m_moveJoystick) {
    auto* joystick = gameObject()->AddComponent<Quillon::Joystick>();
    joystick->m_JoystickShowType = Quillon::JoystickType::Static;
    m_moveJoystick = joystick;
  }
  // The marker loads in the background. A tap made before it arrives still starts the walk, just
  // without a marker.
  PrefabLoader::LoadAsync(
      AssetLoaderEx::GetBundleName(kRoadPointAsset, BundleType::Effect), kRoadPointAsset,
      [weak = engine::WeakRef<PlayerControl>(this)](engine::GameObject* marker) {
        // The control may have been destroyed during the load. The marker then has no owner, so it
        // goes straight back to the loader.
        PlayerControl* self = weak.Get();
        if (!self) {
          PrefabLoader::Destroy(marker);
          return;
        }
        self->m_goRoadPoint = marker;
        marker->SetActive(false);
      },
      PrefabLoader::PrefabCategory::Default);
  // A scene without a TouchInput leaves the reference empty, and the joystick handlers then skip
  // the gesture switch.
  const auto found = engine::GameObject::FindObjectsOfType<Quillon::TouchInput>();
  if (!found.empty()) m_touchInput = found.front();
}

void PlayerControl::Start() {
  // A template names the parts by their objects under the control.
  if (!txtStatus) {
    engine::Transform* label = FindDescendant(transform(), "txtStatus");
    txtStatus = label ? label->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
  }
  if (!btnGo) {
    engine::Transform* go = FindDescendant(transform(), "btnGo");
    btnGo = go ? engine::ui::RectTransform::Of(go->gameObject()) : nullptr;
  }
  BindJoystick();
}

void PlayerControl::BindJoystick() {
  Quillon::JoystickBase* joystick = m_moveJoystick.Get();
  // The flag makes a second call harmless: a handler added twice would start and report each move
  // twice.
  if (m_joystickBound || !joystick) return;
  joystick->OnMoveStart.Add(engine::Callback<void()>(this, &PlayerControl::OnJoystickMoveStart));
  joystick->OnMove.Add(engine::Callback<void(float, float)>(this, &PlayerControl::OnJoystickMove));
  joystick->OnMoveEnd.Add(engine::Callback<void()>(this, &PlayerControl::OnJoystickMoveEnd));
  m_joystickBound = true;
}

void PlayerControl::OnEnable() {
  SceneModule& scenes = SceneModule::Instance();
  // Looked up at every enabling rather than once, as the main scene and its camera can change
  // while the control is disabled.
  m_gameCamera = scenes.GetSceneComponent<GameCamera>(scenes.MainSceneName());
}

void PlayerControl::OnDestroy() {
  if (Quillon::JoystickBase* joystick = m_moveJoystick.Get(); joystick && m_joystickBound) {
    // A callback built from the same object and method as in BindJoystick names the handler to
    // remove. The joystick may already be gone, in which case there is nothing to unbind.
    joystick->OnMoveStart.Remove(engine::Callback<void()>(this, &PlayerControl::OnJoystickMoveStart));
    joystick->OnMove.Remove(engine::Callback<void(float, float)>(this, &PlayerControl::OnJoystickMove));
    joystick->OnMoveEnd.Remove(engine::Callback<void()>(this, &PlayerControl::OnJoystickMoveEnd));
  }
  m_joystickBound = false;
  if (engine::GameObject* marker = m_goRoadPoint.Get()) PrefabLoader::Destroy(marker);
  m_goRoadPoint = nullptr;
}

// Runs on a copy. References to parts are redirected to the copy's own parts, while the entity,
// marker and binding belong to the source and are dropped. A kept marker would be destroyed by
// both controls, and a kept flag would stop the copy from binding its joystick.
void PlayerControl::RemapReferences(const engine::CloneMap& map) {
  btnGo = map(btnGo.Get());
  txtStatus = map(txtStatus.Get());
  goCenter = map(goCenter.Get());
  m_Entity.reset();
  m_goRoadPoint = nullptr;
  m_joystickBound = false;
}

void PlayerControl::SetControlEntity(MovableEntity* entity) {
  m_Entity = entity ? entity->weak_from_this() : std::weak_ptr<BaseEntity>();
  // A marker still showing belongs to the walk of the entity controlled before.
  ShowRoadPoint(false);
}

MovableEntity* PlayerControl::controlEntity() const {
  // The pointer is stored as a BaseEntity, so the cast gives it back as movable; an entity already
  // destroyed comes out as null.
  return dynamic_cast<MovableEntity*>(m_Entity.lock().get());
}

void PlayerControl::ShowRoadPoint(bool show) {
  if (engine::GameObject* marker = m_goRoadPoint.Get()) marker->SetActive(show);
}

void PlayerControl::OnJoystickMoveStart() {
  // Decided once for the whole stroke: one that begins over the UI moves nothing until it ends,
  // even if the finger leaves the UI.
  m_blockUI = UITools::IsPointerOverUIObject();
  if (Quillon::TouchInput* touch = m_touchInput.Get()) touch->enable2FingersGesture = false;
  if (GameCamera* camera = m_gameCamera.Get()) camera->DisableSwipe = true;
}

void PlayerControl::OnJoystickMove(float x, float z) {
  MovableEntity* entity = controlEntity();
  if (m_blockUI || !entity) return;
  const engine::Vector2 stick(x, z);
  const bool zero = m_lastMoveDir == engine::Vector2(0, 0);
  // A stick event is dropped while the direction is nearly the same, the interval is still running
  // and the entity is moving; if one of these fails, it is applied and sent. The comparison is
  // with the last direction applied, not the last one seen, so a slow turn of one degree per event
  // adds up until it passes the limit.
  if (!zero && AngleBetween(m_lastMoveDir, stick) <= LIMIT_MOVE_ANGLE && m_moveInterval > 0 &&
      entity->IsMoving()) {
    return;
  }
  m_lastMoveDir = stick;
  m_moveInterval = MOVE_INTERVAL;
  entity->StartMove(x, z, MoveLv);
  SendStageMove(nullptr);
}

void PlayerControl::OnJoystickMoveEnd() {
  // The gestures come back before the check for a blocked stroke, because OnJoystickMoveStart
  // switches them off for blocked strokes too.
  if (Quillon::TouchInput* touch = m_touchInput.Get()) touch->enable2FingersGesture = true;
  if (GameCamera* camera = m_gameCamera.Get()) camera->DisableSwipe = false;
  MovableEntity* entity = controlEntity();
  if (m_blockUI || !entity) return;
  // Stopping has to come before the message, which takes its stop flag from IsMoving.
  entity->StopMove();
  SendStageMove(nullptr);
  // A zero direction marks the stroke as over, so the first event of the next one passes the
  // filter even if it points the same way.
  m_lastMoveDir = engine::Vector2(0, 0);
}

void PlayerControl::Update() {
  MovableEntity* entity = controlEntity();
  if (!entity) return;
  // Unscaled time keeps the turning speed and the sending interval the same when the game's time
  // is slowed or paused.
  const float dt = engine::Time::unscaledDeltaTime();
  if (m_isLeft || m_isRight) {
    // The speed is in degrees per second: 90 over a frame of 0.02 s turns 1.8 degrees. A positive
    // turn about +y takes +z towards +x, and left wins if both flags are set.
    const float degrees = m_Angle4Sec * dt * (m_isLeft ? -1.0f : 1.0f);
    const engine::Vector3 forward =
        glm::angleAxis(glm::radians(degrees), engine::Vector3(0, 1, 0)) * entity->Forward();
    entity->setForward(forward);
    // The move direction turns with the facing; it is also the direction SendStageMove reports.
    entity->setMoveDir(forward);
  }
  if (m_moveInterval > 0) m_moveInterval -= dt;
}

void PlayerControl::OnTouchDown(int, engine::Vector2 position) {
  // A tap counts only in Click mode and only off the UI. It is merely armed here and carried out
  // when the finger lifts.
  if (UITools::IsPointerOverUIObject(position) || m_operateMode != OperateMode::Click) return;
  if (!gameObject()->activeInHierarchy() || !controlEntity()) return;
  m_HasDown = true;
}

void PlayerControl::OnTouchUp(int, engine::Vector2 position) {
  // Reads and clears the armed tap in one step, so one press starts at most one walk.
  if (!std::exchange(m_HasDown, false)) return;
  MovableEntity* entity = controlEntity();
  engine::Camera* camera = engine::Camera::main();
  if (!entity || !camera) return;
  // The mask holds the two character layers and is inverted for the ray. Were they layers 8 and 9,
  // it would be 0x300 and the ray would pass through just those, so ground behind a character can
  // be tapped.
  const int past =
      (1 << engine::LayerMask::NameToLayer("Player")) | (1 << engine::LayerMask::NameToLayer("Monster"));
  const engine::Ray ray = camera->ScreenPointToRay(position);
  const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, kTapRayLength, ~past);
  if (!hit || !hit->collider) return;
  const int layer = hit->collider->gameObject()->layer();
  // The ray has to end on ground; a tap whose hit is a wall or another object is ignored instead
  // of walking to a point on it.
  if (layer != engine::LayerMask::NameToLayer("Ground") &&
      layer != engine::LayerMask::NameToLayer("NotRenderGround")) {
    return;
  }
  if (GameCamera* view = m_gameCamera.Get()) view->m_isRearView = false;
  // The corrected point, not the raw hit, is used for the walk, the marker and the message, so the
  // three agree.
  const engine::Vector3 target = SceneUtils::GetValidPosition(hit->point);
  // The walk can end after the control is gone, so its callback must not hold a plain pointer.
  engine::WeakRef<PlayerControl> weak(this);
  entity->StartPathFinding(
      target,
      [weak] {
        if (PlayerControl* self = weak.Get()) self->ShowRoadPoint(false);
      },
      kTapStopDistance, MoveLv);
  if (engine::GameObject* marker = m_goRoadPoint.Get()) {
    marker->transform()->setPosition(target + engine::Vector3(0, 0.5f, 0));
    marker->SetActive(true);
  }
  if (engine::RoutineScheduler* routines = engine::RoutineScheduler::Current())
    routines->Start(this, HoldCameraYaw());
  // Reports where the walk ends rather than where the entity stands now, so that receivers can
  // walk the path themselves.
  SendStageMove(pb::GroundToWire({target.x, target.z}));
}

engine::Routine PlayerControl::HoldCameraYaw() {
  co_await engine::WaitSeconds(kCameraHoldSeconds);
  // The camera is fetched after the wait, since it may have gone with its scene meanwhile. Its yaw
  // is reset before the rear view is turned on again.
  if (GameCamera* camera = m_gameCamera.Get()) {
    camera->ResetEulerY();
    camera->m_isRearView = true;
  }
}

void PlayerControl::OnSwipeStart(int, engine::Vector2, engine::Vector2, Quillon::TouchInput::SwipeType, float,
                                 engine::Vector2) {
  // Only Button mode turns the entity by swiping; in Click mode the swipe is left to the camera.
  if (gameObject()->activeInHierarchy() && m_operateMode == OperateMode::Button) m_isSwiping = true;
}

void PlayerControl::OnSwipe(int, engine::Vector2, engine::Vector2, Quillon::TouchInput::SwipeType, float,
                            engine::Vector2 swipeVector) {
  // Cleared before the other checks, so a swipe cancels an armed tap in whatever mode, and
  // dragging the view does not send the player walking.
  m_HasDown = false;
  MovableEntity* entity = controlEntity();
  if (!m_isSwiping || !entity) return;
  // A tenth of a degree per unit swiped: a swipe of 50 to the right turns the entity 5 degrees to
  // the right.
  const engine::Vector3 forward =
      glm::angleAxis(glm::radians(swipeVector.x * 0.1f), engine::Vector3(0, 1, 0)) * entity->Forward();
  entity->setForward(forward);
  entity->setMoveDir(forward);
  SendStageMove(nullptr);
}

void PlayerControl::OnSwipeEnd(int, engine::Vector2, engine::Vector2, Quillon::TouchInput::SwipeType, float,
                               engine::Vector2) {
  m_isSwiping = false;
}

void PlayerControl::OnGoDown(engine::GameObject*, const PointerEventData&) {
  if (MovableEntity* entity = controlEntity()) {
    entity->StartMove(MoveLv);
    SendStageMove(nullptr);
  }
}

void PlayerControl::OnGoUp(engine::GameObject*, const PointerEventData&) {
  m_isLeft = false;
  m_isRight = false;
  // The button returns to the middle after a drag has moved it aside; its height is kept.
  if (engine::ui::RectTransform* go = btnGo.Get()) go->setAnchoredPosition({0, go->anchoredPosition().y});
  if (MovableEntity* entity = controlEntity()) {
    entity->StopMove();
    SendStageMove(nullptr);
  }
}

// Negative means left of the centre and positive right. Without a centre object the result is 0,
// which lies inside the dead zones of both drag handlers.
float PlayerControl::PointerOffsetFromCenter(const PointerEventData& data) const {
  const engine::GameObject* center = goCenter.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!center) return 0;
  const float centerX = camera ? camera->WorldToScreenPoint(center->transform()->position()).x
                               : center->transform()->position().x;
  return data.position.x - centerX;
}

void PlayerControl::TurnTowards(float offset, float speed) {
  // The sign picks the side and Update does the turning, each frame, until the flags are cleared,
  // even if the finger rests.
  m_isLeft = offset < 0;
  m_isRight = offset > 0;
  m_Angle4Sec = std::clamp(speed, MinAngle4Sec, MaxAngle4Sec);
}

void PlayerControl::OnGoDrag(engine::GameObject*, const PointerEventData& data) {
  MovableEntity* entity = controlEntity();
  if (m_operateMode == OperateMode::Button || !entity || !entity->IsMoving()) return;
  const float offset = PointerOffsetFromCenter(data);
  const float d = std::abs(offset);
  engine::ui::RectTransform* go = btnGo.Get();
  if (d < kGoDeadZone) {
    if (go) go->setAnchoredPosition({0, go->anchoredPosition().y});
    // Back in the middle the turn stops altogether, while the entity keeps moving straight on.
    m_isLeft = m_isRight = false;
    m_Angle4Sec = MinAngle4Sec;
    return;
  }
  // The speed grows from the edge of the dead zone: at 175 it is (175 - 75) * 0.2 = 20 degrees per
  // second above the least, up to the cap in TurnTowards.
  TurnTowards(offset, (d - kGoDeadZone) * 0.2f + MinAngle4Sec);
  if (go) go->setAnchoredPosition({offset > 0 ? kGoOffset : -kGoOffset, go->anchoredPosition().y});
}

void PlayerControl::OnLeftRightDrag(engine::GameObject*, const PointerEventData& data) {
  const float offset = PointerOffsetFromCenter(data);
  const float d = std::abs(offset);
  // Inside this dead zone only the speed drops to the least; the side pressed stays in force,
  // unlike in OnGoDrag.
  if (d < kTurnDeadZone) {
    m_Angle4Sec = MinAngle4Sec;
    return;
  }
  // The distance is stretched before the dead zone is taken off: at 300 that is (360 - 266) * 0.2
  // = 18.8 above the least. At the edge, 266, it is already 10.64, so the speed jumps there.
  TurnTowards(offset, (std::abs(d * 1.2f) - kTurnDeadZone) * 0.2f + MinAngle4Sec);
}

void PlayerControl::OnBackDown(engine::GameObject*, const PointerEventData&) {
  if (MovableEntity* entity = controlEntity()) entity->StartMove(MoveLv);
}
void PlayerControl::OnBackUp(engine::GameObject*, const PointerEventData&) {
  if (MovableEntity* entity = controlEntity()) entity->StopMove();
}
void PlayerControl::OnLeftDown(engine::GameObject*, const PointerEventData&) { m_isLeft = true; }
void PlayerControl::OnLeftUp(engine::GameObject*, const PointerEventData&) { m_isLeft = false; }
void PlayerControl::OnRightDown(engine::GameObject*, const PointerEventData&) { m_isRight = true; }
void PlayerControl::OnRightUp(engine::GameObject*, const PointerEventData&) { m_isRight = false; }

void PlayerControl::OnSwitchClick() {
  // Steps through the three modes and wraps round: the value after 2 is 0. ChangeOperateMode may
  // still replace the result.
  ChangeOperateMode(static_cast<OperateMode>((static_cast<int>(m_operateMode) + 1) % 3));
  ShowRoadPoint(false);
}

void PlayerControl::ChangeOperateMode(OperateMode mode) {
  const bool inTown = TownModule::Instance().IsShow();
  // The town has no Translate mode, so a switch that lands on it goes on to Button.
  if (inTown && mode == OperateMode::Translate) mode = OperateMode::Button;
  m_operateMode = mode;
  // The camera takes swipes only in Click mode, since in Button mode the same gesture turns the
  // entity.
  if (GameCamera* camera = m_gameCamera.Get()) camera->m_allowSwipe = mode == OperateMode::Click;
  // The label names the mode the next switch leads to, not the current one: Button shows the text
  // for click mode. That is why Click has a text of its own in the town, where Translate is passed
  // over.
  if (engine::ui::Text* status = txtStatus.Get()) {
    switch (mode) {
      case OperateMode::Translate:
        status->setText("按钮模式");
        break;
      case OperateMode::Button:
        status->setText("点击模式");
        break;
      case OperateMode::Click:
        status->setText(inTown ? "按钮模式" : "平移模式");
        break;
    }
  }
  if (engine::ui::RectTransform* go = btnGo.Get()) go->gameObject()->SetActive(mode == OperateMode::Button);
}

void PlayerControl::SendStageMove(std::shared_ptr<pb::DVector2> pos) {
  MovableEntity* entity = controlEntity();
  const auto& stage = InteractiveSceneModule::curStage();
  // Without a confirmed stage there is nobody to tell, so moves made before the stage switch or
  // after the scene is hidden are not sent.
  if (!entity || !stage || !stage->dStageTo() || stage->dStageTo()->eStage() == pb::EStage::StageNone) return;
  // At home a move is reported only when BroInfo carries a human id of 0 or more.
  if (stage->dStageTo()->eStage() == pb::EStage::StageHome) {
    const auto& bro = PlayerModule::Instance().BroInfo();
    if (!bro || !bro->dHumanBase() || bro->dHumanBase()->humanId() < 0) return;
  }
  auto step = std::make_shared<pb::DStageMove>();
  // Taken from the entity at this moment, so a caller has to start or stop the movement before
  // calling.
  step->setIsStop(!entity->IsMoving());
  const engine::Vector3 at = entity->Position();
  // Callers pass null for the entity's own place. The ground's x and z in metres become the x and
  // y of the wire vector in centimetres, so (5, 0, -3) is sent as (500, -300).
  step->setPos(pos ? std::move(pos) : pb::GroundToWire({at.x, at.z}));
  const engine::Vector3 dir = entity->MoveDir();
  step->setDir(pb::GroundToWire({dir.x, dir.z}));
  step->setMoveType(static_cast<std::int32_t>(m_operateMode));
  auto msg = std::make_shared<pb::CSStageMove>();
  msg->setDStageMove(std::move(step));
  ConnectAPI::QueuePacket(std::move(msg));
}

}  // namespace game
