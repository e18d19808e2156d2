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
// A speed gear plays the rest of a stream faster (Rescale). Monsters at hp 0 or less are not hit. A striker
// whose hurt or beat is below 1, or a wave that would take more than kMaxBeats beats, is refused with the
// reason: the data would stream without end.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/result.h"

namespace devpeer {

// The outbox tag of a stream's timed pushes: a left fight drops them (Outbox::Drop), tests count them.
inline const std::string kFightStreamTag = "fight";

struct StreamedMessage {
  std::int64_t atMs = 0;  // the peer's time
  std::string name;
  nlohmann::json members;
};

inline constexpr int kMaxBeats = 100;

engine::Result<std::vector<StreamedMessage>> FightWave(const nlohmann::json& wave,
                                                       const nlohmann::json& striker, std::int64_t startMs);

// What is still to come of a stream after a change of speed at `nowMs`: each later message's wait is
// multiplied by fromPercent / toPercent (a speed of 200 halves it), SCFightEnd's tmEnd with it; what fell
// due by then is dropped. A speed below 1 counts as 1.
std::vector<StreamedMessage> Rescale(const std::vector<StreamedMessage>& stream, std::int64_t nowMs,
                                     std::int64_t fromPercent, std::int64_t toPercent);

}  // namespace devpeer
