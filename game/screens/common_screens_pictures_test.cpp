// Pictures of the common screens as the headless client draws them, into the test's build folder as
// "common-screens/<moment>.png": the bag, the item tips, the use dialog, the reward list, the reward overlay,
// the level-up show and the settings, with the sample templates and texts, the tables' icon pictures, and
// the names of the frames, which have no pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_item.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_param.h"
#include "game/config/conf_resource_get.h"
#include "game/config/config_factory.h"
#include "game/config/testing/load_table.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/item_screens.h"
#include "game/screens/screens_install.h"
#include "game/screens/widgets/package_item.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/screens/screen_widgets.h"
#include "game/ui/loaders/image_loader.h"
#include "game/ui/loaders/ui_asset_kinds.h"
#include "protocol/core/reward.msg.h"

namespace game {
namespace {

std::shared_ptr<pb::DProduce> Item(std::int32_t sn, std::int32_t num) {
  auto produce = std::make_shared<pb::DProduce>();
  produce->setType(pb::EDropConfType::ConfTypeItem);
  produce->setSn(sn);
  produce->setNum(num);
  return produce;
}

class CommonScreensPictureTest : public testing::WidgetsTest {
 protected:
  CommonScreensPictureTest() : WidgetsTest({}) {
    InstallCommonScreens();
    Quillon::Localization::SetLocaleName("enUS");
    ConfigFactory::Load();
    // Items of the sample icons, and where more come from.
    testing::LoadTable<ConfItem>("Item", R"([
      {"sn": 1, "type": 0, "icon": "icon_1", "name": "Coin"},
      {"sn": 3001, "type": 1, "value": 1, "addValue": 30, "quality": 2, "order": 1, "icon": "icon_2",
       "name": "Bread", "desc": "Restores 30 stamina."},
      {"sn": 4001, "type": 1, "quality": 4, "order": 2, "resourceSn": 9, "icon": "icon_3", "name": "Moonstone",
       "desc": "A stone that glows at night. Smiths pay well for it."},
      {"sn": 4002, "type": 1, "quality": 5, "order": 3, "icon": "icon_1", "name": "Old map"}])");
    testing::LoadTable<ConfResourceGet>("ResourceGet", R"([
      {"sn": 9, "index": 1, "order": 1, "type": 1, "name": "Market", "desc": "Go"},
      {"sn": 9, "index": 2, "order": 2, "type": 5, "name": "Harbour fights", "desc": "Go"}])");
    testing::LoadTable<ConfParam>("Param", R"([{"sn": "bountyActBuyMax", "value": "200"},
      {"sn": "GetBootyMoney1Split", "value": "1000|10000|100000"}])");
    auto data = testing::Snapshot(7001, 12);
    data->dHuman()->money()->setAct(150);
    data->dHuman()->setActMax(120);
    Deliver(data);
    // The tables' icons are pictures of the atlas bundle; the frames have none and show their names.
    RegisterUiAssetKinds();
    ShellSeams::Get().imageLoader.loadSprite = [](const std::string& name, engine::ui::Image* image) {
      if (name.starts_with("icon_")) {
        ImageLoader::LoadSprite(name, image);
      } else {
        image->setSprite(name);
      }
    };
    ShellSeams::Get().imageLoader.loadSpriteAsync = ShellSeams::Get().imageLoader.loadSprite;
  }

  static void Picture(const std::string& moment) { ScreensTest::Picture("common-screens", moment); }
  void Close(const std::string& className) {
    Manager().Close(Type(className), false);
    Frames(2);
  }
};

TEST_F(CommonScreensPictureTest, TheBagTheTipsAndTheUseDialog) {
  Hold(3001, 4);
  Hold(4001, 12);
  Hold(4002, 1);
  OpenAndShow("BagPanel");
  ASSERT_NE(Shown<BagPanel>(), nullptr);
  Picture("bag");
  auto* stone = Shown<BagPanel>()->m_list->Find<PackageItem>(
      [](PackageItem* cell) { return cell->cfgItem()->sn() == 4001; });
  ASSERT_NE(stone, nullptr);
  ASSERT_TRUE(engine::ui::UiInput::Click(FindNamed(stone->transform(), "btnItem")));
  Frames(4);
  ASSERT_NE(Shown<ItemTipsPanel>(), nullptr);
  Picture("item-tips");
  Close("ItemTipsPanel");
  Close("BagPanel");
  OpenAndShow("UseItemPanel", ConfItem::Get(3001));
  ASSERT_NE(Shown<UseItemPanel>(), nullptr);
  Picture("use-item");
}

TEST_F(CommonScreensPictureTest, TheRewardPopups) {
  const std::vector<std::shared_ptr<pb::DProduce>> rewards{Item(1, 2500), Item(3001, 3), Item(4001, 1)};
  OpenAndShow("GetProducePanel", rewards);
  ASSERT_TRUE(Opened("GetProducePanel"));
  Picture("reward-list");
  Close("GetProducePanel");  // the overlay follows
  Frames(2);
  ASSERT_TRUE(Opened("GetBootyPanel"));
  Picture("reward-overlay");
  Close("GetBootyPanel");
  OpenAndShow("LvUpShowPanel", std::int32_t{11});
  ASSERT_TRUE(Opened("LvUpShowPanel"));
  Picture("level-up");
}

TEST_F(CommonScreensPictureTest, TheSettingsOfAGuest) {
  UsePlatform(2);
  PlatformModel::Instance().setChannel(0);
  OpenAndShow("GameSettingPanel");
  ASSERT_TRUE(Opened("GameSettingPanel"));
  Picture("settings");
}

}  // namespace
}  // namespace game
