// Test support of the player module: config tables written from JSON sources, the server's messages about
// one player built in a line, the dots' own states and the game events heard.
//
//   LoadTable<ConfStage>("Stage", R"([{"sn": 5, "stageChapterSn": 2}])");
//   MsgHandler::Call(pb::MsgDef::SCHumanData, Snapshot(1001));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/callback.h"
#include "game/config/testing/load_table.h"
#include "game/shell/core/game_event.h"
#include "game/shell/core/messenger.h"
#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/attributes.msg.h"
#include "protocol/core/card_records.msg.h"
#include "protocol/core/login.msg.h"
#include "protocol/core/money.msg.h"
#include "protocol/core/player.msg.h"
#include "protocol/core/player_records.msg.h"

namespace game::testing {

inline std::shared_ptr<pb::DHumanBase> HumanBase(std::int64_t humanId, std::int32_t level = 1) {
  auto base = std::make_shared<pb::DHumanBase>();
  base->setHumanId(humanId);
  base->setLevel(level);
  return base;
}

// The player data of a login: the role, its level, 7 gold.
inline std::shared_ptr<pb::SCHumanData> Snapshot(std::int64_t humanId, std::int32_t level = 1) {
  auto money = std::make_shared<pb::DMoney>();
  money->setGold(7);
  auto human = std::make_shared<pb::DHuman>();
  human->setDHumanBase(HumanBase(humanId, level));
  human->setMoney(money);
  auto data = std::make_shared<pb::SCHumanData>();
  data->setDHuman(human);
  return data;
}

// A card record of that sn and star, with a passive of group 1 at that level and those merged slots.
inline std::shared_ptr<pb::DCardInfo> Card(
    std::int32_t sn, std::int32_t star,
    std::optional<std::pair<std::int32_t, std::vector<std::int32_t>>> passive = {}, std::int32_t combat = 0) {
  auto base = std::make_shared<pb::DCardBaseInfo>();
  base->setCardSn(sn);
  base->setCardStarLv(star);
  auto card = std::make_shared<pb::DCardInfo>();
  card->setDBaseInfo(base);
  card->setCardCombat(combat);
  if (passive) {
    auto info = std::make_shared<pb::DCardPassiveInfo>();
    info->setSeveral(1);
    info->setPassiveLv(passive->first);
    info->itemIndex() = passive->second;
    card->dCardPassiveInfo().push_back(info);
  }
  return card;
}

inline std::shared_ptr<pb::DModInfo> Step(pb::EMod mod, std::int32_t order) {
  auto step = std::make_shared<pb::DModInfo>();
  step->setSn(static_cast<std::int32_t>(mod));
  step->setOrder(order);
  return step;
}

inline std::shared_ptr<pb::SCModUnlockAll> UnlockAll(std::int64_t humanId,
                                                     std::initializer_list<std::pair<pb::EMod, int>> steps) {
  auto msg = std::make_shared<pb::SCModUnlockAll>();
  msg->setHumanId(humanId);
  for (const auto& [mod, order] : steps) msg->snList().push_back(Step(mod, order));
  return msg;
}

// A dot's own state.
inline bool Dot(RedPointType type) { return RedPointManager::Instance().Find(type)->m_selfShowRed; }
inline std::int32_t DotCount(RedPointType type) {
  return RedPointManager::Instance().Find(type)->m_selfNoticeNum;
}

// The game events a test hears, in the order they come.
struct HeardEvents {
  void Hear(std::initializer_list<GameEvent> heardEvents) {
    for (GameEvent evt : heardEvents) {
      heard.emplace_back(Messenger::AddListener(
          evt, MessengerCallback<>::Bind(this, [this, evt] { events.push_back(evt); })));
    }
  }

  std::vector<GameEvent> events;
  std::vector<engine::ScopedConnection> heard;
};

}  // namespace game::testing
