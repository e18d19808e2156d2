/*
 * Looks up config rows and converts their values into what a walking entity is made from. It keeps
 * no state: each call reads the tables again. A missing row is logged here and comes back as an
 * empty optional or a null pointer, so callers test the result and need not log it again. A
 * missing body part is milder and costs only that part.
 */
#include "game/scene/walker_rows.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "framework/core/text_utils.h"
#include "game/config/conf_act_npc.h"
#include "game/config/conf_body_part.h"
#include "game/config/conf_npc.h"
#include "game/config/conf_player.h"
#include "game/config/param_config.h"
#include "game/config/param_key.h"
#include "game/scene/entity_skin_mgr.h"
#include "game/shell/core/game_log.h"
#include "game/shell/text/common_utils.h"
#include "protocol/core/role_records.msg.h"
#include "protocol/fight/stage.msg.h"

namespace game {

namespace {

// World units per table unit: an entry of 300 becomes 3.
constexpr float kCentimetres = 100;

}  // namespace

std::optional<std::string> WalkerRows::HorseModelSn(bool isMale) {
  const auto horses = ParamConfig::GetValue<std::vector<std::string>>(ParamKey::horseModelSn);
  // Both entries are required even though one is returned, so incomplete data shows up whichever
  // sex is asked for first. Entries past the second are ignored.
  if (!horses || horses->size() < 2) {
    GameLog::Logic().Error("Param horseModelSn needs a male and a female horse");
    return std::nullopt;
  }
  return (*horses)[isMale ? 0 : 1];
}

engine::Vector3 WalkerRows::NpcSpawnPosition(std::string_view entry) {
  std::vector<std::string> parts;
  for (std::string_view part : Quillon::TextUtils::Split(entry, ';')) parts.emplace_back(part);
  // The height is corrected before the division, so it is scaled down together with x and z.
  return CommonUtils::CorrectPositionHeight(parts) / kCentimetres;
}

engine::Vector3 WalkerRows::YawForward(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  // Sine goes to x and cosine to z: 0 degrees gives (0, 0, 1) and 90 gives (1, 0, 0). The length
  // stays 1.
  return {std::sin(radians), 0, std::cos(radians)};
}

std::shared_ptr<pb::DModel> WalkerRows::NpcLook(const ConfNpc& cfg) {
  // Null means that the row lists no parts. A row whose parts are all unknown still gives a
  // record, with nothing set.
  if (cfg.bodyParts().empty()) return nullptr;
  auto look = std::make_shared<pb::DModel>();
  for (const std::int32_t sn : cfg.bodyParts()) {
    const auto part = ConfBodyPart::Get(sn);
    if (!part) {
      GameLog::Logic().Error("Npc {0}: no BodyPart row {1}", cfg.sn(), sn);
      continue;
    }
    // Each kind has one field, so a later sn overwrites an earlier one. A type outside these seven
    // sets nothing and is not logged.
    switch (static_cast<EntitySkinType>(part->type())) {
      case EntitySkinType::Cap:
        look->setCapSn(sn);
        break;
      case EntitySkinType::Hair:
        look->setHairSn(sn);
        break;
      case EntitySkinType::Head:
        look->setHeadSn(sn);
        break;
      case EntitySkinType::Body:
        look->setBodySn(sn);
        break;
      case EntitySkinType::Hand:
        look->setHandSn(sn);
        break;
      case EntitySkinType::Leg:
        look->setLegSn(sn);
        break;
      case EntitySkinType::Foot:
        look->setFootSn(sn);
        break;
    }
  }
  return look;
}

std::optional<WalkerRows::StageNpcRows> WalkerRows::FindStageNpcRows(const pb::DStageNPC& record) {
  StageNpcRows rows;
  rows.actNpc = ConfActNpc::Get(record.actNpcSn());
  if (!rows.actNpc) {
    GameLog::Logic().Error("Stage NPC {0}: no ActNpc row {1}", record.id(), record.actNpcSn());
    return std::nullopt;
  }
  // The second look-up depends on the first, since only the ActNpc row names the Npc row.
  rows.npc = ConfNpc::Get(rows.actNpc->npcSn());
  if (!rows.npc) {
    GameLog::Logic().Error("Stage NPC {0}: no Npc row {1}", record.id(), rows.actNpc->npcSn());
    return std::nullopt;
  }
  return rows;
}

std::shared_ptr<const ConfPlayer> WalkerRows::FindPlayerRow(std::int32_t playerSn) {
  auto row = ConfPlayer::Get(playerSn);
  if (!row) GameLog::Logic().Error("No Player row {0}", playerSn);
  return row;
}

}  // namespace game
