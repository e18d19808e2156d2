/*
 * Teaches the template builder the node kinds that scene and model templates use, and holds the
 * parsing helpers they share. Register wraps a small maker function so that tag and local pose are
 * applied first; the maker then adds components and sets them up from the node's text attributes.
 * Several makers fall back to a fixed default or to the component's own value when an attribute is
 * missing. RegisterSceneTemplateKinds has to run before a template that uses these kinds is built.
 */
#include "game/scene/scene_kinds.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/media/layer_mask.h"
#include "engine/media/light.h"
#include "engine/media/render.h"
#include "engine/media/renderer.h"
#include "engine/nav/collider.h"
#include "engine/nav/nav_mesh.h"
#include "engine/ui/ui_template.h"
#include "engine/ui/widgets.h"
#include "framework/core/general_utils.h"
#include "game/scene/camera_rotate_ctrl.h"
#include "game/scene/drag_rotate.h"
#include "game/scene/game_camera.h"
#include "game/scene/outdoor_config.h"
#include "game/scene/player_name.h"
#include "game/scene/role_head_info.h"
#include "game/scene/scene_components.h"
#include "game/scene/scene_item_name.h"
#include "game/scene/scene_path.h"
#include "game/scene/shadow_setting.h"
#include "game/scene/talk_bubble.h"
#include "game/ui/widgets/red_point.h"

namespace game {

namespace {

using engine::ui::TemplateNode;

// Keeps empty parts, since lists read by index depend on them: "a;;b" gives "a", "" and "b", and a
// trailing separator adds one more empty part. Only an empty text gives no parts at all.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Three numbers "x,y,z"; none when the value is absent or malformed.
std::optional<engine::Vector3> Vector(const TemplateNode& node, std::string_view key) {
  if (!node.Has(key)) return std::nullopt;
  const std::vector<std::string> parts = Split(node.Get(key), ',');
  // A single number is refused here too, which lets ApplyScenePose take "2" as a uniform scale.
  if (parts.size() != 3) return std::nullopt;
  engine::Vector3 value;
  for (int axis = 0; axis < 3; ++axis) {
    // One bad axis drops the whole vector, so a caller does not get a half-filled one.
    if (!Quillon::GeneralUtils::TryParseFloat(parts[axis], value[axis])) return std::nullopt;
  }
  return value;
}

}  // namespace

// An absent attribute leaves the object's current value alone, and so does a malformed position or
// rotation. The pose is local, relative to the object's parent.
void ApplyScenePose(engine::GameObject& object, const TemplateNode& node) {
  if (node.Has("tag")) object.setTag(node.Get("tag"));
  engine::Transform* transform = object.transform();
  if (auto position = Vector(node, "pos")) transform->setLocalPosition(*position);
  if (auto rotation = Vector(node, "rot")) transform->setLocalEulerAngles(*rotation);
  // "1,2,3" scales by axis, while "2" is no vector and ends in the second branch as (2, 2, 2).
  if (auto scale = Vector(node, "scale")) {
    transform->setLocalScale(*scale);
  } else if (node.Has("scale")) {
    const float uniform = node.GetFloat("scale", 1);
    transform->setLocalScale(engine::Vector3(uniform, uniform, uniform));
  }
}

std::optional<engine::Vector3> TemplateVector(const TemplateNode& node, std::string_view key) {
  return Vector(node, key);
}

namespace {

// A missing or malformed size gives a unit cube, and the center then defaults to the object's
// origin in the same way.
void AddBox(engine::GameObject& object, const TemplateNode& node) {
  auto* box = object.AddComponent<engine::BoxCollider>();
  box->setSize(Vector(node, "size").value_or(engine::Vector3(1, 1, 1)));
  box->setCenter(Vector(node, "center").value_or(engine::Vector3(0, 0, 0)));
}

using Maker = void (*)(engine::GameObject&, const TemplateNode&);

// The maker is a plain function pointer copied into the lambda, so the lambdas passed as makers
// must not capture anything. The pose comes first, so a maker works on the placed object and may
// override what the pose has set.
void Register(const char* kind, Maker maker) {
  engine::ui::UiTemplate::RegisterKind(kind, [maker](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    maker(object, node);
  });
}

}  // namespace

// Walks depth first and tests the root itself, so a match deep inside the first child wins over a
// direct second child of the same name. Where the right node matters, its name has to be unique
// below the root. A null root gives null.
engine::Transform* FindDescendant(engine::Transform* root, std::string_view name) {
  if (!root) return nullptr;
  if (root->gameObject()->name() == name) return root;
  for (engine::Transform* child : root->children()) {
    if (engine::Transform* found = FindDescendant(child, name)) return found;
  }
  return nullptr;
}

void RegisterSceneTemplateKinds() {
  // Adds no component: the object has just its tag and pose, which is enough for grouping or as a
  // named point.
  Register("node", [](engine::GameObject&, const TemplateNode&) {});
  Register("ground", [](engine::GameObject& object, const TemplateNode& node) {
    object.setLayer(engine::LayerMask::NameToLayer("Ground"));
    AddBox(object, node);
  });
  Register("navmesh", [](engine::GameObject& object, const TemplateNode& node) {
    auto* surface = object.AddComponent<engine::NavMeshSurface>();
    // Only x and z count: "10,0,20" makes a rectangle of 10 by 20. The y is ignored, yet all three
    // numbers must be there or the default of 1 by 1 applies.
    const engine::Vector3 size = Vector(node, "size").value_or(engine::Vector3(1, 0, 1));
    surface->SetRectangle(size.x, size.z);
  });
  Register("scenepath", [](engine::GameObject& object, const TemplateNode& node) {
    auto* path = object.AddComponent<ScenePath>();
    // The id and the type are read as floats and cut to whole numbers, so 3.0 gives 3. The type is
    // cast as it stands, so the template has to give a number that ScenePathType knows.
    path->m_pathId = static_cast<int>(node.GetFloat("id", 0));
    path->m_pathType = static_cast<ScenePathType>(static_cast<int>(node.GetFloat("type", 0)));
  });
  Register("waypoint",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<SceneWaypoint>(); });
  Register("serverpoint",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<SceneServerPoint>(); });
  Register("light", [](engine::GameObject& object, const TemplateNode& node) {
    auto* light = object.AddComponent<engine::Light>();
    const std::string shadows = node.Get("shadows", "none");
    // A word other than "hard" or "soft" gives a light without shadows, as does a missing
    // attribute.
    light->shadows = shadows == "hard"   ? engine::LightShadows::Hard
                     : shadows == "soft" ? engine::LightShadows::Soft
                                         : engine::LightShadows::None;
  });
  Register("camera", [](engine::GameObject& object, const TemplateNode& node) {
    // Presence alone counts: once "off" is given, whatever its value, the camera starts disabled.
    object.AddComponent<engine::Camera>()->setEnabled(!node.Has("off"));
  });
  Register("shadowsetting",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<ShadowSetting>(); });
  Register("shadowcamera", [](engine::GameObject& object, const TemplateNode&) {
    object.AddComponent<engine::Camera>()->setOrthographic(true);
  });
  Register("projector", [](engine::GameObject& object, const TemplateNode&) {
    object.AddComponent<engine::Projector>()->material =
        std::make_shared<engine::Material>(engine::Shader::Load("Projector/Shadow"));
  });
  Register("camerarotate", [](engine::GameObject& object, const TemplateNode& node) {
    auto* rotate = object.AddComponent<CameraRotateCtrl>();
    rotate->leftButtonName = node.Get("left");
    rotate->rightButtonName = node.Get("right");
  });
  Register("hidebackobject",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<HideBackObject>(); });
  Register("shadowdistance", [](engine::GameObject& object, const TemplateNode& node) {
    auto* controller = object.AddComponent<ShadowDistanceController>();
    // The component's own value is passed as the default, so a missing attribute keeps it and the
    // number need not be repeated here.
    controller->m_shodowDistance = node.GetFloat("distance", controller->m_shodowDistance);
  });
  Register("uvanimation", [](engine::GameObject& object, const TemplateNode& node) {
    auto* scroll = object.AddComponent<UVAnimation>();
    scroll->speed = {node.GetFloat("x", 0), node.GetFloat("y", 0)};
  });
  Register("water", [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<Water>(); });
  Register("rendersortlayer",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<RenderSortLayer>(); });
  Register("gamecamera", [](engine::GameObject& object, const TemplateNode& node) {
    object.AddComponent<engine::Camera>();
    object.AddComponent<engine::PostProcessLayer>();
    // Added after the camera and the post-processing layer, so both are already on the object when
    // it arrives.
    auto* camera = object.AddComponent<GameCamera>();
    camera->distance = node.GetFloat("distance", camera->distance);
    camera->pitchAngle = node.GetFloat("pitch", camera->pitchAngle);
    camera->yawAngle = node.GetFloat("yaw", camera->yawAngle);
    camera->targetOffset = Vector(node, "offset").value_or(camera->targetOffset);
  });
  Register("outdoorconfig", [](engine::GameObject& object, const TemplateNode& node) {
    auto* config = object.AddComponent<OutdoorConfig>();
    config->leftHouseName = node.Get("lefthouse");
    config->rightHouseName = node.Get("righthouse");
    config->playerPosName = node.Get("player");
    // An empty attribute gives an empty list, not a list with one empty name.
    config->leftPlaneNames = Split(node.Get("leftplanes"), '|');
    config->rightPlaneNames = Split(node.Get("rightplanes"), '|');
    config->smallMapCameraName = node.Get("smallmap");
  });
  Register("animator", [](engine::GameObject& object, const TemplateNode& node) {
    auto* animator = object.AddComponent<engine::Animator>();
    if (node.Has("controller"))
      animator->setRuntimeAnimatorController(
          std::make_shared<engine::AnimatorController>(node.Get("controller")));
  });
  Register("skinnedmesh", [](engine::GameObject& object, const TemplateNode& node) {
    auto* renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    // Bones are kept by name, in the template's order. The mesh set below is a new, empty one made
    // for this renderer alone.
    renderer->boneNames = Split(node.Get("bones"), ';');
    renderer->rootBoneName = node.Get("root");
    renderer->sharedMesh = std::make_shared<engine::Mesh>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Load("Character"));
    // Without a name in the template the material takes the object's name. It is created for each
    // object, so naming it does not rename another object's material.
    material->setName(node.Get("material", object.name()));
    renderer->setSharedMaterial(std::move(material));
  });
  Register("mesh", [](engine::GameObject& object, const TemplateNode& node) {
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(engine::Shader::Load("Character"));
    material->setName(node.Get("material", object.name()));
    renderer->setSharedMaterial(std::move(material));
  });
  Register("box", &AddBox);
  Register("playername",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<PlayerName>(); });
  Register("talkbubble",
           [](engine::GameObject& object, const TemplateNode&) { object.AddComponent<TalkBubble>(); });
  Register("sceneitemname", [](engine::GameObject& object, const TemplateNode& node) {
    auto* plate = object.AddComponent<SceneItemName>();
    // Empty entries hold places: icons ";;x" splits into "", "" and "x", and "x" at index 2 is
    // then the icon of kind 3, CardLottery.
    plate->m_iconNameArr = Split(node.Get("icons"), ';');
    plate->m_guideBtnIds = Split(node.Get("guides"), ';');
  });
  Register("platedot", [](engine::GameObject& object, const TemplateNode&) {
    // The object serves as its own dot graphic, so the node needs no child that is switched in its
    // place.
    object.AddComponent<RedPoint>()->m_redGo = &object;
  });
  Register("roleheadinfo", [](engine::GameObject& object, const TemplateNode& node) {
    // type=Self or type=Bro: the card follows the player or the partner.
    const std::string type = node.Get("type");
    // The match is exact and case-sensitive, so "self" gives None.
    object.AddComponent<RoleHeadInfo>()->setType(type == "Self"  ? RoleHeadInfo::InfoType::Self
                                                 : type == "Bro" ? RoleHeadInfo::InfoType::Bro
                                                                 : RoleHeadInfo::InfoType::None);
  });
  Register("dragrotate", [](engine::GameObject& object, const TemplateNode& node) {
    // An invisible image, so that the drags across the element reach it.
    auto* image = object.AddComponent<engine::ui::Image>();
    image->setColor(engine::Color(1, 1, 1, 0));
    auto* rotate = object.AddComponent<DragRotate>();
    // A missing attribute keeps the speed the component starts with.
    rotate->speed = node.GetFloat("speed", rotate->speed);
  });
}

}  // namespace game
