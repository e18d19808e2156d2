/*
 * Finds the standing spots of a battle zone among its child transforms and tells where a fighter
 * stands, which way it faces and where a side's centre lies. Init must run before the queries: it
 * turns the name lists into arrays of roots and averages the spots of the battle roots into
 * centres. A query chooses the array by side and phase, the root by the number of fighters and the
 * spot by index. Without a spot it falls back to the zero point or the world's forward.
 */
#include "game/battle/battle_zone.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "game/battle/battle_zone_camera_param.h"
#include "game/scene/scene_kinds.h"
#include "game/scene/scene_utils.h"

namespace game {
namespace {

constexpr float kRandomRadius = 1.5f;
const engine::Vector3 kWorldForward{0, 0, 1};

// A name that is not found leaves no gap: of A, B and C without B, C moves to place 1 and serves
// two fighters.
BattleZone::RootArr FindRoots(engine::Transform* zone, const std::vector<std::string>& names) {
  BattleZone::RootArr roots;
  for (const std::string& name : names) {
    if (engine::Transform* root = FindDescendant(zone, name)) roots.push_back(root);
  }
  return roots;
}

// A root without spots has no centre to give; the zero point stands in.
std::vector<engine::Vector3> Centres(const BattleZone::RootArr& roots) {
  std::vector<engine::Vector3> centres;
  for (engine::Transform* root : roots) {
    engine::Vector3 sum{0, 0, 0};
    const auto& spots = root ? root->children() : std::vector<engine::Transform*>{};
    for (engine::Transform* spot : spots) sum += spot->position();
    centres.push_back(spots.empty() ? sum : sum / static_cast<float>(spots.size()));
  }
  return centres;
}

// One fighter takes layout 0; with two layouts, three fighters take layout 1. The count must be at
// least 1, since clamp needs an upper bound not below 0, so callers check for an empty array
// first.
std::size_t LayoutFor(int amount, std::size_t count) {
  return static_cast<std::size_t>(std::clamp(amount - 1, 0, static_cast<int>(count) - 1));
}

}  // namespace

void BattleZone::Init() {
  engine::Transform* zone = transform();
  if (!names.friendPrepare.empty()) m_friendPrepareRootArr = FindRoots(zone, names.friendPrepare);
  if (!names.friendBattle.empty()) m_friendBattleRootArr = FindRoots(zone, names.friendBattle);
  if (!names.enemyPrepare.empty()) m_enemyPrepareRootArr = FindRoots(zone, names.enemyPrepare);
  if (!names.enemyBattle.empty()) m_enemyBattleRootArr = FindRoots(zone, names.enemyBattle);
  if (!names.cameraParam.empty()) {
    // The search starts at the top of the hierarchy, so the camera settings may lie outside the
    // zone.
    m_cameraParam = FindDescendantComponent<BattleZoneCameraParam>(zone->root(), names.cameraParam);
  }
  // The centres are world positions taken now; they do not follow a zone that moves later.
  m_friendBattleCenterArr = Centres(m_friendBattleRootArr);
  m_enemyBattleCenterArr = Centres(m_enemyBattleRootArr);
}

const BattleZone::RootArr& BattleZone::Roots(bool friendly, bool isPrepare) const {
  if (friendly) return isPrepare ? m_friendPrepareRootArr : m_friendBattleRootArr;
  return isPrepare ? m_enemyPrepareRootArr : m_enemyBattleRootArr;
}

engine::Transform* BattleZone::GetTransform(bool friendly, int amount, int index, bool isPrepare) const {
  const RootArr& roots = Roots(friendly, isPrepare);
  if (roots.empty()) return nullptr;
  engine::Transform* root = roots[LayoutFor(amount, roots.size())];
  if (!root || root->children().empty()) return nullptr;
  const int last = static_cast<int>(root->children().size()) - 1;
  // An index out of range takes the nearest spot: with 3 spots, 5 gives the last and -1 the first.
  return root->children()[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

engine::Vector3 BattleZone::GetPosition(bool friendly, int amount, int index, bool isPrepare,
                                        bool needRandom) const {
  const engine::Transform* spot = GetTransform(friendly, amount, index, isPrepare);
  if (!spot) return {0, 0, 0};
  return needRandom ? SceneUtils::GetRandomPosition(spot->position(), kRandomRadius, 0)
                    : SceneUtils::CorrectPosition(spot->position());
}

engine::Vector3 BattleZone::GetForward(bool friendly, int amount, int index, bool isPrepare) const {
  const engine::Transform* spot = GetTransform(friendly, amount, index, isPrepare);
  return spot ? spot->forward() : kWorldForward;
}

engine::Vector3 BattleZone::GetBattleCenter(bool friendly, int amount) const {
  const auto& centres = friendly ? m_friendBattleCenterArr : m_enemyBattleCenterArr;
  return centres.empty() ? engine::Vector3(0, 0, 0) : centres[LayoutFor(amount, centres.size())];
}

// Points a cloned zone at its own transforms instead of the source's. The centres are plain values
// and need no mapping.
void BattleZone::RemapReferences(const engine::CloneMap& map) {
  for (RootArr* roots :
       {&m_friendPrepareRootArr, &m_friendBattleRootArr, &m_enemyPrepareRootArr, &m_enemyBattleRootArr}) {
    for (engine::Transform*& root : *roots) root = map(root);
  }
  m_cameraParam = map(m_cameraParam);
}

}  // namespace game
