#include "game/battle/battle_install.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "game/battle/battle_kinds.h"
#include "game/battle/battle_module.h"
#include "game/battle/match_camera_param.h"
#include "game/scene/scene_hooks.h"
#include "game/shell/core/module_list.h"

namespace game {

void InstallBattle() {
  ModuleList::Register<BattleModule>();
  RegisterBattleTemplateKinds();
  SceneHooks::Get().battle.addMatchCameraParam = [](engine::GameObject& overlayCamera,
                                                    engine::Camera& target) {
    auto* match = overlayCamera.GetComponent<MatchCameraParam>();
    if (!match) match = overlayCamera.AddComponent<MatchCameraParam>();
    match->setTargetCamera(&target);
  };
}

}  // namespace game
