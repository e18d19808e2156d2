// The animator parameters the game drives; a parameter is addressed by its value's name ("Run" for Run).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// Pairs a dense list of keys with a compile-time lookup that turns a key into the string an
// animator knows the parameter by. The numeric value doubles as the index into the name table, so
// the values have to run on from 0 without gaps and in the table's order. BaseEntity compares the
// resulting names with the animator's own parameters, both to set one and to reset several.
enum class AnimatorParam : std::int32_t {
  Run = 0,
  FastRun = 1,
  Run1 = 2,
  Run2 = 3,
  Run3 = 4,
  Walk = 5,
  Jump = 6,
  Hit = 7,
  Dead = 8,
  Attack = 9,
  Skill1 = 10,
  Skill2 = 11,
  Skill3 = 12,
  Skill4 = 13,
  Skill5 = 14,
  MoveSpeedMultiplier = 15,
  AttackSpeedMultiplier = 16,
  Win = 17,
  Riding = 18,
  Enter = 19,
  RandomIdle1 = 20,
  RandomIdle2 = 21,
  Die1 = 22,
  Die2 = 23,
  Die3 = 24,
};

// The parameter's name; empty for a value outside the table.
constexpr std::string_view AnimatorParamName(AnimatorParam param) {
  // Entry order follows the enum: Jump is 6, so the seventh entry has to be "Jump". With the size
  // raised but a name left out, the last entry would be an empty view.
  constexpr std::array<std::string_view, 25> kNames = {"Run",
                                                       "FastRun",
                                                       "Run1",
                                                       "Run2",
                                                       "Run3",
                                                       "Walk",
                                                       "Jump",
                                                       "Hit",
                                                       "Dead",
                                                       "Attack",
                                                       "Skill1",
                                                       "Skill2",
                                                       "Skill3",
                                                       "Skill4",
                                                       "Skill5",
                                                       "MoveSpeedMultiplier",
                                                       "AttackSpeedMultiplier",
                                                       "Win",
                                                       "Riding",
                                                       "Enter",
                                                       "RandomIdle1",
                                                       "RandomIdle2",
                                                       "Die1",
                                                       "Die2",
                                                       "Die3"};
  // The unsigned conversion lets one comparison cover both ends: -1 becomes a huge index and fails
  // the bound just as 25 does.
  const auto index = static_cast<std::size_t>(param);
  return index < kNames.size() ? kNames[index] : std::string_view();
}

}  // namespace game
