#include "game/gear/screens/clothes_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/gear/screens/clothing_item.h"
#include "game/gear/screens/testing/fashion_screens_test.h"
#include "protocol/core/clothing.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace t = testing;

class ClothesPopupsTest : public t::FashionScreensTest {
 protected:
  ClothesPopupsTest() : FashionScreensTest(std::vector<std::string>{}) {}
};

TEST_F(ClothesPopupsTest, TipsNameThePieceAndTellTheServerANewOneWasSeen) {
  Hold({t::Clothing(t::kHair, false, 0, 0, 0, true), t::Clothing(t::kGlove)});
  const struct {
    std::int32_t sn;
    std::vector<std::int32_t> seen;  // CSClothingSetNew sent so far
    std::string name, desc;
  } cases[] = {
      {t::kHair, {t::kHair}, "Hair", "A fine piece"},
      {t::kGlove, {t::kHair}, "Glove", "A fine piece"},  // not new
      {t::kCape, {t::kHair}, "Cape", "A fine piece"},    // not held
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sn);
    OpenAndShow("ClothesTipsPanel", c.sn);
    auto* view = Shown<ClothesTipsPanel>();
    ASSERT_NE(view, nullptr) << m_log.Text();
    EXPECT_EQ(view->item->ClothingSn(), c.sn);
    EXPECT_EQ(view->txtName->text(), c.name);
    EXPECT_EQ(view->txtDesc->text(), c.desc);
    // Every case expects the one report of the first piece, which a loaded machine may deliver late: it is
    // waited for, and the 50 ms give a wrong one time to arrive as well.
    PumpFor(std::chrono::milliseconds(50));
    std::vector<std::int32_t> seen;
    for (const auto& sent : Sent<pb::CSClothingSetNew>(1))
      seen.insert(seen.end(), sent->sn().begin(), sent->sn().end());
    EXPECT_EQ(seen, c.seen);
    if (c.sn == t::kHair) Picture("fashion_screens", "tips");
    Manager().Close(PanelRegistry::Of<ClothesTipsPanel>(), false);
    Frames(2);
  }
}

TEST_F(ClothesPopupsTest, ANewPieceShowsItsBaseBonus) {
  OpenAndShow("NewClothesPanel", t::kCape);
  auto* view = Shown<NewClothesPanel>();
  ASSERT_NE(view, nullptr) << m_log.Text();
  EXPECT_EQ(view->item->ClothingSn(), t::kCape);
  EXPECT_EQ(view->item->txtName->text(), "Cape");
  EXPECT_EQ(view->propVal->text(), "+40");
}

TEST_F(ClothesPopupsTest, TheStarUpShowAddsTheNewLevelOverThePreviousStarsTop) {
  // Star 1, level 0 adds 20; the top of star 0 (level 2) added 15.
  OpenAndShow("ClothesStarUpShowPanel", t::Clothing(t::kCap, true, 0, 1, 5));
  auto* view = Shown<ClothesStarUpShowPanel>();
  ASSERT_NE(view, nullptr) << m_log.Text();
  EXPECT_EQ(view->txtAddAttr->text(), "+5");
  EXPECT_EQ(view->txtDesc->text(), "Star one");
  EXPECT_EQ(view->txtDesc->color(), engine::Color::white());
  EXPECT_EQ(view->item->ClothingSn(), t::kCap);
  Picture("fashion_screens", "star_up");
}

}  // namespace
}  // namespace game
