/*
 * Finds the scene's model places and lights by name on waking, and redirects these references when
 * the component is cloned.
 */
#include "game/shell/screens/create_role_info.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/shell/screens/screen_widgets.h"

namespace game {

void CreateRoleInfo::Awake() {
  auto place = [this](engine::Transform*& field, std::string_view name) {
    if (field) return;
    if (engine::GameObject* found = FindNamed(transform(), name)) field = found->transform();
  };
  place(maleTrans, "maleTrans");
  place(femaleTrans, "femaleTrans");
  if (!m_maleLightGo) m_maleLightGo = FindNamed(transform(), "m_maleLightGo");
  if (!m_femaleLightGo) m_femaleLightGo = FindNamed(transform(), "m_femaleLightGo");
}

// Each field that points to another object passes through the map, so a new reference field needs
// its own line here.
void CreateRoleInfo::RemapReferences(const engine::CloneMap& map) {
  maleTrans = map(maleTrans);
  femaleTrans = map(femaleTrans);
  m_maleLightGo = map(m_maleLightGo);
  m_femaleLightGo = map(m_femaleLightGo);
}

}  // namespace game
