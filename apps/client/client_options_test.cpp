/*
 * Runs the parser on whole command lines and checks its two outcomes, filled options or an exact
 * error text. The parser opens nothing, so the paths and the address need not exist.
 */
#include "apps/client/client_options.h"

#include <gtest/gtest.h>

namespace client {
namespace {

TEST(ClientOptionsTest, GoodCommandLines) {
  ParsedOptions none = ParseClientOptions({});
  ASSERT_TRUE(none.options);
  EXPECT_FALSE(none.options->frames);

  // One line mixes both ways of giving a value, an equals sign for --data and --play-record and
  // the next argument for the rest, to show that they combine.
  ParsedOptions all =
      ParseClientOptions({"--frames", "100", "--data=/tmp/d", "--content", "build/content", "--snapshot",
                          "shots", "--center", "http://127.0.0.1:9/", "--play-record=fight.rec"});
  ASSERT_TRUE(all.options) << all.error;
  EXPECT_EQ(all.options->frames, 100);
  EXPECT_EQ(all.options->dataFolder, "/tmp/d");
  EXPECT_EQ(all.options->contentFolder, "build/content");
  EXPECT_EQ(all.options->snapshotFolder, "shots");
  EXPECT_EQ(all.options->centerUrl, "http://127.0.0.1:9/");
  EXPECT_EQ(all.options->recordFile, "fight.rec");
  EXPECT_TRUE(ParseClientOptions({"--help"}).options->help);
}

// The error texts are compared whole, so rewording a message in the parser means changing it here
// too. The --frames cases cover a missing value, zero, a negative, trailing text and a number too
// large for int.
TEST(ClientOptionsTest, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  } cases[] = {
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames needs a whole number from 1, not \"0\""},
      {{"--frames", "-5"}, "--frames needs a whole number from 1, not \"-5\""},
      {{"--frames", "10x"}, "--frames needs a whole number from 1, not \"10x\""},
      {{"--frames", "99999999999"}, "--frames needs a whole number from 1, not \"99999999999\""},
      {{"--data="}, "--data needs a value"},
      {{"--content"}, "--content needs a value"},
      {{"--snapshot="}, "--snapshot needs a value"},
      {{"--play-record"}, "--play-record needs a value"},
      {{"--fast"}, "unknown argument \"--fast\""},
      {{"content"}, "unknown argument \"content\""},
      {{"--data", std::string(5000, 'd')}, "an argument longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ParsedOptions parsed = ParseClientOptions(c.arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.error, c.error);
  }
}

}  // namespace
}  // namespace client
