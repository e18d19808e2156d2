// The stage fights other features' answers start: the fight of a stage entered as the fight answers enter
// their own (fight_answers.cpp), its waves and stream under "/fight/<kind>".
//
//   EnterStageFight(peer, "arena", stage)   SCFightEnter 0 of the stage with "/fight/arena"'s player and
//                                           waves (key "arena-<stage>"); its waves start and end as every
//                                           entered fight's
#pragma once

#include <cstdint>
#include <string>

namespace devpeer {

struct PeerContext;

// False for a kind the fight answers do not know.
bool EnterStageFight(PeerContext& peer, const std::string& kind, std::int32_t stageSn);

}  // namespace devpeer
