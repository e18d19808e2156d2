/*
 * Runs name plates, talk bubbles and followers through the stage module in a small scene with a
 * canvas, a tagged main camera and a node to follow. The tutorial hooks write to a log and the
 * unlock hook answers from a flag, so a test can check both the calls and their order. Attention
 * dots are driven through RedPointManager, and plates, bubbles and followers are checked again
 * after a frame has run.
 */
#include "game/scene/scene_item_name.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/scene/auto_position_by_scene_item_name.h"
#include "game/scene/base_entity.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/talk_bubble.h"
#include "game/scene/testing/scene_test.h"
#include "game/scene/ui_stage_module.h"
#include "game/shell/text/scene_object_utils.h"
#include "game/ui/widgets/red_point.h"

namespace game {
namespace {

using Type = SceneItemType;

class SceneItemNameTest : public testing::SceneTest {
 protected:
  // Canvas and camera exist before LoadResource runs, and the hooks are in place before a test
  // adds a plate, since Init already calls them.
  void SetUp() override {
    canvas = engine::ui::Canvas::Create("CanvasStage");
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    stage.LoadResource();
    auto& guide = SceneHooks::Get().guide;
    guide.addGuideId = [this](engine::GameObject* button, const std::string& id) {
      guides.push_back("add " + id + " on " + button->name());
    };
    guide.removeGuideIds = [this](engine::GameObject* button) {
      guides.push_back("remove on " + button->name());
    };
    // Reads arenaUnlocked when asked, so a test may flip it after the plate exists; other modules
    // count as locked.
    SceneHooks::Get().player.hasFun = [this](int mod, bool) {
      return mod == static_cast<int>(pb::EMod::ModArena) && arenaUnlocked;
    };
    follow = engine::GameObject::Create("Spot")->transform();
    follow->setPosition({2, 0, 9});
  }
  // The hooks capture this fixture while SceneHooks is shared between tests, so left in place they
  // would point at a destroyed object.
  void TearDown() override { SceneHooks::Get() = SceneHooks{}; }

  static bool DotShows(const SceneItemName& plate) { return plate.redPoint()->gameObject()->activeSelf(); }

  UIStageModule& stage = UIStageModule::Instance();
  engine::ui::Canvas* canvas = nullptr;
  engine::Transform* follow = nullptr;
  std::vector<std::string> guides;
  bool arenaUnlocked = true;
};

TEST_F(SceneItemNameTest, APlateShowsItsKindsDotAndTutorialIdAndForgetsThemWhenGivenBack) {
  // Kind 3 is CardLottery, false asks for a 3D plate and 2 is the uniform scale, as the checks
  // below show.
  SceneItemName* plate = stage.AddSceneItemName("Lottery", follow, 3, false, 2);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->gameObject()->name(), "SceneItem");
  EXPECT_EQ(plate->transform()->localScale(), engine::Vector3(2, 2, 2));
  EXPECT_EQ(plate->transform()->parent(), stage.LayerTrans(UIStageModule::kSceneItemName3D));
  EXPECT_EQ(plate->txtName()->text(), "Lottery");
  EXPECT_EQ(plate->itemType(), Type::CardLottery);
  EXPECT_FALSE(plate->rankGo()->activeSelf());
  EXPECT_EQ(plate->transform()->position(), follow->position());
  // SetGuideId clears before it adds, hence two entries in this order. The id is the template's
  // third, at index 3 - 1 = 2.
  EXPECT_EQ(guides, (std::vector<std::string>{"remove on m_interactiveBtn",
                                              "add guide_lottery on m_interactiveBtn"}));
  EXPECT_EQ(stage.GetSceneItemName(3), plate);

  EXPECT_FALSE(DotShows(*plate));
  RedPointManager::Instance().UpdateStatus(RedPointType::CardLottery, true, 0);
  EXPECT_TRUE(DotShows(*plate));
  int presses = 0;
  plate->AddClickEvent([&] { ++presses; });
  plate->interactiveBtn()->onClick();
  EXPECT_EQ(presses, 1);

  // A kind without a dot kind (Rank) leaves the dot unbound; the lottery's state no longer reaches it.
  plate->ResetItemType(Type::Rank);
  EXPECT_FALSE(DotShows(*plate));
  RedPointManager::Instance().UpdateStatus(RedPointType::CardLottery, true, 0);
  EXPECT_FALSE(DotShows(*plate));

  guides.clear();
  stage.DestroySceneItemName(plate);
  // The plate is switched off but its object still exists, which is why the pointer can be used in
  // the checks that follow.
  EXPECT_FALSE(plate->gameObject()->activeSelf());
  EXPECT_EQ(stage.GetSceneItemName(3), nullptr);
  EXPECT_EQ(guides, (std::vector<std::string>{"remove on m_interactiveBtn"}));
  plate->interactiveBtn()->onClick();
  EXPECT_EQ(presses, 1) << "the callback went with the plate";
}

TEST_F(SceneItemNameTest, AnArenaPlateShowsItsRankWhileItsDotIsOffAndTheArenaIsOpen) {
  SceneItemName* plate = stage.AddSceneItemName("Arena", follow, 22, false, 1);
  EXPECT_EQ(guides, (std::vector<std::string>{"remove on m_interactiveBtn"})) << "no tutorial id for kind 22";
  struct Case {
    bool dot, unlocked, badge;
  };
  // The last two cases keep the dot off and change only the unlock, so the badge goes out only if
  // a repeated status still reaches the listener.
  for (const Case& c : {Case{true, true, false}, Case{false, true, true}, Case{false, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "dot " << c.dot << " unlocked " << c.unlocked);
    // Set before the update, because the badge asks for the unlock only when the dot reports.
    arenaUnlocked = c.unlocked;
    RedPointManager::Instance().UpdateStatus(RedPointType::Arena, c.dot, 0);
    EXPECT_EQ(plate->rankGo()->activeSelf(), c.badge);
  }
  plate->SetRankText("No. 3");
  EXPECT_EQ(
      plate->rankGo()->transform()->Find("m_rankLb")->gameObject()->GetComponent<engine::ui::Text>()->text(),
      "No. 3");
}

TEST_F(SceneItemNameTest, ScreenPlatesAndBubblesStandOverTheirNodeOnTheStageCanvas) {
  SceneItemName* plate = stage.AddSceneItemName("Bank", follow, 12, true, 1);
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->transform()->parent(), stage.LayerTrans(UIStageModule::kSceneItemName2D));
  auto entity = std::make_shared<BaseEntity>();
  entity->Init();
  entity->LoadAsset("Hero", BundleType::Character, PrefabLoader::PrefabCategory::Default);
  // Loading takes frames, and the test stops here if 10 of them are not enough, before it asks for
  // the head bind point.
  ASSERT_TRUE(FramesUntil([&] { return entity->IsAllAssetLoaded(); }, 10));
  entity->setPosition({-3, 0, 12});
  TalkBubble* bubble = stage.AddTalkBubble(entity.get(), "Hello");
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->txtContent()->text(), "Hello");
  EXPECT_EQ(bubble->followTrans(), entity->GetBindPointTransform("t_head"));

  // Where the canvas puts an element over the same world point, once a frame after the updates.
  engine::GameObject* probe = engine::ui::RectTransform::CreateObject("Probe", canvas->gameObject());
  // Sends a probe through the same conversion and compares world positions, so no canvas
  // coordinates are written down and the differing parents do not matter.
  const auto expect = [&](engine::Component* widget, engine::Vector3 world) {
    SceneObjectUtils::TransformPositionToCanvas(engine::ui::RectTransform::Of(probe), canvas, world);
    EXPECT_EQ(widget->transform()->position(), probe->transform()->position());
  };
  // Both targets move after the widgets were first placed, so the placement done at creation is
  // not enough to pass; the frame that follows has to move them.
  follow->setPosition({1, 1, 8});
  entity->setPosition({-2, 0, 12});
  Frames(1);
  expect(plate, follow->position());
  expect(bubble, entity->GetBindPointTransform("t_head")->position());
  UIStageModule::DestroyTalkBubble(bubble);
  EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

TEST_F(SceneItemNameTest, AFollowerStandsOverItsKindsLatestPlateAndTheHomesOwnHouseForIndoor) {
  engine::GameObject* badge = engine::ui::RectTransform::CreateObject("Badge", canvas->gameObject());
  // Inactive while the component is added, so that itemType is set before the follower is first
  // enabled.
  badge->SetActive(false);
  auto* follower = badge->AddComponent<AutoPositionBySceneItemName>();
  follower->itemType = Type::Bank;
  badge->SetActive(true);
  EXPECT_EQ(follower->followTrans(), nullptr);
  // Both plates of kind 12 follow the same node and so stand at the same place; the check compares
  // transforms, not positions, to tell them apart.
  stage.AddSceneItemName("Old", follow, 12, false, 1);
  SceneItemName* later = stage.AddSceneItemName("New", follow, 12, false, 1);
  Frames(1);
  EXPECT_EQ(follower->followTrans(), later->transform());

  engine::GameObject* house = engine::GameObject::Create("House");
  auto* housePlate = house->AddComponent<SceneItemName>();
  // This plate was not added through the stage, so the hook is what leads the follower to it. The
  // check below expects that right after enabling, without a frame in between.
  SceneHooks::Get().home.selfHouseItemName = [housePlate]() -> engine::Component* { return housePlate; };
  engine::GameObject* door = engine::ui::RectTransform::CreateObject("Door", canvas->gameObject());
  door->SetActive(false);
  auto* indoor = door->AddComponent<AutoPositionBySceneItemName>();
  indoor->itemType = Type::Indoor;
  door->SetActive(true);
  EXPECT_EQ(indoor->followTrans(), house->transform());
}

}  // namespace
}  // namespace game
