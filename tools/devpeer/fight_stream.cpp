/*
 * Works out a whole fight ahead of time as a list of messages in time order, from its arguments
 * alone: it reads no clock, keeps no state between calls and sends nothing itself. FightWave
 * copies the living monsters into a working list, refuses a fight that is too long, then plays
 * beats until that list is empty and closes with the win. Rescale takes such a list later and
 * returns a new one holding what is still to come.
 */
#include "tools/devpeer/fight_stream.h"

#include <algorithm>

#include "tools/devpeer/player_state.h"

namespace devpeer {

namespace {

using Json = nlohmann::json;

struct Standing {
  std::int64_t pos;
  std::int64_t hp;
};

}  // namespace

engine::Result<std::vector<StreamedMessage>> FightWave(const Json& wave, const Json& striker,
                                                       std::int64_t startMs) {
  const std::int64_t hurt = IntOf(striker, "hurt");
  const std::int64_t everyMs = IntOf(striker, "everyMs");
  // A hurt of 0 would never empty the list, and hurt is also the divisor in the beat count below.
  if (hurt < 1 || everyMs < 1) return engine::Error{"the striker's hurt and everyMs must be 1 or more"};
  const std::int64_t casterPos = IntOf(striker, "ePosType");
  const std::int64_t skillSn = IntOf(striker, "skillSn");

  std::vector<Standing> standing;
  const Json monsters = wave.is_object() ? wave.value("dMonsterPos", Json::array()) : Json::array();
  if (monsters.is_array()) {
    for (const Json& monster : monsters) {
      if (const std::int64_t hp = IntOf(monster, "hpCur"); hp > 0)
        standing.push_back({IntOf(monster, "ePosType"), hp});
    }
  }
  std::int64_t longestHp = 0;
  for (const Standing& monster : standing) longestHp = std::max(longestHp, monster.hp);
  // Every beat hits all monsters, so the toughest one sets the length. The remainder is tested
  // apart, since adding hurt − 1 first could overflow: 15001 / 150 is 100 with 1 left, so 101
  // beats.
  if (longestHp / hurt + (longestHp % hurt != 0 ? 1 : 0) > kMaxBeats)
    return engine::Error{"the wave would take more than " + std::to_string(kMaxBeats) + " beats"};

  std::vector<StreamedMessage> stream;
  std::int64_t at = startMs;
  while (!standing.empty()) {
    at += everyMs;
    Json hurts = Json::array();
    Json deaths = Json::array();
    for (Standing& monster : standing) {
      // The cap makes hp land exactly on 0, which the death test and the erase below compare with.
      const std::int64_t real = std::min(hurt, monster.hp);
      monster.hp -= real;
      hurts.push_back({{"ePosType", monster.pos}, {"isHit", true}, {"hurt", -hurt}, {"hurtReal", -real}});
      if (monster.hp == 0)
        deaths.push_back({{"ePosTypeDead", monster.pos}, {"ePosTypeAtk", casterPos}, {"skillSn", skillSn}});
    }
    stream.push_back({at,
                      "SCFightSkillHurt",
                      {{"skillSN", skillSn}, {"ePosType", casterPos}, {"dHurt", std::move(hurts)}}});
    if (!deaths.empty()) stream.push_back({at, "SCFightDead", {{"dDeadInfo", std::move(deaths)}}});
    // The fallen leave only after both messages are built, so their last hit is still reported.
    std::erase_if(standing, [](const Standing& monster) { return monster.hp == 0; });
  }
  const std::int64_t endMs = at + std::max<std::int64_t>(IntOf(striker, "endMs"), 0);
  stream.push_back(
      {endMs, "SCFightEnd", {{"eFightEnd", 1}, {"numCur", IntOf(wave, "num")}, {"tmEnd", endMs}}});
  return stream;
}

std::vector<StreamedMessage> Rescale(const std::vector<StreamedMessage>& stream, std::int64_t nowMs,
                                     std::int64_t fromPercent, std::int64_t toPercent) {
  const std::int64_t from = std::max<std::int64_t>(fromPercent, 1);
  const std::int64_t to = std::max<std::int64_t>(toPercent, 1);
  std::vector<StreamedMessage> later;
  for (const StreamedMessage& message : stream) {
    if (message.atMs <= nowMs) continue;
    StreamedMessage moved = message;
    moved.atMs = nowMs + (message.atMs - nowMs) * from / to;
    // The end time is also written inside the message and has to follow atMs.
    if (moved.name == "SCFightEnd") moved.members["tmEnd"] = moved.atMs;
    later.push_back(std::move(moved));
  }
  return later;
}

}  // namespace devpeer
