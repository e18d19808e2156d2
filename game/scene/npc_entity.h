// An NPC of a public scene: a local one placed from its ConfNpc row (a random entry of its positions, the
// facing of the same entry when the row has one), or a server one walking a town path from the server
// point it appeared at to the server points it is sent to, one waypoint a leg, never backwards. Each server
// NPC keeps its own progress along its path, so NPCs of one path walk apart. Its agent stays disabled; a
// disabled agent still walks its path. Dressed in the row's body parts; while its model is in it carries
// the overlay's information widget, which the scene items' owner plugs in (InfoWidgetHooks).
//
//   Init(cfg)         false (logged) and nothing loaded without a row or a position
//   Init(record)      false (logged) and nothing loaded without its ActNpc and Npc rows, its path or the
//                     waypoint of its server point
//   GoToTargetPosIdx  the waypoint of that server point; a point behind the progress, or unknown, does
//                     nothing
#pragma once

#include <functional>
#include <memory>

#include "engine/hook_inventory.h"
#include "engine/object.h"
#include "game/scene/movable_entity.h"

namespace engine {
class Component;
}

namespace pb {
class DStageNPC;
}

namespace game {

class ConfActNpc;
class ConfNpc;
class ScenePath;

class NpcEntity : public MovableEntity {
 public:
  static constexpr float kLegStopDistance = 0.1f;

  // The information widget over an NPC with a row; none while nothing is plugged in.
  struct InfoWidgetHooks {
    std::function<engine::Component*(NpcEntity*)> add;
    std::function<void(engine::Component*)> destroy;
    // Each entry by its path, for the hook inventory.
    template <class Visit>
    void ForEachHook(Visit&& visit) const {
      CLIENT_HOOK(add);
      CLIENT_HOOK(destroy);
    }
  };
  static InfoWidgetHooks& InfoWidget();

  using MovableEntity::Init;
  [[nodiscard]] bool Init(std::shared_ptr<const ConfNpc> cfg);
  [[nodiscard]] bool Init(std::shared_ptr<const pb::DStageNPC> dStageNPC);

  void GoToTargetPosIdx(int posIdx);
  void checkMoveToTargetPos();

  bool IsMoveAgentEnable() const override { return false; }

  const std::shared_ptr<const ConfNpc>& cfgNpc() const { return m_cfgNpc; }
  const std::shared_ptr<const ConfActNpc>& cfgActNpc() const { return m_cfgActNpc; }
  const std::shared_ptr<const pb::DStageNPC>& stageNpc() const { return m_stageNpc; }
  engine::Component* infoUI() const { return m_NpcInfo.Get(); }
  // The waypoint index walked to, and the one of the leg under way (or reached last).
  int targetPosIdx() const { return m_targetPosIdx; }
  int nextWaypointIndex() const { return m_nextWaypointIndex; }

 protected:
  void OnLoadedAsset() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void InitSkinMgr() override;

 private:
  std::shared_ptr<const ConfNpc> m_cfgNpc;
  engine::WeakRef<engine::Component> m_NpcInfo;
  std::shared_ptr<const ConfActNpc> m_cfgActNpc;
  std::shared_ptr<const pb::DStageNPC> m_stageNpc;
  int m_targetPosIdx = -1;
  int m_nextWaypointIndex = -1;
  engine::WeakRef<ScenePath> m_scenePath;
};

}  // namespace game
