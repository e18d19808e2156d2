/*
 * Calls the drag handlers by hand and steps frames of 0.1 s. At that length the blend factor in
 * LateUpdate is 1, so the velocity is simply the last move divided by 0.1.
 */
#include "game/scene/drag_rotate.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

class DragRotateTest : public testing::GameTest {
 protected:
  DragRotateTest() {
    model = engine::GameObject::Create("Model")->transform();
    rotate = engine::GameObject::Create("Stage")->AddComponent<DragRotate>();
    rotate->model = model;
  }
  float Yaw() const {
    // A yaw of 340 is read as -20, so that turns to either side of zero compare by sign.
    const float yaw = model->localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
  static engine::ui::PointerEventData At(float x) { return {{x, 0}}; }

  engine::Transform* model = nullptr;
  DragRotate* rotate = nullptr;
};

TEST_F(DragRotateTest, ADragTurnsTheModelAgainstThePointerAndAQuickOneCoastsToAStop) {
  rotate->OnBeginDrag(At(100));
  rotate->OnDrag(At(140));  // 40 px at 0.5 degrees a pixel
  EXPECT_NEAR(Yaw(), -20, 1e-3);
  RunFrames(1, 0.1);
  rotate->OnDrag(At(160));
  RunFrames(1, 0.1);
  rotate->OnEndDrag(At(160));
  const float released = Yaw();
  EXPECT_LT(rotate->velocity(), 0);

  RunFrames(1, 0.1);
  EXPECT_LT(Yaw(), released);  // coasting on
  // The last 20 px were -10 degrees in one frame, so the release velocity is about -100 a second;
  // it drops under 10 after about half a second, well inside these 6.
  RunFrames(60, 0.1);
  EXPECT_EQ(rotate->velocity(), 0);
  const float stopped = Yaw();
  RunFrames(3, 0.1);
  EXPECT_EQ(Yaw(), stopped);
}

TEST_F(DragRotateTest, WithoutInertiaTheModelStopsWithThePointer) {
  rotate->m_inertia = false;
  rotate->OnBeginDrag(At(0));
  RunFrames(1, 0.1);
  rotate->OnDrag(At(-30));
  RunFrames(1, 0.1);
  rotate->OnEndDrag(At(-30));
  // -30 px at 0.5 gives +15 degrees, and LateUpdate returns at once without inertia.
  EXPECT_NEAR(Yaw(), 15, 1e-3);
  RunFrames(5, 0.1);
  EXPECT_NEAR(Yaw(), 15, 1e-3);
}

}  // namespace
}  // namespace game
