/*
 * Tests the preferences store against real files, each test in a folder of its own. Stores are
 * saved and then read back by a second instance, so that what is checked comes from the file and
 * not from memory. Other tests write the file by hand, to cover content the reader must refuse and
 * variations it must accept.
 */
#include "engine/preferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/folders.h"
#include "engine/testing/build_paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test and emptied first, so neither another test nor an earlier run
    // can leave a file that changes the result.
    folder_ = fs::path(build_paths::kTestBinaryDir) / "preferences_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    path_ = (folder_ / Preferences::kFileName).string();
  }
  void TearDown() override {
    // The store and the folder setting belong to the process, so they are put back for the next
    // test.
    Preferences::ResetInstance();
    Folders::Reset();
  }

  void WriteFile(const std::string& text) {
    std::ofstream out(path_, std::ios::binary);
    out << text;
  }
  // Read in binary, so the comparison with the written text is byte for byte.
  std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path folder_;
  std::string path_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
  // Contains a tab, a newline and a backslash, which would split or garble the line if they were
  // written unescaped.
  const std::string awkwardKey = "ChatData_\t1\n\\x";
  const std::string awkwardText = "line one\nline\ttwo\r\\end \xE4\xB8\xAD";
  {
    Preferences prefs(path_);
    EXPECT_EQ(prefs.LoadError(), "");
    // The smallest int, written as a sum because 2147483648 does not fit an int before the minus
    // sign is applied.
    prefs.SetInt("IsFirstPlayGame", -2147483647 - 1);
    prefs.SetFloat("GameSetting_Volume", 0.1f);
    prefs.SetFloat("Huge", std::numeric_limits<float>::max());
    prefs.SetString(awkwardKey, awkwardText);
    prefs.SetString("Empty", "");
    const Result<> saved = prefs.Save();
    ASSERT_TRUE(saved) << saved.error();
  }
  Preferences reread(path_);
  EXPECT_EQ(reread.LoadError(), "");
  EXPECT_EQ(reread.GetInt("IsFirstPlayGame"), -2147483647 - 1);
  EXPECT_EQ(reread.GetFloat("GameSetting_Volume"), 0.1f);  // exact, not merely close
  EXPECT_EQ(reread.GetFloat("Huge"), std::numeric_limits<float>::max());
  EXPECT_EQ(reread.GetString(awkwardKey), awkwardText);
  EXPECT_TRUE(reread.HasKey("Empty"));
  // A stored empty string is a value, so the default is not used.
  EXPECT_EQ(reread.GetString("Empty", "default"), "");
}

TEST_F(PreferencesTest, TypesDefaultsAndDeletion) {
  Preferences prefs(path_);
  prefs.SetInt("ResVersion", 7);
  EXPECT_EQ(prefs.GetString("ResVersion", "none"), "none");  // another type gives the default
  EXPECT_EQ(prefs.GetFloat("ResVersion", 1.5f), 1.5f);
  prefs.SetString("ResVersion", "1.0.7");  // setting replaces a value of another type
  EXPECT_EQ(prefs.GetInt("ResVersion", -1), -1);
  EXPECT_EQ(prefs.GetString("ResVersion"), "1.0.7");
  EXPECT_EQ(prefs.GetInt("Missing", 42), 42);

  prefs.SetInt("A", 1);
  prefs.DeleteKey("ResVersion");
  // Deleting a key that does not exist is allowed and does nothing.
  prefs.DeleteKey("NeverThere");
  EXPECT_FALSE(prefs.HasKey("ResVersion"));
  EXPECT_TRUE(prefs.HasKey("A"));
  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("A"));

  ASSERT_TRUE(prefs.Save());
  // The emptied store is still written, with only its header, and reads back as empty.
  EXPECT_FALSE(Preferences(path_).HasKey("A"));
}

TEST_F(PreferencesTest, UnreadableFileGivesAnEmptyStoreAndIsKeptAside) {
  const std::string header = "# card_client preferences 1\n";
  // The binary case gives its length explicitly because the text starts with a zero byte, which
  // would otherwise end it at once.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"no header", "i\tA\t1\n"},
      {"binary", std::string("\x00\xff\x10garbage", 10)},
      {"missing value separator", header + "i\tA1\n"},
      {"long type", header + "int\tA\t1\n"},
      {"unknown type", header + "x\tA\t1\n"},
      {"integer overflow", header + "i\tA\t2147483648\n"},
      {"integer with tail", header + "i\tA\t12abc\n"},
      {"empty number", header + "f\tA\t\n"},
      {"comma decimal", header + "f\tA\t0,5\n"},
      {"bad escape", header + "s\tA\tbad \\q escape\n"},
      {"dangling escape", header + "s\tA\tends with \\"},
      {"key too long", header + "i\t" + std::string(Preferences::kMaxKeyBytes + 1, 'k') + "\t1\n"},
      {"good line then bad", header + "i\tGood\t1\ni\tBad\tx\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file set aside by the previous case, so the check below can only find this
    // one's.
    fs::remove(path_ + ".broken");
    WriteFile(c.text);
    Preferences prefs(path_);
    EXPECT_NE(prefs.LoadError(), "");
    EXPECT_FALSE(prefs.HasKey("A"));
    // In the last case this key was parsed before the bad line came, and it must not remain.
    EXPECT_FALSE(prefs.HasKey("Good"));

    prefs.SetInt("After", 1);
    // This save first moves the refused file aside and then writes a fresh one holding only the
    // new key.
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadFile(path_ + ".broken"), c.text);  // the unreadable file is not lost
    Preferences reread(path_);
    EXPECT_EQ(reread.LoadError(), "");
    EXPECT_EQ(reread.GetInt("After"), 1);
  }
}

TEST_F(PreferencesTest, TolerantForms) {
  // One text with several accepted variations: line ends with a carriage return, a blank line, a
  // repeated key, an infinite number and a last line without a newline.
  WriteFile("# card_client preferences 1\r\ni\tA\t1\r\n\ni\tA\t2\nf\tF\t-inf\ns\tS\tno final newline");
  Preferences prefs(path_);
  EXPECT_EQ(prefs.LoadError(), "");
  EXPECT_EQ(prefs.GetInt("A"), 2);  // a repeated key keeps its last value
  EXPECT_TRUE(std::isinf(prefs.GetFloat("F")));
  EXPECT_EQ(prefs.GetString("S"), "no final newline");

  WriteFile("");
  EXPECT_EQ(Preferences(path_).LoadError(), "");
}

TEST_F(PreferencesTest, ProcessStoreLivesInThePersistentDataFolder) {
  Folders::SetPersistentData((folder_ / "data").string());
  Preferences::Instance().SetString("SavedLanguage", "English");
  ASSERT_TRUE(Preferences::Instance().Save());  // creates the folder
  // Drops the store in memory, so the value read below has to come from the saved file.
  Preferences::ResetInstance();
  EXPECT_EQ(Preferences::Instance().FilePath(), (folder_ / "data" / Preferences::kFileName).generic_string());
  EXPECT_EQ(Preferences::Instance().GetString("SavedLanguage"), "English");
}

}  // namespace
}  // namespace engine
