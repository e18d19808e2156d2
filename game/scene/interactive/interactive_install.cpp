/*
 * Wires the walkable scenes into the shell by filling registries and hook slots with small
 * functions. Nothing is built at install time for the template kinds: each maker runs later, when
 * a template node of its kind is instantiated, and turns the node's attributes into component
 * fields. The hooks reach the module instances only when called.
 */
#include "game/scene/interactive/interactive_install.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/ui/ui_template.h"
#include "game/player/player_module.h"
#include "game/scene/interactive/npc_info.h"
#include "game/scene/interactive/player_control.h"
#include "game/scene/interactive/scene_item.h"
#include "game/scene/interactive/small_map.h"
#include "game/scene/interactive/town_module.h"
#include "game/scene/interactive/town_screens.h"
#include "game/scene/map_types.h"
#include "game/scene/npc_entity.h"
#include "game/scene/scene_hooks.h"
#include "game/scene/scene_kinds.h"
#include "game/shell/core/module_list.h"

namespace game {

namespace {

using engine::ui::TemplateNode;

// Wraps each maker so that the node's pose is applied before its components are added, which
// spares the makers from doing it themselves.
void Register(const char* kind, void (*maker)(engine::GameObject&, const TemplateNode&)) {
  engine::ui::UiTemplate::RegisterKind(kind, [maker](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    maker(object, node);
  });
}

}  // namespace

void RegisterInteractiveTemplateKinds() {
  Register("sceneitem", [](engine::GameObject& object, const TemplateNode& node) {
    auto* item = object.AddComponent<SceneItem>();
    // Attributes are read as floats, so the value goes through int to reach the enum; a missing
    // type gives the enum value 0.
    item->type = static_cast<SceneItemType>(static_cast<int>(node.GetFloat("type", 0)));
    // The flags go by presence alone: the attribute turns the option on whatever its value is.
    item->m_showName = node.Has("showname");
    item->m_content = node.Get("content");
    item->m_canClick = node.Has("click");
    item->m_mode2D = node.Has("mode2d");
    item->m_scale = node.GetFloat("platescale", 1);
    item->m_interactiveDist = node.GetFloat("dist", 1);
    item->m_closeTransName = node.Get("close");
    item->m_posTransName = node.Get("post");
  });
  Register("smallcamera", [](engine::GameObject& object, const TemplateNode& node) {
    auto* camera = object.AddComponent<engine::Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(node.GetFloat("size", 5));
    // The camera starts disabled, so it does not render until something enables it.
    camera->setEnabled(false);
    // This wrapper component is what the scene module looks up to find the map camera among the
    // scene's cameras.
    object.AddComponent<SmallCamera>()->smallCamera = camera;
  });
  Register("npcinfo",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<NPCInfo>(); });
  Register("playercontrol",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<PlayerControl>(); });
}

void InstallInteractiveScenes(ShellSeams&) {
  ModuleList::Register<TownModule>();
  ModuleList::Register<CityModule>();
  RegisterInteractiveTemplateKinds();
  RegisterTownScreens();
  NpcEntity::InfoWidget().add = [](NpcEntity* npc) -> engine::Component* { return AddNpcInfo(npc); };
  NpcEntity::InfoWidget().destroy = [](engine::Component* widget) {
    // The slot carries a plain component, so the cast recovers the plate type; a widget of another
    // type arrives as null.
    DestroyNpcInfo(dynamic_cast<NPCInfo*>(widget));
  };
  SceneHooks& hooks = SceneHooks::Get();
  hooks.enterScene[MapType::Town] = [] { return TownModule::Instance().EnterScene(); };
  // The hooks take the module id as a plain int, and the cast back to the protocol enum happens
  // here.
  hooks.player.hasFun = [](int mod, bool checkGuide) {
    return PlayerModule::Instance().HasFun(static_cast<pb::EMod>(mod), checkGuide);
  };
  hooks.player.checkHasFun = [](int mod, bool checkGuide) {
    return PlayerModule::Instance().CheckHasFun(static_cast<pb::EMod>(mod), checkGuide);
  };
}

}  // namespace game
