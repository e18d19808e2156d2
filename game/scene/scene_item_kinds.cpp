/*
 * Answers what a scene item kind needs and shows by indexing a constant table with the enum's
 * number. Nothing is computed or stored at run time, and a number outside the table falls back to
 * the row of None.
 */
#include "game/scene/scene_item_kinds.h"

#include <array>

namespace game {

namespace {

using pb::EMod;
using RP = RedPointType;

// A row is found by position alone, so a new kind needs its row at the index of its enum number,
// and kSceneItemTypeCount raised with it. Too many rows do not compile, but missing ones at the
// end are silently filled with empty rows. The fields stand in the order click, shown, dot:
// CardLottery (3) needs its module for a click but is shown without it.
constexpr std::array<SceneItemKind, kSceneItemTypeCount> kKinds = {{
    {},                                                                               // None
    {std::nullopt, std::nullopt, RP::HomeIndoor},                                     // Indoor
    {},                                                                               // OutDoor
    {EMod::ModCardLottery, std::nullopt, RP::CardLottery},                            // CardLottery
    {EMod::ModActivHomeChallenge, EMod::ModActivHomeChallenge, RP::HomeActivity},     // HomeActivity
    {std::nullopt, std::nullopt, RP::MailUnread},                                     // Mail
    {EMod::ModHomeShop, EMod::ModHomeShop, RP::HomeShopRefresh},                      // HomeShop
    {EMod::ModHomeOrderAppoint, EMod::ModHomeOrderAppoint, RP::HomeAssistantOrder},   // HomeNormalOrder
    {EMod::ModHomeOrderBusiness, EMod::ModHomeOrderBusiness, RP::HomeCommerceOrder},  // HomeCommerceOrder
    {std::nullopt, std::nullopt, RP::HomeProp},                                       // HomeProp
    {EMod::ModBounty, std::nullopt, RP::Bounty},                                      // Bounty
    {EMod::ModRankCombat, std::nullopt, RP::None},                                    // Rank
    {std::nullopt, std::nullopt, RP::Bank},                                           // Bank
    {EMod::ModTeamDig, std::nullopt, RP::TreasureHunt},                               // TreasureHunt
    {},                                              // TreasureHuntTaskMapBirth
    {},                                              // TreasureHuntTeam
    {},                                              // TreasureHuntTask
    {},                                              // TreasureHuntDigMapEntry
    {std::nullopt, std::nullopt, RP::UnionBoss},     // FactionBoss
    {std::nullopt, std::nullopt, RP::UnionContest},  // FactionActivity
    {std::nullopt, std::nullopt, RP::UnionShop},     // FactionStorehouse
    {},                                              // FactionDaily
    {EMod::ModArena, std::nullopt, RP::Arena},       // Arena
    {},                                              // IndoorCp
    {std::nullopt, std::nullopt, RP::CpDaily},       // CpDaily
}};

}  // namespace

const SceneItemKind& KindOf(SceneItemType type) {
  // A negative number becomes a huge index through the unsigned cast, so one comparison covers
  // both ends: -1 and 25 give row 0, while 24 gives CpDaily.
  const auto index = static_cast<std::size_t>(type);
  return index < kKinds.size() ? kKinds[index] : kKinds[0];
}

}  // namespace game
