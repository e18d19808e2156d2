/*
 * Picks one of the fixed quality colours, either from a quality number or by comparing an
 * equipment value with the limits in its config row.
 */
#include "game/shell/text/color_const.h"

#include "game/config/conf_equip_rand_prop.h"
#include "game/shell/core/game_log.h"

namespace game {

engine::Color QualityConst::GetColor(std::int32_t quality) {
  switch (quality) {
    case 0:
    case 1:
      return white;
    case 2:
      return green;
    case 3:
      return blue;
    case 4:
      return purple;
    case 5:
      return golden;
    case 6:
      return orange;
    default:
      GameLog::Dev().Debug("品质ID不存在{0}", quality);
      return golden;
  }
}

engine::Color QualityConst::GetEquipColor(const ConfEquipRandProp& cfgRand, std::int32_t val) {
  // Limits are inclusive and tested in rising order: with whiteProp 10 and greenProp 20, a value
  // of 10 is white and 11 is green.
  if (val <= cfgRand.whiteProp()) return white;
  if (val <= cfgRand.greenProp()) return green;
  if (val <= cfgRand.blueProp()) return blue;
  return purple;
}

}  // namespace game
