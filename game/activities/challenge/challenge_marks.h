// The marks the activity screens share: a rank's picture and text, a star's picture, and the own entry's
// place in a ranking.
//
//   rank < 1   picture "home_img_0088", text "-"
//   rank r     picture "home_img_006" followed by r - 1; text r with "st", "nd", "rd", "th" for 1 to 4,
//              the number alone above 4
#pragma once

#include <cstdint>
#include <string>

namespace game::challenge_marks {

inline constexpr const char* kStarOn = "home_img_0056";
inline constexpr const char* kStarOff = "home_img_0057";
inline constexpr const char* kUnranked = "home_img_0088";

std::string RankSprite(std::int32_t rank);
std::string RankText(std::int32_t rank);
inline const char* StarSprite(bool earned) { return earned ? kStarOn : kStarOff; }

}  // namespace game::challenge_marks
