/*
 * Connects the screens and the tutorial to the rest of the game. InstallCommonScreens pairs each
 * panel class with its controller in the registry, and InstallTutorial fills function slots in the
 * shell seams, the UI services and the player and scene hooks. Those modules then reach
 * GuideManager through the slots without depending on it directly.
 */
#include "game/screens/screens_install.h"

#include "engine/game_object.h"
#include "game/player/player_hooks.h"
#include "game/scene/scene_hooks.h"
#include "game/screens/function_unlock_panels.h"
#include "game/screens/game_setting_panel.h"
#include "game/screens/guide_components.h"
#include "game/screens/guide_manager.h"
#include "game/screens/item_screens.h"
#include "game/screens/main_ui_panel.h"
#include "game/screens/right_fun_panel.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/panel_registry.h"
#include "game/ui/panels/ui_services.h"

namespace game {

void InstallCommonScreens() {
  PanelRegistry::Register<BagPanel, BagCtrl>();
  PanelRegistry::Register<ItemTipsPanel, ItemTipsCtrl>();
  PanelRegistry::Register<UseItemPanel, UseItemCtrl>();
  PanelRegistry::Register<TreasureBoxPreviewPanel, TreasureBoxPreviewCtrl>();
  PanelRegistry::Register<GameSettingPanel, GameSettingCtrl>();
  PanelRegistry::Register<MainUIPanel, MainUICtrl>();
  PanelRegistry::Register<RightFunPanel, RightFunCtrl>();
  PanelRegistry::Register<FunctionUnlockPanel, FunctionUnlockCtrl>();
  PanelRegistry::Register<FunctionUnlockShowPanel, FunctionUnlockShowCtrl>();
  PanelRegistry::Register<FunctioninfoPanel, FunctioninfoCtrl>();
  PanelRegistry::Register<HideGuidePanel, HideGuideCtrl>();
}

void InstallTutorial(ShellSeams& seams) {
  // Fetches the manager when a slot is called, not while installing. It captures nothing, so the
  // copies held by the slots below stay valid after this function returns.
  auto guide = []() -> GuideManager& { return GuideManager::Instance(); };
  seams.guideManager.init = [guide] { guide().Init(); };
  seams.guideManager.reset = [guide] { guide().Reset(); };
  seams.guideManager.deInit = [guide] { guide().DeInit(); };
  seams.guideManager.isEnableGuide = [guide] { return guide().isEnableGuide(); };
  seams.guideManager.setEnableGuide = [guide](bool enable) { guide().setEnableGuide(enable); };
  // Takes the row by value and moves it on, so the manager receives shared ownership without an
  // extra reference count change.
  seams.guideManager.playGuide = [guide](std::shared_ptr<const ConfGuide> cfg) {
    guide().PlayGuide(std::move(cfg));
  };
  // The same answer goes into three places, here and in the player and scene hooks below, because
  // each module asks through its own slot.
  Services().isInGuide = [guide] { return guide().isInGuide(); };
  PlayerHooks::Get().guide.newUnlockMod = [guide] { return guide().NewUnlockMod(); };
  PlayerHooks::Get().guide.isInGuide = [guide] { return guide().isInGuide(); };
  SceneHooks& scene = SceneHooks::Get();
  scene.guide.checkUnlockMod = [guide](bool autoPlay) { guide().CheckUnlockMod(autoPlay); };
  scene.guide.checkNeedGuide = [guide] { guide().CheckNeedGuide(); };
  scene.guide.isInGuide = [guide] { return guide().isInGuide(); };
  scene.guide.hasNewUnlockMod = [guide] { return guide().HasNewUnlockMod(); };
  scene.guide.showGuide = [guide] { guide().ShowGuide(); };
  // A scene plate's button carries one tutorial button with the plate's single id, in place of any before.
  scene.guide.removeGuideIds = [](engine::GameObject* button) {
    // Destroyed at once, not at the end of the frame, so an addGuideId called right afterwards
    // does not leave two tutorial buttons on the object.
    if (auto* held = button ? button->GetComponent<GuideButton>() : nullptr)
      engine::Object::DestroyImmediate(held);
  };
  scene.guide.addGuideId = [guide](engine::GameObject* button, const std::string& guideId) {
    if (!button) return;
    // Adds a component without looking for an earlier one; replacing a plate's id therefore takes
    // removeGuideIds first, then this.
    auto* added = button->AddComponent<GuideButton>();
    // Assigns the whole list, so the button answers to this single id.
    added->lstAllGuideId = {guideId};
    // It was enabled before it had its id, so it registers now.
    if (added->isActiveAndEnabled()) guide().AddGuideButton(added);
  };
  RegisterGuideTags();
}

}  // namespace game
