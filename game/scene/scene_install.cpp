/*
 * Connects the scene code to the rest of the game by filling in tables of callbacks. The UI
 * services and the shell seams receive small functions that forward to the modules' instances, so
 * their callers need no scene headers. The forwarding lambdas fetch the instance when they are
 * called, not while they are being installed.
 */
#include "game/scene/scene_install.h"

#include "game/act/act_event_utils.h"
#include "game/config/conf_map.h"
#include "game/scene/base_entity.h"
#include "game/scene/global_color_mgr.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/scene_module.h"
#include "game/scene/scene_utils.h"
#include "game/scene/ui_stage_module.h"
#include "game/scene/world_module.h"
#include "game/shell/core/module_list.h"
#include "game/shell/core/shell_seams.h"
#include "game/ui/panels/ui_services.h"

namespace game {

void InstallScene(ShellSeams& seams) {
  SceneUtils::FillSeams(seams);
  ModuleList::Register<SceneModule>();
  ModuleList::Register<WorldModule>();
  ModuleList::Register<UIStageModule>();
  RegisterSceneTemplateKinds();
  ActEventUtils::SetEntityResolver(&BaseEntity::BindPointOfModelRoot);

  // Held by reference, so the assignments below change the shared object and not a copy.
  UiServices& ui = Services();
  ui.loadScene = [](const std::string& sceneName) { return SceneModule::Instance().LoadScene(sceneName); };
  ui.showScene = [](const std::string& sceneName, bool visible) {
    SceneModule::Instance().ShowScene(sceneName, visible);
  };
  ui.unloadScene = [](const std::string& sceneName) { SceneModule::Instance().UnloadScene(sceneName); };
  ui.mainSceneName = [] { return SceneModule::Instance().MainSceneName(); };

  seams.sceneModule.clearAllScene = [] { SceneModule::Instance().ClearAllScene(); };
  seams.sceneModule.enablePostProcessing = [](bool enable) {
    SceneModule::Instance().EnablePostProcessing(enable);
  };
  // Gives the track and its volume together, or nullopt while CfgMap() yields no map, so a caller
  // can tell the absence of a map from a map whose volume is 0.
  seams.sceneModule.currentMapMusic = []() -> std::optional<std::pair<std::string, float>> {
    const auto& map = SceneModule::Instance().CfgMap();
    if (!map) return std::nullopt;
    return std::make_pair(map->music(), map->musicVolume());
  };
  seams.globalColorMgr.revertColor = &GlobalColorMgr::RevertColor;
  seams.uiStageModule.loadResource = [] { UIStageModule::Instance().LoadResource(); };
  seams.uiStageModule.clearResource = [] { UIStageModule::Instance().ClearResource(); };
}

}  // namespace game
