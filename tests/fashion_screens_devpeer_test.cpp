// The clothing screens against the local peer in one process, with the sample content's tables: the login's
// pieces fill the wardrobe's suits and slots, a piece worn from the cap tab takes the cap's place, a level-up
// plays the peer's crit and ends on the peer's new record, and the tips of a new piece clear its mark.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_clothing.h"
#include "game/config/conf_clothing_level.h"
#include "game/config/conf_item.h"
#include "game/config/conf_param.h"
#include "game/config/testing/load_table.h"
#include "game/gear/screens/clothing_item.h"
#include "game/gear/screens/clothing_wardrobe.h"
#include "game/gear/screens/fashion_upgerad_panel.h"
#include "game/gear/screens/testing/fashion_screens_test.h"
#include "game/ui/widgets/text_widgets.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

void LoadSampleTables() {
  testing::LoadTable<ConfClothing>("Clothing", SampleTable("Clothing"));
  testing::LoadTable<ConfClothingLevel>("ClothingLevel", SampleTable("ClothingLevel"));
  testing::LoadTable<ConfItem>("Item", SampleTable("Item"));
  testing::LoadTable<ConfParam>("Param", SampleTable("Param"));
}

std::vector<std::int32_t> Listed(const UIList* list) {
  std::vector<std::int32_t> sns;
  if (list) list->Foreach<ClothingItem>([&sns](ClothingItem* row) { sns.push_back(row->ClothingSn()); });
  return sns;
}

class FashionScreensDevPeerTest : public testing::FashionScreensTest {
 protected:
  FashionScreensDevPeerTest() : FashionScreensTest({}, LoadSampleTables), peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return fashion.TTLPropVal() == 120; }))
        << m_log.Text();
  }

  void Press(engine::Component* widget) {
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(engine::ui::UiInput::Click(widget->gameObject()));
    Frames(2);
  }

  devpeer::DevPeer peer;
};

TEST_F(FashionScreensDevPeerTest, WardrobeWearingALevelUpAndASeenPiece) {
  ClothingWardrobe* wardrobe = Wardrobe();
  ASSERT_NE(wardrobe, nullptr);
  wardrobe->ShowSuits();
  EXPECT_EQ(wardrobe->txtClothingAddAttr->text(), "120");
  std::vector<std::vector<std::int32_t>> suits;
  wardrobe->lstAllSuits->Foreach<ClothingSuitItem>(
      [&suits](ClothingSuitItem* row) { suits.push_back(Listed(row->lstAllClothings)); });
  ASSERT_EQ(suits.size(), 2u);
  EXPECT_THAT(suits[0], ::testing::ElementsAre(201, 202, 203, 204));  // the academy suit
  EXPECT_THAT(suits[1], ::testing::ElementsAre(205, 207));            // owned only
  EXPECT_EQ(wardrobe->bodyClothingParts[1]->ClothingSn(), 201);

  // The cap tab; the role-creation cap 102 worn from it takes 201's place.
  Press(wardrobe->tglClothingParts[0]);
  EXPECT_THAT(Listed(wardrobe->lstAllClothing), ::testing::ElementsAre(102, 201));
  Press(
      wardrobe->lstAllClothing->Find<ClothingItem>([](ClothingItem* row) { return row->ClothingSn() == 102; })
          ->btnEquip);
  ASSERT_TRUE(PumpUntil([this] { return fashion.GetUsedChothingInfo(1)->sn() == 102; }));
  wardrobe->Refresh();
  EXPECT_EQ(wardrobe->bodyClothingParts[1]->ClothingSn(), 102);

  // 201's level-up: the peer's first crit adds 30 to its 50.
  Press(
      wardrobe->lstAllClothing->Find<ClothingItem>([](ClothingItem* row) { return row->ClothingSn() == 201; })
          ->btnItem);
  Frames(4);
  auto* level = Shown<FashionUpgeradPanel>();
  ASSERT_NE(level, nullptr) << m_log.Text();
  EXPECT_EQ(level->txtLv->text(), "1/5");
  Press(level->btnUp);
  auto* ctrl = CtrlOf<FashionUpgeradCtrl, FashionUpgeradPanel>();
  ASSERT_TRUE(PumpUntil([ctrl] { return ctrl->playing(); }));
  EXPECT_TRUE(FramesUntil([ctrl] { return !ctrl->playing(); }));
  EXPECT_TRUE(level->btnUp->interactable());
  EXPECT_EQ(level->nsExp->GetComponent<engine::ui::Text>()->text(), "80");
  EXPECT_EQ(fashion.GetClothingInfo(201)->exp(), 80);
  Manager().Close(PanelRegistry::Of<FashionUpgeradPanel>(), false);
  Frames(2);

  // The hairpin does not grow: its tips, which tell the peer it was seen.
  ASSERT_TRUE(fashion.GetClothingInfo(207)->isNew());
  OpenAndShow("ClothesTipsPanel", 207);
  EXPECT_TRUE(PumpUntil([this] { return !fashion.GetClothingInfo(207)->isNew(); }));
}

}  // namespace
}  // namespace game
