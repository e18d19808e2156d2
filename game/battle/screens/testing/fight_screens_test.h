// Test fixture of the fight screens: the walk fixture's real fight (the scripted server on the manual clock,
// the sample battle map, the battle module with its walk and end routines) with the screens as the client
// shows them: the panel manager on its layer canvases, the pop-ups, the battle screens and the card and gear
// screens they open registered, the screens the battle and the scene module open opened for real, sprites
// named at once, the dialogs on the sample's system messages. The player module knows the own player
// (kOwnId) with both speed gears unlocked.
//
//   class FightPanelTest : public game::testing::FightScreensTest {};
//   TEST_F(FightPanelTest, ...) { EnterChallenge(1); ASSERT_TRUE(Press("FightPanel", "m_quitChallengeBtn"));
//   }
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/testing/build_paths.h"
#include "engine/ui/ui_input.h"
#include "game/battle/screens/battle_screens_install.h"
#include "game/battle/screens/fight_screen_hooks.h"
#include "game/battle/testing/walk_server_test.h"
#include "game/gear/screens/gear_screens_install.h"
#include "game/player/player_module.h"
#include "game/player/screens/player_screens_install.h"
#include "game/player/testing/player_test_data.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/base_panel.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/screen_snapshots.h"
#include "game/ui/panels/ui_services.h"
#include "game/ui/popups/popup_panels.h"

namespace game::testing {

class FightScreensTest : public WalkServerTest {
 protected:
  FightScreensTest() {
    // The dialogs read the sample's system messages, as the client does.
    SampleRows("SysMsg");
    Services().isGaming = [] { return true; };
    ShellSeams::Get().imageLoader.loadSprite = [](const std::string& name, engine::ui::Image* image) {
      image->setSprite(name);
    };
    ShellSeams::Get().imageLoader.loadSpriteAsync = ShellSeams::Get().imageLoader.loadSprite;
    RegisterPanelClasses();
    InstallPlayerScreens();
    InstallGearScreens();
    InstallBattleScreens();
    PanelManager::CreateLayerCanvases();
    PanelManager::Instance().Init();
    loop.AddFrameService([] { PanelManager::Instance().Update(); });
    // The battle and the staging open the real screens.
    BattleHooks::Get().openPanel = nullptr;
    SceneHooks::Get().battle.stageType = [] { return BattleModule::Instance().StageType(); };
    player.Init();
    Deliver(Snapshot(kOwnId));
    Deliver(UnlockAll(kOwnId, {{pb::EMod::ModFightSpeedG1, 0}, {pb::EMod::ModFightSpeedG2, 0}}));
  }
  ~FightScreensTest() override {
    player.DeInit();
    FightScreenHooks::Get().Reset();
    ShellSeams::Get().imageLoader.loadSprite = nullptr;
    ShellSeams::Get().imageLoader.loadSpriteAsync = nullptr;
    engine::ui::UiInput::Reset();
  }

  // Enters a challenge of the stage on the sample map and steps until its screens are up.
  void EnterChallenge(std::shared_ptr<pb::SCFightEnter> enter) {
    EnterMap(std::move(enter));
    Run(0.5f);
  }

  static BasePanel* Loaded(const std::string& className) {
    return PanelManager::Instance().FindPanel(PanelRegistry::Find(className));
  }
  static bool Opened(const std::string& className) {
    return PanelManager::Instance().IsPanelOpened(PanelRegistry::Find(className));
  }
  template <class T>
  static T* Widget(const std::string& className, const std::string& name) {
    BasePanel* view = Loaded(className);
    return view ? view->FindWidget<T>(name) : nullptr;
  }
  static bool Showing(const std::string& className, const std::string& name) {
    BasePanel* view = Loaded(className);
    engine::GameObject* found = view ? view->FindObject(name) : nullptr;
    return found && found->activeInHierarchy();
  }
  // Presses the screen's object through the UI's input; false when it is not there or takes no press.
  static bool Press(const std::string& className, const std::string& name) {
    BasePanel* view = Loaded(className);
    return view && engine::ui::UiInput::Click(view->FindObject(name));
  }

  // Every screen shown from now on is drawn into the test's build folder as "<folder>/<template>.png".
  void DrawScreensInto(const std::string& folder) {
    m_snapshots.emplace(std::string(build_paths::kTestBinaryDir) + "/" + folder);
  }
  // Draws the screens shown since; the files written.
  std::vector<std::string> Drawn() {
    return m_snapshots ? m_snapshots->Flush(true) : std::vector<std::string>{};
  }

  PlayerModule& player = PlayerModule::Instance();

 private:
  std::optional<ScreenSnapshots> m_snapshots;
};

}  // namespace game::testing
