// Every system message that the client's code names has a row in the sample content, with its texts in every
// language of the Languages table, so that no tip or dialog the client asks for is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "engine/testing/build_paths.h"
#include "framework/l10n/localization.h"
#include "game/config/conf_languages.h"
#include "game/config/conf_sys_msg.h"
#include "game/config/testing/config_test.h"
#include "tests/read_file.h"

namespace game {
namespace {

namespace fs = std::filesystem;

struct Named {
  int sn;
  std::string where;
};

// The numbers written in the code: a literal first argument of the calls that take a system message (also
// through Call(seam, ...)), a constant whose name says it holds one (the fight messages' bounds are protocol
// ids), and the SysMsg class's names.
std::vector<Named> NumbersInTheCode() {
  static const std::regex kPatterns(
      R"((?:ShowTips|ShowDialog|GetMsg|GetTitle|GetBtnName|SetText|showTips|showMsgDialog|sysMsg)\(\s*(\d+)\s*[,)])"
      R"(|(?:showTips|showMsgDialog),\s*(\d+)\s*[,)])"
      R"(|\bk(?!\w*Fight)\w*Msg\w*\s*=\s*(\d+)\s*;|\bSysMsg::_(\d+)\b)");
  std::vector<Named> numbers;
  for (const char* folder : {"game", "apps"}) {
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(build_paths::kProjectSourceDir) / folder)) {
      const std::string name = entry.path().filename().string();
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h") || name.ends_with("_test.cpp") ||
          name == "sys_msg.h" || entry.path().string().find("/testing/") != std::string::npos)
        continue;
      const std::string text = ReadFile(entry.path());
      for (std::sregex_iterator at(text.begin(), text.end(), kPatterns), end; at != end; ++at) {
        for (std::size_t group = 1; group < at->size(); ++group) {
          if ((*at)[group].matched)
            numbers.push_back({std::stoi((*at)[group].str()), entry.path().filename().string()});
        }
      }
    }
  }
  return numbers;
}

// Numbers the code computes, which no pattern can see.
std::vector<Named> ComputedNumbers() {
  std::vector<Named> numbers;
  for (int code = 43; code <= 45; ++code) numbers.push_back({code, "login refusals shown as dialogs"});
  for (int money = 1; money <= 21; ++money) numbers.push_back({5000 + money, "ShowMoneyNotEnough"});
  for (int quality = 1; quality <= 5; ++quality)
    numbers.push_back({10544 + quality, "ConvEquipDesc quality"});
  for (int part = 1; part <= 10; ++part) numbers.push_back({10549 + part, "ConvEquipDesc part"});
  return numbers;
}

class SystemMessagesTest : public testing::ConfigTest {
 protected:
  void ReadSampleTables(Quillon::Locale locale) {
    Quillon::Localization::SetLocale(locale);
    const fs::path config = fs::path(build_paths::kProjectSourceDir) / "content" / "config";
    ASSERT_TRUE(ConfLanguages::ReadBytes(Source("Languages", ReadFile(config / "Languages.json"))));
    ASSERT_TRUE(ConfSysMsg::ReadBytes(Source("SysMsg", ReadFile(config / "SysMsg.json"))));
  }
};

TEST_F(SystemMessagesTest, EveryNumberTheCodeNamesHasARowWithItsTextsInEveryLanguage) {
  std::vector<Named> numbers = NumbersInTheCode();
  // The scan sees the calls it is meant to see.
  for (int known : {34, 225, 14001, 12004}) {
    EXPECT_TRUE(std::ranges::any_of(numbers, [known](const Named& n) { return n.sn == known; })) << known;
  }
  for (Named& computed : ComputedNumbers()) numbers.push_back(std::move(computed));

  for (Quillon::Locale locale : {Quillon::Locale::zhCN, Quillon::Locale::zhTW, Quillon::Locale::enUS}) {
    ReadSampleTables(locale);
    std::set<int> seen;
    for (const Named& number : numbers) {
      if (!seen.insert(number.sn).second) continue;
      SCOPED_TRACE("system message " + std::to_string(number.sn) + " of " + number.where + " in " +
                   Quillon::LocaleName(locale));
      const auto row = ConfSysMsg::Get(number.sn);
      ASSERT_TRUE(row);
      // A text that is still its key has no row in Languages.
      EXPECT_NE(row->data(), row->loc_data());
      EXPECT_FALSE(row->data().empty());
      EXPECT_NE(row->title(), row->loc_title());
      if (!row->loc_btnName().empty()) {
        EXPECT_FALSE(ConfLanguages::Get(row->loc_btnName()) == nullptr) << row->loc_btnName();
      }
      // A dialog's buttons: two names exactly when it asks a question.
      if (row->btnType() == 2) {
        EXPECT_EQ(row->btnName().size(), 2u);
      }
    }
  }
}

}  // namespace
}  // namespace game
