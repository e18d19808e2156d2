// The kinds that object templates of scenes and models may carry, by kind name (see engine/ui/ui_template.h
// for the format). Every kind below also takes the node's local pose: pos=x,y,z rot=x,y,z (degrees) scale=s
// or scale=x,y,z, and its tag: tag=Player.
//   node           nothing more (a place, a bone, a bind point, a light)
//   ground         a box collider on the layer "Ground": size=x,y,z (1,1,1), center=x,y,z
//   navmesh        a walkable rectangle of the navigation mesh, centred on the node: size=x,0,z
//   scenepath      a path whose children are its waypoints: id=, type= (0 lay-aside, 1 challenge, 2 town)
//   waypoint       a waypoint of the path above
//   serverpoint    a waypoint the server names by number
//   light          a light: shadows=none|hard|soft
//   camera         a plain camera (a screen's stage); off: disabled
//   shadowsetting  the projected shadow rig, with a shadowcamera and a projector under it
//   shadowcamera   the rig's camera; projector: the rig's projector
//   camerarotate   (screens) two buttons turning the main camera: left=, right= (names of buttons under it)
//   hidebackobject children hidden while the main camera is behind; shadowdistance: distance=
//   uvanimation    a scrolling main texture: x=, y= (offset a second); rendersortlayer: sorted as its canvas
//   gamecamera     a camera with post-processing and the game camera: distance=, pitch=, yaw=, offset=x,y,z
//   outdoorconfig  the outdoor places: lefthouse=, righthouse=, player=, smallmap= (names of nodes under it),
//                  leftplanes=a|b, rightplanes=c|d (the home's placement planes on each side)
//   animator       an animator: controller= (its controller's name)
//   skinnedmesh    a body mesh bound by bone names: bones=a;b;c root= material= (the material's name)
//   mesh           a rigid mesh (a weapon, a tool): material= (the material's name)
//   box            a box collider on the object's own layer: size=x,y,z (1,1,1), center=x,y,z
//   playername     the name plate of a scene player (player_name.h)
//   sceneitemname  a scene item's name plate (scene_item_name.h): icons=a;b;c guides=a;;c, by kind - 1
//   talkbubble     a speech bubble (talk_bubble.h); platedot: an attention dot that is the node itself
//   roleheadinfo   (screens) a role's head card over the widgets under it
//   dragrotate     (screens) an image the player drags across to spin a model, with speed=
// Place names are looked up under the object when it first becomes active.
#pragma once

#include <optional>
#include <string_view>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/value_types.h"

namespace engine::ui {
struct TemplateNode;
}

namespace game {

void RegisterSceneTemplateKinds();
// The node's pose and tag, as every scene kind takes them (for the kinds of rooms above this one).
void ApplyScenePose(engine::GameObject& object, const engine::ui::TemplateNode& node);
// An attribute of three numbers "x,y,z"; none when it is absent or malformed.
std::optional<engine::Vector3> TemplateVector(const engine::ui::TemplateNode& node, std::string_view key);

// The first node named so under the root, depth first (the root itself first), inactive ones included.
engine::Transform* FindDescendant(engine::Transform* root, std::string_view name);
// That node's component T; none without the node or the component.
template <class T>
T* FindDescendantComponent(engine::Transform* root, std::string_view name) {
  engine::Transform* found = FindDescendant(root, name);
  return found ? found->gameObject()->template GetComponent<T>() : nullptr;
}

}  // namespace game
