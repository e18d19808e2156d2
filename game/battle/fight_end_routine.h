// What follows the server's end of a wave (SCFightEnd): one routine on the application object, kept by the
// battle module (a new entry or wave stops it through ClearWaveInfo). All waits are game time.
//
//   at once     the clock stops; the next waypoint, with a report; the fight is over on the last wave or
//               any end but a win; a timeout: LeftTime 0 and the players stop
//   2 s         the speed gear back to normal, every fighter stops fighting
//   the result  a won last wave (win: 2.3 s, then the stage type's screen, once what it shows has arrived),
//               any other end (fail: 1.5 s, then the stage type's screen), a won wave before the last: none
//   the move    on (the place path, a won non-last wave, any bounty win), back to the start (a lost place
//               fight), or stay (challenges otherwise); fighters restored first when the fight is over
//   the end     over: the zone camera back, Battle_FightFinish; rear view on; a bounty stage goes on to the
//               next bounty fight
#pragma once

#include <memory>

#include "engine/routine.h"

namespace pb {
class SCFightEnd;
}

namespace game {

class FightEndRoutine {
 public:
  static constexpr float kStopDelay = 2.0f;
  static constexpr float kWinDelay = 2.3f;
  static constexpr float kFailDelay = 1.5f;

  // Starts the routine for the message and hands it to the battle module.
  static void Start(std::shared_ptr<pb::SCFightEnd> msg);

  static engine::Routine ProcessFightEnd(std::shared_ptr<pb::SCFightEnd> msg);
  static engine::Routine ProcessFightResult(std::shared_ptr<pb::SCFightEnd> msg);
  static engine::Routine ProcessFightWin();
  static engine::Routine ProcessFightFail(std::shared_ptr<pb::SCFightEnd> msg);
  static void ProcessFightEndMove(const pb::SCFightEnd& msg);
  static void RequestStageRank();
  static void EnterNextBounty();
  // numCur at or above the stage's wave count.
  static bool IsLastWave(const pb::SCFightEnd& msg);
};

}  // namespace game
