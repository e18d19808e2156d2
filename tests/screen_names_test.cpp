// Every screen the code names by a string (to open, close or ask about it) is a class the composed client's
// registry knows, so that no screen opens by a name nobody declared (as "ArenaFightResultPanel" did, which is
// declared as "Arena.ArenaFightResultPanel").
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "apps/client/composition.h"
#include "engine/testing/build_paths.h"
#include "game/testing/game_test.h"
#include "game/ui/panels/panel_registry.h"
#include "tests/read_file.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each screen-like name in a string literal of the shipped sources, with a file that names it.
std::map<std::string, std::string> NamedScreens() {
  const std::regex screen(R"re("((?:[A-Z]\w*\.)?[A-Z]\w*(?:Panel|View))")re");
  std::map<std::string, std::string> named;
  const fs::path root(build_paths::kProjectSourceDir);
  for (const char* top : {"game", "apps"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const fs::path& path = entry.path();
      const std::string file = path.filename().string();
      const bool source = path.extension() == ".cpp" || path.extension() == ".h";
      if (!entry.is_regular_file() || !source || file.ends_with("_test.cpp")) continue;
      if (path.parent_path().filename() == "testing") continue;
      const std::string text = ReadFile(path);
      for (std::sregex_iterator it(text.begin(), text.end(), screen), end; it != end; ++it)
        named.emplace((*it)[1].str(), fs::relative(path, root).string());
    }
  }
  return named;
}

// Names of that shape that are no screen: the chat window's auto-close option is stored under this key.
const std::set<std::string> kNotScreens = {"AutoCloseChatBoxPanel"};

class ScreenNamesTest : public testing::GameTest {};

TEST_F(ScreenNamesTest, EveryScreenTheCodeNamesByAStringIsARegisteredClass) {
  ASSERT_TRUE(client::Compose({}));
  const std::map<std::string, std::string> named = NamedScreens();
  ASSERT_GT(named.size(), 100u);  // the scan found the sources
  for (const auto& [name, file] : named) {
    if (kNotScreens.contains(name)) continue;
    EXPECT_NE(PanelRegistry::Find(name), nullptr) << file << " names the screen \"" << name << "\", which no "
                                                  << "declaration or registration has";
  }
}

}  // namespace
}  // namespace game
