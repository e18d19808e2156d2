// Test fixture of the main screen, the function bar, the tutorial and the unlock screens: the shared cells'
// fixture with the common screens installed, the screens they open standing in, the tables of a small
// chapter (stages 101 to 110, a node at 105), the tab functions and a level's idle times, a player of level 1
// with the stage tab unlocked, the server clock at a fixed time, and the tab scenes and the place fight
// recorded in `calls`.
//
//   class MainUITest : public game::testing::MainScreenTest {};
//   TEST_F(MainUITest, ...) { OpenAndShow("MainUIPanel"); AfterMask(); EXPECT_THAT(calls,
//   ElementsAre("fight")); }
#pragma once

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "game/config/conf_function.h"
#include "game/config/conf_item.h"
#include "game/config/conf_level_up.h"
#include "game/config/conf_param.h"
#include "game/config/conf_stage.h"
#include "game/config/conf_stage_chapter.h"
#include "game/config/testing/load_table.h"
#include "game/player/player_hooks.h"
#include "game/player/testing/player_test_data.h"
#include "game/screens/main_screen_hooks.h"
#include "game/screens/screens_install.h"
#include "game/screens/widgets/testing/widgets_test.h"
#include "game/shell/link/time_manager.h"
#include "game/ui/popups/popup_manager.h"

namespace game::testing {

class MainScreenTest : public WidgetsTest {
 protected:
  static constexpr std::int64_t kHuman = 7001;
  static constexpr std::int64_t kNow = 1'700'000'000'000;

  static inline const std::vector<std::string> kOpenedScreens = {
      "IdleResultPanel",    "FactionlistPanel",    "PayActivityPanel",   "ChapterMapPanel",
      "AddIdleResultPanel", "IdleResult_buyPanel", "ActivityEntryPanel", "RoleInfoPanel",
      "CardMainPanel",      "WeaponMainPanel",     "EquipMainPanel",     "SynthesizedSuccessPanel"};

  explicit MainScreenTest(const std::vector<std::string>& standIns = kOpenedScreens) : WidgetsTest(standIns) {
    InstallCommonScreens();
    TimeManager::Instance().SetServerTime(kNow);
    LoadTable<ConfFunction>("Function", R"([
      {"sn": 1, "order": 0, "name": "Gear", "icon": "fun_equip", "unlockIcon": "unlock_equip", "showUnlock": true,
       "positonType": 2, "confFunctionsub": [{"openType": 1, "openValue": 5}]},
      {"sn": 2, "order": 0, "name": "Cards", "icon": "fun_card", "unlockIcon": "unlock_card", "showUnlock": true,
       "positonType": 1, "position": 3, "confFunctionsub": [{"openType": 1, "openValue": 10}]},
      {"sn": 3, "order": 0, "name": "Weapons", "icon": "fun_weapon", "showUnlock": true, "positonType": 4,
       "position": 3},
      {"sn": 5, "order": 0, "name": "Bag", "icon": "fun_bag", "confFunctionsub": [{"openType": 1, "openValue": 2}]},
      {"sn": 6, "order": 1, "name": "Partner", "icon": "fun_partner",
       "confFunctionsub": [{"openType": 1, "openValue": 8}]},
      {"sn": 21, "order": 0, "name": "Home", "icon": "tab_home", "confFunctionsub": [{"openType": 1, "openValue": 20}]},
      {"sn": 22, "order": 0, "name": "Town", "icon": "tab_town", "confFunctionsub": [{"openType": 1, "openValue": 30}]},
      {"sn": 23, "order": 0, "name": "Stage", "icon": "tab_stage"},
      {"sn": 24, "order": 0, "name": "Union", "icon": "tab_union", "confFunctionsub": [{"openType": 1, "openValue": 25}]},
      {"sn": 25, "order": 0, "name": "Hall", "icon": "tab_hall", "confFunctionsub": [{"openType": 1, "openValue": 15}]}])");
    LoadTable<ConfItem>("Item", R"([
      {"sn": 1, "type": 0, "order": 2, "name": "Coin"},
      {"sn": 2001, "type": 3, "order": 3, "name": "Chip"},
      {"sn": 3001, "type": 1, "order": 1, "name": "Bread"}])");
    std::string stages = "[";
    for (int sn = 101; sn <= 110; ++sn) {
      stages += std::string(sn > 101 ? "," : "") + R"({"sn": )" + std::to_string(sn) +
                R"(, "name": "Stage )" + std::to_string(sn) + R"(", "stageChapterSn": 1, "type": )" +
                (sn == 105 ? "103" : "101");
      if (sn == 105)
        stages += R"(, "firstPassMoney": 100, "firstPassItems": ["2001;1", "3001;2", "broken"],
                     "firstAddCardSn": [9001, 0], "firstAddFurnitureSn": [8001])";
      stages += "}";
    }
    LoadTable<ConfStage>("Stage", stages + "]");
    LoadTable<ConfStageChapter>(
        "StageChapter", R"([{"sn": 1, "name": "Chapter one", "startStageSN": 101, "endStageSN": 110}])");
    LoadTable<ConfLevelUp>("LevelUp", R"([
      {"sn": 1, "level": 1, "redTime": 90, "rewardTime1": 60, "rewardTime2": 120, "rewardTime3": 180,
       "rewardTime4": 240},
      {"sn": 11, "level": 11, "redTime": 90, "rewardTime1": 60, "rewardTime2": 120, "rewardTime3": 180,
       "rewardTime4": 240}])");
    LoadTable<ConfParam>("Param", R"([{"sn": "bountyActRed", "value": "10"},
                                      {"sn": "showFirstPayInMainUIByLevel", "value": "10"}])");
    Deliver(Snapshot(kHuman));
    Deliver(UnlockAll(kHuman, {{pb::EMod::ModFight, 0}}));
    player.setCurRepSn(101);
    player.setPreGetRewardTime(static_cast<std::int32_t>(kNow / 1000));
    MainScreenHooks& hooks = MainScreenHooks::Get();
    for (int tab = 0; tab < 5; ++tab) {
      if (tab == 2) continue;
      hooks.tabs[tab].show = [this, tab] { calls.push_back("show " + std::to_string(tab)); };
      hooks.tabs[tab].hide = [this, tab] { calls.push_back("hide " + std::to_string(tab)); };
    }
    PlayerHooks::Get().battle.enterPlaceFight = [this](bool) {
      calls.push_back("fight");
      return true;
    };
  }

  // The screens still up go with the loop, after `calls`.
  ~MainScreenTest() override {
    MainScreenHooks::Get().Reset();
    PlayerHooks::Get().Reset();
  }

  // The mask's animation ends (the switch runs), then the mask goes, as an entered scene takes it down.
  void AfterMask() {
    Frames(40);
    PopupManager::ShowMask(false, nullptr);
    Frames(40);
  }
  // A touch at the object's centre, which goes to whatever is drawn on top there.
  static bool Touch(const engine::GameObject* object) {
    const auto* rect = object ? engine::ui::RectTransform::Of(object) : nullptr;
    return rect && engine::ui::UiInput::ClickAt(rect->WorldRect().center());
  }
  // The tip shown, closed again so that the next one is read anew.
  std::string Tip() {
    Frames(2);
    std::string text = ScreensTest::Tip();
    if (Loaded("TipsPanel")) Manager().Close(Type("TipsPanel"), false);
    Frames(1);
    return text;
  }

  std::vector<std::string> calls;
};

}  // namespace game::testing
