/*
 * Drives the control through the joystick's callbacks and the touch handlers, and judges it mainly
 * by the CSStageMove messages that go out. Set-up enters the town and notes how many moves were
 * sent by then, so the counts in the tests start from zero. The cases cover the joystick's
 * throttling, presses over the interface, rounding and stage rules, the mode switch and the tap's
 * ray.
 */
#include "game/scene/interactive/player_control.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/nav/collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "framework/input/joystick.h"
#include "game/scene/game_camera.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/scene/player_name.h"
#include "game/scene/scene_player_entity.h"
#include "protocol/fight/ground_units.h"

namespace game {
namespace {

using ::testing::IsEmpty;
using Mode = PlayerControl::OperateMode;

// The control on a screen object of its own with its joystick, driving the town's own player.
class PlayerControlTest : public testing::TownTest {
 protected:
  void SetUp() override {
    EnterTown();
    engine::GameObject* screen = engine::GameObject::Create("Control");
    joystick = screen->AddComponent<Quillon::Joystick>();
    control = screen->AddComponent<PlayerControl>();
    control->m_moveJoystick = joystick;
    engine::GameObject* label = engine::GameObject::Create("txtStatus", screen->transform());
    control->txtStatus = label->AddComponent<engine::ui::Text>();
    // The joystick and the label are assigned before this first frame, so the control finds them
    // when it starts.
    Step(1);
    control->SetControlEntity(TownModule::Instance().Player());
    // Taken last, so that moves sent while entering the town are not counted by NewMoves.
    sentBefore = Moves().size();
  }
  // The mouse position is shared state; without the reset, one test's pointer would carry over
  // into the next.
  void TearDown() override { engine::Input::Reset(); }

  std::vector<std::shared_ptr<pb::CSStageMove>> Moves() {
    return Sent<pb::CSStageMove>(pb::MsgDef::CSStageMove);
  }
  std::size_t NewMoves() { return Moves().size() - sentBefore; }
  // A stick of length 1, so the tests vary its direction alone.
  static engine::Vector2 Degrees(float degrees) {
    return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
  }
  void Stick(engine::Vector2 stick) { joystick->OnMove(stick.x, stick.y); }

  Quillon::Joystick* joystick = nullptr;
  PlayerControl* control = nullptr;
  std::size_t sentBefore = 0;
};

// The angle is measured from the last direction applied, not from the last stick seen: 9° is held
// back against 0°, and 11° goes out because it is still compared with 0°, although the stick stood
// at 9° just before.
TEST_F(PlayerControlTest, ASteadyStickIsSentEveryHalfSecondAndATurnAboveTenDegreesAtOnce) {
  joystick->OnMoveStart();
  Stick(Degrees(0));
  EXPECT_EQ(NewMoves(), 1u);
  EXPECT_TRUE(TownModule::Instance().Player()->IsMoving());
  Stick(Degrees(9));  // within 10 degrees, within the half second, moving: nothing
  Step(8);            // a quarter of a second
  Stick(Degrees(9));
  EXPECT_EQ(NewMoves(), 1u);
  Stick(Degrees(11));  // 11 degrees from the last applied direction
  EXPECT_EQ(NewMoves(), 2u);
  // Eight steps are a quarter of a second, so 17 are about 0.53 s, enough for an unchanged
  // direction to be sent again.
  Step(17);  // past half a second
  Stick(Degrees(11));
  EXPECT_EQ(NewMoves(), 3u);

  const auto last = Moves().back()->dStageMove();
  EXPECT_FALSE(last->isStop());
  EXPECT_EQ(last->moveType(), 0);
  joystick->OnMoveEnd();
  EXPECT_EQ(NewMoves(), 4u);
  EXPECT_TRUE(Moves().back()->dStageMove()->isStop());
  EXPECT_FALSE(TownModule::Instance().Player()->IsMoving());
}

TEST_F(PlayerControlTest, ADragBegunOverTheInterfaceNeitherMovesNorStopsNorSends) {
  engine::GameObject* canvas = engine::ui::Canvas::Create("Canvas")->gameObject();
  engine::GameObject* panel = engine::ui::RectTransform::CreateObject("Panel", canvas);
  // Large enough to lie under the pointer at (100, 100); the Image added next gives the panel
  // something for the pointer to hit.
  engine::ui::RectTransform::Of(panel)->setSizeDelta({4000, 4000});
  panel->AddComponent<engine::ui::Image>();
  engine::Input::SetMousePosition({100, 100});
  joystick->OnMoveStart();
  Stick(Degrees(0));
  joystick->OnMoveEnd();
  EXPECT_EQ(NewMoves(), 0u);
  EXPECT_FALSE(TownModule::Instance().Player()->IsMoving());
}

TEST_F(PlayerControlTest, PositionsGoInCentimetresHalvesToEven) {
  // Times 100 these are 101.5 and -100.5, both exact halves: to even they give 102 and -100, while
  // rounding away from zero would give -101 for the second. The world's z travels as the message's
  // y.
  TownModule::Instance().Player()->setPosition({1.015f, 0, -1.005f});
  control->SendStageMove(nullptr);
  const auto step = Moves().back()->dStageMove();
  EXPECT_EQ(step->pos()->x(), 102);
  EXPECT_EQ(step->pos()->y(), -100);
  EXPECT_TRUE(step->isStop());

  // In the home nothing goes without a partner; without any stage nothing at all.
  Deliver(Switch(pb::EStage::StageHome, 3));
  control->SendStageMove(nullptr);
  TownModule::Instance().Hide(false);
  control->SetControlEntity(nullptr);
  control->SendStageMove(nullptr);
  // Only the first call of this test was sent; the one in the home and the one without a stage or
  // entity add nothing.
  EXPECT_EQ(NewMoves(), 1u);
}

// The label names the mode the next switch leads to, not the current one: in Button it reads
// "点击模式" because Click follows. In the town Click is followed by Button, outside it by Translate,
// hence the different label for Click at the end.
TEST_F(PlayerControlTest, InTheTownTheSwitchNeverReachesTranslate) {
  struct Case {
    Mode mode;
    const char* status;
  };
  // Translate → Button → Click → (Translate, taken as Button) → Click ...
  for (const Case& c :
       {Case{Mode::Button, "点击模式"}, Case{Mode::Click, "按钮模式"}, Case{Mode::Button, "点击模式"}}) {
    control->OnSwitchClick();
    EXPECT_EQ(control->operateMode(), c.mode);
    EXPECT_EQ(control->txtStatus->text(), c.status);
  }
  TownModule::Instance().Hide(false);
  control->ChangeOperateMode(Mode::Translate);
  EXPECT_EQ(control->operateMode(), Mode::Translate);
  EXPECT_EQ(control->txtStatus->text(), "按钮模式");
  control->ChangeOperateMode(Mode::Click);
  EXPECT_EQ(control->txtStatus->text(), "平移模式");
}

TEST_F(PlayerControlTest, ATapWalksOnlyWhereItsRayFirstMeetsGround) {
  // The street's own camera, held looking straight down.
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  // A running follow camera could move the eye between computing the tap and casting the ray, and
  // the tap would then miss the spot.
  if (auto* follow = camera->GetComponent<GameCamera>()) follow->setEnabled(false);
  engine::GameObject* eye = camera->gameObject();
  eye->transform()->setPosition({4, 20, -4});
  eye->transform()->setEulerAngles({90, 0, 0});
  const engine::Vector3 spot(4, 0, -4);
  // The tap is derived from the world spot, so the expected target is known whatever the screen's
  // size.
  const engine::Vector3 screen = camera->WorldToScreenPoint(spot);
  const engine::Vector2 tap(screen.x, screen.y);
  control->ChangeOperateMode(Mode::Click);

  // A model on the "Player" layer in the way: the ray goes through to the ground.
  engine::GameObject* body = engine::GameObject::Create("Body");
  body->setLayer(engine::LayerMask::NameToLayer("Player"));
  // Between the eye at height 20 and the ground at 0, so the ray meets this collider first.
  body->transform()->setPosition({4, 5, -4});
  body->AddComponent<engine::BoxCollider>();
  control->OnTouchDown(0, tap);
  control->OnTouchUp(0, tap);
  ScenePlayerEntity* player = TownModule::Instance().Player();
  EXPECT_TRUE(player->IsPathFinding());
  const auto step = Moves().back()->dStageMove();
  // A tap is told as type 2, a joystick move as type 0; the target (4, 0, -4) arrives as 400 and
  // -400 centimetres.
  EXPECT_EQ(step->moveType(), 2);
  EXPECT_EQ(step->pos()->x(), 400);
  EXPECT_EQ(step->pos()->y(), -400);

  // A wall first: nothing; an up without its down: nothing.
  player->StopMove();
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  // Above the body and on no special layer, so it is the first hit that counts and the ground
  // behind it is not used.
  wall->transform()->setPosition({4, 10, -4});
  wall->AddComponent<engine::BoxCollider>();
  // Counted after the stop, so only what the following taps send could change it.
  const std::size_t before = NewMoves();
  control->OnTouchDown(0, tap);
  control->OnTouchUp(0, tap);
  control->OnTouchUp(0, tap);
  EXPECT_FALSE(player->IsPathFinding());
  EXPECT_EQ(NewMoves(), before);
}

}  // namespace
}  // namespace game
