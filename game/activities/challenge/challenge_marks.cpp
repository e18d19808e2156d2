/*
 * Derives both marks from the rank number alone; rank 2 gives "home_img_0061" and "2nd".
 */
#include "game/activities/challenge/challenge_marks.h"

namespace game::challenge_marks {

std::string RankSprite(std::int32_t rank) {
  return rank < 1 ? std::string(kUnranked) : "home_img_006" + std::to_string(rank - 1);
}

std::string RankText(std::int32_t rank) {
  if (rank < 1) return "-";
  static constexpr const char* kSuffixes[] = {"st", "nd", "rd", "th"};
  // The bound equals the suffix count, so rank 5 never indexes the array.
  return std::to_string(rank) + (rank <= 4 ? kSuffixes[rank - 1] : "");
}

}  // namespace game::challenge_marks
