/*
 * Turns template nodes into placement components and ".mat" text into materials.
 * RegisterPlacementKinds ties each kind name to a maker, and Register wraps that maker so that the
 * object's pose is applied first. The makers add a component and fill its fields from the node's
 * attributes, falling back to defaults for absent ones and skipping malformed blocked cells. A
 * plane's counts and cells have to be set before it wakes, because its cell lines are built from
 * them then.
 */
#include "game/home/placement/placement_install.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/bundle/asset_bundle.h"
#include "engine/game_object.h"
#include "engine/media/layer_mask.h"
#include "engine/media/render.h"
#include "engine/nav/collider.h"
#include "engine/ui/ui_template.h"
#include "framework/assets/asset_object.h"
#include "game/home/placement/furniture_config.h"
#include "game/home/placement/home_camera_controller.h"
#include "game/home/placement/indoor_config.h"
#include "game/home/placement/plane_config.h"
#include "game/home/placement/scene_planes.h"
#include "game/scene/scene_kinds.h"

namespace game {

namespace {

using engine::ui::TemplateNode;

// The limit per side: a plane has at most 200 × 200 = 40,000 cells, so cell products fit easily in
// an int.
constexpr int kMaxCells = 200;

// Empty text gives no parts. Empty pieces between separators are kept, but a trailing separator
// adds none: "a||b" gives "a", "", "b", and "a|" gives just "a".
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  while (!text.empty()) {
    const std::size_t end = text.find(separator);
    parts.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return parts;
}

// The whole text has to be one number in int range. "-3" is read, while "", "+3", "3 " and "3x"
// give nullopt.
std::optional<int> Int(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The maker is a plain function pointer, so lambdas passed here cannot capture anything.
void Register(const char* kind, void (*maker)(engine::GameObject&, const TemplateNode&)) {
  engine::ui::UiTemplate::RegisterKind(kind, [maker](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    maker(object, node);
  });
}

void MakePlane(engine::GameObject& object, const TemplateNode& node) {
  auto* plane = object.AddComponent<PlaneConfig>();
  const int type = static_cast<int>(node.GetFloat("type", 1));
  // Any other number leaves the component's default type, IndoorFloor. The cast drops fractions,
  // so 2.9 counts as 2.
  if (type == 1 || type == 2 || type == 4) plane->m_planeType = static_cast<PlaneType>(type);
  plane->m_gridCountX = std::clamp(static_cast<int>(node.GetFloat("x", 10)), 1, kMaxCells);
  plane->m_gridCountZ = std::clamp(static_cast<int>(node.GetFloat("z", 10)), 1, kMaxCells);
  // The component starts with 100 cells; the grid has to match the new counts before the blocked
  // cells are indexed below.
  plane->m_grid.assign(static_cast<std::size_t>(plane->m_gridCountX * plane->m_gridCountZ), 0);
  // On a 10 × 10 plane "0,9;9,0" blocks the entries 90 and 9. A malformed pair or one off the
  // plane is skipped alone, and the rest still count.
  for (const std::string& cell : Split(node.Get("blocked"), ';')) {
    const std::vector<std::string> xz = Split(cell, ',');
    if (xz.size() != 2) continue;
    const std::optional<int> x = Int(xz[0]);
    const std::optional<int> z = Int(xz[1]);
    if (!x || !z || *x < 0 || *z < 0 || *x >= plane->m_gridCountX || *z >= plane->m_gridCountZ) continue;
    plane->m_grid[static_cast<std::size_t>(*x + *z * plane->m_gridCountX)] =
        static_cast<int>(GridLayer::Enable);
  }
  const int layer = engine::LayerMask::NameToLayer(ScenePlanes::kPlaneLayer);
  // A negative number means that no such layer was found, and the object then keeps the layer it
  // has.
  if (layer >= 0) object.setLayer(layer);
  auto* collider = object.AddComponent<engine::BoxCollider>();
  const float sizeX = plane->m_gridCountX * PlaneConfig::kCellSize;
  const float sizeZ = plane->m_gridCountZ * PlaneConfig::kCellSize;
  // The plane's origin is the outer corner of cell (0, 0), not its middle, so the box is shifted
  // by half its size: 10 × 10 cells give centre (1.25, 0, 1.25) and size 2.5.
  collider->setCenter({sizeX / 2, 0, sizeZ / 2});
  collider->setSize({sizeX, 0.01f, sizeZ});
}

// Serves furniture and houses alike. The node names are only stored here, not looked up, and
// vertical counts by its presence, whatever its value.
void ReadFurniture(FurnitureConfig& config, const TemplateNode& node) {
  config.m_gridCountX = std::clamp(static_cast<int>(node.GetFloat("x", 2)), 1, kMaxCells);
  config.m_gridCountZ = std::clamp(static_cast<int>(node.GetFloat("z", 2)), 1, kMaxCells);
  config.m_vertical = node.Has("vertical");
  config.topName = node.Get("top");
  config.closeName = node.Get("close");
  config.m_interactiveDist = node.GetFloat("dist", 2.0f);
}

// Unknown lines are ignored and a repeated key's last line wins; without any known line the result
// is a white "Unlit" material.
std::shared_ptr<engine::Resource> ReadMaterial(const engine::Asset& asset) {
  std::string shader = "Unlit";
  engine::Color color = engine::Color::white();
  std::istringstream lines{std::string(asset.text())};
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("shader=", 0) == 0) shader = line.substr(7);
    if (line.rfind("color=", 0) == 0) {
      float rgba[4] = {1, 1, 1, 1};
      std::istringstream parts(line.substr(6));
      std::string part;
      for (float& channel : rgba) {
        // Channels left out stay 1, so "1,0.5" gives (1, 0.5, 1, 1). Text that is no number reads
        // as 0.
        if (!std::getline(parts, part, ',')) break;
        channel = std::strtof(part.c_str(), nullptr);
      }
      color = engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
    }
  }
  auto material = std::make_shared<engine::Material>(engine::Shader::Load(shader));
  std::string name = asset.name();
  // The material takes the bare file name: "a/b/valid.mat" becomes "valid".
  if (const std::size_t slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const std::size_t dot = name.rfind(".mat"); dot != std::string::npos) name.erase(dot);
  material->setName(name);
  material->SetColor("_Color", color);
  return material;
}

}  // namespace

void RegisterPlacementKinds() {
  Register("planeconfig", &MakePlane);
  Register("indoorconfig", [](engine::GameObject& object, const TemplateNode& node) {
    object.AddComponent<IndoorConfig>()->planeNames = Split(node.Get("planes"), '|');
  });
  Register("furnitureconfig", [](engine::GameObject& object, const TemplateNode& node) {
    ReadFurniture(*object.AddComponent<FurnitureConfig>(), node);
  });
  Register("houseconfig", [](engine::GameObject& object, const TemplateNode& node) {
    auto* house = object.AddComponent<HouseConfig>();
    ReadFurniture(*house, node);
    house->doorName = node.Get("door");
    house->nameTextName = node.Get("name");
  });
  Register("homecamera", [](engine::GameObject& object, const TemplateNode& node) {
    auto* camera = object.AddComponent<HomeCameraController>();
    camera->setEnabled(false);  // on only in edit mode
    camera->targetNames = Split(node.Get("targets"), '|');
    // The component's own value is the fallback, so an absent attribute leaves its default
    // unchanged.
    camera->m_distInEdit = node.GetFloat("dist", camera->m_distInEdit);
    camera->m_pitchInEdit = node.GetFloat("pitch", camera->m_pitchInEdit);
    camera->m_yawInEdit = node.GetFloat("yaw", camera->m_yawInEdit);
  });
  Quillon::AssetObject::RegisterResourceKind(".mat", &ReadMaterial);
}

}  // namespace game
