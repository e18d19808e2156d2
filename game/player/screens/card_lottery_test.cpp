/*
 * Plays the draw screens without a server: config rows are loaded, server messages are delivered
 * by hand, widgets are clicked by name and frames are stepped, then the tests read back widget
 * state, tips and sent requests. Most tests deliver an open lottery first, open the screen and
 * only then deliver a draw reply, because the result panel appears in answer to that reply. Ticket
 * count, gold and wishes are set before the click that reads them. Screens and hooks stay as the
 * last step left them, so the steps inside one test depend on their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_card_lottery.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/player/screens/card_lottery_panel.h"
#include "game/player/screens/card_lottery_result_panel.h"
#include "game/player/screens/testing/card_screens_test.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/widgets/produce_item.h"
#include "game/shell/link/time_manager.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;

// The constructor loads the rows before a test opens any screen. The helpers fall into two groups:
// those that deliver messages, and the static readers that turn the result panel's widgets into
// short strings such as "chip 5", so a whole reveal can be compared as a list.
class LotteryTest : public testing::CardScreensTest {
 protected:
  // These numbers are repeated as literals in the JSON rows below, so a change here needs the same
  // change there.
  static constexpr std::int32_t kTicket = 701;
  static constexpr std::int32_t kChipA = 3001;
  static constexpr std::int32_t kChipB = 3002;
  // Has to stay without a card row, since it stands for a drawn card that cannot be looked up.
  static constexpr std::int32_t kUnknownCard = 99;

  LotteryTest() {
    // One missing ticket costs 100 gold and one press makes 10 draws. The expected texts "Pay 200
    // gold?" and "10 a draw" come from these two numbers.
    testing::LoadTable<ConfCardLottery>("CardLottery",
                                        R"([{"sn": 1, "clickNum": 10, "costItemSn": 701, "costGold": 100}])");
    testing::LoadTable<ConfItem>("Item", R"([
      {"sn": 701, "type": 1, "icon": "ticket"},
      {"sn": 3001, "type": 3, "quality": 5, "icon": "chip_a", "cardGroupSn": 21, "costItemNum": 5},
      {"sn": 3002, "type": 3, "quality": 4, "icon": "chip_b", "cardGroupSn": 22, "costItemNum": 5}])");
    testing::LoadTable<ConfLanguages>("Languages", R"([
      {"sn": "UI_CardLottery_4", "enUS": "{0} a draw", "zhCN": "{0} a draw"},
      {"sn": "UI_CardLottery_5", "enUS": "No lottery", "zhCN": "No lottery"}])");
    // The dialog text is compared as title, bar, body, so this row yields "Pay | Pay 200 gold?"
    // once the amount is filled in.
    testing::SysMsgRows::Add({{31000, {"Pay", "Pay {0} gold?", 2, {"Pay", "Cancel"}}}});
  }
  // Clears the hook here as well, so a test that stops early at an ASSERT does not leave the
  // tutorial switched on.
  ~LotteryTest() override { Services().isInGuide = nullptr; }

  // The message carries exactly one record. A lotterySn other than 1 gives an open lottery without
  // a config row.
  void OpenLottery(std::int32_t costItemNum = 5, std::int32_t lotterySn = 1) {
    auto record = std::make_shared<pb::DCardLotteryOpenSn>();
    record->setLotterySn(lotterySn);
    record->setCostItemNum(costItemNum);
    auto msg = std::make_shared<pb::SCCardLotteryOpenSn>();
    msg->dCardLotteryOpenSn() = {record};
    Deliver(msg);
  }
  // Each pair is slot index and card sn. A card sn of 0 is an empty slot, while an empty vector
  // sends a list with no slots at all.
  void Wishes(std::vector<std::pair<std::int32_t, std::int32_t>> slots) {
    auto msg = std::make_shared<pb::SCCardLotteryWishSet>();
    for (const auto& [index, sn] : slots) {
      auto wish = std::make_shared<pb::DCardWishInfo>();
      wish->setIndex(index);
      wish->setCardSn(sn);
      msg->wish().push_back(wish);
    }
    Deliver(msg);
  }
  // Nothing in this fixture locks the list again, so cases that need it locked must run first.
  void UnlockWishList() { Deliver(testing::UnlockAll(kOwnId, {{pb::EMod::ModCardUP, 0}})); }
  // The server's reply to a draw; chips are {sn, num}.
  void Reply(std::vector<std::int32_t> sns, std::vector<std::pair<std::int32_t, std::int32_t>> chips = {},
             std::vector<bool> isNew = {}) {
    // The three lists are sent just as given and are not padded to equal length, which lets a test
    // send fewer chips or new marks than draws.
    auto msg = std::make_shared<pb::SCCardLottery>();
    msg->setResult(true);
    msg->cardSn() = std::move(sns);
    for (const auto& [sn, num] : chips) {
      auto chip = std::make_shared<pb::DProduce>();
      chip->setSn(sn);
      chip->setNum(num);
      msg->cardChipInfo().push_back(chip);
    }
    msg->isNew() = std::move(isNew);
    Deliver(msg);
    // The panel opens in answer to the message, so frames run here before a caller looks it up.
    Frames(4);
  }
  // Null while the panel is not loaded, so a test checks it, or something that implies it, before
  // using the controller.
  static CardLotteryResultCtrl* Result() {
    BasePanel* view = Loaded("CardLotteryResultPanel");
    return view ? dynamic_cast<CardLotteryResultCtrl*>(view->ctrl()) : nullptr;
  }
  // Lets the opening ring fill.
  void Open() { Frames(40, 0.02); }
  static bool Shows(const std::string& object) { return Showing("CardLotteryResultPanel", object); }
  // What the reveal shows now: the card's name, "chip <count>", or "unknown".
  static std::string Revealed() {
    // "unknown" is simply what remains when neither block shows. It therefore also describes a
    // card whose ring is still filling, not only a card without a row.
    if (Shows("goCardChip")) return "chip " + TextOf("CardLotteryResultPanel", "txtChipNum");
    if (Shows("goCardInfo")) return TextOf("CardLotteryResultPanel", "txtName");
    return "unknown";
  }
  // The summary's cells as "card <icon>" / "chip <count>", with " new" for a new mark.
  static std::vector<std::string> Summary() {
    // Without the list widget the result is empty, so a size check fails instead of the helper
    // crashing.
    std::vector<std::string> cells;
    UIList* list = ListOf("CardLotteryResultPanel", "lstCards");
    for (int i = 0; list && i < list->Count(); ++i) {
      engine::Component* cell = list->GetItem(i);
      const bool chip = FindNamed(cell->transform(), "chipItem")->activeSelf();
      std::string text = chip ? "chip " + Part<engine::ui::Text>(cell, "txtChipNum")->text()
                              : "card " + Part<engine::ui::Image>(cell, "imgIcon")->sprite();
      // The mark is read on card cells only; a chip cell never gets " new" in its text.
      if (!chip && FindNamed(cell->transform(), "goIsNew")->activeSelf()) text += " new";
      cells.push_back(text);
    }
    return cells;
  }
};

TEST_F(LotteryTest, WithoutAnOpenLotteryTheScreenTipsAndCloses) {
  OpenAndShow("CardLotteryPanel");
  EXPECT_EQ(TakeTip(), "No lottery");
  EXPECT_FALSE(Opened("CardLotteryPanel"));
  EXPECT_TRUE(Sent<pb::CSCardLottery>(0).empty());
}

TEST_F(LotteryTest, TheScreenShowsTheCostAndStandsOnItsRoom) {
  OpenLottery(5);
  OpenAndShow("CardLotteryPanel");
  EXPECT_EQ(TextOf("CardLotteryPanel", "txtCost"), "X5");
  EXPECT_EQ(TextOf("CardLotteryPanel", "txtNums"), "10 a draw");
  EXPECT_EQ(TextOf("CardLotteryPanel", "txtCardLotteryNum"), "0/0");
  EXPECT_EQ(Widget<engine::ui::Image>("CardLotteryPanel", "imgCost")->sprite(), "ticket");
  auto count = std::make_shared<pb::SCCardLotteryNum>();
  count->setLotteryNum(3);
  count->setLotteryMaxNum(50);
  Deliver(count);
  EXPECT_EQ(TextOf("CardLotteryPanel", "txtCardLotteryNum"), "3/50");
  // ElementsAre compares the whole list, so loading the room a second time would fail too.
  EXPECT_THAT(scenes, ElementsAre("load Divination room"));
  // An open lottery without its row shows no cost and draws nothing.
  OpenLottery(5, 9);
  EXPECT_TRUE(m_log.Contains(Quillon::LogLevel::Error, "CardLottery 9 has no config row"));
  ASSERT_TRUE(Click("CardLotteryPanel", "btnBuy"));
  Frames(2);
  EXPECT_EQ(DialogText(), "");
  EXPECT_TRUE(Sent<pb::CSCardLottery>(0).empty());
}

// With 3 of 5 tickets held, 2 are missing and the price is 2 x 100 = 200 gold. In the first case
// 150 gold at opening is refused although 500 is there at the confirmation; in the second, 200 at
// opening passes although 0 is left. With all 5 held no dialog appears.
TEST_F(LotteryTest, ShortCostItemsAskForTheGoldOfTheMissingOnesAtTheGoldReadWhenAsked) {
  const struct {
    const char* name;
    std::int32_t held;
    std::int64_t goldAtOpening, goldAtConfirm;
    bool asks, sent;
    std::string tip;
  } cases[] = {
      {"gold short at opening", 3, 150, 500, true, false, "msg 5002"},
      {"gold enough at opening", 3, 200, 0, true, true, ""},
      {"exactly the cost held", 5, 0, 0, false, true, ""},
  };
  OpenLottery(5);
  OpenAndShow("CardLotteryPanel");
  // Requests add up over the cases, so the expected count runs on: 0, 1, then 2.
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(kTicket, c.held);
    Gold(c.goldAtOpening);
    ASSERT_TRUE(Click("CardLotteryPanel", "btnBuy"));
    Frames(3);
    EXPECT_EQ(DialogText(), c.asks ? "Pay | Pay 200 gold?" : "");
    if (c.asks) {
      // Gold changes between the question and the answer, which is what shows the earlier reading
      // decides.
      Gold(c.goldAtConfirm);
      ASSERT_TRUE(Click("DialogPanel", "m_confirmBtn"));
    }
    EXPECT_EQ(TakeTip(), c.tip);
    if (c.sent) ++sent;
    const auto requests = Sent<pb::CSCardLottery>(sent);
    ASSERT_EQ(requests.size(), sent);
    if (c.sent) {
      EXPECT_EQ(requests.back()->lotterySn(), 1);
    }
  }
}

// The order of the cases matters: the locked one comes first because unlocking lasts for the rest
// of the test. An unlocked list with no slots still draws; only a slot that is present and holds 0
// stops it.
TEST_F(LotteryTest, AnEmptyWishSlotStopsTheDrawOnlyWhileTheWishListIsUnlocked) {
  Own({testing::Card(kHealer, 0)});
  OpenLottery(1);
  Hold(kTicket, 9);
  const struct {
    const char* name;
    bool unlocked;
    std::vector<std::pair<std::int32_t, std::int32_t>> wishes;
    bool sent;
  } cases[] = {
      {"locked, a slot empty", false, {{1, 0}}, true},
      {"unlocked, no list", true, {}, true},
      {"unlocked, a slot empty", true, {{1, kHealer}, {2, 0}}, false},
      {"unlocked, every slot set", true, {{1, kHealer}, {2, kMender}, {7, kStriker}}, true},
  };
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unlocked) UnlockWishList();
    Wishes(c.wishes);
    OpenAndShow("CardLotteryPanel");
    EXPECT_EQ(Showing("CardLotteryPanel", "goChoose"), c.unlocked);
    ASSERT_TRUE(Click("CardLotteryPanel", "btnBuy"));
    EXPECT_EQ(TakeTip(), c.sent ? "" : "msg 31525");
    if (c.sent) ++sent;
    EXPECT_EQ(Sent<pb::CSCardLottery>(sent).size(), sent);
    // Closed after each case, so the next one opens the screen with its own wishes.
    Manager().Close(Type("CardLotteryPanel"), false);
    Frames(2);
  }
  // The last list filled the slots by index, the one past 2 in the third.
  Wishes({{1, kHealer}, {2, kMender}, {7, kStriker}});
  OpenAndShow("CardLotteryPanel");
  const auto slotName = [](const char* slot) {
    return Part<engine::ui::Text>(Loaded("CardLotteryPanel")->FindObject(slot)->GetComponent<UIListItem>(),
                                  "txtStarPro")
        ->text();
  };
  EXPECT_EQ(slotName("wishItem1"), "0/2");  // the owned healer's next star
  EXPECT_EQ(slotName("wishItem3"), "0/0");  // the striker, not owned: its star-0 row costs nothing
  Picture("card_lottery", "lottery");
  EXPECT_FALSE(FindNamed(Loaded("CardLotteryPanel")->FindObject("wishItem1")->transform(), "goSelected")
                   ->activeSelf());
  // The result is dropped on purpose: this clears the screens opened so far, and the check below
  // sees only what the press opens.
  Opens();
  ASSERT_TRUE(
      Press(Loaded("CardLotteryPanel")->FindObject("wishItem2")->GetComponent<UIListItem>(), "btnCard"));
  Frames(4);
  EXPECT_THAT(Opens(), ElementsAre("CardWishListSelectPanel"));
}

// Draws 2 and 4 are the zero draws, so they take chip entries 1 and 2, giving counts 5 and 2.
// Reveal and summary must agree on that pairing.
TEST_F(LotteryTest, CardsAndChipsRevealInTurnAndTheSummaryMatchesChipsToZeroDraws) {
  OpenLottery(1);
  OpenAndShow("CardLotteryPanel");
  Reply({kHealer, 0, kMender, 0}, {{kChipA, 5}, {kChipB, 2}}, {true, false, false, false});
  ASSERT_NE(Result(), nullptr);
  EXPECT_FALSE(Showing("CardLotteryPanel", "goBG"));
  EXPECT_EQ(TextOf("CardLotteryResultPanel", "txtIdx"), "1/4");
  // Half way through the ring nothing of the card shows yet.
  Frames(12, 0.02);
  EXPECT_EQ(Revealed(), "unknown");
  // 12 frames of 0.02 s are 0.24 s of the 0.5 s opening, a fill of about 0.48, which the 0.05
  // tolerance covers. Open runs 40 such frames, 0.8 s, and so always finishes the ring.
  EXPECT_NEAR(Widget<engine::ui::Image>("CardLotteryResultPanel", "imgPro")->fillAmount(), 0.5f, 0.05f);
  EXPECT_FALSE(Shows("btnNext"));
  // The back key waits for the summary.
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  Frames(2);
  EXPECT_TRUE(Opened("CardLotteryResultPanel"));

  std::vector<std::string> reveals;
  // Four presses for four draws: three move on to the next draw and the fourth leads to the
  // summary.
  for (int draw = 0; draw < 4; ++draw) {
    Open();
    reveals.push_back(Revealed());
    if (draw == 0) {
      EXPECT_TRUE(Shows("goNew"));
      Picture("card_lottery", "reveal");
    }
    if (draw == 2) {
      // The mark was on for the first draw, so this also checks that it is switched off again.
      EXPECT_FALSE(Shows("goNew"));
    }
    ASSERT_TRUE(Click("CardLotteryResultPanel", "btnNext"));
    Frames(2);
  }
  EXPECT_THAT(reveals, ElementsAre("Healer", "chip 5", "Mender", "chip 2"));
  ASSERT_TRUE(Shows("goResult"));
  EXPECT_FALSE(Shows("goShow"));
  EXPECT_THAT(Summary(), ElementsAre("card healer_1 new", "chip 5", "card mender_1", "chip 2"));
  Picture("card_lottery", "summary");
  engine::ui::UiInput::ReleaseKey(engine::ui::KeyCode::Escape);
  Frames(3);
  EXPECT_FALSE(Opened("CardLotteryResultPanel"));
  EXPECT_TRUE(Showing("CardLotteryPanel", "goBG"));  // back on its close
}

TEST_F(LotteryTest, ASingleDrawClosesWithoutASummaryAndTenDrawsEndOnTenCells) {
  OpenLottery(1);
  OpenAndShow("CardLotteryPanel");
  Reply({kHealer});
  Open();
  ASSERT_TRUE(Click("CardLotteryResultPanel", "btnNext"));
  Frames(3);
  EXPECT_FALSE(Opened("CardLotteryResultPanel"));

  Reply(std::vector<std::int32_t>(10, kStriker));
  for (int draw = 0; draw < 10; ++draw) {
    Open();
    ASSERT_TRUE(Click("CardLotteryResultPanel", "btnNext"));
    Frames(2);
  }
  EXPECT_EQ(Summary().size(), 10u);
  // Drawing again restarts on the first reveal of the new reply.
  Hold(kTicket, 1);
  ASSERT_TRUE(Click("CardLotteryResultPanel", "btnBuy"));
  // The earlier replies were delivered without a purchase, so this press accounts for the only
  // request. One ticket covers the cost of 1, hence no dialog in between.
  EXPECT_EQ(Sent<pb::CSCardLottery>().size(), 1u);
  Reply({kMender, kHealer});
  EXPECT_EQ(Result()->cardIdx(), 0);
  EXPECT_TRUE(Shows("goShow"));
  EXPECT_FALSE(Shows("goResult"));
}

TEST_F(LotteryTest, AnUnknownCardAndShortListsRevealWithoutDetailsAndEmptyChips) {
  OpenLottery(1);
  OpenAndShow("CardLotteryPanel");
  // One chip entry for two zero draws, and no new marks at all.
  Reply({kUnknownCard, 0, 0}, {{kChipA, 3}});
  std::vector<std::string> reveals;
  for (int draw = 0; draw < 3; ++draw) {
    Open();
    reveals.push_back(Revealed());
    ASSERT_TRUE(Click("CardLotteryResultPanel", "btnNext"));
    Frames(2);
  }
  EXPECT_THAT(reveals, ElementsAre("unknown", "chip 3", "chip "));
  // The first zero draw moves the index to 0 and the second to 1, one past the only entry.
  // Building the summary must leave it there.
  EXPECT_EQ(Result()->chipIdx(), 1);
  EXPECT_EQ(Summary().size(), 3u);
  EXPECT_EQ(Summary()[1], "chip 3");
}

TEST_F(LotteryTest, TheTutorialHidesSkipAndReshowsTheGuideAtTheSummary) {
  int guides = 0;
  // The lambda refers to a local counter, so the hook has to be cleared before the test returns.
  SceneHooks::Get().guide.showGuide = [&guides] { ++guides; };
  Services().isInGuide = [] { return true; };
  OpenLottery(1);
  OpenAndShow("CardLotteryPanel");
  Reply({kHealer, kMender});
  EXPECT_FALSE(Shows("btnSkip"));
  Services().isInGuide = nullptr;
  Reply({kHealer, kMender});
  ASSERT_TRUE(Shows("btnSkip"));
  ASSERT_TRUE(Click("CardLotteryResultPanel", "btnSkip"));
  // Outside the tutorial the summary must not call the guide.
  EXPECT_EQ(guides, 0);
  Services().isInGuide = [] { return true; };
  Reply({kHealer, kMender});
  // Calls the handler directly, because the skip button is hidden during the tutorial.
  Result()->OnSkipClick();
  EXPECT_TRUE(Shows("goResult"));
  EXPECT_EQ(guides, 1);
  SceneHooks::Get().guide.showGuide = nullptr;
}

TEST_F(LotteryTest, LeavingDestroysBothScreensSoALateReplyShowsNothingAndTheNextVisitIsFresh) {
  OpenLottery(1);
  OpenAndShow("CardLotteryPanel");
  Reply({kHealer, kMender});
  const BasePanel* first = Loaded("CardLotteryPanel");
  Manager().Close(Type("CardLotteryPanel"), false);
  Frames(3);
  // Only the lottery panel was closed, yet the result panel has to go with it.
  EXPECT_EQ(Loaded("CardLotteryPanel"), nullptr);
  EXPECT_EQ(Loaded("CardLotteryResultPanel"), nullptr);
  EXPECT_THAT(scenes, ElementsAre("load Divination room", "unload Divination room"));
  Reply({kHealer});
  EXPECT_FALSE(Opened("CardLotteryResultPanel"));

  OpenAndShow("CardLotteryPanel");
  EXPECT_NE(Loaded("CardLotteryPanel"), nullptr);
  EXPECT_TRUE(Opened("CardLotteryPanel"));
  (void)first;
  EXPECT_EQ(Loaded("CardLotteryResultPanel"), nullptr);
}

TEST_F(LotteryTest, TheConfirmationDrawsOrGoesBackAndStoresTheRemindDay) {
  // A fixed server time, set before the panel opens, gives the saved stamp a known lower bound.
  constexpr std::int64_t kServerMs = 1'700'000'000'000;
  OpenLottery(1);
  Hold(kTicket, 1);
  TimeManager::Instance().SetServerTime(kServerMs);
  OpenAndShow("RecruitConfirmPanel");
  auto* today = Widget<engine::ui::Toggle>("RecruitConfirmPanel", "tglToday");
  ASSERT_NE(today, nullptr);
  EXPECT_FALSE(today->isOn());
  ASSERT_TRUE(Click("RecruitConfirmPanel", "tglToday"));
  EXPECT_GE(player.GetPlayerData<std::int64_t>(PlayerSavedData::PlayerSavedData_LastCardLotteryTips, -1),
            kServerMs);
  ASSERT_TRUE(Click("RecruitConfirmPanel", "tglToday"));
  // Unticking stores 0. The fallback of -1 would mean that nothing was saved, so the two cannot be
  // confused.
  EXPECT_EQ(player.GetPlayerData<std::int64_t>(PlayerSavedData::PlayerSavedData_LastCardLotteryTips, -1), 0);
  ASSERT_TRUE(Click("RecruitConfirmPanel", "btnContinue"));
  Frames(3);
  EXPECT_EQ(Sent<pb::CSCardLottery>().size(), 1u);
  EXPECT_FALSE(Opened("RecruitConfirmPanel"));
}

}  // namespace
}  // namespace game
