/*
 * Checks IntOf against a table of whole numbers, other kinds of value, a missing key and values
 * that are not objects.
 */
#include "tools/devpeer/player_state.h"

#include <gtest/gtest.h>

namespace devpeer {
namespace {

TEST(PlayerStateIntOf, ReadsAWholeNumberAndFallsBackOnAnythingElse) {
  const nlohmann::json object = nlohmann::json::parse(
      R"({"gold": 120, "big": 9000000000, "minus": -3, "text": "7", "real": 2.5, "none": null})");
  struct Case {
    nlohmann::json object;
    const char* key;
    std::int64_t expected;
  };
  // The fallback of 5 is none of the stored values, so a wrong read can't look like a fallback;
  // 9000000000 shows that values beyond 32 bits survive.
  for (const Case& c :
       {Case{object, "gold", 120}, Case{object, "big", 9000000000}, Case{object, "minus", -3},
        Case{object, "text", 5}, Case{object, "real", 5}, Case{object, "none", 5}, Case{object, "missing", 5},
        Case{nlohmann::json::array({1, 2}), "gold", 5}, Case{nlohmann::json(4), "gold", 5}}) {
    SCOPED_TRACE(c.object.dump() + " " + c.key);
    EXPECT_EQ(IntOf(c.object, c.key, 5), c.expected);
  }
  EXPECT_EQ(IntOf(object, "missing"), 0);
}

}  // namespace
}  // namespace devpeer
