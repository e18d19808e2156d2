/*
 * Resolves the authored node names of furniture and house models into transforms when the
 * component wakes, and moves those pointers to the copy's own nodes when a model is cloned.
 */
#include "game/home/placement/furniture_config.h"

#include "game/scene/scene_kinds.h"

namespace game {

namespace {

// A slot that is already set wins over its name; a name that isn't given leaves the slot as it
// was.
void Find(engine::Transform* root, engine::Transform*& slot, const std::string& name) {
  if (!slot && !name.empty()) slot = FindDescendant(root, name);
}

}  // namespace

engine::Transform* FurnitureConfig::TopTrans() const { return m_topTrans ? m_topTrans : transform(); }
engine::Transform* FurnitureConfig::CloseTrans() const { return m_closeTrans ? m_closeTrans : transform(); }

void FurnitureConfig::Awake() {
  Find(transform(), m_topTrans, topName);
  Find(transform(), m_closeTrans, closeName);
}

void FurnitureConfig::RemapReferences(const engine::CloneMap& map) {
  m_topTrans = map(m_topTrans);
  m_closeTrans = map(m_closeTrans);
}

void HouseConfig::Awake() {
  // The override replaces the base version, so without this call the top and close points would
  // never be looked up.
  FurnitureConfig::Awake();
  Find(transform(), m_doorTrans, doorName);
  Find(transform(), m_houseNameTm, nameTextName);
}

void HouseConfig::RemapReferences(const engine::CloneMap& map) {
  FurnitureConfig::RemapReferences(map);
  m_doorTrans = map(m_doorTrans);
  m_houseNameTm = map(m_houseNameTm);
}

}  // namespace game
