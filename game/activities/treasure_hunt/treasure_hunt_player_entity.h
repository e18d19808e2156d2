// A player on the treasure hunt's maps, the own one or another: a scene player that carries its dig tool and
// digs five strokes of a second.
//
//   setDigToolSn(sn)   kept; the tool loaded now when the model is in (never on the task map), else once
//                      it is; the tool's model shows only on foot (hidden on mounting, shown on dismounting)
//   StartDig(msg, box) strokes from 1 with a fresh rest chance (a running dig restarts, its act stopped);
//                      the entity stops and stays still (CanMove false) until the dig ends; 133 (entity,
//                      true)
//   every frame        after the base's movement: each new stroke plays the tool's digAct, or once a dig on
//                      stroke 2 to 4 its digRestAct, by sex; roles outside the own team play without sound
//   EndDig(forced)     nothing when not digging; 133 (entity, false); forced: the stroke act cut short;
//                      else a dig that finds the box plays digUpAct, then the hunt hears of the end
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/activities/treasure_hunt/dig_stroke.h"
#include "game/activities/treasure_hunt/dig_tool.h"
#include "game/scene/player_name.h"  // the base reads the name plate inline
#include "game/scene/scene_player_entity.h"

namespace engine {
class Random;
}

namespace pb {
class SCTeamDigBox;
}

namespace game {

class ConfDigTool;

class TreasureHuntPlayerEntity final : public ScenePlayerEntity {
 public:
  // What the entity asks of the hunt it walks in.
  struct Seams {
    std::function<bool()> isInTaskMap;
    engine::Random* random = nullptr;                         // the rest strokes' draws
    std::function<void(TreasureHuntPlayerEntity&)> digEnded;  // a dig past its fifth stroke
  };

  explicit TreasureHuntPlayerEntity(Seams seams) : m_seams(std::move(seams)) {}

  std::int32_t DigToolSn() const { return m_digTool.DigToolSn(); }
  void setDigToolSn(std::int32_t toolSn);
  const DigTool& Tool() const { return m_digTool; }

  void StartDig(std::shared_ptr<const pb::SCTeamDigBox> msg, bool isDigUpTreasure);
  void EndDig(bool forceStop);
  // The tool's digUpAct by sex.
  void DigUpTreasure();

  bool IsDigging() const { return m_isDigging; }
  // The elapsed share of the dig.
  float DigLeftTimePct() const { return m_isDigging ? m_stroke.DigLeftTimePct() : 0; }
  int DigCount() const { return m_stroke.stroke(); }
  bool RestPlayed() const { return m_stroke.restPlayed(); }
  const std::string& DigActName() const { return m_digActName; }
  // The hole result that started the dig (none for another team's), and whether it finds the box.
  const std::shared_ptr<const pb::SCTeamDigBox>& DigMsg() const { return m_teamDigBoxMsg; }
  bool IsDigUpTreasure() const { return m_isDigUpTreasure; }

  void Update(float deltaTime) override;
  bool CanMove() const override { return ScenePlayerEntity::CanMove() && !m_isDigging; }

 protected:
  void OnAllAssetLoaded() override;
  void OnUnloadedAsset(bool isDeInit) override;
  void OnMount() override;
  void OnDismount() override;

 private:
  void setIsDigging(bool digging);
  bool InTaskMap() const { return m_seams.isInTaskMap && m_seams.isInTaskMap(); }
  // The act named by that column of the tool in hand, by sex; the played name, empty for none.
  std::string PlayToolAct(const std::string& (ConfDigTool::*column)() const);
  void PlayStrokeAct(DigStroke::Act act);

  Seams m_seams;
  DigTool m_digTool;
  DigStroke m_stroke;
  bool m_isDigging = false;
  std::shared_ptr<const pb::SCTeamDigBox> m_teamDigBoxMsg;
  bool m_isDigUpTreasure = false;
  std::string m_digActName;
};

}  // namespace game
