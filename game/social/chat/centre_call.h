// One account-centre call of the social features: the wait indicator shows, the form goes to the centre's
// base address + path with aid and rid (the signed-in role's account and role ids) before the call's own
// fields, and the reply lowers the indicator and is tipped by its result:
//
//   reply                            tip                                  then
//   ERROR (transport failure)        tips.error                           -
//   retcode named in tips.codes      that key                             -
//   another non-zero retcode         tips.other with the code             -  (-1: no JSON object, -2: none)
//   retcode 0                        tips.success (none when empty)       onSuccess(reply)
//
// onFailure runs after the tip of every reply but a success.
// An empty key shows no tip. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/shell/core/network_utils.h"

namespace game {

struct CentreTips {
  std::string error;
  std::vector<std::pair<std::int32_t, std::string>> codes;
  std::string other;
  std::string success;
};

using CentreFields = std::vector<std::pair<std::string, PostData::Value>>;

void PostToCentre(const std::string& path, const CentreFields& fields, CentreTips tips,
                  std::function<void(const std::string& reply)> onSuccess = {},
                  std::function<void()> onFailure = {});

}  // namespace game
