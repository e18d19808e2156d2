/*
 * Builds the record of one fighter from its position and the sources at hand. GenFightHuman picks
 * the first source that applies: the stored fighters of a replay, then the NPC table, the own
 * player, the team in a bounty, and last the partner. Outside a replay it starts from a bare
 * record with id and position, which is also the result when a source has nothing. Player records
 * are shared and not copied, so what is written into the result also shows in its source.
 */
#include "protocol/fight/fight_human.h"

namespace pb {
namespace {

// The base record is always created, so code that fills the fighter may use dHumanBase() without a
// null check. A null position gives id 0.
std::shared_ptr<DFightHuman> Bare(const std::shared_ptr<DHumanPos>& position) {
  auto human = std::make_shared<DFightHuman>();
  auto base = std::make_shared<DHumanBase>();
  base->setHumanId(position != nullptr ? position->id() : 0);
  human->setDHumanBase(std::move(base));
  human->setDHumanPos(position);
  return human;
}

void SetBodyPart(DModel& model, std::int32_t type, std::int32_t sn) {
  switch (type) {
    case 1:
      model.setCapSn(sn);
      break;
    case 2:
      model.setHairSn(sn);
      break;
    case 3:
      model.setHeadSn(sn);
      break;
    case 4:
      model.setBodySn(sn);
      break;
    case 5:
      model.setHandSn(sn);
      break;
    case 6:
      model.setLegSn(sn);
      break;
    case 7:
      model.setFootSn(sn);
      break;
    default:
      break;
  }
}

void FillNpc(DFightHuman& human, const FightNpc& row, const FightHumanSources& sources) {
  human.dHumanBase()->setName(row.name);
  auto model = std::make_shared<DModel>();
  model->setModelSn(row.modelSn);
  model->setHasBodyParts(!row.bodyParts.empty());
  for (std::int32_t sn : row.bodyParts) {
    // A part whose type is not found is skipped, but the flag set above still says that the model
    // has body parts.
    const auto type = sources.bodyPartType ? sources.bodyPartType(sn) : std::nullopt;
    if (type) SetBodyPart(*model, *type, sn);
  }
  human.setDModel(std::move(model));
  human.dHumanBase()->setLevel(sources.stageLevel);
}

// A player's own base record and appearance, shared with the fighter record, with the model of its player
// template written into that appearance.
void FillPlayer(DFightHuman& human, const std::shared_ptr<DHumanBase>& base,
                const std::shared_ptr<DModel>& model, const FightHumanSources& sources) {
  if (base != nullptr) human.setDHumanBase(base);
  human.setDModel(model != nullptr ? model : std::make_shared<DModel>());
  if (sources.playerModelSn) {
    if (auto modelSn = sources.playerModelSn(human.dHumanBase()->playerSn())) {
      human.dModel()->setModelSn(std::move(*modelSn));
    }
  }
}

}  // namespace

std::shared_ptr<DFightHuman> GenFightHuman(const std::shared_ptr<DHumanPos>& position,
                                           const FightHumanSources& sources) {
  const std::int64_t id = position != nullptr ? position->id() : 0;
  if (sources.replayHumans != nullptr) {
    for (const auto& stored : *sources.replayHumans) {
      if (stored != nullptr && stored->dHumanBase() != nullptr && stored->dHumanBase()->humanId() == id) {
        // The stored object itself is returned, and the position passed in is not attached to it.
        return stored;
      }
    }
    return Bare(position);
  }

  auto human = Bare(position);
  if (position == nullptr) return human;

  // This comes before the comparison of ids, so a position with an NPC number is an NPC even if
  // its id equals the player's own.
  if (position->npcSN() >= 1) {
    if (const auto row = sources.npc ? sources.npc(position->npcSN()) : std::nullopt) {
      FillNpc(*human, *row, sources);
    }
    return human;
  }

  if (id == sources.ownHumanId) {
    if (sources.own == nullptr) return human;
    FillPlayer(*human, sources.own->dHumanBase(), sources.own->dModel(), sources);
    // These go into the base record now in place, normally the own player's, so they must follow
    // FillPlayer.
    human->dHumanBase()->setHonourAdvLv(sources.promoteAdvLv);
    human->dHumanBase()->setHonourLv(sources.promoteLv);
    human->dModel()->setHasBodyParts(true);
    human->setDProp(sources.own->dProp());
    return human;
  }

  if (sources.stageType == EStageType::STBounty) {
    const auto member = sources.teamMember ? sources.teamMember(id) : nullptr;
    if (member == nullptr) return human;
    FillPlayer(*human, member->dHumanBase(), member->dModel(), sources);
    human->dModel()->setHasBodyParts(human->dHumanBase()->humanId() >= 0);
    return human;
  }

  const auto& partner =
      sources.stageType == EStageType::STHomeChallenge ? sources.homeChallengePartner : sources.partner;
  if (partner == nullptr) return human;
  FillPlayer(*human, partner->dHumanBase(), partner->dModel(), sources);
  // Reads the id of the partner's own base record, which has replaced the bare one and may differ
  // from the position's id.
  human->dModel()->setHasBodyParts(human->dHumanBase()->humanId() >= 0);
  human->setDProp(partner->dProp());
  return human;
}

}  // namespace pb
