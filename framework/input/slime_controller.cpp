/*
 * Deforms a plane mesh by keeping two copies of its grid: the rest shape read in Init and the
 * current shape, which SmoothingFilter pulls towards a target or blends back to rest before
 * UpdateSlimeShape writes it to the mesh. A zero target vector means nothing is pulling. The
 * stretch blob sets the target from a drag, and its Update runs the target back after release
 * before a bounce tween hides it. The click blob distorts the current shape once, lets the
 * inherited Update relax it, and hides when its scale tween completes.
 */
#include "framework/input/slime_controller.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/media/mesh.h"
#include "engine/time.h"
#include "framework/input/parametric_plane.h"
#include "framework/input/vector_math.h"
#include "framework/tween/easing_curve.h"

namespace Quillon {
namespace {

using engine::Vector2;
using engine::Vector3;

// The paused tweens of the original are never resumed; cancelling them keeps none behind.
int Replace(int previous, engine::TweenSettings settings) {
  engine::Tweens::Cancel(previous);
  return engine::Tweens::Start(std::move(settings));
}

}  // namespace

void SlimeController::Awake() {
  m_slimeMeshFilter = GetComponent<engine::MeshFilter>();
  m_transform = transform();
  Init();
}

void SlimeController::SlimeDisplay(bool flag) { gameObject()->SetActive(flag); }

void SlimeController::Init() {
  const ParametricPlane* plane = GetComponent<ParametricPlane>();
  // Leaving here on first use keeps the current shape empty, which UpdateSlimeShape takes as
  // nothing to do.
  if (!plane || !m_slimeMeshFilter || !m_slimeMeshFilter->mesh()) return;
  // Despite the names these count vertices, one more than the plane's cells; 10 subdivisions give
  // 11 columns and a middle column of 11 / 2 = 5.
  m_subdivionsWidth = plane->m_SubdivisionsWidth + 1;
  m_subdivionsHeight = plane->m_SubdivisionsHeight + 1;
  m_pointX = m_subdivionsWidth / 2;
  m_pointY = 0;
  m_minRadius = GetRadius(plane->m_Width, plane->m_Height);
  m_firstVectors = m_slimeMeshFilter->mesh()->vertices;
  // RestVertex indexes this array by row and column, so its size must match the grid exactly. When
  // it doesn't, the rest shape is emptied and ResetSlimeShape writes nothing.
  if (m_firstVectors.size() != static_cast<std::size_t>(m_subdivionsWidth * m_subdivionsHeight)) {
    m_firstVectors.clear();
    return;
  }
  m_nowVectors.assign(static_cast<std::size_t>(m_subdivionsHeight),
                      std::vector<Vector3>(static_cast<std::size_t>(m_subdivionsWidth)));
  for (int row = 0; row < m_subdivionsHeight; ++row) {
    for (int col = 0; col < m_subdivionsWidth; ++col)
      m_nowVectors[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = RestVertex(row, col);
  }
}

// While pulled, the control vertex moves to the target and every other vertex takes the same
// offset divided by its grid distance: if the control vertex moves 100, one two columns away moves
// 50. Otherwise the current shape is blended towards rest. Only x and y change.
void SlimeController::SmoothingFilter() {
  const bool pulled = m_TargetVector != Vector3(0, 0, 0);
  const Vector3 control = pulled ? RestVertex(m_pointY, m_pointX) : Vector3();
  for (int row = 0; row < m_subdivionsHeight; ++row) {
    for (int col = 0; col < m_subdivionsWidth; ++col) {
      Vector3 rest = RestVertex(row, col);
      Vector3& now = m_nowVectors[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      if (pulled) {
        float dx = static_cast<float>(m_pointX - col), dy = static_cast<float>(m_pointY - row);
        float grid = std::sqrt(dx * dx + dy * dy);
        // The control vertex itself is at distance 0; using 1 gives it the full offset and avoids
        // dividing by zero.
        if (grid == 0) grid = 1;
        now.x = rest.x + (m_TargetVector.x - control.x) / grid;
        now.y = rest.y + (m_TargetVector.y - control.y) / grid;
        // Restarts the blend, so that after a pull the rest shape gains weight step by step: 0.075
        // on the first released call, 0.15 on the second.
        m_dt = 0;
      } else {
        now.x = rest.x * m_dt + now.x * (1 - m_dt);
        now.y = rest.y * m_dt + now.y * (1 - m_dt);
      }
    }
  }
  if (m_dt < 1) m_dt += 0.075f;
}

void SlimeController::UpdateSlimeShape() {
  if (m_nowVectors.empty()) return;
  std::vector<Vector3> vertices = m_slimeMeshFilter->mesh()->vertices;
  // A target this close to zero counts as released, which switches the filter to relaxing.
  if (m_TargetVector.y < 0.5f) m_TargetVector = Vector3(0, 0, 0);
  SmoothingFilter();
  for (int row = 0; row < m_subdivionsHeight; ++row) {
    for (int col = 0; col < m_subdivionsWidth; ++col)
      vertices[static_cast<std::size_t>(GetIndex(row, col))] = Vertex(row, col);
  }
  m_slimeMeshFilter->mesh()->vertices = std::move(vertices);
}

void SlimeController::ResetSlimeShape() {
  if (!m_firstVectors.empty()) m_slimeMeshFilter->mesh()->vertices = m_firstVectors;
}

void SlimeStretchController::StartController(Vector2 pos) {
  // Stops an earlier bounce, whose callbacks would otherwise move and then hide the blob under the
  // new touch.
  engine::Tweens::Pause(SpringbackAnimID);
  m_springback = m_startPlaySpringbackAnim = false;
  m_transform->setLocalRotation(engine::Quaternion(1, 0, 0, 0));
  ResetSlimeShape();
  m_transform->setLocalPosition(Vector3(pos.x, pos.y, 0));
  m_startPosition = pos;
  SlimeDisplay(true);
}

void SlimeStretchController::MoveController(Vector2 direction, float distance) {
  if (distance <= m_minRadius) {
    m_TargetVector = Vector3(0, 0, 0);
    return;
  }
  float angle = input::UnsignedAngle(Vector2(0, 1), direction);
  // The stretch is always along the local y axis, so the object is turned to face the drag: to the
  // right, 90 degrees becomes -90 about z, which takes up to right.
  m_transform->setLocalEulerAngles(Vector3(0, 0, -angle * input::SignOf(direction.x)));
  m_TargetVector = Vector3(0, distance, 0);
  UpdateSlimeShape();
}

// A target still beyond the radius means the blob is stretched, so it stays visible for Update to
// spring back; otherwise it is hidden at once.
void SlimeStretchController::EndController() {
  if (m_TargetVector.y > m_minRadius) {
    m_springback = true;
  } else {
    SlimeDisplay(false);
  }
}

// Replaces the base Update, so the shape is stepped here only during the spring-back; during a
// drag MoveController steps it.
void SlimeStretchController::Update() {
  if (!m_springback) return;
  // At 6000 a second and 0.02 s a frame, a pull of 250 drops to 130 and then 10; with a radius of
  // 50 it snaps to zero on the second frame.
  m_TargetVector.y -= m_springbackSpeed * engine::Time::deltaTime();
  if (m_TargetVector.y <= m_minRadius) {
    m_TargetVector = Vector3(0, 0, 0);
    // This branch is reached again on later frames while the shape relaxes, so the flag keeps the
    // bounce from being restarted.
    if (!m_startPlaySpringbackAnim) {
      m_startPlaySpringbackAnim = true;
      PlaySpringbackAnim();
    }
  }
  UpdateSlimeShape();
}

void SlimeStretchController::PlaySpringbackAnim() {
  engine::TweenSettings bounce;
  bounce.seconds = 0.4f;
  bounce.ease = &EasingCurve::EaseOutElastic;
  bounce.onUpdate = [this](float value) {
    // The blob travels from 10 units below the touch point, at value 0, to the point itself at
    // value 1.
    Vector2 from = m_startPosition - Vector2(0, 10);
    Vector2 at = from + (m_startPosition - from) * value;
    m_transform->setLocalPosition(Vector3(at.x, at.y, 0));
  };
  bounce.onComplete = [this] { SlimeDisplay(false); };
  SpringbackAnimID = Replace(SpringbackAnimID, std::move(bounce));
}

// The tween's callbacks hold this pointer, so it must not outlive the component.
void SlimeStretchController::OnDestroy() { engine::Tweens::Cancel(SpringbackAnimID); }

void SlimeClickController::CrushPolygon() {
  m_dt = 0;
  // About five waves around the outline, with a random phase below. m_randVR must not be negative,
  // since the distribution needs its lower bound first.
  float k = std::uniform_real_distribution<float>(5, 5 + m_randVR)(m_random);
  float phase = std::uniform_real_distribution<float>(0, 100)(m_random);
  for (int row = 0; row < m_subdivionsHeight; ++row) {
    for (int col = 0; col < m_subdivionsWidth; ++col) {
      Vector3& now = m_nowVectors[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
      float theta = std::atan2(now.y, now.x);
      // Maps the sine from -1..1 to 0..m_MoveV; with 15, a sine of 0 pushes by 7.5.
      float push = m_MoveV * (std::sin(phase + k * theta) + 1) * 0.5f;
      Vector3 rest = RestVertex(row, col);
      // Offsets start from the rest position, so repeated splashes do not add up; the current
      // shape supplies just the angle.
      now = Vector3(rest.x + push * std::cos(theta), rest.y + push * std::sin(theta), now.z);
    }
  }
}

void SlimeClickController::CrushPolygonAnim(Vector2 position) {
  SlimeDisplay(true);
  m_transform->setLocalPosition(Vector3(position.x, position.y, 0));
  CrushPolygon();
  engine::TweenSettings splash;
  splash.seconds = 0.2f;
  splash.ease = &EasingCurve::EaseOutElastic;
  splash.onUpdate = [this](float value) {
    Vector2 scale = m_FromScale + (m_ToScale - m_FromScale) * value;
    m_transform->setLocalScale(Vector3(scale.x, scale.y, 0));
  };
  splash.onComplete = [this] { SlimeDisplay(false); };
  CrushPolygonAnimID = Replace(CrushPolygonAnimID, std::move(splash));
}

void SlimeClickController::OnDestroy() { engine::Tweens::Cancel(CrushPolygonAnimID); }

}  // namespace Quillon
