/*
 * Checks the helpers that read player records, config rows and UI seams. The fixture loads small
 * item and system message tables and fills a money record, and LogIn then points PlayerData's
 * hooks at that record and at a fixed bag count. Tests that need other tables read them in their
 * own body before calling the helper, because a lookup finds only rows already read. UI effects
 * are caught by replacing the popup and image loader seams with lambdas that append to a local
 * list, which is compared at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/widgets.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_card.h"
#include "game/config/conf_equip_rand_prop.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_honour_promote.h"
#include "game/config/conf_item.h"
#include "game/config/conf_model.h"
#include "game/config/conf_player_icon.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/config_test.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/color_const.h"
#include "game/shell/text/common_utils.h"
#include "game/shell/text/player_data.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

using ::testing::ElementsAre;

class GameDataTest : public testing::ConfigTest {
 protected:
  void SetUp() override {
    Quillon::Localization::SetLocale(Quillon::Locale::enUS);
    ASSERT_TRUE(ConfItem::ReadBytes(Source("Item", R"([
        {"sn": 2, "type": 0}, {"sn": 500, "type": 2}, {"sn": 600, "type": 1}])")));
    ASSERT_TRUE(ConfSysMsg::ReadBytes(Source("SysMsg", R"([{"sn": 5002, "data": "Not enough gold"}])")));
    money.setCoin(10);
    money.setGold(250);
    money.setMoney21(21);
  }

  // The money hook hands out the fixture's own record by address, so it holds good only while the
  // fixture lives. SetUp does not call this, which lets a test look at the state before the login
  // first.
  void LogIn() {
    PlayerData::Get().money = [this] { return &money; };
    PlayerData::Get().bagCount = [](std::int32_t sn) { return sn == 600 ? 7 : 0; };
  }

  pb::DMoney money;
};

TEST_F(GameDataTest, MoneyAndItemCountsComeFromThePlayersRecords) {
  EXPECT_EQ(CommonUtils::GetMoney(pb::EMoney::Gold), 0);  // before the login
  EXPECT_EQ(CommonUtils::GetItemNum(600), 0);
  LogIn();
  struct Case {
    std::int32_t sn;
    std::int64_t money, items;
  };
  // Number 2 is a currency and also a type 0 item, so both columns give 250. Number 600 is no
  // currency, and as a type 1 item it takes the bag's 7. Number 500 is type 2 and counts 0, and 22
  // lies just past the last currency.
  for (const Case& c : {Case{1, 10, 0}, Case{2, 250, 250}, Case{21, 21, 0}, Case{22, 0, 0}, Case{0, 0, 0},
                        Case{500, 0, 0}, Case{600, 0, 7}, Case{-1, 0, 0}}) {
    SCOPED_TRACE(c.sn);
    EXPECT_EQ(CommonUtils::GetMoney(c.sn), c.money);
    EXPECT_EQ(CommonUtils::GetItemNum(c.sn), c.items);  // 1, 21 and 22 have no item row
  }
}

TEST_F(GameDataTest, NotEnoughMoneyShowsTheCurrencysTip) {
  std::vector<std::string> tips;
  ShellSeams::Get().popupManager.showTips = [&tips](const std::string& text) { tips.push_back(text); };
  CommonUtils::ShowMoneyNotEnough(pb::EMoney::Gold);
  CommonUtils::ShowMoneyNotEnough(3);
  // Gold is 2, so its message is 5000 + 2 = 5002, which has a row. Currency 3 leads to 5003, which
  // has none, and the tip then shows the number in brackets instead of staying empty.
  EXPECT_THAT(tips, ElementsAre("Not enough gold", "[str_5003]"));
}

TEST_F(GameDataTest, APreviewCardFromItsRowAndNoneWithoutOne) {
  // The two anger values differ, so a swap of maximum and recovery would show.
  ASSERT_TRUE(ConfCard::ReadBytes(Source("Card", R"([{"sn": 31, "angerMax": 100, "angerRecover": 12}])")));
  const auto card = CommonUtils::GenCardInfo(31);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->dBaseInfo()->cardSn(), 31);
  EXPECT_EQ(card->dBaseInfo()->cardStarLv(), 0);
  ASSERT_EQ(card->dCardPassiveInfo().size(), 1u);
  EXPECT_EQ(card->dCardPassiveInfo()[0]->several(), 1);
  EXPECT_EQ(card->dCardPassiveInfo()[0]->passiveLv(), 1);
  EXPECT_EQ(card->cardAngerMax(), 100);
  EXPECT_EQ(card->cardAngerRecover(), 12);
  EXPECT_EQ(CommonUtils::GenCardInfo(32), nullptr);
}

TEST_F(GameDataTest, RewardEntriesBecomeItemCellsInOrder) {
  auto produce = [](std::int32_t sn, std::int32_t num) {
    auto entry = std::make_shared<pb::DProduce>();
    entry->setSn(sn);
    entry->setNum(num);
    return entry;
  };
  // 77 has no item row, and 2 is a currency whose entry still becomes an ordinary cell with the
  // entry's own count, not the player's balance.
  const auto cells =
      CommonUtils::Produces2PackageItemDatas({produce(600, 3), produce(77, 5), produce(2, 1000)});
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].cfgItem, ConfItem::Get(600));
  EXPECT_EQ(cells[0].num, 3);
  EXPECT_EQ(cells[1].cfgItem, nullptr);  // no row: the cell keeps its place and count
  EXPECT_EQ(cells[1].num, 5);
  EXPECT_EQ(cells[2].cfgItem, ConfItem::Get(2));
  EXPECT_EQ(cells[2].num, 1000);
  EXPECT_FALSE(cells[2].showRed || cells[2].isOwn);
  EXPECT_TRUE(CommonUtils::Produces2PackageItemDatas({}).empty());
}

TEST_F(GameDataTest, StarsAreLitUpToTheCountAndGreyToTheTotal) {
  struct Case {
    std::int32_t count, ttl;
    std::size_t lit, grey;
  };
  // The lit stars are not capped by the total: 4 of 2 gives four white ones and no grey. A
  // negative count lights none, so -1 of 2 gives two grey ones.
  for (const Case& c :
       {Case{2, 5, 2, 3}, Case{0, 3, 0, 3}, Case{3, 3, 3, 0}, Case{4, 2, 4, 0}, Case{-1, 2, 0, 2}}) {
    SCOPED_TRACE(::testing::Message() << c.count << " of " << c.ttl);
    const auto stars = CommonUtils::getLstStar(c.count, c.ttl);
    ASSERT_EQ(stars.size(), c.lit + c.grey);
    for (std::size_t i = 0; i < stars.size(); ++i) {
      EXPECT_EQ(stars[i].strIcon, "ui_weapon_icon_Star005");
      EXPECT_EQ(stars[i].color, i < c.lit ? engine::Color::white() : CommonUtils::GRAY_MARKER);
    }
  }
}

TEST_F(GameDataTest, SuiteHealthHonourColoursAndEquipmentColoursByTheirRows) {
  // Each column holds the number of its quality, so the expected health equals the quality itself.
  // The blue column's key is blueAdd, without the ending the others have.
  ASSERT_TRUE(ConfHomeSuite::ReadBytes(Source("HomeSuite", R"([{"sn": 1, "whiteAddHp": 1, "greenAddHp": 2,
      "blueAdd": 3, "purpleAddHp": 4, "yellowAddHp": 5, "orangeAddHp": 6}])")));
  const auto suite = ConfHomeSuite::Get(1);
  // 0 and 7 lie just outside the range and must give 0.
  for (std::int32_t quality = 0; quality <= 7; ++quality) {
    SCOPED_TRACE(quality);
    EXPECT_EQ(CommonUtils::GetFurnitureSuiteAddHp(*suite, quality),
              quality >= 1 && quality <= 6 ? quality : 0);
  }

  // Row 3 has a text that is no colour and number 4 has no row; both fall back to white. In the
  // short form each digit is doubled, so #0F0 reads as 00, FF, 00.
  ASSERT_TRUE(ConfHonourPromote::ReadBytes(Source("HonourPromote", R"([
      {"sn": 1, "color": "#FF8000"}, {"sn": 2, "color": "#0F0"}, {"sn": 3, "color": "orange-ish"}])")));
  EXPECT_EQ(engine::Color32::FromColor(CommonUtils::GetNameColorByLvSn(1)),
            engine::Color32(255, 128, 0, 255));
  EXPECT_EQ(CommonUtils::GetNameColorByLvSn(2), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(CommonUtils::GetNameColorByLvSn(3), engine::Color::white());
  EXPECT_EQ(CommonUtils::GetNameColorByLvSn(4), engine::Color::white());

  ASSERT_TRUE(ConfEquipRandProp::ReadBytes(Source("EquipRandProp", R"([
      {"equipPart": 1, "equipLevel": 1, "whiteProp": 10, "greenProp": 20, "blueProp": 30, "purpleProp": 40}])")));
  const auto rand = ConfEquipRandProp::Get(1, 1);
  struct Case {
    std::int32_t val;
    engine::Color colour;
  };
  // Each column is the inclusive upper bound of its colour: 10 is still white, 11 to 20 green, 30
  // blue and 31 purple. 99 is above the last bound of 40 and stays purple.
  for (const Case& c :
       {Case{10, QualityConst::white}, Case{11, QualityConst::green}, Case{20, QualityConst::green},
        Case{30, QualityConst::blue}, Case{31, QualityConst::purple}, Case{99, QualityConst::purple}}) {
    SCOPED_TRACE(c.val);
    EXPECT_EQ(QualityConst::GetEquipColor(*rand, c.val), c.colour);
  }
}

TEST_F(GameDataTest, IconsLoadTheirRowsSpriteIntoTheImage) {
  ASSERT_TRUE(ConfPlayerICON::ReadBytes(Source("PlayerICON", R"([{"sn": 3, "assets": "icon_player_3"}])")));
  ASSERT_TRUE(ConfModel::ReadBytes(Source("Model", R"([{"sn": "hero", "headIcon": "head_hero"}])")));
  std::vector<std::string> loads;
  ShellSeams& seams = ShellSeams::Get();
  // Both loaders write to one list under different prefixes, so an icon loaded by the wrong one,
  // or in the wrong order, fails the comparison.
  seams.imageLoader.loadSprite = [&loads](const std::string& name, engine::ui::Image*) {
    loads.push_back("now:" + name);
  };
  seams.imageLoader.loadSpriteAsync = [&loads](const std::string& name, engine::ui::Image*) {
    loads.push_back("later:" + name);
  };
  auto* image = engine::GameObject::Create("Icon")->AddComponent<engine::ui::Image>();
  CommonUtils::LoadPlayerIcon(image, 3);
  CommonUtils::LoadPlayerIcon(image, 4);
  CommonUtils::LoadPlayerIcon(nullptr, 3);
  CommonUtils::LoadModelIcon(image, "hero");
  CommonUtils::LoadModelIcon(image, "villain");
  CommonUtils::LoadModelIcon(nullptr, "hero");
  // Six calls leave two loads: the missing rows and the null images must not reach a loader at
  // all.
  EXPECT_THAT(loads, ElementsAre("now:icon_player_3", "later:head_hero"));
}

}  // namespace
}  // namespace game
