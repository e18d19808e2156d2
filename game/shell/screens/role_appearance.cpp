/*
 * Copies a role's piece and skin numbers into a new appearance record on each call.
 */
#include "game/shell/screens/role_appearance.h"

#include "game/config/conf_player.h"
#include "game/shell/core/http_records.h"
#include "protocol/core/player_records.msg.h"

namespace game {

std::shared_ptr<pb::DModel> RoleAppearance(const retRoleInfo& role) {
  auto model = std::make_shared<pb::DModel>();
  // Without a row for player_sn the model number stays unset, while the pieces are still copied.
  if (const auto player = ConfPlayer::Get(role.player_sn)) model->setModelSn(player->modelSn());
  model->setHeadSn(role.headSn);
  model->setHairSn(role.hairSn);
  model->setCapSn(role.capSn);
  model->setBodySn(role.bodySn);
  model->setHandSn(role.handSn);
  model->setLegSn(role.legSn);
  model->setFootSn(role.footSn);
  model->setSkinSn(role.skinSn);
  return model;
}

}  // namespace game
