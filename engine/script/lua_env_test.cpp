/*
 * Checks LuaEnv from the outside: the tests run Lua statements through DoString and look at the
 * printed lines, the error text or the memory count. The fixture collects each print call as one
 * entry in printed, and the loaders are lambdas over maps or fixed text.
 */
#include "engine/script/lua_env.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LuaEnvTest : public ::testing::Test {
 protected:
  LuaEnv env{[this](std::string_view line) { printed.emplace_back(line); }};
  std::vector<std::string> printed;
};

TEST_F(LuaEnvTest, RunsStatementsAndReportsTheirErrorsWithTheChunkName) {
  ASSERT_TRUE(env.DoString("print('a', 1, nil, true)"));
  EXPECT_THAT(printed, ElementsAre("a\t1\tnil\ttrue"));

  auto failed = env.DoString("clearHotfix()", "chunk");
  ASSERT_FALSE(failed);
  EXPECT_THAT(failed.error(), HasSubstr("chunk"));
  EXPECT_THAT(failed.error(), HasSubstr("clearHotfix"));
  EXPECT_THAT(failed.error(), HasSubstr("stack traceback"));
  // Fails while compiling, unlike the call of an undefined global above, which fails while
  // running.
  EXPECT_FALSE(env.DoString("this is not Lua"));
  // The environment goes on after a failure.
  EXPECT_TRUE(env.DoString("print('still here')"));
}

TEST_F(LuaEnvTest, RequireAsksTheLoadersInTurnAndNothingElse) {
  std::map<std::string, std::string> first{{"A", "return 'a from first'"}};
  std::map<std::string, std::string> second{{"A", "return 'a from second'"},
                                            {"B", "print('B runs') return 'b'"}};
  std::vector<std::string> asked;
  auto loaderOf = [&asked](std::map<std::string, std::string>& scripts) {
    return [&asked, &scripts](const std::string& name) -> std::optional<std::string> {
      asked.push_back(name);
      auto found = scripts.find(name);
      if (found == scripts.end()) return std::nullopt;
      return found->second;
    };
  };
  env.AddLoader(loaderOf(first));
  env.AddLoader(loaderOf(second));

  // The second require of B finds it in package.loaded: the script does not run again, no loader
  // is asked, and just one value comes back. A first load would also return the loader data, here
  // the module name.
  ASSERT_TRUE(env.DoString("print(require 'A', require 'B', require 'B')"));
  EXPECT_THAT(printed, ElementsAre("B runs", "a from first\tb\tb"));
  // A is found by the first loader; B is asked of both.
  EXPECT_THAT(asked, ElementsAre("A", "B", "B"));

  // Neither the file system nor C libraries are searched.
  auto missing = env.DoString("require 'string_missing'");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr("no script 'string_missing' in the client's loader"));
  // The file searchers would list the .lua paths they tried.
  EXPECT_THAT(missing.error(), ::testing::Not(HasSubstr(".lua")));
  // The 3 are the preload searcher and the two loaders.
  EXPECT_TRUE(env.DoString("assert(#package.searchers == 3 and package.loadlib == nil)"));
}

TEST_F(LuaEnvTest, RefusesPrecompiledChunksAndBrokenScripts) {
  env.AddLoader([](const std::string& name) -> std::optional<std::string> {
    if (name == "Broken") return "function (";
    return std::nullopt;
  });
  auto broken = env.DoString("require 'Broken'");
  ASSERT_FALSE(broken);
  EXPECT_THAT(broken.error(), HasSubstr("error loading module 'Broken'"));

  // A precompiled chunk could break the interpreter's own checks: the host loads text only.
  auto hostBinary = env.DoString(std::string("\x1bLua", 4));
  ASSERT_FALSE(hostBinary);
  // Four bytes suffice: Lua goes by the signature that opens a precompiled chunk and refuses it
  // before reading on.
  EXPECT_THAT(hostBinary.error(), HasSubstr("binary"));
}

TEST_F(LuaEnvTest, AFullCollectionFreesWhatNothingReaches) {
  ASSERT_TRUE(env.DoString("big = {} for i = 1, 100000 do big[i] = tostring(i) end"));
  const std::size_t full = env.MemoryBytes();
  // Drops the only reference to the table, and with it the 100000 strings.
  ASSERT_TRUE(env.DoString("big = nil"));
  env.Tick();
  env.FullGc();
  EXPECT_LT(env.MemoryBytes(), full / 4);
}

}  // namespace
}  // namespace engine
