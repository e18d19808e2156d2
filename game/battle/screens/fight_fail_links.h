// Which links the fight fail screen offers after a loss: the ConfFightFailLink rows (file order) whose test
// passes on the player's state now, by priority (smaller first; equal ones in no set order), at most three.
// "In range" is minValue <= value <= maxValue; every unlock is PlayerModule.HasFun with the guide checked.
//
//   type  the row passes when                      type  the row passes when
//   1     38 and stage-earnings buys left          11    1 and bag equipment of item quality > 3
//   2     103 and action points                    12    33 and bag weapons of quality > 1
//   3     108 and the count of item 10020          13    32 and WeaponAmmoCanMagazineTimes
//   4     110 and free digs left + coins /         14    21 and the home can upgrade
//         the latest unlocked dig's cost (0 cost   15    21 and the HomeSuite dot
//         or no dig: the free digs alone)          16    104 and appoint-order buys left
//   5     28 and an unawarded offer of the row's   17    27 and the Honour dot
//         kind (minValue 1 first pay, untimed;     18    34 and the Clothing dot
//         2 showType 2 open; 3 showType 1, not     19    24 and the union boss fights made (0 without
//         first pay, open; others never)                 the day's boss)
//   6     43 and the pass not bought (a record     20    104 and the money Money14
//         with ePermit 0)                          21    always (set up the stage again)
//   7     28                                       any other: never
//   8     44 and coin buys left
//   9     45 and action-point buys left
//   10    whole minutes since the last idle reward (no unlock)
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace game {

class ConfFightFailLink;

class FightFailLinks {
 public:
  using Row = std::shared_ptr<const ConfFightFailLink>;
  static constexpr std::size_t kMaxLinks = 3;
  static constexpr int kSetUpAgainType = 21;

  static std::vector<Row> Choose();
  static bool Passes(const ConfFightFailLink& row);
};

}  // namespace game
