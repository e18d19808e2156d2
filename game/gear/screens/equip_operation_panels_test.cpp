/*
 * Drives the equipment screens from end to end: each case puts pieces into the equip module or
 * hands them straight to a panel, opens the panel, clicks its buttons, delivers a hand-made server
 * reply, then checks the widgets, sent requests, events and log. Later cases of a loop run in the
 * same fixture as earlier ones, so the order of cases and the closing of each panel matter. Panels
 * open and close over frames, which is why checks on closing come after Frames. Replies for a
 * foreign piece are delivered on purpose, to prove that nothing is written from them.
 */
#include "game/gear/screens/equip_operation_panels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/config/conf_param.h"
#include "game/gear/screens/equip_detail_panel.h"
#include "game/gear/screens/testing/gear_screens_test.h"
#include "game/shell/text/common_utils.h"
#include "game/ui/popups/popup_panels.h"
#include "protocol/core/login.msg.h"

namespace game {
namespace {

using ::testing::IsEmpty;
using testing::Piece;
using C = pb::EContainer;
using Items = std::vector<std::shared_ptr<pb::DItem>>;

class EquipOperationsTest : public testing::GearScreensTest {
 protected:
  EquipOperationsTest() : GearScreensTest({}) {
    // The level gap allowed for giving is 5 here, which the cases of 25 and 24 sit on either side
    // of.
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "itemDailyCPDonateHumanLvGap", "value": "5"}])");
  }

  // The partner arrives as a delivered SCBroData, the way a server message would, rather than by
  // writing into a module.
  void Pair(std::int64_t humanId, std::int32_t level) {
    auto base = testing::HumanBase(humanId, level);
    auto bro = std::make_shared<pb::DBro>();
    bro->setDHumanBase(base);
    auto data = std::make_shared<pb::SCBroData>();
    data->setDBro(bro);
    Deliver(data);
  }
  // The right-hand tips win when the controller has them; otherwise the panel's own equipTips is
  // taken. Null while the detail panel has no controller.
  EquipTips* BagTips() {
    auto* ctrl = CtrlOf<EquipDetailCtrl, EquipDetailPanel>();
    if (!ctrl) return nullptr;
    return ctrl->rightTips() ? ctrl->rightTips() : Shown<EquipDetailPanel>()->equipTips;
  }
  // A button under a hidden parent counts as off too, and so does a null widget, so an expected
  // false does not prove that the widget exists.
  static bool On(engine::Component* widget) { return widget && widget->gameObject()->activeInHierarchy(); }
};

TEST_F(EquipOperationsTest, AnOrangePieceIsGivenOnlyToARealPartnerCloseInLevelWhenItIsNoPutOn) {
  struct Case {
    const char* name;
    std::int64_t partner;  // 0: none
    std::int32_t partnerLevel;
    bool worn;  // a better piece worn at its part: no put-on tip
    bool gives;
  };
  // "no partner" has to come first: nothing in the loop takes back a partner once Pair has
  // delivered one.
  const Case cases[] = {
      {"no partner", 0, 0, true, false},
      {"a partner of the system", -3, 30, true, false},
      {"a real partner five levels apart", 8001, 25, true, true},
      {"a real partner six levels apart", 8002, 24, true, false},
      {"the piece would be put on", 8003, 30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    equip.Reset();
    if (c.partner != 0) Pair(c.partner, c.partnerLevel);
    HoldEquip({Piece("o", testing::kOrangeBlade, C::Bag, 10)});
    // The worn piece has value 99 and level 3 against the bag piece's 10, so the bag piece is no
    // improvement and earns no put-on tip.
    if (c.worn) HoldEquip({Piece("w", testing::kBlade, C::Body, 99, {}, 3)});
    OpenAndShow("EquipDetailPanel",
                EquipShowData{equip.GetBagEquip("o"), nullptr, EquipConst::EquipShowTypeBag});
    ASSERT_NE(BagTips(), nullptr);
    EXPECT_EQ(On(BagTips()->btnGive), c.gives);
    // Give and put-on exclude each other in these cases, so one flag checks both buttons.
    EXPECT_EQ(On(BagTips()->btnEquip), !c.gives);
    Manager().Close(Type("EquipDetailPanel"), false);
    Frames(2);
  }
}

TEST_F(EquipOperationsTest, TheRefineScreenPreselectsTheFirstEmptyRowOrTheSmallestExtra) {
  struct Case {
    std::vector<std::int32_t> extras;
    std::int32_t sent;
  };
  // Three extras fill rows 0 to 2, so row 3 is the first empty one. With all six rows filled the
  // smallest value is 4, found at rows 1 and 3, and the earlier row wins.
  const Case cases[] = {{{5, 6, 7}, 3}, {{9, 4, 8, 4, 7, 6}, 1}};
  // Requests pile up over the cases: the first expects one in the list, the second two, and back()
  // is the latest.
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    const Items pair = {Piece("w", testing::kBlade, C::Body, 50, c.extras),
                        Piece("c", testing::kBlade, C::Bag, 10, {3})};
    OpenAndShow("EquipChangePropPanel", pair);
    auto* view = Shown<EquipChangePropPanel>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->views.lstLeftProps->Count(), 6);
    EXPECT_EQ(view->views.labShell->text(), "300");
    ASSERT_TRUE(Click("EquipChangePropPanel", "btnRefine"));
    const auto refines = Sent<pb::CSEquipRefine>(++sent);
    ASSERT_EQ(refines.size(), sent);
    EXPECT_EQ(refines.back()->itemIdx(), c.sent);
    EXPECT_FALSE(view->btnRefine->interactable());
    // A refusal gives the close button back alone; a success closes 0.1 s later.
    auto refused = std::make_shared<pb::SCEquipRefine>();
    // ret is left unset, which reads as false and makes this the refusal; the same message is sent
    // again below with ret true.
    refused->setItemId("w");
    Deliver(refused);
    EXPECT_TRUE(view->m_closeBtn->interactable());
    EXPECT_FALSE(view->btnRefine->interactable());
    refused->setRet(true);
    Deliver(refused);
    // One frame of 0.05 s stays under the 0.1 s delay, so the panel must still be open; three more
    // bring the total to 0.2 s.
    Frames(1, 0.05);
    EXPECT_TRUE(Opened("EquipChangePropPanel"));
    Frames(3, 0.05);
    EXPECT_FALSE(Opened("EquipChangePropPanel"));
  }
}

TEST_F(EquipOperationsTest, TheStrengthenScreenPreviewsTheNextLevelAndWritesOnlyItsOwnPiecesReply) {
  auto worn = Piece("w", testing::kBlade, C::Body, 50, {}, 1);
  HoldEquip({worn});
  // The record held by the module is used for both the screen and the level check, so a level
  // written by the reply shows up in it.
  const auto piece = equip.GetBodyEquip(testing::kBladePart);
  // A null material still opens the screen with its preview; only the OK click turns it down, with
  // a tip and no request.
  OpenAndShow("EquipStrengthenPanel", Items{piece, nullptr});
  auto* view = Shown<EquipStrengthenPanel>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->labRightName->text(), "Blade  +2");
  EXPECT_EQ(view->RightEquip->labVal->text(), "50  +21");
  EXPECT_EQ(view->leftEquip->labVal->text(), "50  +11");
  ASSERT_TRUE(Click("EquipStrengthenPanel", "btnOK"));
  EXPECT_EQ(TakeTip(), Msg(10508));
  EXPECT_THAT(Sent<pb::CSEquipIntensify>(0), IsEmpty());
  Manager().Close(Type("EquipStrengthenPanel"), false);
  Frames(2);

  // Either reply uncovers and closes the screen; only the piece's own writes its level.
  struct Case {
    const char* replyFor;
    std::int32_t level, written;
    std::size_t events;
    const char* tip;
  };
  // The foreign reply must run first: it expects the level to stay at 1, while the piece's own
  // reply then raises it to 2.
  for (const Case& c :
       {Case{"elsewhere", 7, 1, 0, "UI_EquipStrengthen_5"}, Case{"w", 2, 2, 2, "UI_EquipStrengthen_4"}}) {
    SCOPED_TRACE(c.replyFor);
    OpenAndShow("EquipStrengthenPanel", Items{piece, Piece("c", testing::kBlade, C::Bag, 1)});
    ASSERT_TRUE(Click("EquipStrengthenPanel", "btnOK"));
    ASSERT_EQ(Sent<pb::CSEquipIntensify>().size(), 1u);
    ASSERT_TRUE(PanelManager::Instance().IsPanelOpen<WaitPanel>());
    // Listening starts after the click, so only events caused by the reply are counted.
    testing::HeardEvents heard;
    heard.Hear({GameEvent::Equip_BodyUpdate, GameEvent::Equip_BagUpdate});
    auto reply = std::make_shared<pb::SCEquipIntensify>();
    reply->setItemId(c.replyFor);
    reply->setIntensifyLv(c.level);
    Deliver(reply);
    EXPECT_EQ(piece->dEquip()->intensifyLv(), c.written);
    EXPECT_EQ(heard.events.size(), c.events);
    EXPECT_EQ(TakeTip(), CommonUtils::GetLocString(c.tip));
    EXPECT_FALSE(PanelManager::Instance().IsPanelOpen<WaitPanel>());
    Frames(2);
    EXPECT_FALSE(Opened("EquipStrengthenPanel"));
  }
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error,
                             "服务端返回的信息不对!!! m_item.itemId:w  resp.itemId:elsewhere"));
}

TEST_F(EquipOperationsTest, TheLockTakesOnlyTheReplyForItsOwnPiece) {
  HoldEquip({Piece("c", testing::kBlade, C::Bag, 10)});
  OpenAndShow("EquipDetailPanel",
              EquipShowData{equip.GetBagEquip("c"), nullptr, EquipConst::EquipShowTypeBag});
  ASSERT_TRUE(engine::ui::UiInput::Click(BagTips()->btnLock->gameObject()));
  const auto locks = Sent<pb::CSEquipLock>();
  ASSERT_EQ(locks.size(), 1u);
  EXPECT_TRUE(locks[0]->isLock());
  testing::HeardEvents heard;
  heard.Hear({GameEvent::Equip_BodyUpdate, GameEvent::Equip_BagUpdate});
  auto other = std::make_shared<pb::SCEquipLock>();
  other->setItemId("x");
  // Locking is set on the foreign reply as well, so a wrong write would show as a locked piece.
  other->setIsLock(true);
  Deliver(other);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "装备锁定id对不上!"));
  EXPECT_FALSE(equip.GetBagEquip("c")->dEquip()->isLock());
  // The registration went with the first reply: the piece's own later reply is not asked for any more.
  auto own = std::make_shared<pb::SCEquipLock>();
  own->setItemId("c");
  own->setIsLock(true);
  Deliver(own);
  EXPECT_FALSE(equip.GetBagEquip("c")->dEquip()->isLock());
  // A second click registers for the reply again, so the very message ignored a moment ago is now
  // taken.
  ASSERT_TRUE(engine::ui::UiInput::Click(BagTips()->btnLock->gameObject()));
  Deliver(own);
  EXPECT_TRUE(equip.GetBagEquip("c")->dEquip()->isLock());
  // Three replies were heard in all, yet one event came out: only the accepted one raises it, and
  // for a bag piece it is the bag's.
  EXPECT_EQ(heard.events, std::vector<GameEvent>{GameEvent::Equip_BagUpdate});
  EXPECT_EQ(BagTips()->btnLock->gameObject()->GetComponent<engine::ui::Image>()->sprite(),
            "btn_equip_lock001");
}

}  // namespace
}  // namespace game
