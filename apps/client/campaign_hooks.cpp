/*
 * Answers the campaign and town ranking screens from the boot camp and faction modules, read at
 * the moment of each call. The ranking is flattened into a fresh list of id pairs, and a union row
 * is drawn through a component added to the row on first use.
 */
#include "apps/client/campaign_hooks.h"

#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "game/activities/boot_camp/boot_camp_module.h"
#include "game/activities/campaign/campaign_hooks.h"
#include "game/activities/hall/town_rank_hooks.h"
#include "game/social/union/faction_list_item.h"
#include "game/social/union/faction_module.h"
#include "protocol/core/bootcamp.msg.h"
#include "protocol/core/bootcamp_records.msg.h"
#include "protocol/core/role_records.msg.h"

namespace client {

void InstallCampaignHooks() {
  auto& camp = game::CampaignHooks::Get().bootCamp;
  camp.rankRoles = [] {
    std::vector<game::NewbieRankRole> roles;
    const auto& rank = game::BootCampModule::Instance().NewbieRankMsg();
    if (!rank) return roles;
    for (const auto& entry : rank->dNewbieRank()) {
      // An entry without its nested records is left out, so a place in the list need not match the
      // place in the ranking.
      const auto* base = entry && entry->dHumanBase() ? entry->dHumanBase()->dHumanBase().get() : nullptr;
      if (base) roles.push_back({base->accountId(), base->humanId()});
    }
    return roles;
  };
  camp.stageRankPct = [] { return game::BootCampModule::Instance().StageRankPct(); };

  auto& faction = game::TownRankHooks::Get().faction;
  faction.myUnion = [] { return game::FactionModule::Instance().MyUnion(); };
  // The union list's row draws the town ranking's rows too, at the row's own place in its list.
  faction.drawUnionRow = [](engine::GameObject& row, const std::shared_ptr<pb::DUnion>& entry) {
    auto* item = row.GetComponent<game::FactionlistItem>();
    if (!item) item = row.AddComponent<game::FactionlistItem>();
    // The row may also carry another list item; its index is copied before UpdateData, so the row
    // is drawn with its own place.
    if (const auto* listed = row.GetComponent<game::UIListItem>(); listed && listed != item)
      item->idx = listed->idx;
    item->UpdateData(entry);
  };
}

}  // namespace client
