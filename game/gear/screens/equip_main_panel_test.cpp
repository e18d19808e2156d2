/*
 * Drives the equipment screen from outside: a test fills the store with HoldEquip, hands over
 * server replies with Deliver, and reads the result from widgets, sent packets, tips and the list
 * of shown screens. Redrawing after a change of the held pieces takes a frame, so Frames runs
 * before cells, slots or suit texts are read. Screens that the panel opens are checked by their
 * name and by the data they were opened with. The tutorial hooks are global state, which the test
 * that sets them puts back at its end.
 */
#include "game/gear/screens/equip_main_panel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_suit_level.h"
#include "game/gear/screens/equip_widgets.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "protocol/core/player.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::Piece;
using C = pb::EContainer;

// Changes the given piece in place and returns the same pointer, so it can wrap a Piece call
// inside a list. The piece must already carry its dEquip record.
std::shared_ptr<pb::DItem> Suited(std::shared_ptr<pb::DItem> piece, std::int32_t suitSn,
                                  std::int32_t suitLv) {
  piece->dEquip()->setSuitSn(suitSn);
  piece->dEquip()->setSuitLv(suitLv);
  return piece;
}

// The screens named here are those the tests later look for among the shown ones, as results of
// taps, replies or a pending refine.
class EquipMainTest : public testing::GearScreensTest {
 protected:
  EquipMainTest()
      : GearScreensTest(
            {"EquipDetailPanel", "ChangePropResultPanel", "EquipSplitResultPanel", "SuitTipsPanel"}) {}

  EquipMainPanel* View() { return Shown<EquipMainPanel>(); }
  EquipMainCtrl* Ctrl() { return CtrlOf<EquipMainCtrl, EquipMainPanel>(); }
  // The bag cells: the sn of each, 0 for an empty one.
  std::vector<std::int32_t> BagCells() {
    std::vector<std::int32_t> sns;
    View()->lstAllEquips->Foreach<EquipItem>(
        [&sns](EquipItem* cell) { sns.push_back(cell->cfgItem() ? cell->cfgItem()->sn() : 0); });
    return sns;
  }
  // Gives one "itemId@itemIdx" entry per showing, in the order shown, so a screen opened twice
  // appears twice. Showings whose data is not a refine reply are left out, because the pointer
  // form of any_cast yields null for them.
  std::vector<std::string> ShownWith(const std::string& screen) {
    std::vector<std::string> ids;
    for (const auto& shown : testing::ShownScreens()) {
      if (shown.screen != screen) continue;
      if (const auto* refine = std::any_cast<std::shared_ptr<pb::SCEquipRefine>>(&shown.data))
        ids.push_back((*refine)->itemId() + "@" + std::to_string((*refine)->itemIdx()));
    }
    return ids;
  }
};

TEST_F(EquipMainTest, TheBagShowsAtLeastSixtyCellsInTheBagOrderAndTheSlotsTheWornPieces) {
  OpenAndShow("EquipMainPanel");
  ASSERT_NE(View(), nullptr) << m_log.Text();
  EXPECT_EQ(Sent<pb::CSHumanProp>().size(), 1u);
  EXPECT_EQ(BagCells(), std::vector<std::int32_t>(60, 0));
  // With nothing worn, each slot shows its background; a filled slot hides it, as the blade slot
  // does below.
  for (EquipItem* slot : Ctrl()->bodyEquipItems()) EXPECT_TRUE(slot->goBG->activeSelf());
  EXPECT_EQ(View()->txtSuit1->text(), "");

  HoldEquip({Piece("a", testing::kBlade, C::Bag, 10), Piece("b", testing::kHelm, C::Bag, 5),
             Piece("c", testing::kPurpleBlade, C::Bag, 1),
             Piece("w", testing::kOldBlade, C::Body, 99, {}, 3)});
  Frames(1);
  // The expected order differs from the order the pieces were added in: c came last and leads. The
  // worn piece w is absent, since only bag pieces get cells.
  std::vector<std::int32_t> three = {testing::kPurpleBlade, testing::kHelm, testing::kBlade};
  // Empty cells read 0 in BagCells, so padding with zeros to 60 describes the whole grid.
  three.resize(60, 0);
  EXPECT_EQ(BagCells(), three);
  // Parts count from 1 and the slot vector from 0, hence the minus one.
  EquipItem* bladeSlot = Ctrl()->bodyEquipItems()[testing::kBladePart - 1];
  EXPECT_FALSE(bladeSlot->goBG->activeSelf());
  EXPECT_EQ(bladeSlot->labLevel->text(), "+3");
  // The first request came from the show and the second from the redraw after the body changed.
  EXPECT_EQ(Sent<pb::CSHumanProp>(2).size(), 2u);

  std::vector<std::shared_ptr<pb::DItem>> many;
  // These 58 join the three bag pieces already held, which makes 61 and shows that 60 cells is a
  // minimum, not a limit.
  for (int i = 0; i < 58; ++i) many.push_back(Piece("m" + std::to_string(i), testing::kBlade, C::Bag, 1));
  HoldEquip(many);
  Frames(1);
  EXPECT_EQ(BagCells().size(), 61u);
  Picture("equip_screens", "equipment_screen");

  // A tap on a bag cell opens the tips with the cell's data.
  EquipItem* first =
      View()->lstAllEquips->Find<EquipItem>([](EquipItem* cell) { return cell->cfgItem() != nullptr; });
  ASSERT_TRUE(engine::ui::UiInput::Click(first->btnItem->gameObject()));
  Frames(2);
  ASSERT_THAT(ShownNames(), ElementsAre("EquipDetailPanel"));
  const auto* data = std::any_cast<EquipShowData>(&testing::ShownScreens().back().data);
  ASSERT_NE(data, nullptr);
  // The first filled cell holds c, the piece the bag order put in front.
  EXPECT_EQ(data->item->itemId(), "c");
  EXPECT_EQ(data->type, EquipConst::EquipShowTypeBag);
}

TEST_F(EquipMainTest, HalfSetSuitsNeedThreePiecesOfOneSuitOnPartsOfOneParity) {
  struct Case {
    std::vector<std::int32_t> parts;
    std::string suit1, suit2;
  };
  // Levels are handed out from 5 downwards along the parts. Parts 1, 3, 5 get 5, 4, 3, so the
  // lowest is 3; parts 2, 4, 6, 8 get 5, 4, 3, 2, so it is 2. Parts 1, 2, 3 hold only two odd
  // pieces and one even, so neither half has a suit.
  const Case cases[] = {{{1, 3, 5}, "3", ""}, {{1, 2, 3}, "", ""}, {{2, 4, 6, 8}, "", "2"}};
  OpenAndShow("EquipMainPanel");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.parts));
    // Clears the pieces of the case before, which would otherwise still count towards this one.
    equip.Reset();
    std::vector<std::shared_ptr<pb::DItem>> worn;
    std::int32_t level = 5;
    for (std::int32_t part : c.parts)
      worn.push_back(
          Suited(Piece("p" + std::to_string(part), testing::PartPiece(part), C::Body, 1), 7, level--));
    HoldEquip(worn);
    Frames(1);
    EXPECT_EQ(View()->txtSuit1->text(), c.suit1);
    EXPECT_EQ(View()->txtSuit2->text(), c.suit2);
  }
  // Parts 2, 4, 6, 8 worn: the odd half has no three pieces.
  ASSERT_TRUE(Click("EquipMainPanel", "btnSuit1"));
  EXPECT_EQ(TakeTip(), Msg(10543));
  ASSERT_TRUE(Click("EquipMainPanel", "btnSuit2"));
  Frames(2);
  ASSERT_THAT(ShownNames(), ElementsAre("SuitTipsPanel"));
  // The tips open for the third piece of the even half: of parts 2, 4, 6 and 8 that is part 6.
  EXPECT_EQ((*std::any_cast<std::shared_ptr<pb::DItem>>(&testing::ShownScreens().back().data))->itemId(),
            "p6");
}

TEST_F(EquipMainTest, APendingRefineReopensItsResultAtEveryShowAndChangeUntilSettled) {
  // The old values are 0 and 6 against two extras. The 0 is passed over and the 6 at index 1 marks
  // the pending refine, hence "w@1".
  auto pending = Piece("w", testing::kBlade, C::Body, 50, {4, 8});
  pending->dEquip()->oldPlusPropList().push_back(testing::Prop(pb::EProp::Atk, 0));
  pending->dEquip()->oldPlusPropList().push_back(testing::Prop(pb::EProp::Atk, 6));
  // An entry past the extras is no pending refine.
  auto beyond = Piece("h", testing::kHelm, C::Body, 50, {4});
  // This piece has one extra, so the old value 6 at index 1 has no extra beside it and does not
  // count.
  beyond->dEquip()->oldPlusPropList().push_back(testing::Prop(pb::EProp::Atk, 0));
  beyond->dEquip()->oldPlusPropList().push_back(testing::Prop(pb::EProp::Atk, 6));
  HoldEquip({pending, beyond});
  OpenAndShow("EquipMainPanel");
  EXPECT_THAT(ShownWith("ChangePropResultPanel"), ElementsAre("w@1"));
  HoldEquip({Piece("b", testing::kBlade, C::Bag, 1)});  // the bag alone: no reopening
  Frames(1);
  EXPECT_THAT(ShownWith("ChangePropResultPanel"), ElementsAre("w@1"));
  HoldEquip({Piece("x", testing::kOldBlade, C::Body, 1)});
  Frames(1);
  EXPECT_THAT(ShownWith("ChangePropResultPanel"), ElementsAre("w@1"));  // settled: the part's new piece
  auto refined = std::make_shared<pb::SCEquipRefine>();
  refined->setItemId("x");
  refined->setItemIdx(2);
  Deliver(refined);  // ret unset: nothing
  refined->setRet(true);
  Deliver(refined);
  Frames(1);
  EXPECT_THAT(ShownWith("ChangePropResultPanel"), ElementsAre("w@1", "x@2"));
}

TEST_F(EquipMainTest, RepliesPlayTheBannersAndShowTheEquipmentShare) {
  auto worn = Piece("w", testing::kBlade, C::Body, 50, {}, 1);
  HoldEquip({worn});
  OpenAndShow("EquipMainPanel");
  auto props = std::make_shared<pb::SCHumanPropChange>();
  props->equipProp().push_back(testing::Prop(pb::EProp::Atk, 120));
  // Crit has no text of its own on the screen and must leave the three others alone.
  props->equipProp().push_back(testing::Prop(pb::EProp::Crit, 9));
  Deliver(props);
  // Health and defence are missing from the reply and still read "0", because the texts are reset
  // before the reply is applied.
  EXPECT_EQ(View()->txtHP->text(), "0");
  EXPECT_EQ(View()->txtAtk->text(), "120");
  EXPECT_EQ(View()->txtDef->text(), "0");

  auto failed = std::make_shared<pb::SCEquipIntensify>();
  failed->setItemId("w");
  // The piece is worn at level 1 already, and a reply with an unchanged level is how a failed
  // attempt looks.
  failed->setIntensifyLv(1);
  Deliver(failed);
  EXPECT_TRUE(View()->goStrengthenFail->activeSelf());
  Frames(60, 0.05);  // the banner's tween ends
  EXPECT_FALSE(View()->goStrengthenFail->activeSelf());

  testing::HeardEvents heard;
  // Listening starts only now, so the events checked below belong to the successful reply alone.
  heard.Hear({GameEvent::Equip_BodyUpdate, GameEvent::Equip_BagUpdate});
  auto stronger = std::make_shared<pb::SCEquipIntensify>();
  stronger->setItemId("w");
  stronger->setIntensifyLv(2);
  Deliver(stronger);
  EXPECT_EQ(equip.GetBodyEquip(testing::kBladePart)->dEquip()->intensifyLv(), 2);
  EXPECT_THAT(heard.events, ElementsAre(GameEvent::Equip_BodyUpdate, GameEvent::Equip_BagUpdate));
  EXPECT_TRUE(View()->goStrengthenSuccess->activeSelf());
  // The old figure belongs to level 1 and the new one to level 2, so the old one has to be worked
  // out before the level is overwritten.
  EXPECT_EQ(View()->txtStrengthenAttrOldVal->text(), "+11");
  EXPECT_EQ(View()->txtStrengthenAttrNewVal->text(), "+21");

  // A reply for a piece that is not worn must cause no redraw.
  auto notWorn = std::make_shared<pb::SCEquipIntensify>();
  notWorn->setItemId("elsewhere");
  notWorn->setIntensifyLv(5);
  heard.events.clear();
  Deliver(notWorn);
  EXPECT_TRUE(heard.events.empty());

  auto transfer = std::make_shared<pb::SCEquipTransfer>();
  // The reply's ret is unset here and reads as false, which is the failure case.
  Deliver(transfer);
  EXPECT_EQ(TakeTip(), Msg(10514));
  transfer->setRet(true);
  transfer->setOldProp(testing::Prop(pb::EProp::Def, 3));
  transfer->setNewProp(testing::Prop(pb::EProp::Def, 8));
  Deliver(transfer);
  EXPECT_TRUE(View()->goTransProp->activeSelf());
  EXPECT_EQ(View()->txtTransAttrOldVal->text(), "3");
  EXPECT_EQ(View()->txtTransAttrNewVal->text(), "8");
}

TEST_F(EquipMainTest, DismantleAllNeedsAPieceOfTheQualityAndPurpleAsksFirst) {
  OpenAndShow("EquipMainPanel");
  ASSERT_TRUE(Click("EquipMainPanel", "btnBlue"));
  EXPECT_EQ(TakeTip(), Msg(10527));
  HoldEquip({Piece("b", testing::kBlade, C::Bag, 1), Piece("p", testing::kPurpleBlade, C::Bag, 1)});
  ASSERT_TRUE(Click("EquipMainPanel", "btnBlue"));
  ASSERT_TRUE(Click("EquipMainPanel", "btnBlue"));  // twice before the reply: one result
  const auto blue = Sent<pb::CSEquipDecompose>(2);
  // Both taps send a request, but the second registration replaces the first, so a single reply
  // opens a single result screen.
  ASSERT_EQ(blue.size(), 2u);
  EXPECT_EQ(blue[0]->quality(), pb::EQuality::QualityBlue);
  // Dismantling by quality names no single piece.
  EXPECT_TRUE(blue[0]->itemId().empty());
  auto reply = std::make_shared<pb::SCEquipDecompose>();
  auto line = std::make_shared<pb::DDecompose>();
  line->setEquipSn(testing::kBlade);
  reply->info().push_back(line);
  Deliver(reply);
  Deliver(reply);  // not asked for any more
  Frames(2);
  EXPECT_THAT(ShownNames(), ElementsAre("EquipSplitResultPanel"));

  ASSERT_TRUE(Click("EquipMainPanel", "btnPurple"));
  Frames(2);
  EXPECT_EQ(DialogText(), Msg(10516) + " | " + Msg(10515));
  // The count is still two: purple sends nothing until the dialog is confirmed.
  EXPECT_EQ(Sent<pb::CSEquipDecompose>(3).size(), 2u);
  ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
  const auto purple = Sent<pb::CSEquipDecompose>(3);
  ASSERT_EQ(purple.size(), 3u);
  EXPECT_EQ(purple[2]->quality(), pb::EQuality::QualityPurple);
}

TEST_F(EquipMainTest, DuringTheBagGuideOnlyTheFirstRowsGuideButtonIsOn) {
  std::vector<std::pair<std::string, bool>> switched;
  // 4 is the value of kGuideOfTheBag, the guide during which the row buttons are switched.
  GearHooks::Get().runningGuide = [] { return std::optional<std::int32_t>(4); };
  GearHooks::Get().enableGuideButton = [&switched](engine::GameObject& row, bool on) {
    switched.emplace_back(row.name(), on);
  };
  OpenAndShow("EquipMainPanel");
  ASSERT_GE(switched.size(), 60u);
  EXPECT_TRUE(switched[0].second);
  // The hook runs for the other rows too, with false, so exactly one true among at least 60 calls
  // proves they are switched off.
  EXPECT_EQ(std::count_if(switched.begin(), switched.end(), [](const auto& s) { return s.second; }), 1);
  // The hooks outlive the test, and the lambda holds a reference to the local vector, so they are
  // emptied before it goes out of scope.
  GearHooks::Get() = GearHooks{};
}

}  // namespace
}  // namespace game
