/*
 * Drives the card info screen through a real panel: a test sets up the player's cards, money and
 * honour, opens the screen, presses widgets, then checks the texts shown, the requests sent and
 * the tips. The fixture's Show puts the card among the player's own before opening, so the screen
 * works on the record the card module holds. Server answers are played in by Reply and new records
 * by Own, and their order matters where a success waits for its record. Timed effects are checked
 * by stepping frames to just before and just after their limit. The last test covers the separate
 * detail panel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/player/screens/card_cells.h"
#include "game/player/screens/card_detail_panels.h"
#include "game/player/screens/card_info_panel.h"
#include "game/player/screens/testing/card_screens_test.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/ui_show_entity.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/sys_msg_manager.h"

namespace game {
namespace {

using Quillon::LogLevel;
using testing::Card;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CardInfoTest : public testing::CardScreensTest {
 protected:
  // The info screen of an own card, opened as the list opens it.
  std::shared_ptr<CardItemData> Show(std::shared_ptr<pb::DCardInfo> card) {
    // Own has to come first: the datum takes its record from the module, not the one passed in, so
    // that later updates reach it.
    Own({card});
    auto data = std::make_shared<CardItemData>();
    data->isSelf = true;
    data->isCanUp = true;
    data->info = CardModule::Instance().GetMyCardInfo(cards::SnOf(*card));
    OpenAndShow("CardInfoPanel", data);
    Opens();
    // Returned so that a test can check that the screen still holds this very object after an
    // update.
    return data;
  }
  static bool PassiveTab() { return Widget<engine::ui::Toggle>("CardInfoPanel", "tglPassive")->isOn(); }
  // 0 means that no level-up show is open, so one comparison tests both that it is open and which
  // kind it is.
  int ShowType() {
    auto* show = CtrlOf<PartnerrLVupShowCtrl, PartnerrLVupShowPanel>();
    return show ? show->type() : 0;
  }
  // The message type must be named at the call, since it cannot be deduced from a lambda. The
  // frames afterwards give a screen opened by the reply time to come up.
  template <class T>
  void Reply(std::function<void(T&)> fill) {
    auto msg = std::make_shared<T>();
    fill(*msg);
    Deliver(msg);
    Frames(4);
  }
};

TEST_F(CardInfoTest, TheShowDrawsTheCardItsModelAndTheStarTab) {
  auto data = Show(Card(kHealer, 0, {{9, {}}}, 880));
  EXPECT_EQ(TextOf("CardInfoPanel", "txtName"), "Healer");
  EXPECT_EQ(TextOf("CardInfoPanel", "txtCombat"), "880");
  EXPECT_EQ(TextOf("CardInfoPanel", "txtSkillCD"), "5");
  EXPECT_EQ(Widget<engine::ui::Image>("CardInfoPanel", "imgLiHui")->sprite(), "healer_0");
  EXPECT_TRUE(Showing("CardInfoPanel", "goSkillCD"));
  EXPECT_TRUE(Showing("CardInfoPanel", "goNoMaxStar"));
  // One copy is left out of the count: 0 held gives -1, against a cost of 2.
  EXPECT_EQ(TextOf("CardInfoPanel", "txtStarPro"), "-1/2");  // none held yet
  UIList* specials = ListOf("CardInfoPanel", "allSpecials");
  ASSERT_EQ(specials->Count(), 2);  // the entries that change
  EXPECT_EQ(Part<engine::ui::Text>(specials->GetItem(0), "txtDesc")->text(), "<color=#ff0000>Atk +5</color>");
  EXPECT_EQ(Part<engine::ui::Image>(specials->GetItem(1), "imgIdx")->sprite(),
            "partner_img_0027");  // place 2
  EXPECT_EQ(Widget<engine::ui::Text>("CardInfoPanel", "txtUpStar")->color(),
            (engine::Color{0x9C / 255.0f, 0x74 / 255.0f, 0x61 / 255.0f, 1}));
  EXPECT_EQ(Widget<engine::ui::Text>("CardInfoPanel", "txtUpPassive")->color(), (engine::Color{1, 1, 1, 1}));
  Picture("card_screens", "info_star");

  // The model is a display entity in the world; once in, the drag turns it.
  const auto entity = Info()->entity();
  ASSERT_NE(entity, nullptr);
  // The model loads over several frames, so the test waits for its object, up to 30 frames, before
  // it looks at the drag.
  FramesUntil([&] { return entity->gameObject() != nullptr; }, 30);
  Frames(2);
  EXPECT_EQ(Widget<DragRotate>("CardInfoPanel", "m_rotate")->model, entity->transform());
  Held(kHealer, 3);
  EXPECT_EQ(TextOf("CardInfoPanel", "txtStarPro"), "-1/2");  // copy counts wait for the next show
  Manager().Close(Type("CardInfoPanel"), false);
  Frames(2);
  // The controller outlives the closed panel and can still be asked; hiding must have dropped the
  // model.
  EXPECT_EQ(Info()->entity(), nullptr);
}

TEST_F(CardInfoTest, StarUpChecksTheHonourCapTheNextRowAndTheCosts) {
  struct Case {
    const char* name;
    std::int32_t star;
    std::int32_t held;
    std::int32_t stones;
    std::int32_t advLv;
    bool enabled;
    std::string starPro;
    bool sent;
    std::string tip;
  };
  // Star 0 costs 2 copies and star 1 costs 5 copies and 2 stones, with one held copy not counted:
  // 2 held shows 1/2, 3 held 2/2, 6 held 5/5. The button follows the copies alone, so the row with
  // 1 stone has it enabled and still ends in a tip. Star 9 is no real star but marks the row for a
  // card at its last star, 2.
  const Case cases[] = {
      {"copies exactly the cost: one short", 0, 2, 0, 1, false, "1/2", false, "msg 31003"},
      {"one spare more: sent", 0, 3, 0, 1, true, "2/2", true, ""},
      {"copies but no stones", 1, 6, 1, 1, true, "5/5", false, "msg 31003"},
      {"copies and stones", 1, 6, 2, 1, true, "5/5", true, ""},
      {"the honour cap names the next advance", 1, 6, 2, 2, true, "5/5", false, "Needs Gold"},
      {"the last advance: nothing", 9, 0, 0, 3, false, "", false, ""},
  };
  // A running total over all rows, because the sent messages pile up: a row that must not send has
  // to leave the number as it was.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Honour(c.advLv);
    Hold(kStone, c.stones);
    Show(Card(kHealer, c.star == 9 ? 2 : c.star));
    Held(kHealer, c.held);
    // The last star has no next cost, so there is no button state or copy count to compare, only
    // the click.
    if (c.star != 9) {
      Show(Card(kHealer, c.star));  // the counts reach the tab with the next show
      EXPECT_EQ(Widget<engine::ui::Button>("CardInfoPanel", "btnStarUp")->interactable(), c.enabled);
      EXPECT_EQ(TextOf("CardInfoPanel", "txtStarPro"), c.starPro);
    }
    // Pressed through the button's code: a disabled button takes no press.
    Info()->OnStarUpClick();
    EXPECT_EQ(TakeTip(), c.tip);
    if (c.sent) ++sent;
    EXPECT_EQ(Sent<pb::CSCardAddStar>(sent).size(), sent);
  }
  EXPECT_EQ(Sent<pb::CSCardAddStar>(sent).back()->cardSn(), kHealer);
}

TEST_F(CardInfoTest, AtTheLastStarTheTabShowsMaxAndAClickLogs) {
  // Star 2 is the last one with a row, so the search for star 3 fails and the click ends in the
  // log.
  Show(Card(kHealer, 2));
  EXPECT_TRUE(Showing("CardInfoPanel", "goMaxStar"));
  EXPECT_FALSE(Showing("CardInfoPanel", "goNoMaxStar"));
  ASSERT_TRUE(Click("CardInfoPanel", "btnStarUp"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "找不到卡牌升星表"));
  EXPECT_THAT(Sent<pb::CSCardAddStar>(0), IsEmpty());
  // Without the honour row of the player's advance (0 after a relogin) nothing is asked.
  Honour(0);
  ASSERT_TRUE(Click("CardInfoPanel", "btnStarUp"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "HonourPromote 0 has no row"));
}

// Both orders must end alike, with the show reading star 1. If the reply were judged on arrival,
// the first order would open it on the old star.
TEST_F(CardInfoTest, TheStarUpReplyOpensTheShowOnTheRecordItsRequestBringsInEitherOrder) {
  for (const bool replyFirst : {true, false}) {
    SCOPED_TRACE(replyFirst ? "the reply before the record" : "the record before the reply");
    Show(Card(kHealer, 0));
    Held(kHealer, 3);
    // Shown a second time so the 3 copies are counted (2/2) and the button can be pressed.
    auto data = Show(Card(kHealer, 0));
    ASSERT_TRUE(Click("CardInfoPanel", "btnStarUp"));
    const auto reply = [&] { Reply<pb::SCCardAddStar>([](auto& msg) { msg.setResult(true); }); };
    if (replyFirst) {
      reply();
      EXPECT_EQ(ShowType(), 0);  // waits for its record
    }
    Own({Card(kHealer, 1)});
    Frames(4);
    if (!replyFirst) reply();
    EXPECT_EQ(ShowType(), PartnerrLVupShowCtrl::kStarUp);
    auto* show = CtrlOf<PartnerrLVupShowCtrl, PartnerrLVupShowPanel>();
    // The show gets the screen's own datum, whose record was replaced in place, and so sees the
    // new star without a copy of its own.
    EXPECT_EQ(show->data(), data);
    EXPECT_EQ(cards::StarOf(*show->data()->info), 1);
    EXPECT_EQ(TextOf("CardInfoPanel", "txtStar"), "1");
    // Closed so that ShowType starts from 0 in the next round and in the check of the failed reply
    // below.
    Manager().Close(Type("PartnerrLVupShowPanel"), false);
    Frames(2);
  }
  // A failed star-up is silent: neither a show nor a tip.
  Reply<pb::SCCardAddStar>([](auto& msg) { msg.setResult(false); });
  EXPECT_EQ(ShowType(), 0);
  EXPECT_EQ(TakeTip(), "");
}

TEST_F(CardInfoTest, ACardUpdateKeepsTheTabAndANewCardResetsItAndPicksThePassiveOnlyWithItsDotAlone) {
  // Enough gold for the open slots lights the passive dot, while no copies held keeps the star dot
  // dark.
  Gold(100);
  auto data = Show(Card(kHealer, 0, {{9, {}}}));
  Frames(10);  // the pick: passive dot on (affordable slots), star dot off
  EXPECT_TRUE(PassiveTab());
  // Slot 0 is now merged: the same card with a new record, which must not throw the user back to
  // the star tab.
  Own({Card(kHealer, 0, {{9, {0}}})});
  Frames(10);
  EXPECT_TRUE(PassiveTab());
  EXPECT_EQ(Info()->data(), data);
  // The datum is still the same object, but its record pointer now leads to the module's new one.
  EXPECT_EQ(Info()->data()->info, CardModule::Instance().GetMyCardInfo(kHealer));

  // Another card: the star tab at once, and it stays when both dots show.
  Held(kHealer, 3);
  // The same card number in a new datum counts as another card. With 3 copies held the star dot
  // shows too, so the automatic pick must not happen.
  Show(Card(kHealer, 0, {{9, {}}}));
  EXPECT_FALSE(PassiveTab());
  Frames(10);
  EXPECT_FALSE(PassiveTab());
  // Passive dot alone, but not yet 0.1 s of game time (the show took four frames of 1/60 s).
  Held(kHealer, 1);
  // One copy held counts as 0 of 2, so the star dot is out again.
  Show(Card(kHealer, 0, {{9, {}}}));
  EXPECT_FALSE(PassiveTab());
  // Four frames of the show and these three make 7/60 s, about 0.117 s, just past the delay of 0.1
  // s; four alone are about 0.067 s.
  Frames(3);
  EXPECT_TRUE(PassiveTab());
  EXPECT_TRUE(Showing("CardInfoPanel", "currencyItem"));
  EXPECT_EQ(Widget<engine::ui::Image>("CardInfoPanel", "imgUpPassive")->sprite(), "common_img_0038");
}

TEST_F(CardInfoTest, MergeAllAsksForEverySlotOfGroupOne) {
  Gold(100);
  Show(Card(kHealer, 0, {{9, {}}}));
  ASSERT_TRUE(Click("CardInfoPanel", "tglPassive"));
  ASSERT_TRUE(Click("CardInfoPanel", "btnMergeAll"));
  const auto merge = Sent<pb::CSCardPassiveMerge>();
  ASSERT_EQ(merge.size(), 1u);
  EXPECT_EQ(merge[0]->cardSn(), kHealer);
  EXPECT_EQ(merge[0]->several(), 1);
  EXPECT_EQ(merge[0]->index(), -1);
  // Makes sure that -1 was really written into the message and is not just read back from an unset
  // field.
  EXPECT_TRUE(merge[0]->indexSpecified());
}

TEST_F(CardInfoTest, ASlotClickOpensItsMergeBoxAndMergeAsksForThatSlot) {
  Gold(3);
  Show(Card(kHealer, 0, {{9, {0}}}));
  ASSERT_TRUE(Click("CardInfoPanel", "tglPassive"));
  // Slot 0 is merged already, so row 1 is the open one.
  auto* slot = Row<CardPassiveItem>("CardInfoPanel", "lstPassiveItems", 1);
  EXPECT_EQ(Part<engine::ui::Image>(slot, "imgIcon")->color(), CardPassiveItem::kUnmergedTint);
  EXPECT_FALSE(slot->canMerge());  // 3 gold of 5
  ASSERT_TRUE(Press(slot, "btnItem"));
  EXPECT_TRUE(Showing("CardInfoPanel", "goMergeInfo"));
  EXPECT_EQ(TextOf("CardInfoPanel", "txtItemName"), "Gem");
  Picture("card_screens", "info_passive");
  ASSERT_TRUE(Click("CardInfoPanel", "btnMerge"));
  // The box found 3 gold against a cost of 5 when it opened, so the press gives a tip and sends
  // nothing.
  EXPECT_EQ(TakeTip(), "msg 31005");
  Gold(9);
  EXPECT_TRUE(slot->canMerge());  // re-tested on the money change
  // The slot is pressed again so that the box decides anew, now with 9 gold.
  ASSERT_TRUE(Press(slot, "btnItem"));
  ASSERT_TRUE(Click("CardInfoPanel", "btnMerge"));
  const auto merge = Sent<pb::CSCardPassiveMerge>();
  ASSERT_EQ(merge.size(), 1u);
  EXPECT_EQ(merge[0]->index(), 1);
  // A merged slot shows its item's detail.
  ASSERT_TRUE(Press(Row<CardPassiveItem>("CardInfoPanel", "lstPassiveItems", 0), "btnItem"));
  Frames(4);
  EXPECT_EQ(TextOf("CardPassiveItemPanel", "txtScore"), "Score 7");
  // Level-up with a slot open: tip 31004.
  Info()->OnPassiveLvUpClick();
  EXPECT_EQ(TakeTip(), "msg 31004");
}

TEST_F(CardInfoTest, APassiveLevelAtAMultipleOfTenOpensTheShowAnyOtherFloatsItsTextFor1_3Seconds) {
  using Merged = std::vector<std::int32_t>;
  // Every slot must be merged before the level-up button shows: both of them at level 9, the
  // single one at level 10.
  for (const auto& [from, merged, to, show] :
       {std::tuple{9, Merged{0, 1}, 10, true}, std::tuple{10, Merged{0}, 11, false}}) {
    SCOPED_TRACE(from);
    Show(Card(kHealer, 0, {{from, merged}}));
    ASSERT_TRUE(Click("CardInfoPanel", "tglPassive"));
    ASSERT_TRUE(Click("CardInfoPanel", "btnPassiveLvUp"));
    EXPECT_EQ(Sent<pb::CSCardPassiveAddLv>().back()->several(), 1);
    // The record comes before the reply here, so the reply is judged at once, on the new level.
    Own({Card(kHealer, 0, {{to, {}}})});
    // Nothing is filled in: a sysMsg of 0 means success.
    Reply<pb::SCCardPassiveAddLv>([](auto&) {});
    EXPECT_EQ(ShowType() == PartnerrLVupShowCtrl::kPassiveLevel, show);
    // Counted after the reply, so the clone is already among the children; once it is gone there
    // must be one fewer.
    const std::size_t texts =
        Loaded("CardInfoPanel")->FindObject("txtAni")->transform()->parent()->children().size();
    if (show) {
      UIList* passives = ListOf("PartnerrLVupShowPanel", "allPassives");
      EXPECT_EQ(Part<engine::ui::Text>(passives->GetItem(0), "txtDesc")->text(), "Level ten");
      Manager().Close(Type("PartnerrLVupShowPanel"), false);
      Frames(2);
      continue;
    }
    // The clone floats the new level's text, and goes after 1.3 s.
    engine::GameObject* clone =
        Loaded("CardInfoPanel")->FindObject("txtAni")->transform()->parent()->children().back()->gameObject();
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(clone->GetComponent<engine::ui::Text>()->text(), "Level eleven");
    // 1.1 s here and the four frames in Reply make about 1.17 s, still under 1.3 s; the three
    // steps below bring it to about 1.47 s.
    Frames(11, 0.1);
    EXPECT_EQ(Loaded("CardInfoPanel")->FindObject("txtAni")->transform()->parent()->children().size(), texts);
    Frames(3, 0.1);
    EXPECT_EQ(Loaded("CardInfoPanel")->FindObject("txtAni")->transform()->parent()->children().size(),
              texts - 1);
  }
  Reply<pb::SCCardPassiveAddLv>([](auto& msg) { msg.setSysMsg(77); });
  EXPECT_EQ(TakeTip(), "msg 77");
}

TEST_F(CardInfoTest, ExperienceFloatsItsGainForThreeSecondsGoldenOnlyForACrit) {
  Show(Card(kBlade, 0, {{1, {}}}));
  EXPECT_TRUE(Showing("CardInfoPanel", "goSkillCD") == false);
  ASSERT_TRUE(Click("CardInfoPanel", "tglPassive"));
  EXPECT_TRUE(Showing("CardInfoPanel", "goWeaponPassive"));
  EXPECT_EQ(
      Part<engine::ui::Text>(ListOf("CardInfoPanel", "allWeaponPassives")->GetItem(0), "txtDesc")->text(),
      "Edge +2");
  ASSERT_TRUE(Click("CardInfoPanel", "btnAddPassiveExp"));
  EXPECT_EQ(Sent<pb::CSCardPassiveAddLv>().back()->several(), 1);
  // The record of the experience request, still at level 1, so no level text can get in the way.
  Own({Card(kBlade, 0, {{1, {}}})});
  struct Case {
    pb::ECardCrit crit;
    std::string text;
    engine::Color colour;
  };
  const std::string crit = SysMsgManager::Instance().GetMsg(CardInfoCtrl::kCritMsg);
  // CardCritBig is in the table to show that only the plain CardCrit turns golden and carries the
  // message.
  for (const Case& c : {Case{pb::ECardCrit::CardCrit, crit + "+30", QualityConst::golden},
                        Case{pb::ECardCrit::CardCritBig, "+30", QualityConst::green},
                        Case{pb::ECardCrit::CardCritNone, "+30", QualityConst::green}}) {
    SCOPED_TRACE(c.text);
    auto* exp = Widget<engine::ui::Text>("CardInfoPanel", "txtAddPassiveExp");
    const std::size_t before = exp->transform()->parent()->children().size();
    Reply<pb::SCCardWeaponPassiveAddLv>([&c](auto& msg) {
      msg.setECardCrit(c.crit);
      msg.setAddExp(30);
    });
    // Read from the template, which is written before it is cloned.
    EXPECT_EQ(exp->text(), c.text);
    EXPECT_EQ(exp->color(), c.colour);
    ASSERT_EQ(exp->transform()->parent()->children().size(), before + 1);
    // About 2.57 s with the four frames in Reply, so the clone must still be there; 0.6 s more
    // passes the 3 s. Each round ends with its clone gone, which keeps the next count right.
    Frames(25, 0.1);
    EXPECT_EQ(exp->transform()->parent()->children().size(), before + 1);
    Frames(6, 0.1);
    EXPECT_EQ(exp->transform()->parent()->children().size(), before);
  }
}

TEST_F(CardInfoTest, AStageLockedLevelNamesItsStageHidesMergeAllAndLeadsToItsSource) {
  Gold(100);
  // At star 1 level 10 is below the cap, so the stage alone holds the card back.
  Show(Card(kHealer, 1, {{10, {}}}));
  ASSERT_TRUE(Click("CardInfoPanel", "tglPassive"));
  EXPECT_EQ(TextOf("CardInfoPanel", "txtCantUpCardDesc"), "After Cave");
  EXPECT_FALSE(Showing("CardInfoPanel", "btnMergeAll"));
  EXPECT_TRUE(Showing("CardInfoPanel", "btnCardDescGo"));
  // 100 gold would pay for the slot; the lock is what forbids the merge.
  EXPECT_FALSE(Row<CardPassiveItem>("CardInfoPanel", "lstPassiveItems", 0)->canMerge());
  ASSERT_TRUE(Click("CardInfoPanel", "btnCardDescGo"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "no ResourceGet row 1,1"));  // the source (1, 1) was asked for
  // At its star's cap the text names the first star that allows more, and the way takes no click.
  Show(Card(kHealer, 0, {{10, {}}}));
  // Star 0 is at its cap as well, yet the stage is still the one named, since the lock goes first.
  EXPECT_EQ(TextOf("CardInfoPanel", "txtCantUpCardDesc"), "After Cave");
  // Having the award of exactly the stage asked for lifts the lock, and the cap comes into view.
  PlayerModule::Instance().setCurAwardRepSn(kCave);
  Show(Card(kHealer, 0, {{10, {}}}));
  EXPECT_EQ(TextOf("CardInfoPanel", "txtCantUpCardDesc"), "Star 1");
  EXPECT_FALSE(Widget<engine::ui::Button>("CardInfoPanel", "btnCardDescGo")->interactable());
  // Now hidden by the cap alone, although the stage is open.
  EXPECT_FALSE(Showing("CardInfoPanel", "btnMergeAll"));
}

TEST_F(CardInfoTest, TheDetailShowsTheRateOwnedLevelsAndWeaponGauges) {
  // The healer is made one of the player's own, which is why its star and passive parts show; the
  // mender below is not owned and shows neither.
  Own({Card(kHealer, 0, {{9, {}}})});
  OpenAndShow("CardDetailPanel", Card(kHealer, 0, {{9, {}}}));
  EXPECT_EQ(TextOf("CardDetailPanel", "txtSkillDesc"), "Deals 30% more");  // 0.6 x 100 x 0.5
  EXPECT_EQ(TextOf("CardDetailPanel", "txtSuperSkillDesc"), "Spins 60%");
  EXPECT_TRUE(Showing("CardDetailPanel", "goStar"));
  EXPECT_TRUE(Showing("CardDetailPanel", "goPassive"));
  EXPECT_EQ(TextOf("CardDetailPanel", "txtPassiveLv"), "9");
  Picture("card_screens", "detail");
  OpenAndShow("CardDetailPanel", Card(kMender, 0, {{1, {}}}));
  EXPECT_FALSE(Showing("CardDetailPanel", "goStar"));
  EXPECT_FALSE(Showing("CardDetailPanel", "goPassive"));
  // Without an owned level the skill is looked up at level 0, which has no row: an error is logged
  // and the rate in the text falls to 0.
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "SkillLevel 0 has no row"));
  EXPECT_EQ(TextOf("CardDetailPanel", "txtSkillDesc"), "Deals 0% more");
  OpenAndShow("CardDetailPanel", Card(kBlade, 0));
  EXPECT_TRUE(Showing("CardDetailPanel", "goWeaponInfo"));
  EXPECT_FALSE(Showing("CardDetailPanel", "goCardInfo"));
  EXPECT_FLOAT_EQ(Widget<engine::ui::Image>("CardDetailPanel", "imgWeaponAtkCD")->fillAmount(), 0.25f);
  // A cooldown of 0 must give a full gauge.
  EXPECT_FLOAT_EQ(Widget<engine::ui::Image>("CardDetailPanel", "imgWeaponSkillCD")->fillAmount(), 1);  // CD 0
}

}  // namespace
}  // namespace game
