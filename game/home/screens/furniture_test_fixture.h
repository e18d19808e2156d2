// Test fixture of the furniture and suite screens: the shared cells' fixture with the home module, small
// furniture, suite and level tables, and helpers that deliver the home's data as the server sends it.
//
//   sn 1  a chair (type 1), bonuses 10, 20, ... 60 by quality   suite 1  sns 1 and 3, stage 1, bonus 100 to
//   600 sn 2  fruit (type 2), 26 of item 1 per harvest              suite 2  sn 4, stage 1 sn 3, 4, 5, 6
//   decorations, bonuses 1, 2, ... 6              suite 3  sn 5, stage 1
//                                                                suite 4  sns 6 and 7, stage 5; suite 5  sn
//                                                                8, stage 9
//   home levels 0 (needs player level 1), 1 (needs 5), 2 (needs 9); 5 of item 2 to leave levels 0 and 1
//   the texts the screens format: "Needs level {0}", "Build", "Upgrade", suite qualities 0 "Plain" and 6
//   "Orange", "Unlocks after {0}", "Give {0} to {1}?"
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/config/conf_home_furniture.h"
#include "game/config/conf_home_level.h"
#include "game/config/conf_home_suite.h"
#include "game/config/conf_languages.h"
#include "game/config/testing/load_table.h"
#include "game/home/core/home_install.h"
#include "game/home/core/home_module.h"
#include "game/home/screens/home_screens_install.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/core/shell_seams.h"
#include "game/shell/text/testing/sys_msg_rows.h"
#include "game/ui/popups/popup_manager.h"
#include "protocol/cards/home.msg.h"
#include "protocol/cards/home_records.msg.h"

namespace game::testing {

class FurnitureScreensTest : public WidgetsTest {
 protected:
  static constexpr std::int64_t kSelf = 1001;

  explicit FurnitureScreensTest(const std::vector<std::string>& standIns = {}) : WidgetsTest(standIns) {
    const std::string bonuses = R"("confHomeFurnituresub1": [{"qualityAddHp": 1}, {"qualityAddHp": 2},
        {"qualityAddHp": 3}, {"qualityAddHp": 4}, {"qualityAddHp": 5}, {"qualityAddHp": 6}])";
    LoadTable<ConfHomeFurniture>("HomeFurniture", R"([
      {"sn": 1, "name": "Chair", "desc": "A chair", "icon": "chair", "type": 1, "confHomeFurnituresub1": [
        {"qualityAddHp": 10}, {"qualityAddHp": 20}, {"qualityAddHp": 30}, {"qualityAddHp": 40},
        {"qualityAddHp": 50}, {"qualityAddHp": 60}]},
      {"sn": 2, "name": "Tree", "icon": "tree", "type": 2, "addItemSn": 1, "addItemNum": 26},
      {"sn": 3, "name": "Lamp", "icon": "lamp", "type": 1, )" +
                                                      bonuses + R"(},
      {"sn": 4, "name": "Rug", "icon": "rug", "type": 1, )" +
                                                      bonuses + R"(},
      {"sn": 5, "name": "Vase", "icon": "vase", "type": 1, )" +
                                                      bonuses + R"(},
      {"sn": 6, "name": "Shelf", "icon": "shelf", "type": 1, )" +
                                                      bonuses + R"(}])");
    LoadTable<ConfHomeSuite>("HomeSuite", R"([
      {"sn": 1, "stageSn": 1, "name": "Parlour", "whiteAddHp": 100, "greenAddHp": 200, "blueAdd": 300,
       "purpleAddHp": 400, "yellowAddHp": 500, "orangeAddHp": 600,
       "confHomeSuitesub": [{"furnitureSn": 1}, {"furnitureSn": 3}]},
      {"sn": 2, "stageSn": 1, "name": "Hall", "whiteAddHp": 100, "confHomeSuitesub": [{"furnitureSn": 4}]},
      {"sn": 3, "stageSn": 1, "name": "Porch", "whiteAddHp": 100, "confHomeSuitesub": [{"furnitureSn": 5}]},
      {"sn": 4, "stageSn": 5, "name": "Study", "confHomeSuitesub": [{"furnitureSn": 6}, {"furnitureSn": 7}]},
      {"sn": 5, "stageSn": 9, "name": "Attic", "confHomeSuitesub": [{"furnitureSn": 8}]}])");
    LoadTable<ConfHomeLevel>("HomeLevel", R"([
      {"sn": 0, "name": "Plot", "icon": "plot", "needLv": 1, "needItemSn": 2, "needItemNum": 5, "addHp": 0},
      {"sn": 1, "name": "Cottage", "icon": "cottage", "needLv": 5, "needItemSn": 2, "needItemNum": 5,
       "addHp": 12},
      {"sn": 2, "name": "House", "icon": "house", "needLv": 9, "addHp": 22}])");
    LoadTable<ConfLanguages>("Languages", R"([
      {"sn": "Code_Home_1", "zhCN": "Needs level {0}", "enUS": "Needs level {0}"},
      {"sn": "Code_Home_2", "zhCN": "Build", "enUS": "Build"},
      {"sn": "Code_Home_3", "zhCN": "Upgrade", "enUS": "Upgrade"},
      {"sn": "Code_Home_11", "zhCN": "Plain", "enUS": "Plain"},
      {"sn": "Code_Home_17", "zhCN": "Orange", "enUS": "Orange"},
      {"sn": "Code_Home_36", "zhCN": "Unlocks after {0}", "enUS": "Unlocks after {0}"},
      {"sn": "Code_Furniture_Give_Confirm", "zhCN": "Give {0} to {1}?", "enUS": "Give {0} to {1}?"}])");
    InstallHome();
    InstallHomeScreens();
    home.Init();
    home.BuildFurnitureSnToSuiteDict();
    ShellSeams::Get().popupManager.showTips = [](const std::string& text) { PopupManager::ShowTips(text); };
    SysMsgRows::Add({{34000, {"", "Wish list full", 0, {}}}, {34001, {"", "Already wished", 0, {}}}});
  }
  ~FurnitureScreensTest() override { home.DeInit(); }

  static std::shared_ptr<pb::DHomeFurniture> Piece(std::string id, std::int32_t sn, pb::EQuality quality,
                                                   std::int32_t num = 1) {
    auto piece = std::make_shared<pb::DHomeFurniture>();
    piece->setFurnitureId(std::move(id));
    piece->setFurnitureSn(sn);
    piece->setQuality(quality);
    piece->setNum(num);
    return piece;
  }
  // The player of that level, then the home of that level with those pieces.
  void Home(std::vector<std::shared_ptr<pb::DHomeFurniture>> own, std::int32_t homeLv = 1,
            std::int32_t playerLv = 10) {
    Deliver(Snapshot(kSelf, playerLv));
    auto info = std::make_shared<pb::SCHomeInfo>();
    info->setMeHomeLv(homeLv);
    info->setIsLeft(true);
    info->dHomeFurniture() = std::move(own);
    Deliver(info);
  }
  void Suite(std::int32_t suiteSn, std::vector<std::string> ids, pb::EQuality quality) {
    auto suite = std::make_shared<pb::DHomeFurnitureSuite>();
    suite->setSuiteSn(suiteSn);
    suite->furnitureId() = std::move(ids);
    suite->setQuality(quality);
    auto msg = std::make_shared<pb::SCHomeFurnitureSuite>();
    msg->dHomeFurnitureSuite().push_back(suite);
    Deliver(msg);
  }
  void Wishes(std::vector<std::int32_t> slots) {
    auto msg = std::make_shared<pb::SCHomeWishFurnitureInfo>();
    msg->furnitureSn() = std::move(slots);
    Deliver(msg);
  }

  HomeModule& home = HomeModule::Instance();
};

}  // namespace game::testing
