// The server's fight messages as the battle tests send them: a fighting player by id and slot, a wave of
// monsters by their numbers (slots from 1, full hp), an entry with the own player at Pos11, a wave's start, a
// skill's hurts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/fight/fight.msg.h"
#include "protocol/fight/team_records.msg.h"

namespace game::testing {

inline std::shared_ptr<pb::DHumanPos> FightingHuman(std::int64_t id, pb::EPosType pos) {
  auto human = std::make_shared<pb::DHumanPos>();
  human->setId(id);
  human->setEPosType(pos);
  human->setHpMax(100);
  human->setHpCur(100);
  return human;
}

inline std::shared_ptr<pb::DMonsters> MonsterWave(int num, const std::vector<std::int32_t>& sns) {
  auto wave = std::make_shared<pb::DMonsters>();
  wave->setNum(num);
  int slot = 1;
  for (std::int32_t sn : sns) {
    auto monster = std::make_shared<pb::DMonsterPos>();
    monster->setSn(sn);
    monster->setEPosType(static_cast<pb::EPosType>(slot++));
    monster->setHpMax(100);
    monster->setHpCur(100);
    wave->dMonsterPos().push_back(monster);
  }
  return wave;
}

// Waves 1 to `waves`, each of the monsters `sns`; 90 s left at `tmNow`.
inline std::shared_ptr<pb::SCFightEnter> FightEnter(std::int64_t ownId, std::int64_t tmNow,
                                                    std::int32_t stageSn, pb::EStageMonsterType type,
                                                    int waves, const std::vector<std::int32_t>& sns) {
  auto enter = std::make_shared<pb::SCFightEnter>();
  enter->setResultCode(0);
  enter->setBattleKey("key-" + std::to_string(stageSn));
  enter->setStageSn(stageSn);
  enter->setType(type);
  enter->dHumanPos().push_back(FightingHuman(ownId, pb::EPosType::Pos11));
  for (int n = 1; n <= waves; ++n) enter->dMonsters().push_back(MonsterWave(n, sns));
  enter->setTmNow(tmNow);
  enter->setTmRemain(90000);
  return enter;
}

inline std::shared_ptr<pb::SCFightStart> WaveStarted(std::int64_t tmStart) {
  auto start = std::make_shared<pb::SCFightStart>();
  start->setResultCode(0);
  start->setTmStart(tmStart);
  return start;
}

inline std::shared_ptr<pb::DHurt> Hurt(pb::EPosType target, std::int64_t hurtReal, bool isCrit = false) {
  auto hurt = std::make_shared<pb::DHurt>();
  hurt->setEPosType(target);
  hurt->setHurtReal(hurtReal);
  hurt->setHurt(hurtReal);
  hurt->setIsCrit(isCrit);
  return hurt;
}

inline std::shared_ptr<pb::SCFightSkillHurt> SkillHurt(pb::EPosType caster, std::int32_t skillSn,
                                                       std::vector<std::shared_ptr<pb::DHurt>> hurts) {
  auto msg = std::make_shared<pb::SCFightSkillHurt>();
  msg->setEPosType(caster);
  msg->setSkillSN(skillSn);
  msg->dHurt() = std::move(hurts);
  return msg;
}

}  // namespace game::testing
