/*
 * Turns the drops of a finished dig into sorted result lines, reading each one's quality from the
 * weapon or the item table according to its kind.
 */
#include "game/activities/treasure_hunt/dig_result.h"

#include "game/config/conf_item.h"
#include "game/config/conf_weapon_base.h"
#include "protocol/core/reward.msg.h"
#include "protocol/fight/dig.msg.h"

namespace game {

std::vector<ResultLine> DigResultLines(const pb::SCTeamDigEnd& end) {
  std::vector<ResultLine> lines;
  for (const auto& drop : end.dDigDrop()) {
    if (!drop) continue;
    ResultLine line;
    line.sn = drop->sn();
    line.count = drop->num();
    line.isWeapon = drop->eDropConfType() == pb::EDropConfType::ConfTypeWeapon;
    if (line.isWeapon) {
      // A drop whose row is not found is still listed with its number and count; just null entries
      // are left out.
      if (const auto weapon = ConfWeaponBase::Get(drop->sn())) {
        line.quality = weapon->quality();
        line.type = weapon->type();
      }
    } else if (const auto item = ConfItem::Get(drop->sn())) {
      line.quality = item->quality();
    }
    lines.push_back(line);
  }
  SortResultLines(lines);
  return lines;
}

}  // namespace game
