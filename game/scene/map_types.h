// The kinds a map switch is cached under, and the map types of ConfMap.type that route a map's entry.
#pragma once

#include <cstdint>

namespace game {

enum class CacheMapType : std::int32_t {
  HomeOutdoor = 0,
  HomeIndoor = 1,
  RewardHall = 2,
  Faction = 3,
  MainPlace = 4,
  MainChallenge = 5,
  TownThief = 6,
  Bounty = 7,
  ActiveChallenge = 8,
  BootCamp = 9,
  TreasureHuntTask = 10,
  TreasureHuntDig = 11,
  Arena = 12,
  UnionBoss = 13,
  UnionContest = 14,
  Other = 15,
};

struct MapType {
  static constexpr int CreateRole = 0;
  static constexpr int Home = 3;
  static constexpr int Town = 4;
  static constexpr int Faction = 5;
  static constexpr int RewardHall = 6;
  static constexpr int BootCamp = 7;
  static constexpr int TreasureHunt = 8;
  static constexpr int Rep = 10;
  static constexpr int BattleField = 99;

  // Every type above 9 is a fight map.
  static constexpr bool IsFight(int type) { return type > 9; }
};

// Stage types the fight map's screens depend on.
struct SceneStageType {
  static constexpr int STArena = 110;
  static constexpr int STBounty = 301;
};

}  // namespace game
