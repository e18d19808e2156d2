// A player walking a public scene: the own player from its snapshot, or another player from a stage record
// (its ground position in centimetres, the height from the ground under it), dressed in its appearance
// record over its ConfPlayer row's naked parts, on a horse when asked ("horseModelSn" by sex; the creator
// mounts), and with a name plate of the overlay while its model is in, shown while it is really visible.
//
//   Init, InitWithStageHuman   false (logged) and nothing loaded without the ConfPlayer row, or for a
//                              stage record without a position; the creator drops the entity then
#pragma once

#include <cstdint>
#include <memory>

#include "engine/object.h"
#include "game/scene/rider_entity.h"

namespace pb {
class DHuman;
class DModel;
class DStageHuman;
}  // namespace pb

namespace game {

class ConfPlayer;
class PlayerName;

class ScenePlayerEntity : public RiderEntity {
 public:
  using RiderEntity::Init;
  [[nodiscard]] bool Init(const pb::DHuman& human, bool riding, engine::ObstacleAvoidanceType avoidance);
  [[nodiscard]] bool InitWithStageHuman(std::shared_ptr<const pb::DStageHuman> humanInfo, bool riding,
                                        engine::ObstacleAvoidanceType avoidance);
  void InitHorseSn();

  void RefreshVisible() override;

  const std::shared_ptr<const pb::DStageHuman>& StageHuman() const { return m_stageHuman; }
  const std::shared_ptr<const ConfPlayer>& cfgPlayer() const { return m_cfgPlayer; }
  const std::shared_ptr<const pb::DModel>& dModel() const { return m_dModel; }
  PlayerName* playerName() const { return m_playerName.Get(); }

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void InitSkinMgr() override;

 private:
  bool LoadPlayerModel(std::int32_t playerSn, bool riding);

  std::shared_ptr<const pb::DStageHuman> m_stageHuman;
  std::shared_ptr<const ConfPlayer> m_cfgPlayer;
  std::shared_ptr<const pb::DModel> m_dModel;
  engine::WeakRef<PlayerName> m_playerName;
};

}  // namespace game
