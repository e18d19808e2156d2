// Text helpers: whitespace escapes, line joining and reading, splitting, slicing by characters and
// file-size texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Quillon {

class TextUtils {
 public:
  // Backslash-n becomes a line feed, then backslash-t a tab.
  static std::string DecodeWhitespaces(std::string_view text);
  // Line feeds become backslash-n, then tabs backslash-t.
  static std::string EncodeWhitespaces(std::string_view text);
  // The lines joined by line feeds, without a trailing one.
  static std::string ComposeLineItemString(const std::vector<std::string>& lines);
  static int CountCharInString(std::string_view text, char c);
  // The parts between separators, at most maxParts of them: the last then holds the rest, separators and
  // all, so a reader that needs a few parts of a line does not keep a view of every one.
  static std::vector<std::string_view> Split(std::string_view text, char separator,
                                             std::size_t maxParts = std::numeric_limits<std::size_t>::max());

  // The characters (UTF-8 code points) from `start` to `end`; a negative position counts from the end.
  // Empty when end - start is 0 or less; never past the end of the text. Throws std::out_of_range when
  // `start` still lies before the text or past its end.
  static std::string Slice(std::string_view text, int start, int end);
  static std::string Slice(std::string_view text, int start);
  static std::string Slice(std::string_view text) { return std::string(text); }

  // "1023 B", "1.5 KB", "150 KB", "2.0 MB", "1.0 GB".
  static std::string ConvertFileSize(std::int64_t size);
};

// A text's lines, one at a time: a line ends at "\n", "\r\n" or "\r"; a last line without an end counts, a
// final line end adds no empty line.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : m_text(text) {}
  bool Next(std::string_view& line);

 private:
  std::string_view m_text;
  std::size_t m_position = 0;
};

}  // namespace Quillon
