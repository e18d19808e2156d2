/*
 * Checks ConfigFile by loading short texts, editing some of them, and comparing the generated text
 * as one whole string, so that a lost blank line fails a test just as a wrong value does. The
 * fixture writes each text to a scratch file and loads it in full; light, stream and failing loads
 * are called directly on a ConfigFile. Warnings and errors are checked through a log capture that
 * gathers the messages of one whole test, across its loops and loads.
 */
#include "framework/core/config_file.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/testing/allocation_counter.h"
#include "framework/core/log_capture.h"
#include "framework/core/scratch_folder.h"

namespace Quillon {
namespace {

// Every kind of line, in the written form, so that a full load writes it back byte for byte.
constexpr std::string_view kCanonical =
    "; client settings\n"
    "top = before any section\n"
    "\n"
    "[Application]\n"
    "Mode = Public\n"
    "Title = \"Card Quest\"\n"
    "   ; indented comment\n"
    "# hash = is an entry\n"
    "not an entry\n"
    "[broken\n"
    "\n"
    "[Localization]\n"
    "Locale = enUS\n"
    "Empty = \n";

class ConfigFileTest : public ::testing::Test {
 protected:
  // Uses EXPECT_TRUE because ASSERT_TRUE returns void and does not compile in a function with a
  // result. Each call writes the same test.ini, so a second call in one test replaces the first
  // text on disk.
  ConfigFile FullLoad(std::string_view text) {
    const std::string path = m_folder.Write("test.ini", text);
    ConfigFile file;
    EXPECT_TRUE(file.FullLoad(path));
    return file;
  }

  ScratchFolder m_folder;
  LogCapture m_log{"Config"};
};

TEST_F(ConfigFileTest, FullLoadWritesBackByteForByte) {
  for (const std::string lineEnd : {"\n", "\r\n"}) {
    SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CRLF");
    std::string text(kCanonical);
    // The "\n" pass leaves this loop at once. In the other pass the search resumes two characters
    // on, behind the "\n" just written; from at + 1 it would find that same "\n" again and never
    // end.
    for (std::size_t at = text.find('\n'); lineEnd != "\n" && at != std::string::npos;
         at = text.find('\n', at + 2)) {
      text.replace(at, 1, "\r\n");
    }
    ConfigFile file = FullLoad(text);
    EXPECT_EQ(file.GenerateText(), text);
    const std::string copy = m_folder.Root() + "/copy.ini";
    ASSERT_TRUE(file.Save(copy));
    EXPECT_EQ(m_folder.Read("copy.ini"), text);
    // A save to a given path makes that the file's path, so a later Save() without one goes to the
    // copy.
    EXPECT_EQ(file.GetPath(), copy);
  }
  // Line numbers start at 1 and count comments and blank lines: "not an entry" is the ninth line
  // of the text. The messages are warnings only, and the two lines still had to be written back
  // above.
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "invalid entry \"not an entry\" on line 9"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "invalid section \"[broken\" on line 10"));
}

TEST_F(ConfigFileTest, EntriesAreWrittenInOneForm) {
  // Blanks at the ends and around "=" are normalized, and curly quotes count as quotes but come
  // back straight. The empty pair is not unwrapped: its value is the two quote characters
  // themselves.
  ConfigFile file =
      FullLoad("[A]\nkey=value\n  spaced   =   out  \ncurly = \u201Cquoted\u201D\npair = \"\"\n");
  EXPECT_EQ(file.GenerateText(), "[A]\nkey = value\nspaced = out\ncurly = \"quoted\"\npair = \"\"\n");
  EXPECT_EQ(file.Get("A.curly", ""), "quoted");
  EXPECT_EQ(file.Get("A.pair", ""), "\"\"");
}

TEST_F(ConfigFileTest, LinesAndTheirKeys) {
  ConfigFile file = FullLoad(kCanonical);
  // An entry before the first section has an empty section name, hence ".top", while "Mode"
  // without a dot matches nothing. "Localization.Empty" must give its empty value and not the
  // default.
  struct Case {
    const char* key;
    bool present;
    const char* value;
  } cases[] = {
      {".top", true, "before any section"},        {"Application.Mode", true, "Public"},
      {"application.MODE", true, "Public"},        {"Application.Title", true, "Card Quest"},
      {"Application.# hash", true, "is an entry"}, {"Localization.Empty", true, ""},
      {"Localization.Missing", false, "default"},  {"Mode", false, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(file.Has(c.key), c.present);
    EXPECT_EQ(file.Get(c.key, "default"), c.value);
  }
}

TEST_F(ConfigFileTest, TypedReads) {
  ConfigFile file = FullLoad("[A]\nflag = ON\nnumber = (12)\nratio = 0.5\nword = many\nword = first wins?\n");
  EXPECT_TRUE(file.Get("A.flag", false));
  // The default stands in for a missing key only: "many" reads as false and as 0, although true
  // and 7 were passed. Parentheses make a number negative, so "(12)" is -12.
  EXPECT_FALSE(file.Get("A.word", true));
  EXPECT_EQ(file.Get("A.number", 0), -12);
  EXPECT_EQ(file.Get("A.word", 7), 0);
  EXPECT_EQ(file.Get("A.none", 7), 7);
  EXPECT_FLOAT_EQ(file.Get("A.ratio", 0.0f), 0.5f);
  EXPECT_EQ(file.Get("A.word", ""), "many");
}

TEST_F(ConfigFileTest, LightLoadKeepsSectionsAndEntriesOnly) {
  const std::string path = m_folder.Write("light.ini", kCanonical);
  ConfigFile file;
  ASSERT_TRUE(file.LightLoad(path));
  std::vector<std::string> kinds;
  for (const ConfigFile::Line& line : file.GetLines()) {
    // A comment or invalid line that slipped through would be listed by its FullKey() and so break
    // the comparison.
    kinds.push_back(line.m_type == ConfigFile::LineType::SECTION ? "[" + line.SectionName() + "]"
                                                                 : line.FullKey());
  }
  EXPECT_EQ(kinds, (std::vector<std::string>{".top", "[Application]", "Application.Mode", "Application.Title",
                                             "Application.# hash", "[Localization]", "Localization.Locale",
                                             "Localization.Empty"}));
}

TEST_F(ConfigFileTest, SetPlacesNewEntriesInTheirSection) {
  ConfigFile file = FullLoad("[A]\none = 1\n; end of A\n\n[B]\ntwo = 2\n");
  EXPECT_TRUE(file.Set("a.New", "x"));  // section found ignoring case, the key keeps the caller's case
  EXPECT_TRUE(file.Set("B.two", 22));
  EXPECT_TRUE(file.Set("C.three", true));
  EXPECT_TRUE(file.Set("C.ratio", 0.25f));
  EXPECT_FALSE(file.Set("nodot", "x"));
  EXPECT_FALSE(file.Set("", "x"));
  // "New" lands after the comment and blank line of A, directly before [B]. The first Set for C
  // makes the section at the end and the second one reuses it; the two refused keys leave nothing
  // behind.
  EXPECT_EQ(file.GenerateText(),
            "[A]\none = 1\n; end of A\n\nNew = x\n[B]\ntwo = 22\n[C]\nthree = true\nratio = 0.25\n");
}

TEST_F(ConfigFileTest, SetKeepsQuotes) {
  ConfigFile file = FullLoad("[A]\nname = \"old\"\n");
  file.Set("A.name", "new name");
  EXPECT_EQ(file.GenerateText(), "[A]\nname = \"new name\"\n");
}

TEST_F(ConfigFileTest, DeleteRemovesEmptiedSections) {
  struct Case {
    const char* name;
    const char* text;
    const char* key;
    bool removeEmptySections;
    const char* expected;
  } cases[] = {
      {"only blanks remain", "[A]\nx = 1\n\n\n[B]\ny = 2\n", "A.x", true, "[B]\ny = 2\n"},
      {"kept without the switch", "[A]\nx = 1\n[B]\n", "A.x", false, "[A]\n[B]\n"},
      {"a comment keeps it", "[A]\n; note\nx = 1\n", "A.x", true, "[A]\n; note\n"},
      {"another entry keeps it", "[A]\nx = 1\ny = 2\n", "a.X", true, "[A]\ny = 2\n"},
      {"before the first section", "x = 1\n\n[A]\n", ".x", true, "\n[A]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConfigFile file = FullLoad(c.text);
    EXPECT_TRUE(file.Delete(c.key, c.removeEmptySections));
    EXPECT_EQ(file.GenerateText(), c.expected);
    // No text here holds its key twice, so the second call must find nothing. With a duplicate it
    // would remove the next entry and return true.
    EXPECT_FALSE(file.Delete(c.key, c.removeEmptySections));
  }
  ConfigFile file = FullLoad("[A]\nx = 1\n");
  // A line made by Set has an empty m_raw, just like a blank line. Whether a section is empty must
  // therefore be told from the line type, or deleting x would take "made" with it.
  file.Set("A.made", "by set");
  file.Delete("A.x", true);
  EXPECT_EQ(file.GenerateText(), "[A]\nmade = by set\n");
}

TEST_F(ConfigFileTest, FailedLoadsKeepWhatWasThere) {
  ConfigFile file = FullLoad("[A]\nx = 1\n");
  // Plain auto makes a copy here; a reference would compare the member with itself at the end of
  // the test.
  const auto path = file.GetPath();
  m_log.Clear();
  EXPECT_FALSE(file.FullLoad(m_folder.Root() + "/missing.ini"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Warning, "ConfigFile.Load() - Failed to read \"" + m_folder.Root() +
                                                    "/missing.ini\".\n\nException: Could not find file"));
  // One byte over the limit, 1048577, is the smallest size that is refused. The limit is tested
  // for a path and for a stream, as both are ways in.
  const std::string huge = m_folder.Write("huge.ini", std::string(ConfigFile::MAX_FILE_BYTES + 1, ';'));
  EXPECT_FALSE(file.FullLoad(huge));
  std::istringstream tooLong(std::string(ConfigFile::MAX_FILE_BYTES + 1, 'x'));
  EXPECT_FALSE(file.Load(tooLong, false));
  EXPECT_EQ(file.GenerateText(), "[A]\nx = 1\n");
  EXPECT_EQ(file.GetPath(), path);
}

TEST_F(ConfigFileTest, ShippedTextServesABareName) {
  m_folder.Write("shipped/shipped-only.ini", "[S]\nk = v\n");
  ConfigFile file;
  // The bare name is looked up as a path first, so this relies on no shipped-only.ini lying in the
  // working directory.
  ASSERT_TRUE(file.LightLoad("shipped-only.ini"));
  EXPECT_EQ(file.Get("S.k", ""), "v");
  EXPECT_TRUE(m_log.Contains(LogLevel::Debug, "path:shipped-only.ini LoadText"));
}

TEST_F(ConfigFileTest, SaveNeedsAPathAndReportsWriteFailures) {
  ConfigFile file;
  file.Set("A.x", "1");
  EXPECT_FALSE(file.Save());
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "ConfigFile.Save() - no path given"));
  EXPECT_FALSE(file.Save(m_folder.Root() + "/no/such/folder/x.ini"));
  EXPECT_TRUE(m_log.Contains(LogLevel::Error, "ConfigFile.Save() - Failed to write file at"));
  // A failed save must not adopt its path, or the next Save() without one would aim at the bad
  // place.
  EXPECT_FALSE(file.GetPath());
  const std::string readOnly = m_folder.Write("read-only.ini", "old");
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::replace);
  // Owner-read permission on the old file must not stop a save: the new text replaces "old".
  ASSERT_TRUE(file.Save(readOnly));
  EXPECT_EQ(m_folder.Read("read-only.ini"), "[A]\nx = 1\n");
}

// A long section name costs once, whatever the number of its lines: memory stays within the lines' own
// slots (twice over while the list grows) and a small multiple of the text.
TEST_F(ConfigFileTest, MemoryStaysLinearInTheText) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t lines;
  };
  // With its own copy of the name, each of the 4000 entries would cost 8000 bytes, 32 MB in all,
  // far beyond the bound below for a text of about 47 KB.
  std::string longSection = "[" + std::string(8000, 's') + "]\n";
  std::string entries;
  for (int i = 0; i < 4000; ++i) entries += "k" + std::to_string(i) + " = v\n";
  const Case cases[] = {
      {"long section, many entries", longSection + entries, 4001},
      {"only line ends", std::string(1 << 16, '\n'), 1 << 16},
      {"long section, line ends", longSection + std::string(1 << 16, '\n'), (1 << 16) + 1},
  };
  for (const Case& c : cases) {
    for (const bool light : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (light ? ", light" : ", full"));
      std::istringstream reader(c.text);
      ConfigFile file;
      // Set up after the reader, so that the stream's copy of the text is not part of the measured
      // load.
      const engine::testing::PeakAllocation peak;
      ASSERT_TRUE(file.Load(reader, light));
      EXPECT_LE(peak.Bytes(), 2 * c.lines * sizeof(ConfigFile::Line) + 4 * c.text.size());
    }
  }
  std::istringstream reader(longSection + entries);
  ConfigFile file;
  ASSERT_TRUE(file.Load(reader, true));
  // The upper-case K also sends the long name through the lookup that ignores case, while
  // FullKey() gives the key as written.
  EXPECT_EQ(file.Get(std::string(8000, 's') + ".K3999", ""), "v");
  EXPECT_EQ(file.GetLines().back().FullKey(), std::string(8000, 's') + ".k3999");
}

}  // namespace
}  // namespace Quillon
