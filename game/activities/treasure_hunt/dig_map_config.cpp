/*
 * Turns scene template nodes into map components and resolves their node names into pointers and
 * circles. The registered kinds store just names and radii; Awake later looks the names up below
 * the component's object, and the dig map's Awake gathers each site's Layout into m_treasureArr,
 * whose index is the site number. For a cloned object, RemapReferences passes the stored pointers
 * through the clone map. RegisterDigMapKinds has to run before a template that uses these kinds is
 * built.
 */
#include "game/activities/treasure_hunt/dig_map_config.h"

#include "engine/game_object.h"
#include "engine/media/camera.h"
#include "engine/transform.h"
#include "engine/ui/ui_template.h"
#include "game/scene/scene_kinds.h"

namespace game {

namespace {

// A pointer that is already set wins over the name, so references wired by hand or carried over by
// cloning are kept. An empty name leaves the pointer null without a search.
engine::Transform* Named(engine::Transform* root, engine::Transform* current, const std::string& name) {
  if (current || name.empty()) return current;
  return FindDescendant(root, name);
}

}  // namespace

void TreasureHuntTreasureConfig::Awake() {
  if (!m_parentTrans && transform()) m_parentTrans = transform()->Find(parentName);
}

void TreasureHuntTreasureConfig::RemapReferences(const engine::CloneMap& map) {
  m_parentTrans = map(m_parentTrans);
}

DigSiteLayout TreasureHuntTreasureConfig::Layout() const {
  DigSiteLayout layout;
  const engine::Transform* own = transform();
  if (!own) return layout;
  layout.area = {own->position(), m_areaRadius * own->lossyScale().x};
  // The dig map's Awake may ask for this layout before the site's own Awake has set m_parentTrans,
  // so the node is looked up by name here as well.
  engine::Transform* holes = m_parentTrans ? m_parentTrans : own->Find(parentName);
  if (!holes) return layout;
  for (int i = 0; i < holes->childCount(); ++i) {
    engine::Transform* hole = holes->GetChild(i);
    // A child without a hole component still takes its place, with radius 0, so that hole indices
    // stay equal to child indices. A radius of 0.5 under an x scale of 2 gives a circle of radius
    // 1.
    const auto* circle = hole->gameObject()->GetComponent<TreasureHuntHoleConfig>();
    layout.holes.push_back({hole->position(), (circle ? circle->m_radius : 0) * hole->lossyScale().x});
  }
  return layout;
}

void TreasureHuntDigMapConfig::Awake() {
  engine::Transform* own = transform();
  if (!own) return;
  m_birthTrans = Named(own, m_birthTrans, birthName);
  m_treasureBoxParent = Named(own, m_treasureBoxParent, boxesName);
  m_treasureCenterEffectParent = Named(own, m_treasureCenterEffectParent, flagsName);
  m_treasureAreaEffectParent = Named(own, m_treasureAreaEffectParent, areasName);
  if (!m_smallMapCamera && !smallMapName.empty())
    m_smallMapCamera = FindDescendantComponent<engine::Camera>(own, smallMapName);
  // Sites placed in the scene; a component filled by hand keeps its circles.
  const auto sites = gameObject()->GetComponentsInChildren<TreasureHuntTreasureConfig>(true);
  // Clearing first keeps site numbers in step with the scene: three sites become 0, 1 and 2 even
  // if the array held circles before. The circles are world positions taken at this moment, so a
  // site moved later keeps its old circle here.
  if (!sites.empty()) {
    m_treasureArr.clear();
    for (const TreasureHuntTreasureConfig* site : sites) m_treasureArr.push_back(site->Layout());
  }
}

engine::Vector3 TreasureHuntDigMapConfig::SitePosition(int site) const {
  // An unknown site gives the origin, where a real site may also lie; HasSite is what tells the
  // two apart.
  return HasSite(site) ? m_treasureArr[static_cast<std::size_t>(site)].area.centre : engine::Vector3{};
}

void TreasureHuntDigMapConfig::RemapReferences(const engine::CloneMap& map) {
  m_birthTrans = map(m_birthTrans);
  m_treasureBoxParent = map(m_treasureBoxParent);
  m_treasureCenterEffectParent = map(m_treasureCenterEffectParent);
  m_treasureAreaEffectParent = map(m_treasureAreaEffectParent);
  m_smallMapCamera = map(m_smallMapCamera);
}

void TreasureHuntTaskMapConfig::Awake() {
  engine::Transform* own = transform();
  if (!own) return;
  m_birthTrans = Named(own, m_birthTrans, birthName);
  m_digMapEntryTrans = Named(own, m_digMapEntryTrans, digEntryName);
}

void TreasureHuntTaskMapConfig::RemapReferences(const engine::CloneMap& map) {
  m_birthTrans = map(m_birthTrans);
  m_digMapEntryTrans = map(m_digMapEntryTrans);
}

void RegisterDigMapKinds() {
  using engine::ui::TemplateNode;
  using engine::ui::UiTemplate;
  UiTemplate::RegisterKind("taskmapconfig", [](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    auto* config = object.AddComponent<TreasureHuntTaskMapConfig>();
    config->birthName = node.Get("birth");
    config->digEntryName = node.Get("digentry");
  });
  UiTemplate::RegisterKind("digmapconfig", [](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    auto* config = object.AddComponent<TreasureHuntDigMapConfig>();
    config->birthName = node.Get("birth");
    config->boxesName = node.Get("boxes");
    config->flagsName = node.Get("flags");
    config->areasName = node.Get("areas");
    config->smallMapName = node.Get("smallmap");
    config->m_treasureBoxAppearActName = node.Get("appear");
  });
  UiTemplate::RegisterKind("digsite", [](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    // A site without a radius gets 0, a circle that holds no ground point but its centre.
    object.AddComponent<TreasureHuntTreasureConfig>()->m_areaRadius = node.GetFloat("radius", 0);
  });
  UiTemplate::RegisterKind("dighole", [](engine::GameObject& object, const TemplateNode& node) {
    ApplyScenePose(object, node);
    object.AddComponent<TreasureHuntHoleConfig>()->m_radius = node.GetFloat("radius", 0);
  });
}

}  // namespace game
