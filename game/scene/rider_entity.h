// A walker that can sit on a horse of its own. Mount makes the horse (registered with the world registry)
// and seats the rider once both models are in, whichever arrives last; while it rides, every move and
// placement of the rider is the horse's, and the rider's root follows the horse's seat ("t_seat", the
// horse's root without one) through a parent constraint.
//
//   Mount         nothing without a horse sn or with a horse already; else the horse is made and mounted
//                 as soon as both models are in (a path under way goes on, carried by the horse)
//   Dismount      the rider stands where the horse stood, facing its way, with its agent back; the horse
//                 leaves the registry, also one still loading (which then is never mounted)
//   DeInit        dismounts first
//   OnMount, OnDismount   hooks for the riders of fights and digs
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/scene/movable_entity.h"

namespace engine {
class ParentConstraint;
}

namespace game {

class HorseEntity;

class RiderEntity : public MovableEntity {
 public:
  static constexpr std::string_view kSeat = "t_seat";

  void Mount();
  void Dismount();
  void DeInit() override;

  HorseEntity* Horse() const { return m_horse.get(); }
  bool IsRiding() const { return m_isRiding; }
  const std::string& HorseModelSn() const { return m_horseModelSn; }
  void setHorseModelSn(std::string modelSn) { m_horseModelSn = std::move(modelSn); }

  // While riding: the horse's; otherwise the walker's own.
  engine::Vector3 MoveDir() const override;
  void setMoveDir(engine::Vector3 dir) override;
  bool IsMoveAgentEnable() const override;
  void StartMove(float x, float z, MoveLevel moveLevel) override;
  void StartMove(MoveLevel moveLevel) override;
  void StopMove() override;
  bool IsMoving() const override;
  bool IsPathFinding() const override;
  std::vector<engine::Vector3> PathFindingCorners() const override;
  bool StartPathFinding(BaseEntity* targetEntity, Callback onComplete, float stopDistance,
                        MoveLevel moveLevel) override;
  bool StartPathFinding(engine::Vector3 targetPosition, Callback onComplete, float stopDistance,
                        MoveLevel moveLevel) override;
  engine::Vector3 Position() const override;
  void setPosition(engine::Vector3 position) override;
  engine::Vector3 Forward() const override;
  void setForward(engine::Vector3 forward) override;
  engine::Quaternion Rotation() const override;
  void setRotation(engine::Quaternion rotation) override;
  void SetFollowerMoveAnim(bool start, MoveLevel moveLevel) override;
  // Also the horse's while riding.
  void HideRenderers(bool hide) override;

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  virtual void OnMount() {}
  virtual void OnDismount() {}

  std::string m_horseModelSn;

 private:
  void MountImp();
  void OnHorseLoaded(BaseEntity* horse);
  // The rider's root follows the horse's seat.
  void Seat();
  void Unseat();
  engine::Callback<void(BaseEntity*)> HorseLoadedListener();

  std::shared_ptr<HorseEntity> m_horse;
  engine::WeakRef<engine::ParentConstraint> m_parentConstraint;
  bool m_isRiding = false;
};

}  // namespace game
