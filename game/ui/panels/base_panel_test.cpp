/*
 * Drives whole screens through the panel manager and checks what each step leaves behind: the bus
 * events in order, the controller, the opened set, the layer and the parent canvas. The fixture
 * records the four life events for TestA alone, so the pop-ups and other screens that come up
 * during a test don't disturb the expected lists. The last test needs no manager and works a bare
 * sub-view on an object of its own.
 */
#include "game/ui/panels/base_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/panels/base_view.h"
#include "game/ui/panels/testing/panel_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::Screens;

class BasePanelTest : public testing::PanelTest {
 protected:
  BasePanelTest() {
    // The broadcast hands over just the view, so each listener captures the event it stands for by
    // value.
    for (GameEvent event :
         {GameEvent::UI_Init, GameEvent::UI_Show, GameEvent::UI_Hide, GameEvent::UI_DeInit}) {
      m_listening.emplace_back(Messenger::AddListener(
          event, MessengerCallback<BasePanel*>::Bind(this, [this, event](BasePanel* view) {
            if (view->type() != Type("TestA")) return;
            m_events.push_back(Quillon::EnumUtils::GetString(event));
          })));
    }
  }

  std::vector<std::string> m_events;
  // Declared after m_events, so the connections go first, before the list their callbacks push
  // into.
  std::vector<engine::ScopedConnection> m_listening;
};

TEST_F(BasePanelTest, AScreenAnnouncesItsLifeOnTheBus) {
  Manager().Preload(Type("TestA"), false);
  Frames(3);
  ASSERT_NE(Loaded("TestA"), nullptr);
  Loaded("TestA")->Close(false);  // never shown: it still tells that it hides
  // The preloaded instance is reused here, which is why UI_Init comes once.
  Open("TestA", "a");
  Manager().Close(Type("TestA"), true);  // no close tween: at once
  EXPECT_FALSE(Loaded("TestA")->Visible());
  // The screen has already left the opened set, so the close inside Destory sends no third
  // UI_Hide.
  Manager().Destory(Type("TestA"));
  Frames(1);
  EXPECT_THAT(m_events, ElementsAre("UI_Init", "UI_Hide", "UI_Show", "UI_Hide", "UI_DeInit"));
  EXPECT_THAT(Screens().shown, ElementsAre("TestA:a"));
}

TEST_F(BasePanelTest, OutsideTheGameAScreenGetsNoControllerAndAnnouncesNothing) {
  Services().isGaming = [] { return false; };
  Manager().Preload(Type("TestA"), false);
  Frames(3);
  ASSERT_NE(Loaded("TestA"), nullptr);
  EXPECT_EQ(Loaded("TestA")->ctrl(), nullptr);
  EXPECT_TRUE(m_events.empty());
}

TEST_F(BasePanelTest, ClosingALayerClosesOnlyItsScreensAndTheLayerIsStoredWithoutCanvases) {
  Open("TestA");
  Open("TestTop");
  Frames(3);
  EXPECT_EQ(Manager().FindOpenedPanel("TestTopPanel"), Loaded("TestTop"));
  Manager().ClosePanelsByLayer(PanelLayer::Window);
  EXPECT_FALSE(Opened("TestA"));
  EXPECT_TRUE(Opened("TestTop"));

  Manager().DeInit();  // the map stays, empty
  BasePanel* top = Loaded("TestTop");
  // LayerCanvas finds nothing for Guide now, so the parent taken here must be unchanged after
  // setLayer.
  engine::Transform* canvas = top->transform()->parent();
  top->setLayer(PanelLayer::Guide);
  EXPECT_EQ(top->Layer(), PanelLayer::Guide);
  EXPECT_EQ(top->transform()->parent(), canvas);
}

class CountingView : public engine::Cloneable<CountingView, BaseView> {
 public:
  int shows = 0;
  int deInits = 0;
  void OnShow() override { ++shows; }
  void DeInit() override { ++deInits; }
};

TEST_F(BasePanelTest, ASubViewShowsAndHidesItsObject) {
  engine::GameObject* object = engine::GameObject::Create("Part");
  auto* view = object->AddComponent<CountingView>();
  view->Show(false);
  EXPECT_FALSE(object->activeSelf());
  view->Show(true);
  EXPECT_TRUE(object->activeSelf());
  EXPECT_TRUE(view->visible());
  EXPECT_EQ(view->shows, 1);
  // This clears the flag alone and leaves the object active.
  view->OnPanelHide();
  EXPECT_FALSE(view->visible());
  engine::Object::DestroyImmediate(object);
}

}  // namespace
}  // namespace game
