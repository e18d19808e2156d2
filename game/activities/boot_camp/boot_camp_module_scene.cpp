// The scene side of the boot camp module: the entry routine, camp paging and the camps' entities.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/assets/asset_loader.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/boot_camp/camp_scene.h"
#include "game/config/conf_model.h"
#include "game/config/conf_player.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/player/player_module.h"
#include "game/scene/game_camera.h"
#include "game/scene/scene_module.h"
#include "game/scene/world_module.h"
#include "game/ui/panels/panel_manager.h"
#include "game/ui/panels/panel_registry.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game {

// Coroutine that fills the camp after the scene has loaded: collect the scene's components,
// request the data, wait, show the player's own camp, then wait for assets. Each wait is followed
// by a check of m_visit, because Leave or Clear may have run while it was suspended.
engine::Routine BootCampModule::EnterScene() {
  const std::uint64_t visit = m_visit;
  SceneModule& scenes = SceneModule::Instance();
  m_sceneName = scenes.MainSceneName();
  // The camera and the camps belong to the scene, so weak references are kept, and each use checks
  // Get() for null.
  m_camera = engine::WeakRef<GameCamera>(scenes.GetSceneComponent<GameCamera>(m_sceneName));
  m_campInfoArr.clear();
  for (CampInfo* camp : scenes.GetSceneComponents<CampInfo>(m_sceneName))
    m_campInfoArr.emplace_back(engine::WeakRef<CampInfo>(camp));
  RequestNewbieInfo();
  RequestRealTimeRank();
  RequestYesterdayRank();
  // A flag left from an earlier visit would make the wait below depend on a reply that may not
  // come. The ranking handlers raise it again if members are missing this time.
  m_requestNewbieHumanNotInRank = false;
  // Also turns false when the visit has changed, so a cancelled routine is released even though
  // its replies are gone.
  std::function<bool()> waiting = [this, visit] {
    return m_visit == visit &&
           (!m_newbieInfo || !m_newbieRank || !m_newbieRankCopy || m_requestNewbieHumanNotInRank);
  };
  co_await engine::WaitWhile(waiting);
  if (m_visit != visit) co_return;

  const std::int64_t own = PlayerModule::Instance().HumanId();
  // Integer division finds the camp: list index 12 is camp 2. A player who is not in the list
  // starts at camp 0.
  int ownCamp = 0;
  for (std::size_t i = 0; i < m_newbieHumanInSceneList.size(); ++i) {
    const auto& member = m_newbieHumanInSceneList[i];
    if (member && member->dHumanBase() && member->dHumanBase()->humanId() == own) {
      ownCamp = static_cast<int>(i) / PlayerNumPerCamp;
      break;
    }
  }
  GotoCamp(ownCamp);
  // The first placement jumps straight to the camp; later paging keeps the camera's smoothing.
  if (GameCamera* camera = m_camera.Get()) camera->SkipSmoothProcess();
  if (const PanelType main = PanelRegistry::Find("BootCampPanel")) PanelManager::Instance().Open(main);
  if (Quillon::AssetLoader::BeginProgress()) {
    std::function<bool()> loading = [this, visit] {
      return m_visit == visit && Quillon::AssetLoader::CurrentProgress() < 1;
    };
    co_await engine::WaitWhile(loading);
  }
  if (m_visit != visit) co_return;
  // Set only at the very end. Until then OnRankCopy and OnHumanInfo update the list but leave the
  // entities to this routine.
  m_isInScene = true;
}

// Subtracting 1 keeps a full camp from counting as one more: 10 members give 9 / 5 = 1, 11 give 2.
// An empty list gives -1 / 5, which C++ truncates to 0, so camp 0 is then the last one.
bool BootCampModule::IsLastCamp() const {
  const int members = static_cast<int>(m_newbieHumanInSceneList.size());
  return m_currCampIndex == (members - 1) / PlayerNumPerCamp;
}

void BootCampModule::SwitchNextCamp() {
  if (!IsLastCamp()) GotoCamp(m_currCampIndex + 1);
}

void BootCampModule::SwitchPrevCamp() {
  if (m_currCampIndex != 0) GotoCamp(m_currCampIndex - 1);
}

// Builds the requested camp, points the camera at it and drops distant camps. The index is stored
// without a range check; the two Switch methods limit it, and the entity and camera steps skip an
// index outside the scene's camps.
void BootCampModule::GotoCamp(int index) {
  m_currCampIndex = index;
  CreateCampEntities(index);
  GameCamera* camera = m_camera.Get();
  if (camera && index >= 0 && index < static_cast<int>(m_campInfoArr.size())) {
    CampInfo* camp = m_campInfoArr[index].Get();
    engine::Transform* target = camp ? camp->CameraTargetTrans() : nullptr;
    // A camera with a target of its own moves it; one without follows the camp's spot itself (a spot is
    // never moved, so paging on from it switches the spot followed).
    engine::Transform* current = camera->TargetTransform();
    const bool followsSpot =
        !current || std::any_of(m_campInfoArr.begin(), m_campInfoArr.end(), [current](const auto& other) {
          return other.Get() && other.Get()->CameraTargetTrans() == current;
        });
    if (target && followsSpot) {
      camera->SetTargetTransform(target);
    } else if (target) {
      // The target cannot be null here, because a camera without one counts as following a spot
      // and takes the branch above.
      current->setPosition(target->position());
    }
  }
  // Only direct neighbours survive: at camp 3, camps 2 and 4 stay if they were built earlier, and
  // the others are removed. Paging back one step therefore finds its entities ready.
  for (int i = 0; i < MaxCampNum; ++i) {
    if (std::abs(i - index) > 1) RemoveCampEntities(i);
  }
}

// Can be called repeatedly for the same camp: it adds what is missing and never replaces a seat
// that is filled. To show changed members, remove the camp's entities first.
void BootCampModule::CreateCampEntities(int index) {
  if (index < 0 || index >= static_cast<int>(m_campInfoArr.size())) return;
  CampInfo* camp = m_campInfoArr[index].Get();
  if (!camp) return;
  ShowEntityInfo& info = m_showEntityDict[index];
  WorldModule& world = WorldModule::Instance();
  for (int seat = 0; seat < PlayerNumPerCamp; ++seat) {
    // Seat 3 of camp 2 is list index 2 * 5 + 3 = 13. The list is filled without gaps, so the first
    // index past its end finishes the loop.
    const std::size_t i = static_cast<std::size_t>(index) * PlayerNumPerCamp + seat;
    if (i >= m_newbieHumanInSceneList.size()) break;
    if (info.playerArr[seat]) continue;
    const Member& member = m_newbieHumanInSceneList[i];
    auto entity = std::make_shared<CampPlayerEntity>();
    entity->Init(member, camp->GetTransformByPos(seat));
    const std::int64_t humanId = member && member->dHumanBase() ? member->dHumanBase()->humanId() : 0;
    // The click handler captures the id by value, so it keeps working after the member list has
    // been rebuilt. Step 0 opens the clicked member's own profile.
    entity->OnClick.Add(engine::Callback<void(ShowEntity*)>::Bind(
        this, [this, humanId](ShowEntity*) { ShowCampEntityInfo(humanId, 0); }));
    world.AddEntity(entity);
    info.playerArr[seat] = entity;
    auto horse = std::make_shared<ShowEntity>();
    horse->Init(member ? HorseModelSn(*member) : std::string(), camp->GetHorseTransformByPos(seat), false);
    world.AddEntity(horse);
    info.horseArr[seat] = horse;
  }
}

// The entities are taken out of the world before the map entry is erased, since the raw pointers
// passed along come from the shared pointers it holds. A camp that was not built is ignored.
void BootCampModule::RemoveCampEntities(int index) {
  const auto found = m_showEntityDict.find(index);
  if (found == m_showEntityDict.end()) return;
  WorldModule& world = WorldModule::Instance();
  for (const auto& entity : found->second.playerArr) {
    if (entity) world.RemoveEntityImmediate(entity.get());
  }
  for (const auto& horse : found->second.horseArr) {
    if (horse) world.RemoveEntityImmediate(horse.get());
  }
  m_showEntityDict.erase(found);
}

// Starts from the first entry each time, because every removal erases that entry and would
// invalidate a running iterator.
void BootCampModule::RemoveAllEntities() {
  while (!m_showEntityDict.empty()) RemoveCampEntities(m_showEntityDict.begin()->first);
}

// Looks up the member's seat among the entities of the shown camp, then moves along kPageOrder.
// Seat 0 is at position 2, so step 1 leads to position 3, which is seat 2, and step -1 leads to
// seat 1.
void BootCampModule::ShowCampEntityInfo(std::int64_t humanId, int step) {
  const auto found = m_showEntityDict.find(m_currCampIndex);
  if (found == m_showEntityDict.end()) return;
  const auto& players = found->second.playerArr;
  int seat = -1;
  for (int k = 0; k < PlayerNumPerCamp; ++k) {
    const auto& human = players[k] ? players[k]->Human() : nullptr;
    if (human && human->dHumanBase() && human->dHumanBase()->humanId() == humanId) {
      seat = k;
      break;
    }
  }
  if (seat < 0) return;
  const int position =
      static_cast<int>(std::find(kPageOrder.begin(), kPageOrder.end(), seat) - kPageOrder.begin()) + step;
  // Paging neither wraps round nor crosses into another camp: step 1 from seat 4, the last
  // position, opens nothing. The same goes for a step onto an empty seat.
  if (position < 0 || position >= PlayerNumPerCamp) return;
  const auto& target = players[kPageOrder[position]];
  const auto human = target ? target->Human() : nullptr;
  if (!human || !human->dHumanBase()) return;
  const PanelType profile = PanelRegistry::Find("BootCampRecruitInfoPanel");
  if (!profile) return;
  // As the head widgets open it (account id, human id), with the page position third.
  PanelManager::Instance().Open(profile, std::vector<std::int64_t>{human->dHumanBase()->accountId(),
                                                                   human->dHumanBase()->humanId(), position});
}

// The pointers do not own the entities and are valid only until that camp is removed. A camp that
// is not built gives five nulls, so callers can index by seat in either case.
std::vector<CampPlayerEntity*> BootCampModule::CampMembers(int index) const {
  std::vector<CampPlayerEntity*> members(PlayerNumPerCamp, nullptr);
  if (const auto found = m_showEntityDict.find(index); found != m_showEntityDict.end()) {
    for (int k = 0; k < PlayerNumPerCamp; ++k) members[k] = found->second.playerArr[k].get();
  }
  return members;
}

std::vector<ShowEntity*> BootCampModule::CampHorses(int index) const {
  std::vector<ShowEntity*> horses(PlayerNumPerCamp, nullptr);
  if (const auto found = m_showEntityDict.find(index); found != m_showEntityDict.end()) {
    for (int k = 0; k < PlayerNumPerCamp; ++k) horses[k] = found->second.horseArr[k].get();
  }
  return horses;
}

// A member whose player or model config cannot be found is treated like one of the second kind. An
// empty result means that the parameter has no entry for that choice, for example a list with just
// one horse.
std::string BootCampModule::HorseModelSn(const pb::DNewbieHumanBase& member) {
  const auto horses = ParamConfig::GetValue<std::vector<std::string>>(ParamKey::horseModelSn);
  if (!horses || horses->empty()) return {};
  const auto base = member.dHumanBase();
  const auto player = base ? ConfPlayer::Get(base->playerSn()) : nullptr;
  const auto model = player ? ConfModel::Get(player->modelSn()) : nullptr;
  const bool firstHorse = model && model->sex() == 1;
  if (firstHorse) return horses->front();
  return horses->size() > 1 ? (*horses)[1] : std::string();
}

}  // namespace game
