// What the walking entities of the public scenes are made from: the rows of the tables and the records of
// the stage messages, checked before an entity is made, so that a row the data lacks makes no entity
// instead of a half-made one. Every failed look-up is logged on the Logic channel.
//
//   HorseModelSn(isMale)       "horseModelSn" entry 0 for men, 1 for women; none (logged) unless both exist
//   NpcSpawnPosition(entry)    an NPC row's "x;y;z" or "x;z" entry in centimetres: the world point on the
//                              ground under it
//   YawForward(degrees)        the forward axis (0, 0, 1) turned about the vertical
//   NpcLook(cfg)               the NPC row's body parts as an appearance record, one part a kind (the
//                              later sn wins), sns without a ConfBodyPart row skipped; none for no parts
//   FindStageNpcRows(record)   a server NPC's ConfActNpc row and the ConfNpc row it names
//   FindPlayerRow(playerSn)    the ConfPlayer row
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/value_types.h"

namespace pb {
class DModel;
class DStageNPC;
}  // namespace pb

namespace game {

class ConfActNpc;
class ConfNpc;
class ConfPlayer;

class WalkerRows {
 public:
  static std::optional<std::string> HorseModelSn(bool isMale);
  static engine::Vector3 NpcSpawnPosition(std::string_view entry);
  static engine::Vector3 YawForward(float degrees);
  static std::shared_ptr<pb::DModel> NpcLook(const ConfNpc& cfg);

  struct StageNpcRows {
    std::shared_ptr<const ConfActNpc> actNpc;
    std::shared_ptr<const ConfNpc> npc;
  };
  static std::optional<StageNpcRows> FindStageNpcRows(const pb::DStageNPC& record);
  static std::shared_ptr<const ConfPlayer> FindPlayerRow(std::int32_t playerSn);
};

}  // namespace game
