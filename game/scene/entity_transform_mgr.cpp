/*
 * Keeps, for each model root of an entity, a snapshot of its attachment nodes and of its
 * renderers' enabled flags, taken when the root is added. Lookups and hiding work from that
 * snapshot, so nodes attached later are unknown until the root is added again. References are
 * weak, and destroyed nodes or renderers are passed over.
 */
#include "game/scene/entity_transform_mgr.h"

#include <algorithm>
#include <functional>

#include "engine/game_object.h"
#include "engine/media/renderer.h"

namespace game {

// The match is exact and case-sensitive: "t_lGunCenter" is a bind point, "t_lguncenter" is not.
bool BindPoint::IsBindPoint(std::string_view name) {
  return std::find(All.begin(), All.end(), name) != All.end();
}

namespace {

// Parent before children, so that of two nodes with one name the later one of the walk wins.
void MapByName(engine::Transform* node,
               std::map<std::string, engine::WeakRef<engine::Transform>, std::less<>>& map) {
  const std::string& name = node->gameObject()->name();
  if (BindPoint::IsBindPoint(name)) map[name] = node;
  for (engine::Transform* child : node->children()) MapByName(child, map);
}

}  // namespace

// The pointer leads into m_roots and holds only until that vector changes.
EntityTransformMgr::Root* EntityTransformMgr::Find(const engine::GameObject* root) {
  for (Root& entry : m_roots) {
    if (entry.root.Get() == root) return &entry;
  }
  return nullptr;
}

void EntityTransformMgr::AddRootGameObject(engine::GameObject* root) {
  if (!root) return;
  Root* entry = Find(root);
  if (!entry) {
    m_roots.push_back(Root{root, {}, {}});
    entry = &m_roots.back();
  }
  // A root added again is rescanned in its old entry, so it keeps its place in the lookup order.
  entry->binds.clear();
  MapByName(root->transform(), entry->binds);
  entry->renderers.clear();
  for (engine::Renderer* renderer : root->GetComponentsInChildren<engine::Renderer>(true))
    entry->renderers.emplace_back(renderer, renderer->enabled());
  HideRenderers(entry->renderers, m_hideRenderer);
}

void EntityTransformMgr::RemoveRootGameObject(engine::GameObject* root) {
  auto found = std::find_if(m_roots.begin(), m_roots.end(),
                            [&](const Root& entry) { return entry.root.Get() == root; });
  if (found == m_roots.end()) return;
  HideRenderers(found->renderers, false);
  m_roots.erase(found);
}

engine::Transform* EntityTransformMgr::GetBindPointTransform(std::string_view bindName) const {
  for (const Root& entry : m_roots) {
    const engine::GameObject* root = entry.root.Get();
    // An inactive weapon's points are skipped, letting a later root with the same name answer.
    if (!root || !root->activeSelf()) continue;
    auto found = entry.binds.find(bindName);
    if (found != entry.binds.end() && found->second) return found->second.Get();
  }
  return nullptr;
}

void EntityTransformMgr::Clear() {
  for (const Root& entry : m_roots) HideRenderers(entry.renderers, false);
  m_roots.clear();
}

void EntityTransformMgr::setIsHideRenderer(bool hide) {
  m_hideRenderer = hide;
  for (const Root& entry : m_roots) HideRenderers(entry.renderers, hide);
}

// Showing restores the recorded flag, so a renderer that was disabled when recorded stays
// disabled.
void EntityTransformMgr::HideRenderers(const RendererFlags& renderers, bool hide) {
  for (const auto& [renderer, enabled] : renderers) {
    if (engine::Renderer* alive = renderer.Get()) alive->setEnabled(hide ? false : enabled);
  }
}

}  // namespace game
