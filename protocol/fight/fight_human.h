// GenFightHuman: the fighter record of one player position of a fight entry, from the battle being
// replayed, the player's own snapshot, the team or the partner, and the rows of the tables it reads.
//
//   position                         record
//   found in the replayed battle     that record, as stored
//   npcSN of 1 or more               the NPC row's name, model and body parts, at the stage's level
//   the own player                   the snapshot's base record and appearance, promotion levels,
//                                    the player template's model, the snapshot's attributes
//   team bounty: a team member       the member's base record and appearance, the template's model
//   any other fight: the partner     the partner's base record, appearance and attributes
//
// The base record and appearance are those of the snapshot, member or partner themselves, shared and not
// copied: the honour levels, model number and body-part flag written for the fight land in those records
// too, where later readers of them find the values. A source without an appearance gives the fighter one of
// its own. A source that is missing (no such member, no partner, no NPC row, a position the replay lacks)
// leaves a record of the position's id and the position alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/core/player_records.msg.h"
#include "protocol/fight/fight.msg.h"
#include "protocol/fight/fight_summary.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace pb {

// The NPC table's row of an NPC player.
struct FightNpc {
  std::string name;
  std::string modelSn;
  // Body-part sns, each placed by the type of its body-part row.
  std::vector<std::int32_t> bodyParts;
};

struct FightHumanSources {
  // The fighter records of the battle being replayed; null while none is.
  const std::vector<std::shared_ptr<DFightHuman>>* replayHumans = nullptr;

  // The stage fought: its type names the mode, its level is the NPC players' level.
  EStageType stageType = EStageType::STSmall;
  std::int32_t stageLevel = 0;

  // The records below are written to: see above.
  std::int64_t ownHumanId = 0;
  std::shared_ptr<DHuman> own;
  std::int32_t promoteAdvLv = 0;
  std::int32_t promoteLv = 0;

  // The member of the player's team with this human id, or null.
  std::function<std::shared_ptr<DMemberInfo>(std::int64_t humanId)> teamMember;
  // The player's own partner, and the partner of the home challenge's deploy; null when there is none.
  std::shared_ptr<DBro> partner;
  std::shared_ptr<DBro> homeChallengePartner;

  // The model of a player template; nullopt for a template the table lacks (the model stays as it is).
  std::function<std::optional<std::string>(std::int32_t playerSn)> playerModelSn;
  // An NPC row; nullopt for an sn the table lacks.
  std::function<std::optional<FightNpc>(std::int32_t npcSn)> npc;
  // The type of a body-part row (1 cap, 2 hair, 3 head, 4 body, 5 hand, 6 leg, 7 foot); nullopt for
  // an sn the table lacks.
  std::function<std::optional<std::int32_t>(std::int32_t bodyPartSn)> bodyPartType;
};

std::shared_ptr<DFightHuman> GenFightHuman(const std::shared_ptr<DHumanPos>& position,
                                           const FightHumanSources& sources);

}  // namespace pb
