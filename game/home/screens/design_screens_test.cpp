// The design screen's lists and the city desktop, on the sample templates: new pieces first, then those not
// placed, then the table's order; a fruit row per piece held; the design guide's target on the first rows;
// the card lottery's dot from 300 gold on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_guide.h"
#include "game/home/screens/design_panel.h"
#include "game/home/screens/furniture_test_fixture.h"
#include "game/home/screens/home_desktop_panels.h"
#include "game/screens/guide_components.h"
#include "game/screens/guide_manager.h"
#include "game/screens/screens_install.h"
#include "protocol/cards/home.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using Quality = pb::EQuality;

// Builds on the shared furniture fixture, which supplies the home, the suites, message delivery
// and frame stepping. The row checks call the static row builders directly, while the desktop and
// guide checks open real screens.
class DesignScreensTest : public testing::FurnitureScreensTest {
 protected:
  // Reduces rows to their ids in list order, so one matcher checks filtering, sorting and repeated
  // rows together.
  static std::vector<std::string> Ids(const std::vector<Home::DesignItem::ItemData>& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.dHomeFurniture->furnitureId());
    return ids;
  }
  static std::shared_ptr<pb::DHomeFurniture> Placed(std::string id, std::int32_t sn) {
    auto piece = Piece(std::move(id), sn, Quality::QualityYellow);
    // The expected orders below rely on a piece with this position counting as placed.
    piece->pos() = {1, 0, 2, 2, 0};
    return piece;
  }
};

TEST_F(DesignScreensTest, NewPiecesComeFirstThenThoseNotPlacedThenTheTablesOrder) {
  // The table's orders: chair 40, lamp 30, rug 10, vase 20.
  testing::LoadTable<ConfHomeFurniture>("HomeFurniture", R"([
    {"sn": 1, "name": "Chair", "type": 1, "subtype": 1, "order": 40},
    {"sn": 2, "name": "Tree", "type": 2, "order": 5},
    {"sn": 3, "name": "Lamp", "type": 1, "subtype": 2, "order": 30},
    {"sn": 4, "name": "Rug", "type": 1, "subtype": 1, "order": 10},
    {"sn": 5, "name": "Vase", "type": 1, "subtype": 1, "order": 20}])");
  // The pieces are handed over in an order that differs from the expected one, so the result has
  // to come from sorting.
  Home({Placed("chair", 1), Placed("lamp", 3), Piece("rug", 4, Quality::QualityYellow),
        Piece("vase", 5, Quality::QualityOrange), Piece("tree", 2, Quality::QualityWhite, 3),
        Piece("plainRug", 4, Quality::QualityBlue)});
  Suite(1, {"chair", "lamp"}, Quality::QualityYellow);
  Suite(2, {"rug"}, Quality::QualityYellow);
  Suite(3, {"vase"}, Quality::QualityYellow);
  // Without this flag the vase (20) would come after the rug (10), since both are not placed.
  home.AddFurnitureNewFlag("vase");
  home.AddFurnitureNewFlag("chair");  // placed: not new in the list
  // Below yellow ("plainRug") and outside a suite a decoration is not offered.
  EXPECT_THAT(Ids(Home::DesignCtrl::DecorationRows(0)), ElementsAre("vase", "rug", "lamp", "chair"));
  // Subtype 1 removes the lamp, which has subtype 2, and leaves the rest in the same order.
  EXPECT_THAT(Ids(Home::DesignCtrl::DecorationRows(1)), ElementsAre("vase", "rug", "chair"));
  // One white record with a count of 3, in no suite, still yields three rows.
  EXPECT_THAT(Ids(Home::DesignCtrl::FruitRows()), ElementsAre("tree", "tree", "tree"));
}

TEST_F(DesignScreensTest, TheCityDesktopShowsTheLotteryDotFromThreeHundredGold) {
  Home({});
  // Delivers a whole player snapshot with the given gold, then runs two frames so the desktop can
  // react before the checks.
  const auto gold = [this](std::int64_t amount) {
    auto snapshot = testing::Snapshot(kSelf, 10);
    snapshot->dHuman()->money()->setGold(amount);
    Deliver(snapshot);
    Frames(2);
  };
  // One below the threshold is the highest amount that must leave the dot off.
  gold(Home::OutdoorPanel::kLotteryDotGold - 1);
  OpenAndShow(Home::OutdoorPanel::kClassName);
  auto* desktop = Shown<Home::OutdoorPanel>();
  ASSERT_NE(desktop, nullptr);
  ASSERT_NE(desktop->goCardLotteryRed, nullptr);
  EXPECT_FALSE(desktop->goCardLotteryRed->activeSelf());
  // The threshold itself already turns the dot on, with the desktop still open.
  gold(Home::OutdoorPanel::kLotteryDotGold);
  EXPECT_TRUE(desktop->goCardLotteryRed->activeSelf());
  // The dot must also go off again when the gold drops, not just come on.
  gold(0);
  EXPECT_FALSE(desktop->goCardLotteryRed->activeSelf());
}

TEST_F(DesignScreensTest, OnlyTheDesignGuideMakesTheFirstRowOfEachListItsTarget) {
  InstallTutorial(ShellSeams::Get());
  // Any guide template will do: the rows only ask which guide plays.
  testing::LoadTable<ConfGuide>("Guide", R"([
    {"sn": 6, "prefabName": "Guide_CardList", "content": "Design|Place"},
    {"sn": 7, "prefabName": "Guide_CardList", "content": "Orders|Go"}])");
  GuideManager& guide = GuideManager::Instance();
  guide.Init();
  // Two decorations and a tree with a count of 3 give two and three rows, hence the lengths of the
  // strings below.
  Home({Piece("rug", 4, Quality::QualityYellow), Piece("vase", 5, Quality::QualityYellow),
        Piece("tree", 2, Quality::QualityWhite, 3)});
  Suite(2, {"rug"}, Quality::QualityYellow);
  Suite(3, {"vase"}, Quality::QualityYellow);
  // Each shown row's guide button, list by list (decorations, then fruit): 1 on, 0 off, - none.
  const auto targets = [this, &guide](std::int32_t playing) {
    // On any early return this has too few entries, so the matcher fails with a readable message
    // instead of the test crashing on a null screen.
    std::vector<std::string> lists;
    if (playing != 0) {
      guide.PlayGuide(playing);
      Frames(3);
      // Confirms that the guide really plays; otherwise the off results for guide 7 would prove
      // nothing.
      if (guide.runningGuideSn() != playing) return lists;
    }
    OpenAndShow("Home.DesignPanel");
    auto* design = Shown<Home::DesignPanel>();
    // The click is needed, not just for show: decorations are first built when the view is shown,
    // so their list would have no rows for this opening.
    if (!design || !engine::ui::UiInput::Click(design->btnShowView->gameObject())) return lists;
    Frames(2);
    for (UIList* list : {design->lstDecorate, design->lstFruit}) {
      std::string& shown = lists.emplace_back();
      list->Foreach<Home::DesignItem>([&shown](Home::DesignItem* row) {
        const auto* button = row->GetComponentInChildren<GuideButton>(true);
        // Inactive row objects in the list are left out, so the string covers displayed rows
        // alone.
        if (row->gameObject()->activeSelf()) shown += !button ? '-' : button->enabled() ? '1' : '0';
      });
    }
    // Closing the screen and resetting the guide lets the next run start from a fresh opening with
    // no guide playing.
    Manager().Close(Type("Home.DesignPanel"), false);
    Frames(2);
    guide.Reset();
    return lists;
  };
  EXPECT_THAT(targets(0), ElementsAre("00", "000")) << "the rows' guide buttons start off";
  EXPECT_THAT(targets(7), ElementsAre("00", "000")) << "another guide leaves them";
  // The first row of both lists is switched on, because each list counts its own index from 0.
  EXPECT_THAT(targets(Home::DesignItem::kDesignGuideSn), ElementsAre("10", "100"));
  // The guide manager is a single shared instance, so what Init set up is taken down before other
  // tests run.
  guide.DeInit();
}

}  // namespace
}  // namespace game
