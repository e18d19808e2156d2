// A wave that the local peer fights rather than lets stand: the wave's script is one striker (a slot, a
// skill, a hurt and a beat) that hits every living monster of the wave on each beat until all have fallen.
// What a server would send for it, in order, as named messages with their members (message_schema.h):
//
//   at start + k × everyMs   SCFightSkillHurt   the striker's skill on every living monster: hurt −hurt,
//                                               hurtReal −(the hp it still had, at most hurt)
//   the same time            SCFightDead        the monsters that hit left at 0, killed by that skill
//   last death + endMs       SCFightEnd         EndWin of the wave (numCur its num, tmEnd that time)
//
//   striker: {"ePosType": 11, "skillSn": 1, "everyMs": 1000, "hurt": 150, "endMs": 500}
//   wave:    {"num": 1, "dMonsterPos": [{"sn": 1, "ePosType": 1, "hpMax": 300, "hpCur": 300}, ...]}
//
// Monsters at hp 0 or less are not hit. A striker whose hurt or beat is below 1, or a wave that would take
// more than kMaxBeats beats, is refused with the reason: the data would stream without end.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/result.h"

namespace devpeer {

struct StreamedMessage {
  std::int64_t atMs = 0;  // the peer's time
  std::string name;
  nlohmann::json members;
};

inline constexpr int kMaxBeats = 100;

engine::Result<std::vector<StreamedMessage>> FightWave(const nlohmann::json& wave,
                                                       const nlohmann::json& striker, std::int64_t startMs);

}  // namespace devpeer
