/*
 * Drives the small map with a real canvas, camera and path-finding walker, and checks dots, zoom
 * limits and image ownership. The fixture's sizes keep the numbers simple: the fitting scale is
 * 500 / 1000 = 0.5, and one scene unit is then 12.5 map units. The walker sends the move events
 * itself, so the tests do not call CalcPath.
 */
#include "game/scene/interactive/small_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/scene/movable_entity.h"
#include "game/scene/testing/scene_walker_test.h"
#include "game/ui/widgets/ui_list.h"

namespace game {
namespace {

using engine::ui::RectTransform;
using ::testing::ElementsAre;

// A map of 1000 × 1000 in a viewport 500 wide, seen by a camera 20 units high over the origin.
class SmallMapTest : public testing::SceneWalkerTest {
 protected:
  void SetUp() override {
    engine::GameObject* canvas = engine::ui::Canvas::Create("Canvas")->gameObject();
    engine::GameObject* view = RectTransform::CreateObject("Map", canvas);
    RectTransform::Of(view)->setSizeDelta({500, 400});
    engine::GameObject* content = RectTransform::CreateObject("Content", view);
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->setViewport(RectTransform::Of(view));
    scroll->setContent(RectTransform::Of(content));
    image = RectTransform::CreateObject("Image", content);
    RectTransform::Of(image)->setSizeDelta({1000, 1000});
    engine::GameObject* marker = RectTransform::CreateObject("Marker", content);
    engine::GameObject* dots = RectTransform::CreateObject("Dots", content);
    RectTransform::CreateObject("Dot", dots);

    engine::GameObject* eye = engine::GameObject::Create("MapCamera");
    eye->transform()->setPosition({0, 50, 0});
    // Pitched straight down, so the scene's z becomes the camera's y; the check of {0, 0, 10}
    // relies on this.
    eye->transform()->setEulerAngles({90, 0, 0});
    camera = eye->AddComponent<engine::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(20);

    engine::GameObject* holder = engine::GameObject::Create("SmallMap");
    // Kept inactive until the references are set, because Awake reads the dot list. The buttons
    // stay unset, and the tests call the zoom handlers directly.
    holder->SetActive(false);
    map = holder->AddComponent<SmallMap>();
    map->m_scrollRect = scroll;
    map->m_mapParentTrans = content->transform();
    map->m_mapTrans = RectTransform::Of(image);
    map->m_currPosTrans = RectTransform::Of(marker);
    map->m_pathPointList = dots->AddComponent<UIList>();
    holder->SetActive(true);
    walker = Walker<MovableEntity>({-6, 0, 0}, "Hero");
  }

  // Goes by the number of path points and not of rows, so rows beyond the path are not reported.
  std::vector<bool> DotsShown() const {
    std::vector<bool> shown;
    for (std::size_t i = 0; i < map->pathPointPosList().size(); ++i) {
      shown.push_back(
          map->m_pathPointList->m_root()->GetChild(static_cast<int>(i))->gameObject()->activeSelf());
    }
    return shown;
  }

  engine::GameObject* image = nullptr;
  engine::Camera* camera = nullptr;
  SmallMap* map = nullptr;
  std::shared_ptr<MovableEntity> walker;
};

TEST_F(SmallMapTest, AStraightTwelveUnitLegGetsFourDotsHiddenInOrderAsTheWalkerPasses) {
  // The empty asset name keeps the fixture's own image.
  map->OnShow(walker.get(), camera, "", nullptr);
  EXPECT_FLOAT_EQ(map->currScale(), 0.5f);
  // The walk starts after the show, so these dots can only come from the Entity_StartMove handler.
  ASSERT_TRUE(walker->StartPathFinding(engine::Vector3(6, 0, 0), nullptr, 0.1f, MoveLevel::Walk));
  ASSERT_EQ(map->pathPointPosList().size(), 4u);
  EXPECT_NEAR(map->pathPointPosList()[1].x, -1, 1e-3);  // +5 from the start, then +10, then the end
  EXPECT_NEAR(map->pathPointPosList()[2].x, 4, 1e-3);
  EXPECT_NEAR(map->pathPointPosList()[3].x, 6, 1e-3);
  EXPECT_THAT(DotsShown(), ElementsAre(true, true, true, true));
  // A scene point lands where the camera's view maps it: 20 units of half height over half the image.
  EXPECT_NEAR(map->CalcPositionInMap({10, 0, 0}).x, 125, 1e-3);
  EXPECT_NEAR(map->CalcPositionInMap({0, 0, 10}).y, 125, 1e-3);

  // The first dot lies where the walker starts, well within the 3 units, so the first update hides
  // it.
  Step(1);
  EXPECT_THAT(DotsShown(), ElementsAre(false, true, true, true)) << "the start is passed at once";
  // The dot at -1 goes once x is past -4 and the dot at 4 only past 1, so just after 0.5 exactly
  // two are hidden.
  ASSERT_TRUE(FramesUntil([&] { return walker->Position().x > 0.5f; }, 400, kStep));
  EXPECT_THAT(DotsShown(), ElementsAre(false, false, true, true));

  walker->StopMove();
  EXPECT_TRUE(map->pathPointPosList().empty()) << "a stop clears the path";
}

TEST_F(SmallMapTest, ZoomStaysBetweenTheFittingScaleAndOne) {
  map->OnShow(walker.get(), camera, "", nullptr);
  map->SetMapScale(0.9f);
  // 0.9 + 0.2 would be 1.1, so the upper limit applies.
  map->OnZoomOutClick();
  EXPECT_FLOAT_EQ(map->currScale(), 1);
  EXPECT_EQ(image->transform()->localScale(), engine::Vector3(1, 1, 1));
  // From 1 the presses give 0.8, 0.6 and then 0.5, where 0.4 is held at the fitting scale; the
  // last two change nothing.
  for (int press = 0; press < 5; ++press) map->OnZoomInClick();
  EXPECT_FLOAT_EQ(map->currScale(), map->MinScale());
}

TEST_F(SmallMapTest, AMapLoadedByNameGoesBackAtHideAndAMissingOneIsNamed) {
  // Without the fixture's image, the map has one only if the named asset loads.
  map->m_mapTrans = nullptr;
  map->OnShow(walker.get(), camera, "NoMap", nullptr);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "找不到资源NoMap"));
  EXPECT_FALSE(map->shown());

  map->OnShow(walker.get(), camera, "TalkBubble", nullptr);
  ASSERT_TRUE(map->m_mapTrans);
  engine::GameObject* loaded = map->m_mapTrans->gameObject();
  EXPECT_EQ(loaded->transform()->parent(), map->m_mapParentTrans.Get());
  // The image was loaded by the map, so hiding gives it back and clears the reference, unlike one
  // set on the template.
  map->OnHide();
  EXPECT_FALSE(map->m_mapTrans);
  EXPECT_FALSE(map->shown());
}

}  // namespace
}  // namespace game
