#include "engine/result.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

Result<int> ParseDigit(char c) {
  if (c < '0' || c > '9') return Error{std::string("not a digit: ") + c};
  return c - '0';
}

Result<> Check(bool good) {
  if (!good) return Error{"refused"};
  return {};
}

TEST(ResultTest, ValuesAndReasons) {
  const Result<int> good = ParseDigit('7');
  ASSERT_TRUE(good);
  EXPECT_EQ(good.value(), 7);
  EXPECT_EQ(good.error(), "");

  Result<int> bad = ParseDigit('x');
  EXPECT_FALSE(bad);
  EXPECT_EQ(std::move(bad).WithContext("reading \"x\"").error(), "reading \"x\": not a digit: x");

  EXPECT_TRUE(Check(true));
  const Result<> refused = Check(false);
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "refused");
  EXPECT_EQ(Result<>::Failure("why").error(), "why");
}

}  // namespace
}  // namespace engine
