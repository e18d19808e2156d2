/*
 * Drives the button behaviours through simulated frames and checks their visible results: clicks
 * counted, scale, activity and selector text. A frame lasts 0.02 s, so the frame counts fall just
 * before and just after a delay ends. Two tests add the component to an inactive object, so that
 * Awake waits until its fields are set.
 */
#include "game/ui/widgets/button_behaviours.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "game/testing/game_test.h"

namespace game {
namespace {

using engine::ui::Button;

class ButtonBehavioursTest : public testing::GameTest {
 protected:
  // The image gives SetButtonEnable a graphic to colour, which the selector test reads back.
  static Button* NewButton(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::ui::Image>();
    return object->AddComponent<Button>();
  }
  static float Scale(const engine::Component* component) { return component->transform()->localScale().x; }
};

TEST_F(ButtonBehavioursTest, AClickLocksTheButtonForASecondOfGameTime) {
  Button* button = NewButton("Buy");
  button->gameObject()->AddComponent<ButtonDisableMomentary>();
  int clicks = 0;
  button->onClick.Add(engine::Callback<void()>::Bind(this, [&] { ++clicks; }));
  // The lock is set during this click, yet the click still reaches the counter, so the count is 1.
  button->OnPointerClick({});
  button->OnPointerClick({});  // the quick second tap does nothing
  EXPECT_EQ(clicks, 1);
  RunFrames(45);  // 0.9 s
  button->OnPointerClick({});
  EXPECT_EQ(clicks, 1);
  // Together 55 frames make 1.1 s, past the one-second lock.
  RunFrames(10);
  button->OnPointerClick({});
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonBehavioursTest, PressJumpsReleaseShrinksThenGrowsBackInUnscaledTime) {
  Button* button = NewButton("Play");
  auto* scale = button->gameObject()->AddComponent<ButtonScale>();
  // Game time stands still here, so the scale moves only if it uses unscaled time.
  engine::Time::setTimeScale(0);
  // Start has to find the button first, or the press would be ignored.
  RunFrames(1);
  scale->OnPointerDown();
  EXPECT_FLOAT_EQ(Scale(button), 1.1f);
  scale->OnPointerUp();
  RunFrames(5);  // 0.1 s at 2 units a second: down to 0.9
  EXPECT_NEAR(Scale(button), 0.9f, 1e-4);
  // Each frame moves 0.04, so the rise of 0.1 takes three frames and the fourth is spare.
  RunFrames(4);  // back up at 2 units a second (a rounding may cost the fall one more frame)
  EXPECT_NEAR(Scale(button), 1.0f, 1e-4);

  button->setInteractable(false);
  scale->OnPointerDown();
  EXPECT_NEAR(Scale(button), 1.0f, 1e-4);
}

TEST_F(ButtonBehavioursTest, ADelayedEnableLocksTheButtonAfterItComesIntoView) {
  Button* button = NewButton("Close");
  button->gameObject()->AddComponent<ButtonDelayEnable>();
  EXPECT_FALSE(button->enabled());
  // This is 1.02 s, just past the default delay of 1 s.
  RunFrames(51);
  EXPECT_TRUE(button->enabled());
  button->gameObject()->SetActive(false);
  button->gameObject()->SetActive(true);
  EXPECT_FALSE(button->enabled());
}

TEST_F(ButtonBehavioursTest, DelayShowAppearsAtOnceFirstThenAfterItsDelay) {
  engine::GameObject* part = engine::GameObject::Create("Part");
  part->SetActive(false);
  part->AddComponent<DelayShow>()->delayTime = 0.5f;
  part->SetActive(true);
  EXPECT_TRUE(part->activeSelf());
  part->SetActive(false);
  // This time OnEnable hides the object again within the call, before SetActive returns.
  part->SetActive(true);
  EXPECT_FALSE(part->activeSelf());
  RunFrames(20);
  EXPECT_FALSE(part->activeSelf());
  // Together 26 frames make 0.52 s, just past the 0.5 s delay.
  RunFrames(6);
  EXPECT_TRUE(part->activeSelf());
}

TEST_F(ButtonBehavioursTest, ToggleGraphicsFollowChangesOnly) {
  engine::GameObject* object = engine::GameObject::Create("Tab");
  auto* toggle = object->AddComponent<engine::ui::Toggle>();
  auto* graphics = object->AddComponent<ToggleGraphics>();
  // Assigned after Awake, which works because the handler reads both only when the toggle changes.
  graphics->goTarget = engine::GameObject::Create("on", object->transform());
  graphics->m_unselectedGo = engine::GameObject::Create("off", object->transform());
  EXPECT_TRUE(graphics->goTarget->activeSelf());  // not set at creation
  toggle->setIsOn(true);
  EXPECT_TRUE(graphics->goTarget->activeSelf());
  EXPECT_FALSE(graphics->m_unselectedGo->activeSelf());
  toggle->setIsOn(false);
  EXPECT_FALSE(graphics->goTarget->activeSelf());
  EXPECT_TRUE(graphics->m_unselectedGo->activeSelf());
}

TEST_F(ButtonBehavioursTest, SwitchBoxStepsThroughItsEntries) {
  engine::GameObject* object = engine::GameObject::Create("Flag");
  object->SetActive(false);
  auto* box = object->AddComponent<SwitchBox>();
  box->txtContent = engine::GameObject::Create("text", object->transform())->AddComponent<engine::ui::Text>();
  box->btnPre = NewButton("pre");
  box->btnNext = NewButton("next");
  // Awake binds the buttons, so they must be assigned before this.
  object->SetActive(true);
  int changes = 0;
  box->OnIndexChange = [&] { ++changes; };
  box->setData({"A", "B", "C"}, 0);
  EXPECT_FALSE(box->btnPre->interactable());
  EXPECT_TRUE(box->btnNext->interactable());
  box->btnNext->OnPointerClick({});
  box->btnNext->OnPointerClick({});
  EXPECT_EQ(box->txtContent->text(), "C");
  EXPECT_FALSE(box->btnNext->interactable());
  EXPECT_EQ(box->btnNext->GetComponent<engine::ui::Image>()->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
  // Two, not three: setData set the index without raising OnIndexChange.
  EXPECT_EQ(changes, 2);
  // At index 2 previous would be on, so only the edit lock can turn it off.
  box->setEditable(false);
  EXPECT_FALSE(box->btnPre->interactable());
  box->setEditable(true);
  box->setIdx(7);  // out of the list: stored, the text stays
  EXPECT_EQ(box->Idx(), 7);
  EXPECT_EQ(box->txtContent->text(), "C");
  EXPECT_FALSE(box->btnNext->interactable());
  EXPECT_TRUE(box->btnPre->interactable());
}

}  // namespace
}  // namespace game
