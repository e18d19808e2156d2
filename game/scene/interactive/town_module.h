// The town and the city: the two walkable scenes of this subsystem. The town is public (shared with other
// players, its thief NPCs driven by the server, a town-thief fight started from such an NPC); the city is a
// scene of its own whose card-lottery spot opens the card lottery.
//
//   ShowTown           MainUIPanel, CSStageSwitch(StageTown, 0), then map 4 (cache Other, screens cleared)
//                      with SmallTownPanel as its screen
//   SetNearestNPC      the NPC of the next challenge; StartChallengeNpc sends CSEnterNPCFight for it with the
//                      wait indicator (nothing without one). Its server record is kept, not the entity: the
//                      deploy's start hides the town, which removes every NPC before the challenge is pressed
//   SCEnterNPCFight    (6602) the wait indicator hidden, a non-zero result shown as its tip
//   SCUpdateTownStatus (6606) kept as townStatus; nothing in the scene changes
//   hidden             the town closes SmallTownPanel, the city OutdoorPanel
#pragma once

#include <memory>
#include <string_view>

#include "game/scene/interactive/interactive_scene_module.h"
#include "protocol/fight/stage.msg.h"
#include "protocol/fight/town.msg.h"

namespace game {

class NpcEntity;

class TownModule final : public InteractiveSceneModule {
 public:
  static constexpr std::string_view kName = "TownModule";
  static constexpr int kTownMapSn = 4;
  static TownModule& Instance();
  std::string_view Name() const override { return kName; }

  void Init() override;
  void RegMsgAndEvents() override;
  void Reset() override;

  void ShowTown();
  void SetNearestNPC(const NpcEntity* npc);
  void StartChallengeNpc();

  // The server record of the NPC remembered for the challenge; null without one.
  const std::shared_ptr<const pb::DStageNPC>& nearestNpc() const { return m_nearestNpc; }
  pb::ETownStatus townStatus() const { return m_townStatus; }

 protected:
  void OnSceneHide() override;

 private:
  std::shared_ptr<const pb::DStageNPC> m_nearestNpc;
  pb::ETownStatus m_townStatus = pb::ETownStatus::ETownOpen;
};

class CityModule final : public InteractiveSceneModule {
 public:
  static constexpr std::string_view kName = "CityModule";
  static constexpr int kCityMapSn = 5;
  static CityModule& Instance();
  std::string_view Name() const override { return kName; }

  void Init() override;
  void ShowCity();

 protected:
  void OnSceneHide() override;
  void OnSceneItemClick(SceneItem* item) override;
};

}  // namespace game
