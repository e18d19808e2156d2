// The game's shared constants: movement and placement values, render and ray-cast layer names, function
// positions, device-preference keys and the kinds of battle numbers.
#pragma once

#include <string_view>

namespace game {

// Every constant here is static constexpr, so it is implicitly inline: the header can be included
// anywhere with no definition in a .cpp, and the string_view members point at literals that live
// for the whole process.
struct GameConst {
  static constexpr std::string_view ROOT_SCENE_NAME = "Main";
  static constexpr float PLAYER_CHANGE_MOVESPEED_INTERVAL = 3.0f;
  // The lower and upper ends of one range, 1 to 6; keep MIN no greater than MAX when tuning
  // either.
  static constexpr float MONSTER_RANDOM_MOVE_INTERVAL_MIN = 1.0f;
  static constexpr float MONSTER_RANDOM_MOVE_INTERVAL_MAX = 6.0f;
  static constexpr float WAYPOINT_RADIUS = 2.0f;
  static constexpr float BATTLEZONE_RADIUS = 1.5f;
  static constexpr float PET_FOLLOW_OFFSET = 0.0f;
  static constexpr float PET_KEEP_DISTANCE = 0.5f;
  static constexpr float PET_FOLLOW_INTERVAL = 0.5f;
  static constexpr float LOCK_TARGET_RESTART_PATH_FINDING = 0.5f;
  static constexpr int PositionMultiple = 100;
  static constexpr float UPLOAD_PLAYER_POSITION_INTERVAL = 1.0f;
  // A float, so an int divided by it keeps its fraction: 2500 / TABLE_PER_PRO_BASE is 0.25, where
  // two ints would give 0.
  static constexpr float TABLE_PER_PRO_BASE = 10000.0f;
  // A power of two, held exactly in a float: four steps add up to exactly 1.0f.
  static constexpr float HOME_GRID_SIZE = 0.25f;
  static constexpr int MAX_FURNITURE_TYPE = 3;
};

// The values are layer names, not bit masks, in spite of the type's name; code that needs a mask
// has to look the name up first.
struct GameLayerMask {
  static constexpr std::string_view Default = "Default";
  static constexpr std::string_view UI = "UI";
  static constexpr std::string_view Ground = "Ground";
  static constexpr std::string_view Item = "Item";
  static constexpr std::string_view Effect = "Effect";
  static constexpr std::string_view Player = "Player";
  static constexpr std::string_view Monster = "Monster";
  static constexpr std::string_view Scene = "Scene";
  static constexpr std::string_view UI3D = "UI3D";
  static constexpr std::string_view NotRenderGround = "NotRenderGround";
  static constexpr std::string_view UIPrefab = "UIPrefab";
  static constexpr std::string_view HomePlane = "HomePlane";
};

// Separate sets of plain ints that share values: FunShowInUI and FunPositionLeft are both 1, so
// the compiler does not notice when one set is used for the other.
struct FunctionConst {
  static constexpr int FunShowInUI = 1;
  static constexpr int FunShowInNPC = 2;
  static constexpr int FunPositionLeft = 1;
  static constexpr int FunPositionRight = 2;
  static constexpr int FunTownRank = 101;
  static constexpr int FunTownThief = 102;
  static constexpr int FunTownBounty = 103;
};

// Keys of the device preferences store.
struct PlayerDataConst {
  // The one key whose text differs from its member's name. Changing a key's text leaves values
  // already stored on a device under the old key, where reads by the new one miss them.
  static constexpr std::string_view IsFirstPlay = "IsFirstPlayGame";
  static constexpr std::string_view PreUserAccount = "PreUserAccount";
  static constexpr std::string_view PreGetRewardTime = "PreGetRewardTime";
  static constexpr std::string_view PlayerControl = "PlayerControl";
  static constexpr std::string_view ChatData = "ChatData";
  static constexpr std::string_view ChatLastTime = "ChatLastTime";
  static constexpr std::string_view FriendChatData = "FriendChatData";
  static constexpr std::string_view IsLoginWithGoogle = "IsLoginWithGoogle";
  static constexpr std::string_view IsLoginWithFacebook = "IsLoginWithFacebook";
  static constexpr std::string_view MessageLastSend = "MessageLastSend";
  static constexpr std::string_view SelectCardOrderByIdx = "SelectCardOrderByIdx";
  static constexpr std::string_view CardOrderByIdx = "CardOrderByIdx";
  static constexpr std::string_view CommerceOrderOrderByIdx = "CommerceOrderOrderByIdx";
  static constexpr std::string_view NormalOrderOrderByIdx = "NormalOrderOrderByIdx";
};

// Kinds of battle damage and healing numbers.
struct BattleFlyTextConst {
  // Three blocks of four, 20 apart, each in the order normal, small, medium, large. The same size
  // in the next block is the number plus 20: EnemyLargeHurt 4, FriendlyLargeHurt 24, LargeRecovery
  // 44.
  static constexpr int EnemyNormalHurt = 1;
  static constexpr int EnemySmallHurt = 2;
  static constexpr int EnemyMediumHurt = 3;
  static constexpr int EnemyLargeHurt = 4;
  static constexpr int FriendlyNormalHurt = 21;
  static constexpr int FriendlySmallHurt = 22;
  static constexpr int FriendlyMediumHurt = 23;
  static constexpr int FriendlyLargeHurt = 24;
  static constexpr int NormalRecovery = 41;
  static constexpr int SmallRecovery = 42;
  static constexpr int MediumRecovery = 43;
  static constexpr int LargeRecovery = 44;
};

}  // namespace game
