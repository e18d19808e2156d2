// The kinds of interactive spots of a walkable scene, and what each kind brings: the function a click needs
// (its unlock description shows as a tip while locked), the function without which the spot is not shown,
// and the attention dot of its name plate.
#pragma once

#include <cstdint>
#include <optional>

#include "game/ui/widgets/red_point_manager.h"
#include "protocol/core/attributes.msg.h"

namespace game {

enum class SceneItemType : std::int32_t {
  None = 0,
  Indoor = 1,
  OutDoor = 2,
  CardLottery = 3,
  HomeActivity = 4,
  Mail = 5,
  HomeShop = 6,
  HomeNormalOrder = 7,
  HomeCommerceOrder = 8,
  HomeProp = 9,
  Bounty = 10,
  Rank = 11,
  Bank = 12,
  TreasureHunt = 13,
  TreasureHuntTaskMapBirth = 14,
  TreasureHuntTeam = 15,
  TreasureHuntTask = 16,
  TreasureHuntDigMapEntry = 17,
  FactionBoss = 18,
  FactionActivity = 19,
  FactionStorehouse = 20,
  FactionDaily = 21,
  Arena = 22,
  IndoorCp = 23,
  CpDaily = 24,
};

inline constexpr int kSceneItemTypeCount = 25;

struct SceneItemKind {
  std::optional<pb::EMod> clickNeeds;
  std::optional<pb::EMod> shownOnlyWith;
  RedPointType redPoint = RedPointType::None;
};

// The kind's row; None for a value outside the kinds.
const SceneItemKind& KindOf(SceneItemType type);

}  // namespace game
