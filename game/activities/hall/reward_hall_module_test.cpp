// The reward hall: shown from the modes with what it opens once, the arena plate's rank, what touching its
// items opens, and where the camera looks, in the hall's own guide and outside it.
#include "game/activities/hall/reward_hall_module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "game/activities/hall/hall_hooks.h"
#include "game/activities/hall/hall_install.h"
#include "game/config/conf_guide.h"
#include "game/config/conf_param.h"
#include "game/player/testing/player_screens_test.h"
#include "game/scene/game_camera.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/testing/town_test.h"
#include "game/screens/guide_manager.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/panels/panel_manager.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;
using OpenPanelType = RewardHallModule::OpenPanelType;

class RewardHallTest : public t::TownWorldTest {
 protected:
  RewardHallTest() : m_standIns({"Arena.ArenaMainPanel", "BankPanel", "TownRankPanel"}) {
    // The row's sn is kHallMapSn, the map ShowHall asks for.
    Rows<ConfMap>(R"([{"sn": 6, "type": 6, "asset": "Hall"}])");
    // The number behind the "500+" expected for a rank below 1.
    Rows<ConfParam>(R"([{"sn": "arenaRankMaxNum", "value": "500"}])");
    InstallHall();
    HallHooks::Get().arena.requestArenaRankNow = [this] { ++rankAsks; };
    HallHooks::Get().arena.selfRank = [this] { return rank; };
    hall.Init();
    // The module is updated once a frame through the loop, so stepping frames is what carries the
    // showing forward.
    loop.AddFrameService([] { RewardHallModule::Instance().Update(); });
  }
  // The hall and the hooks are singletons that outlive the fixture. The hall is hidden and shut
  // down first, then the hooks are emptied, because their lambdas hold this fixture's pointer.
  ~RewardHallTest() override {
    hall.Hide(false);
    hall.DeInit();
    HallHooks::Get() = HallHooks{};
  }

  // Showing takes several frames, so this waits up to 60 for the scene and then steps two more. A
  // failed ASSERT leaves only this helper, and the calling test goes on.
  void Show(OpenPanelType type) {
    hall.ShowHall(type);
    ASSERT_TRUE(FramesUntil([this] { return hall.IsShow(); }, 60, kStep));
    Step(2);
  }
  // First live item of the type, or null while the scene has none.
  SceneItem* Item(SceneItemType type) const {
    for (const auto& weak : hall.SceneItemList())
      if (SceneItem* item = weak.Get(); item && item->type == type) return item;
    return nullptr;
  }
  // The fallback text keeps a missing plate apart from a plate whose text is still empty, which
  // the tests expect as "".
  std::string Plate(SceneItemType type) const {
    SceneItem* item = Item(type);
    auto* label = item && item->ItemName()
                      ? FindNamedWidget<engine::ui::Text>(item->ItemName()->transform(), "m_rankLb")
                      : nullptr;
    return label ? label->text() : "(no plate)";
  }
  // Calls the item's click handler directly, without a pointer event, then gives an opened screen
  // three frames to appear.
  void Touch(SceneItemType type) {
    SceneItem* item = Item(type);
    ASSERT_NE(item, nullptr);
    item->OnClick(item->gameObject());
    Step(3);
  }

  RewardHallModule& hall = RewardHallModule::Instance();
  // The selfRank hook reads this at each call, so a test changes it and then broadcasts to see the
  // plate follow.
  std::optional<std::int32_t> rank;
  int rankAsks = 0;

 private:
  t::StandInScreens m_standIns;
};

TEST_F(RewardHallTest, ShowingTheHallWithTheArenaOpensItOnceAndShowsTheOverlay) {
  Show(OpenPanelType::Arena);
  EXPECT_EQ(hall.mapSn(), RewardHallModule::kHallMapSn);
  EXPECT_EQ(PlayerModule::Instance().MainUIselectedIdx(), RewardHallModule::kMainUITab);
  EXPECT_TRUE(PanelManager::Instance().IsPanelOpen(PanelRegistry::Find("RewardHallPanel")));
  EXPECT_THAT(t::StandInScreens::ShownNames(), ElementsAre("Arena.ArenaMainPanel"));
  EXPECT_EQ(hall.openPanelType(), OpenPanelType::None);
  // The hall overrides CreatePlayer with an empty body.
  EXPECT_EQ(hall.Player(), nullptr);

  hall.Hide(true);
  Step(2);
  EXPECT_FALSE(PanelManager::Instance().IsPanelOpen(PanelRegistry::Find("RewardHallPanel")));
  Show(OpenPanelType::None);
  // The first showing cleared the stored request, so this one adds no second arena screen.
  EXPECT_THAT(t::StandInScreens::ShownNames(), ElementsAre("Arena.ArenaMainPanel"));
  // The arena is locked here: its rank is not asked for.
  EXPECT_EQ(rankAsks, 0);
}

TEST_F(RewardHallTest, TheArenaPlateShowsTheOwnRankAndFollowsItsChanges) {
  Show(OpenPanelType::None);
  EXPECT_EQ(Plate(SceneItemType::Arena), "") << "no arena state yet: untouched";
  // Zero is a held rank, unlike none: it passes the check in RefreshArenaRank and takes the
  // below-1 text.
  rank = 0;
  Messenger::Broadcast(GameEvent::Arena_InfoChange);
  EXPECT_EQ(Plate(SceneItemType::Arena), "500+");
  rank = 37;
  Messenger::Broadcast(GameEvent::Arena_InfoChange);
  EXPECT_EQ(Plate(SceneItemType::Arena), "37");
  EXPECT_EQ(Plate(SceneItemType::Bank), "") << "only the arena's plate carries a rank";
}

TEST_F(RewardHallTest, TouchingTheBankNeedsTheRechargeFunction) {
  Show(OpenPanelType::None);
  Touch(SceneItemType::Bank);
  EXPECT_THAT(t::StandInScreens::ShownNames(), IsEmpty());
}

TEST_F(RewardHallTest, TheCameraLooksAtTheScenesOwnTarget) {
  Show(OpenPanelType::None);
  GameCamera* camera = hall.gameCamera();
  ASSERT_NE(camera, nullptr);
  ASSERT_NE(camera->TargetTransform(), nullptr) << "nobody walks here: the scene names the camera's target";
  EXPECT_EQ(camera->TargetTransform()->gameObject()->name(), RewardHallModule::kCameraTargetNode);
  // No guide runs here, so moveToLeft is not called.
  EXPECT_NE(camera->TargetTransform()->localPosition().x, RewardHallModule::kCameraTargetX)
      << "outside the tutorial's hall guide the target stays where the scene put it";
}

// Plays guide 14 and then 15 over the same hall. The target is expected at 0 for the first and at
// -0.5 for the second, so the shift depends on the guide's number and not on a guide merely
// running.
TEST_F(RewardHallTest, OnlyTheHallGuideMovesTheCameraTargetLeft) {
  // Both guides play the scene bundle's one-step template.
  Rows<ConfGuide>(R"([{"sn": 14, "prefabName": "Guide_Hall"}, {"sn": 15, "prefabName": "Guide_Hall"}])");
  GuideManager& guide = GuideManager::Instance();
  guide.Init();
  struct Case {
    std::int32_t playing;
    float targetX;  // the scene puts the target at x 0
  };
  // The other guide first: the hall's scene is kept between showings, and so is the moved target.
  for (const Case& c :
       {Case{14, 0.0f}, Case{RewardHallModule::kCameraGuideSn, RewardHallModule::kCameraTargetX}}) {
    SCOPED_TRACE(c.playing);
    guide.PlayGuide(c.playing);
    // The guide's object arrives some frames after PlayGuide; the hall is shown only then, because
    // OnSceneShow checks the running guide once.
    ASSERT_TRUE(FramesUntil([&guide] { return guide.curGuideObject() != nullptr; }, 20, kStep));
    ASSERT_TRUE(guide.isInGuide());
    Show(OpenPanelType::None);
    const GameCamera* camera = hall.gameCamera();
    ASSERT_TRUE(camera && camera->TargetTransform());
    EXPECT_FLOAT_EQ(camera->TargetTransform()->localPosition().x, c.targetX);
    hall.Hide(false);
    Step(2);
    // Ends this guide before the next case plays its own.
    guide.Reset();
  }
  guide.DeInit();
}

}  // namespace
}  // namespace game
