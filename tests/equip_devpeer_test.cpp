// The equipment screens against the local peer in one process: the login's item list fills the store, and a
// player puts a bag piece on, strengthens the worn piece with another and dismantles a third, each from the
// equipment tips that the equipment screen's cells open; the screen is redrawn from the peer's pushes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/testing/build_paths.h"
#include "engine/ui/ui_input.h"
#include "game/config/conf_equip_intensify.h"
#include "game/config/conf_equip_refine.h"
#include "game/config/conf_item.h"
#include "game/config/conf_prop.h"
#include "game/gear/screens/equip_detail_panel.h"
#include "game/gear/screens/equip_main_panel.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "tests/composed_client.h"
#include "tests/peer_login.h"
#include "tests/shipped_script.h"
#include "tools/devpeer/devpeer.h"

namespace game {
namespace {

class EquipDevPeerTest : public testing::GearScreensTest {
 protected:
  EquipDevPeerTest() : GearScreensTest({}), peer(ShippedScript(), {}) {
    EXPECT_TRUE(peer.Start());
    EXPECT_TRUE(ComposeOverFixture());  // the client as it ships
    // The sample content's equipment, as the running client reads it.
    testing::LoadTable<ConfItem>("Item", SampleTable("Item"));
    testing::LoadTable<ConfEquipIntensify>("EquipIntensify", SampleTable("EquipIntensify"));
    testing::LoadTable<ConfEquipRefine>("EquipRefine", SampleTable("EquipRefine"));
    testing::LoadTable<ConfProp>("Prop", SampleTable("Prop"));
    equip.Reset();
    // The game connection moves to the peer, and the player logs in there.
    EXPECT_TRUE(LogInAtPeer(
        peer, [this](const std::function<bool()>& done) { return PumpUntil(done); },
        [this] { return equip.bodyEquips().size() == 1 && equip.bagEquips().size() == 4; }))
        << m_log.Text();
  }

  EquipMainPanel* Main() { return Shown<EquipMainPanel>(); }
  EquipMainCtrl* Ctrl() { return CtrlOf<EquipMainCtrl, EquipMainPanel>(); }
  EquipDetailCtrl* TipsCtrl() { return CtrlOf<EquipDetailCtrl, EquipDetailPanel>(); }
  EquipDetailPanel* Tips() { return Shown<EquipDetailPanel>(); }
  // Taps the bag cell of the piece and waits for its tips.
  void TapBagCell(const std::string& itemId) {
    EquipItem* cell = Main()->lstAllEquips->Find<EquipItem>(
        [&itemId](EquipItem* c) { return c->item() && c->item()->itemId() == itemId; });
    ASSERT_NE(cell, nullptr) << itemId;
    ASSERT_TRUE(engine::ui::UiInput::Click(cell->btnItem->gameObject()));
    ASSERT_TRUE(PumpUntil([this] { return Tips() != nullptr; }));
  }
  std::vector<std::string> BagIds() {
    std::vector<std::string> ids;
    Main()->lstAllEquips->Foreach<EquipItem>([&ids](EquipItem* cell) {
      if (cell->item()) ids.push_back(cell->item()->itemId());
    });
    return ids;
  }
  std::string WornAt(std::int32_t part) {
    const auto worn = equip.GetBodyEquip(part);
    return worn ? worn->itemId() : "";
  }

  devpeer::DevPeer peer;
};

TEST_F(EquipDevPeerTest, PutOnStrengthenAndDismantleFromTheTipsRedrawTheScreenFromThePushes) {
  OpenAndShow("EquipMainPanel");
  ASSERT_NE(Main(), nullptr);
  EXPECT_THAT(BagIds(), ::testing::UnorderedElementsAre("e2", "e3", "e4", "e5"));

  // The moon blade is better than the worn sword: its tips compare the two, and its put-on leaves.
  TapBagCell("e2");
  ASSERT_NE(TipsCtrl()->rightTips(), nullptr);
  EquipTips* bagSide = TipsCtrl()->rightTips();
  ASSERT_TRUE(engine::ui::UiInput::Click(bagSide->btnEquip->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return WornAt(1) == "e2" && !Opened("EquipDetailPanel"); }));
  ASSERT_TRUE(PumpUntil([this] { return Main()->goEquiped->activeSelf(); }));
  EXPECT_THAT(BagIds(), ::testing::UnorderedElementsAre("e1", "e3", "e4", "e5"));
  EXPECT_EQ(Ctrl()->bodyEquipItems()[0]->cfgItem()->sn(), 2002);
  EXPECT_EQ(peer.state().Get("/equip/items/1/dEquip/container"), 1);

  // The old sword strengthens the blade.
  TapBagCell("e1");
  ASSERT_TRUE(engine::ui::UiInput::Click(Tips()->equipTips->btnStrengthen->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return equip.GetBagEquip("e1") == nullptr; }));
  EXPECT_EQ(equip.GetBodyEquip(1)->dEquip()->intensifyLv(), 1);
  EXPECT_TRUE(Main()->goStrengthenSuccess->activeSelf());
  EXPECT_EQ(Ctrl()->bodyEquipItems()[0]->labLevel->text(), "+1");

  // The helm is locked, so that it stays.
  TapBagCell("e3");
  ASSERT_TRUE(engine::ui::UiInput::Click(Tips()->equipTips->btnLock->gameObject()));
  ASSERT_TRUE(PumpUntil([this] { return EquipModule::IsLocked(*equip.GetBagEquip("e3")); }));
  const nlohmann::json items = peer.state().Get("/equip/items");
  const auto helm =
      std::find_if(items.begin(), items.end(), [](const auto& item) { return item["itemId"] == "e3"; });
  ASSERT_NE(helm, items.end());
  EXPECT_EQ((*helm)["dEquip"]["isLock"], true);
  Manager().Close(Type("EquipDetailPanel"), false);
  Frames(2);

  // The boots go to pieces.
  TapBagCell("e5");
  EXPECT_EQ(TipsCtrl()->rightTips(), nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(Tips()->equipTips->btnSplit->gameObject()));
  ASSERT_TRUE(
      PumpUntil([this] { return equip.GetBagEquip("e5") == nullptr && !Opened("EquipDetailPanel"); }));
  EXPECT_THAT(BagIds(), ::testing::UnorderedElementsAre("e3", "e4"));
  Picture("equip_devpeer", "equipment_screen");
}

}  // namespace
}  // namespace game
