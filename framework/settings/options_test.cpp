/*
 * Checks the options file against real files in a scratch folder, and the Options table and its
 * change listeners in memory. LocalOptionsTest loads a text through the LocalOptions singleton,
 * then compares the file's exact bytes, the stored values and the logged errors. OptionsTest binds
 * callbacks that append to m_calls, so a test can compare which listeners ran, in what order and
 * with what arguments. Later steps in a test often build on the state left by earlier ones.
 */
#include "framework/settings/options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <variant>

#include "framework/core/log_capture.h"
#include "framework/settings/options_file.h"
#include "framework/testing/framework_fixture.h"

namespace Quillon {
namespace {

using ::testing::ElementsAre;

// The tests rely on the persistent data folder being "data" inside the scratch folder, which is
// where Initialize looks for the file.
class LocalOptionsTest : public ::testing::Test, public FrameworkFixture {
 protected:
  // Loads "options.txt" of the scratch folder, written with the text unless the text is none.
  LocalOptions& LoadFile(std::optional<std::string_view> text) {
    if (text) m_folder.Write("data/options.txt", *text);
    // The same object comes back on each call, so a reference from an earlier LoadFile shows the
    // newly loaded state. Initialize drops the earlier entries first.
    LocalOptions& options = LocalOptions::Get();
    options.Initialize();
    return options;
  }
  std::string FileText() const { return m_folder.Read("data/options.txt"); }
};

// Calls LoadLine directly, without the trimming Parse does, so the blanks in "Sound_Volume= 0.25 "
// reach the float conversion. Keys keep the line's letter case even when the option is spelled
// otherwise.
TEST_F(LocalOptionsTest, LineForms) {
  struct Case {
    const char* line;
    bool accepted;
    int version;
    const char* key;
    OptionValue value;
    bool formatChanged;
  } cases[] = {
      {"volume=0.5", true, 2, "volume", std::string("0.5"), false},
      {"a=b=c", true, 2, "a", std::string("b=c"), false},
      {"=x=y", true, 2, "x", std::string("y"), false},  // the first match in the line counts
      {"empty=", true, 2, "empty", std::string(""), false},
      {"name:s=Jo", true, 1, "name", std::string("Jo"), false},
      {"name:S=Jo", true, 2, "name:S", std::string("Jo"),
       false},                                                 // an upper-case type letter is no version 1
      {"a:x=1:i=2", true, 1, "x=1", std::string("2"), false},  // as a regular expression finds it
      {"hud:b=false", true, 1, "hud", false, false},  // the option table types the value, not the letter
      {"GFX_QUALITY:s=2", true, 1, "GFX_QUALITY", std::int32_t{2}, false},
      {"SOUND_VOLUME=loud", true, 2, "SOUND_VOLUME", 0.0f, false},
      {"Sound_Volume= 0.25 ", true, 2, "Sound_Volume", 0.25f, false},
      {"LOCAL_TUTORIAL_PROGRESS=9000000000", true, 2, "LOCAL_TUTORIAL_PROGRESS", std::int64_t{9000000000},
       false},
      {"RECONNECT=on", true, 2, "RECONNECT", true, false},
      {"LOCALE=2", true, 2, "LOCALE", std::string("enUS"), true},
      {"LOCALE=14", true, 2, "LOCALE", std::string("14"), false},
      {"locale=frFR", true, 2, "locale", std::string("frFR"), false},
      {"no separator", false, 0, "", {}, false},
      {"=", false, 0, "", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    int version = 0;
    std::string key;
    OptionValue value;
    // Starts false for each case because LoadLine only raises the flag and never lowers it.
    bool formatChanged = false;
    ASSERT_EQ(LocalOptions::LoadLine(c.line, version, key, value, formatChanged), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(version, c.version);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(formatChanged, c.formatChanged);
  }
}

// No file is a valid start: the load succeeds and creates nothing, and absent keys give 0 and the
// empty text. Each Set saves at once, so the second rewrites the file with "Alpha" ahead of
// "zoom".
TEST_F(LocalOptionsTest, MissingFileLoadsEmptyAndTheFirstSetCreatesIt) {
  LocalOptions& options = LoadFile(std::nullopt);
  EXPECT_EQ(options.GetLoadResult(), LocalOptions::LoadResult::SUCCESS);
  EXPECT_FALSE(m_folder.Exists("data/options.txt"));
  EXPECT_EQ(options.GetInt("GFX_WIDTH"), 0);
  EXPECT_EQ(options.GetString("anything"), "");

  options.Set("zoom", 1.5f);
  options.Set("Alpha", true);
  EXPECT_EQ(FileText(), "Alpha=True\nzoom=1.5\n");
}

// The expected file shows what a rewrite does: the comment is gone, each line ends in a line feed,
// "false" becomes "False" and locale 9 becomes "ruRU". "alpha" ahead of "HUD" proves the sort, as
// plain byte order would put capitals first.
TEST_F(LocalOptionsTest, OlderFileIsRewrittenAtOnceInTheCurrentFormSortedIgnoringCase) {
  LocalOptions& options = LoadFile(
      "# written by an older client\n"
      "\n"
      "Sound_Volume:d=0.5\r\n"
      "zeta:s=hello\n"
      "  HUD:b=false  \n"
      "alpha:i=3\n"
      "LOCALE:s=9\n");

  EXPECT_EQ(options.GetLoadResult(), LocalOptions::LoadResult::SUCCESS);
  EXPECT_EQ(FileText(), "alpha=3\nHUD=False\nLOCALE=ruRU\nSound_Volume=0.5\nzeta=hello\n");
  EXPECT_FALSE(options.GetBool("HUD"));
  EXPECT_FLOAT_EQ(options.GetFloat("Sound_Volume"), 0.5f);
  EXPECT_EQ(options.GetString("alpha"), "3");  // not an option: stays text
  EXPECT_THROW(options.GetInt("alpha"), std::bad_variant_access);
  EXPECT_TRUE(m_log.Entries().empty()) << m_log.Text();
}

// With version 2 lines only, the load leaves nothing to write, so comment and line order survive
// on disk while GetSortedKeys is already in order. The first real change rewrites the file from
// the entries alone, which drops "# mine".
TEST_F(LocalOptionsTest, CurrentFileIsLeftAsWrittenUntilAChange) {
  const std::string text = "# mine\nb=2\nA=1\n";
  LocalOptions& options = LoadFile(text);
  EXPECT_EQ(FileText(), text);
  EXPECT_THAT(options.GetSortedKeys(), ElementsAre("A", "b"));

  options.Set("b", std::string("2"));  // equal to the stored value: nothing is written
  EXPECT_EQ(FileText(), text);
  options.Delete("missing");
  EXPECT_EQ(FileText(), text);

  options.Delete("A");
  EXPECT_EQ(FileText(), "b=2\n");
}

TEST_F(LocalOptionsTest, FourBadLinesAreDroppedAndTheFifthFailsTheLoad) {
  LocalOptions& options = LoadFile("ok=1\nbad one\nbad two\n# fine\nbad three\nbad four\nlast=2\n");
  EXPECT_EQ(options.GetLoadResult(), LocalOptions::LoadResult::SUCCESS);
  EXPECT_EQ(options.GetString("last"), "2");
  EXPECT_THAT(m_log.Messages(LogLevel::Error),
              ElementsAre("LocalOptions.LoadAllLines() - Failed to load line 2.",
                          "LocalOptions.LoadAllLines() - Failed to load line 3.",
                          "LocalOptions.LoadAllLines() - Failed to load line 5.",
                          "LocalOptions.LoadAllLines() - Failed to load line 6."));

  // Lines "1" to "5" have no separator, and the fifth ends the load before "kept=1" is reached.
  // Five errors are logged, one for each bad line and none for the load as a whole.
  const std::string broken = "1\n2\n3\n4\n5\nkept=1\n";
  m_log.Clear();
  LoadFile(broken);
  EXPECT_EQ(options.GetLoadResult(), LocalOptions::LoadResult::FAIL);
  EXPECT_EQ(m_log.Messages(LogLevel::Error).size(), 5u);
  options.Set("new",
              std::string("value"));  // kept in memory only: a file that failed to load is never overwritten
  EXPECT_EQ(options.GetString("new"), "value");
  EXPECT_EQ(FileText(), broken);
  EXPECT_FALSE(options.Save("new"));
  // The Save before this logs the same message, so the log is emptied to show that the next call
  // reports it too.
  m_log.Clear();
  EXPECT_FALSE(options.Save());  // nor by an explicit save
  EXPECT_EQ(FileText(), broken);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "options.txt is not written: it was not loaded"));
  EXPECT_EQ(options.GetString("new"), "value");
}

TEST_F(LocalOptionsTest, UnreadableAndUnwritableFiles) {
  std::filesystem::create_directories(m_folder.Persistent() +
                                      "/options.txt");  // a folder in the file's place
  LocalOptions& options = LoadFile(std::nullopt);
  EXPECT_EQ(options.GetLoadResult(), LocalOptions::LoadResult::FAIL);
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "LocalOptions.LoadFile() - Failed to read ")) << m_log.Text();

  m_log.Clear();
  // A missing file in a missing folder is still a successful load, which replaces the FAIL from
  // above. The write in Set then fails, because opening a file does not create its folder.
  options.Initialize(m_folder.Root() + "/missing-folder/options.txt");
  ASSERT_EQ(options.GetLoadResult(), LocalOptions::LoadResult::SUCCESS);
  options.Set("key", std::string("value"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "LocalOptions.Save() - Failed to save ")) << m_log.Text();
  EXPECT_FALSE(options.Save());  // the change stays pending

  std::filesystem::create_directories(m_folder.Root() + "/missing-folder");
  // Needs no further Set: the failed write left m_dirty set, so a plain Save succeeds once the
  // folder exists.
  EXPECT_TRUE(options.Save());
  EXPECT_EQ(m_folder.Read("missing-folder/options.txt"), "key=value\n");
}

class OptionsTest : public ::testing::Test, public engine::testing::SingletonsReset {
 protected:
  struct Call {
    int listener;
    std::int64_t option;
    std::optional<OptionValue> previous;
    bool existed;
    friend bool operator==(const Call&, const Call&) = default;
  };
  void Heard(int listener, OptionKey option, const std::optional<OptionValue>& previous, bool existed) {
    m_calls.push_back({listener, option.value, previous, existed});
  }
  // The address in m_ids identifies the callback, not the lambda, which is new on each call. Two
  // calls of Listener(0) therefore count as the same callback when registering and unregistering.
  Options::ChangedCallback Listener(int id) {
    return Options::ChangedCallback::Bind(
        &m_ids[id], [this, id](OptionKey option, const std::optional<OptionValue>& previous, bool existed,
                               const UserData&) { Heard(id, option, previous, existed); });
  }

  int m_ids[3] = {};
  std::vector<Call> m_calls;
};

// After setting 0.2 the read gives the caller's 0.7, neither the value set nor the table's default
// 0.85. Without a default from the caller the text is empty.
TEST_F(OptionsTest, HoldsNoValuesAndAnswersTheCallersDefault) {
  Options& options = Options::Get();
  options.SetValue(Option::SOUND_VOLUME, 0.2f);
  EXPECT_FLOAT_EQ(options.GetValue<float>(Option::SOUND_VOLUME, 0.7f), 0.7f);
  EXPECT_EQ(options.GetValue<std::string>(Option::LOCALE), "");
  EXPECT_FALSE(options.GetOption(Option::HUD));
  EXPECT_TRUE(options.HasOption(Option::HUD));
  EXPECT_EQ(options.GetOptionType(Option::LOCAL_TUTORIAL_PROGRESS), OptionType::Int64);

  LogCapture log("System");
  EXPECT_EQ(options.GetOptionType(static_cast<Option>(99)), std::nullopt);
  EXPECT_THAT(log.Messages(LogLevel::Error),
              ElementsAre("Options.GetOptionType() - 99 does not have an option type!"));
  EXPECT_EQ(OptionDataTables::TypeMap().size(), 31u);
  EXPECT_EQ(OptionDataTables::DefaultsMap().at(Option::SOUND_VOLUME), OptionValue(0.85f));
  EXPECT_EQ(OptionDataTables::DefaultsMap().size(), 15u);  // the options declared with a default
  const OptionDescriptionAttribute& volume = OptionDataTables::Descriptions().at(Option::SOUND_VOLUME);
  EXPECT_EQ(volume.DataType(), OptionType::Float);
  EXPECT_EQ(volume.Value(), OptionValue(0.85f));
  const OptionDescriptionAttribute& width = OptionDataTables::Descriptions().at(Option::GFX_WIDTH);
  EXPECT_EQ(width.DataType(), OptionType::Int32);
  EXPECT_EQ(width.Value(), std::nullopt);
  EXPECT_FALSE(OptionDataTables::DefaultsMap().contains(Option::GFX_WIDTH));
}

TEST_F(OptionsTest, ListenersPerOptionAndGlobal) {
  Options& options = Options::Get();
  auto data = std::make_shared<int>(1);
  EXPECT_TRUE(options.RegisterChangedListener(Option::SOUND, Listener(0)));
  EXPECT_FALSE(options.RegisterChangedListener(Option::SOUND, Listener(0)));  // same callback, same data
  // The data is part of a registration's identity, so the same callback is accepted again with
  // other data, and listener 0 runs twice for each event.
  EXPECT_TRUE(options.RegisterChangedListener(Option::SOUND, Listener(0), data));
  EXPECT_TRUE(options.RegisterChangedListener(Option::MUSIC, Listener(1)));
  EXPECT_TRUE(options.RegisterGlobalChangedListener(Listener(2)));
  EXPECT_FALSE(options.RegisterGlobalChangedListener(Listener(2)));

  options.FireChangedEvent(Option::SOUND, OptionValue(true), false);
  // The option's own listeners run before the global one; 7 is the number of Option::SOUND.
  EXPECT_EQ(m_calls, (std::vector<Call>{{0, 7, true, false}, {0, 7, true, false}, {2, 7, true, false}}));

  m_calls.clear();
  options.RemoveListeners(Option::SOUND, std::nullopt);
  options.FireChangedEvent(Option::SOUND, std::nullopt, false);
  // The first three calls come from RemoveListeners, which reports existed as true to the option's
  // listeners and the global one before dropping the former. The fire after it passes false and
  // reaches only the global listener.
  EXPECT_EQ(m_calls, (std::vector<Call>{{0, 7, std::nullopt, true},
                                        {0, 7, std::nullopt, true},
                                        {2, 7, std::nullopt, true},
                                        {2, 7, std::nullopt, false}}));

  EXPECT_FALSE(options.UnregisterChangedListener(Option::SOUND, Listener(0)));
  EXPECT_TRUE(options.UnregisterChangedListener(Option::MUSIC, Listener(1)));
  EXPECT_FALSE(options.UnregisterChangedListener(Option::MUSIC, Listener(1)));
  EXPECT_TRUE(options.UnregisterGlobalChangedListener(Listener(2)));
  m_calls.clear();
  options.FireChangedEvent(Option::MUSIC, std::nullopt, true);
  EXPECT_TRUE(m_calls.empty());
}

}  // namespace
}  // namespace Quillon
