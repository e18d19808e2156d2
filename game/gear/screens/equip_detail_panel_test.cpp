/*
 * Drives the equipment screens through a test fixture: it puts pieces into the player's bag and
 * body, opens panels, presses buttons and checks the tips, packets and widgets that follow. The
 * first three tests exercise the detail panel, from its views and highlight to the refusals of
 * strengthening, transfer and dismantling. The others open the suit tips, the dismantle result,
 * the refine result and the transfer screen directly with their own data. Within a test, held
 * pieces and sent packets carry over from one step to the next, so the order of steps matters.
 */
#include "game/gear/screens/equip_detail_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/config/conf_param.h"
#include "game/config/conf_suit_level.h"
#include "game/gear/screens/equip_main_panel.h"
#include "game/gear/screens/equip_operation_panels.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "game/shell/text/color_const.h"
#include "protocol/core/player.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::Piece;
using C = pb::EContainer;

class EquipDetailTest : public testing::GearScreensTest {
 protected:
  // The dismantle result test expects this panel to appear once the result has been closed.
  EquipDetailTest() : GearScreensTest({"GetBootyPanel"}) {}

  EquipDetailCtrl* Ctrl() { return CtrlOf<EquipDetailCtrl, EquipDetailPanel>(); }
  EquipTips* Main() { return Shown<EquipDetailPanel>()->equipTips; }
  // Closes a panel still open from an earlier step and lets two frames pass, so that the new piece
  // arrives through a fresh showing. A failed assertion in here ends only this helper, not the
  // test that called it.
  void OpenTips(std::shared_ptr<pb::DItem> item, std::int32_t type = EquipConst::EquipShowTypeBag) {
    if (Opened("EquipDetailPanel")) {
      Manager().Close(Type("EquipDetailPanel"), false);
      Frames(2);
    }
    OpenAndShow("EquipDetailPanel", EquipShowData{std::move(item), nullptr, type});
    ASSERT_NE(Ctrl(), nullptr);
  }
  // Asks for the whole hierarchy, so a button counts as off when its group is hidden, even if its
  // own flag is on. ShowButton relies on that for the groups it hides.
  static bool On(engine::Component* widget) { return widget && widget->gameObject()->activeInHierarchy(); }
  static bool On(engine::GameObject* object) { return object && object->activeInHierarchy(); }
  static bool Press(engine::ui::Button* button) {
    // A null button gives false, so the assertion around a press fails cleanly instead of
    // crashing.
    return button && engine::ui::UiInput::Click(button->gameObject());
  }
};

TEST_F(EquipDetailTest, ABagPieceWithAWornOneIsComparedInTwoViewsAndTheTipsPutOnIsHighlightedLater) {
  auto bag = Piece("c", testing::kBlade, C::Bag, 10, {1, 2, 3, 4});
  HoldEquip({bag});
  OpenTips(equip.GetBagEquip("c"));
  // Nothing is worn at the part yet, so the bag piece fills the main view alone.
  EXPECT_EQ(Ctrl()->rightTips(), nullptr);
  EXPECT_TRUE(On(Main()->btnEquip));
  EXPECT_FALSE(On(Main()->btnStrengthen));
  EXPECT_EQ(Main()->highlightTarget(), Main()->btnEquip);
  EXPECT_FALSE(Main()->btnEffect->activeSelf());
  Frames(4, 0.04);  // 0.16 s
  EXPECT_FALSE(Main()->btnEffect->activeSelf());
  // Six frames of 0.04 s make 0.24 s, which is past the 0.2 s of kHighlightDelay.
  Frames(2, 0.04);
  EXPECT_TRUE(Main()->btnEffect->activeSelf());
  // All four extras shown.
  int rows = 0;
  // Counts active rows only, since the template row stays in the list even when it is hidden.
  for (engine::Transform* row : Main()->lstAllExProb->transform()->children())
    rows += row->gameObject()->activeSelf();
  EXPECT_EQ(rows, 4);

  // Worn at its part: the worn piece on the left with the material operations, the bag piece in a copy.
  HoldEquip({Piece("w", testing::kBlade, C::Body, 50, {3, 9}, 3)});
  // The bag piece is still held from the first half; adding a worn one is what turns the same
  // opening into a comparison.
  OpenTips(equip.GetBagEquip("c"));
  ASSERT_NE(Ctrl()->rightTips(), nullptr);
  // The clone carries the first view's name with "1" added.
  EXPECT_EQ(Ctrl()->rightTips()->gameObject()->name(), "equipTips1");
  EXPECT_EQ(Main()->item()->itemId(), "w");
  EXPECT_EQ(Main()->selectedItem()->itemId(), "c");
  EXPECT_TRUE(On(Main()->btnChangeProb));
  // The tip is asked for the bag piece but highlighted on the worn piece's view, where the refine
  // button is.
  EXPECT_EQ(Main()->highlightTarget(), Main()->btnChangeProb);  // 10567
  EXPECT_FALSE(On(Main()->layBtnRight));
  EXPECT_TRUE(On(Ctrl()->rightTips()->layBtnRight));
  Picture("equip_screens", "comparison");
  // The worn piece has two extras: the refine adds a third.
  ASSERT_TRUE(Press(Main()->btnChangeProb));
  const auto refines = Sent<pb::CSEquipRefine>();
  ASSERT_EQ(refines.size(), 1u);
  EXPECT_EQ(refines[0]->itemIdx(), 2);
  EXPECT_EQ(refines[0]->costItemId(), "c");
  Frames(2);
  EXPECT_FALSE(Opened("EquipDetailPanel"));

  // A worn piece alone: one view again, the copy gone.
  OpenTips(equip.GetBodyEquip(testing::kBladePart), EquipConst::EquipShowTypeBody);
  EXPECT_EQ(Ctrl()->rightTips(), nullptr);
  // The copy is destroyed immediately, so the count has already dropped when the panel is shown.
  EXPECT_EQ(Shown<EquipDetailPanel>()->background->transform()->childCount(), 1);
  EXPECT_FALSE(On(Main()->btnStrengthen));
  // Four extras of the piece refined: the new one goes to index 4.
  HoldEquip({Piece("w", testing::kBlade, C::Body, 50, {3, 9, 1, 1})});
  OpenTips(equip.GetBagEquip("c"));
  EXPECT_EQ(Main()->GetMinProbIdx(), 4);
}

TEST_F(EquipDetailTest, StrengthenAndTransferRefuseOnTheClient) {
  HoldEquip({Piece("w", testing::kBlade, C::Body, 50, {}, 3), Piece("c", testing::kBlade, C::Bag, 10)});
  OpenTips(equip.GetBagEquip("c"));
  // The worn piece is at level 3 and the lookup of row 4 finds nothing, so the panel closes before
  // the tip.
  ASSERT_TRUE(Press(Main()->btnStrengthen));  // the top level
  EXPECT_EQ(TakeTip(), Msg(10501));
  EXPECT_FALSE(Opened("EquipDetailPanel"));
  EXPECT_THAT(Sent<pb::CSEquipIntensify>(0), IsEmpty());

  struct Case {
    const char* name;
    std::shared_ptr<pb::DItem> worn, material;
    std::string tip;  // "" sends
  };
  // Each refused material passes the checks that OnStrengthenClick makes before the one it is
  // meant to fail, so the tip identifies that check. The last one passes them all.
  const Case cases[] = {
      {"material of too low a level", Piece("w", testing::kBlade, C::Body, 50, {}, 1),
       Piece("c", testing::kOldBlade, C::Bag, 10), Msg(10539)},
      {"material locked", Piece("w", testing::kBlade, C::Body, 50, {}, 0),
       Piece("c", testing::kBlade, C::Bag, 1, {}, 0, true), Msg(10521)},
      {"material strengthened further", Piece("w", testing::kBlade, C::Body, 50, {}, 0),
       Piece("c", testing::kBlade, C::Bag, 1, {}, 2), Msg(10560)},
      {"sends", Piece("w", testing::kBlade, C::Body, 50, {}, 0), Piece("c", testing::kBlade, C::Bag, 1), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldEquip({c.worn, c.material});
    OpenTips(equip.GetBagEquip("c"));
    ASSERT_TRUE(Press(Main()->btnStrengthen));
    if (!c.tip.empty()) {
      // Compares just the first six bytes, because the level refusal fills a level and an
      // equipment description into its message, while the expected text is made from the id alone.
      EXPECT_THAT(TakeTip(), ::testing::StartsWith(c.tip.substr(0, 6)));
    }
  }
  // Of the five presses in this test only the last one gets as far as a packet.
  EXPECT_EQ(Sent<pb::CSEquipIntensify>().size(), 1u);

  // The transfer: a locked worn piece, then coin short of the price of the refine row.
  HoldEquip({Piece("w", testing::kBlade, C::Body, 5, {}, 3, true), Piece("c", testing::kBlade, C::Bag, 10)});
  OpenTips(equip.GetBagEquip("c"));
  ASSERT_TRUE(Press(Main()->btnTransform));
  // The lock is checked before the refine row and the coin, so neither affects this tip.
  EXPECT_EQ(TakeTip(), Msg(10512));
  HoldEquip({Piece("w", testing::kHelm, C::Body, 5, {}, 3), Piece("h", testing::kHelm2, C::Bag, 10)});
  OpenTips(equip.GetBagEquip("h"));  // the helms have no refine row
  ASSERT_TRUE(Press(Main()->btnTransform));
  // Having no refine row and having too little coin share one message, so the result does not
  // depend on the player's coin here.
  EXPECT_EQ(TakeTip(), Msg(5001));
  EXPECT_THAT(Sent<pb::CSEquipTransfer>(0), IsEmpty());
}

TEST_F(EquipDetailTest, DismantlingAsksFirstForPreciousPieces) {
  // Quality 4 with a tip asks; 3 without asks nothing; a locked piece is refused.
  struct Case {
    const char* name;
    std::shared_ptr<pb::DItem> piece;
    bool asks;
  };
  const Case cases[] = {
      {"blue: at once", Piece("c", testing::kBlade, C::Bag, 10), false},
      {"purple with a tip: asks", Piece("p", testing::kPurpleBlade, C::Bag, 10), true},
  };
  // Requests add up over the cases, so the expected number grows by one each time and the newest
  // request is the last in the list.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HoldEquip({c.piece});
    OpenTips(equip.GetBagEquip(c.piece->itemId()));
    ASSERT_TRUE(Press(Main()->btnSplit));
    Frames(2);
    EXPECT_EQ(!DialogText().empty(), c.asks);
    if (c.asks) {
      // The request leaves only after this confirmation; without a dialog the press itself has
      // already sent it.
      ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
    }
    const auto requests = Sent<pb::CSEquipDecompose>(++sent);
    ASSERT_EQ(requests.size(), sent);
    EXPECT_THAT(requests.back()->itemId(), ElementsAre(c.piece->itemId()));
  }
  // Sending left the detail panel open, with the handler registered by the last request; this
  // reply is what closes it.
  auto reply = std::make_shared<pb::SCEquipDecompose>();
  reply->info().push_back(std::make_shared<pb::DDecompose>());
  Deliver(reply);
  Frames(2);
  EXPECT_FALSE(Opened("EquipDetailPanel"));
  HoldEquip({Piece("l", testing::kBlade, C::Bag, 10, {}, 0, true)});
  // The lock is tested before anything else, so the refusal comes without a question or a packet.
  OpenTips(equip.GetBagEquip("l"));
  ASSERT_TRUE(Press(Main()->btnSplit));
  EXPECT_EQ(TakeTip(), Msg(10529));
}

TEST_F(EquipDetailTest, TheSuitTipsColourTheThreePieceBonusOfFourPieces) {
  testing::LoadTable<ConfSuitLevel>("SuitLevel", R"([
    {"suitId": 7, "suitLevel": 1, "suitName": "Dawn", "SuitPropDesc1": "three-1", "SuitPropDesc2": "five-1",
     "SuitEquip": [101, 103, 105, 107, 109]},
    {"suitId": 7, "suitLevel": 2, "suitName": "Dawn", "SuitPropDesc1": "three-2", "SuitPropDesc2": "five-2",
     "SuitEquip": [101, 103, 105, 107, 109]}])");
  std::vector<std::shared_ptr<pb::DItem>> worn;
  // Three pieces at suit level 2 and one at level 1 give the levels 2, 2, 2, 1. Three pieces reach
  // level 2 together, and the five-piece bonus is one piece short.
  for (std::int32_t part : {1, 3, 5, 7}) {
    auto piece = Piece("p" + std::to_string(part), testing::PartPiece(part), C::Body, 1);
    piece->dEquip()->setSuitSn(7);
    piece->dEquip()->setSuitLv(part == 7 ? 1 : 2);
    worn.push_back(piece);
  }
  HoldEquip(worn);
  OpenAndShow("SuitTipsPanel", equip.GetBodyEquip(1));
  auto* view = Shown<SuitTipsPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->labTitle->text(), "Dawn");
  // The reached bonus takes the text of level 2 and adds a message with that level as its
  // argument.
  EXPECT_EQ(view->labDesc3->text(),
            "three-2" + SysMsgManager::Instance().GetMsg(
                            10532, std::vector<Quillon::FormatArg>{Quillon::FormatArg(2)}));
  EXPECT_EQ(view->labDesc3->color(), ColorConst::text);
  EXPECT_EQ(view->labDesc5->text(), "five-2");
  EXPECT_EQ(view->labDesc5->color(), ColorConst::gray);
  // The list has one entry for each of the five ids in SuitEquip, although four pieces are worn.
  EXPECT_EQ(view->lstEquips->Count(), 5);
}

TEST_F(EquipDetailTest, TheDismantleResultRevealsTheLastThirtyOneEverySecondFrameThenHandsOnTheGains) {
  std::vector<std::shared_ptr<pb::DDecompose>> lines;
  for (int i = 0; i < 35; ++i) {
    auto line = std::make_shared<pb::DDecompose>();
    line->setEquipSn(testing::kBlade);
    line->addItemSn().push_back(testing::kStone);
    line->addItemNum().push_back(i + 1);
    // The first line now has two item ids but one count; a pairing by index leaves the second id
    // out, which the total of 35 gains checks below.
    if (i == 0) line->addItemSn().push_back(testing::kLetter);  // without a count: not a gain
    lines.push_back(line);
  }
  Open("EquipSplitResultPanel", lines);
  ASSERT_TRUE(PumpUntil([] { return Opened("EquipSplitResultPanel"); }));
  auto* ctrl = CtrlOf<EquipSplitResultCtrl, EquipSplitResultPanel>();
  auto* view = Shown<EquipSplitResultPanel>();
  // The frame the screen showed on may have revealed the first already.
  const std::size_t start = ctrl->shownRows();
  ASSERT_LE(start, 6u);
  ASSERT_GE(start, 5u);
  std::vector<std::size_t> shown;
  // The limit of 100 ends the loop if rows stop appearing; at most 59 frames are expected.
  while (ctrl->shownRows() < 35 && shown.size() < 100) {
    EXPECT_FALSE(view->m_closeBtn->gameObject()->activeSelf());
    Frames(1);
    shown.push_back(ctrl->shownRows());
  }
  // Starting from 5 rows leaves 30 to reveal in 59 frames, and from 6 it leaves 29 in 57. One
  // frame is subtracted because the first row comes with the loop's first frame.
  EXPECT_EQ(shown.size(), (35 - start) * 2 - 1);  // one row every second frame
  EXPECT_TRUE(view->m_closeBtn->gameObject()->activeSelf());
  EXPECT_EQ(view->lstResult->Count(), 35);
  Picture("equip_screens", "dismantle_result");
  ASSERT_TRUE(Press(view->m_closeBtn));
  Frames(2);
  ASSERT_THAT(ShownNames(), ElementsAre("GetBootyPanel"));
  const auto* gains =
      std::any_cast<std::vector<std::shared_ptr<pb::DProduce>>>(&testing::ShownScreens().back().data);
  // Null here would mean the panel was opened with data of another type.
  ASSERT_NE(gains, nullptr);
  ASSERT_EQ(gains->size(), 35u);
  EXPECT_EQ((*gains)[0]->num(), 1);
  // The counts ran from 1 to 35, so the first and last gain together show that the order was kept.
  EXPECT_EQ((*gains)[34]->num(), 35);
  EXPECT_EQ((*gains)[34]->sn(), testing::kStone);
}

TEST_F(EquipDetailTest, TheRefineResultOffersTheTakeBackOnlyForAWorseValue) {
  testing::LoadTable<ConfParam>("Param", R"([{"sn": "recoverGold", "value": "100"}])");
  HoldEquip({Piece("w", testing::kBlade, C::Body, 50, {3}), Piece("b", testing::kHelm, C::Bag, 50, {3})});
  struct Case {
    const char* id;
    std::int32_t oldValue;  // 0: no old value
    std::int32_t newValue;
    bool takeBack;
    float closeX;
  };
  // A drop from 9 to 4 offers the take-back and moves the close button aside to x 191. A rise from
  // 4 to 9, or a property with no old value to return to, leaves the close button at 0.
  const Case cases[] = {{"w", 9, 4, true, 191}, {"w", 4, 9, false, 0}, {"b", 0, 5, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldValue) + " to " + std::to_string(c.newValue));
    auto result = std::make_shared<pb::SCEquipRefine>();
    result->setItemId(c.id);
    result->setItemIdx(1);
    // The old property is left unset for 0, which differs from sending one whose value is 0.
    if (c.oldValue) result->setOldProp(testing::Prop(pb::EProp::Atk, c.oldValue));
    result->setNewProp(testing::Prop(pb::EProp::Atk, c.newValue));
    OpenAndShow("ChangePropResultPanel", result);
    auto* view = Shown<ChangePropResultPanel>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->layRev->activeSelf(), c.takeBack);
    EXPECT_EQ(view->m_closeBtn->transform()->localPosition().x, c.closeX);
    EXPECT_EQ(view->labJade->text(), "100");
    EXPECT_EQ(view->equipProp->propVal() != nullptr, c.oldValue != 0);
    if (c.takeBack) Picture("equip_screens", "refine_result");
    // Both ways out settle the refine with the server, so the three cases produce three requests.
    ASSERT_TRUE(Press(c.takeBack ? view->btnRev : view->m_closeBtn));
    Frames(2);
  }
  const auto settled = Sent<pb::CSEquipRefineRegain>(3);
  ASSERT_EQ(settled.size(), 3u);
  EXPECT_TRUE(settled[0]->isRegain());
  EXPECT_FALSE(settled[1]->isRegain());
  // A false flag looks the same as one never set, so this checks that closing sends the refusal
  // explicitly.
  EXPECT_TRUE(settled[1]->isRegainSpecified());
}

TEST_F(EquipDetailTest, TheTransferScreenRefusesWithTooLittleCoin) {
  auto worn = Piece("w", testing::kBlade, C::Body, 50, {3}, 2);
  auto material = Piece("c", testing::kBlade, C::Bag, 10, {7});
  OpenAndShow("EquipTransPropPanel", std::vector<std::shared_ptr<pb::DItem>>{worn, material});
  auto* ctrl = CtrlOf<EquipTransPropCtrl, EquipTransPropPanel>();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_TRUE(ctrl->isShellOK());  // 1000 coins for a price of 500
  auto poorer = testing::Snapshot(kPlayerId, 30);
  // One coin below the price of 500, the nearest value that has to be refused.
  poorer->dHuman()->money()->setCoin(499);
  Deliver(poorer);
  // Opened again with the same pieces, so that the screen works from the lowered coin.
  OpenAndShow("EquipTransPropPanel", std::vector<std::shared_ptr<pb::DItem>>{worn, material});
  ASSERT_TRUE(Click("EquipTransPropPanel", "btnTrans"));
  EXPECT_EQ(TakeTip(), Msg(5001));
  EXPECT_THAT(Sent<pb::CSEquipTransfer>(0), IsEmpty());
}

}  // namespace
}  // namespace game
