/*
 * Implements the text helpers as functions without shared state, plus a reader that walks through
 * a text line by line. Slicing goes through a table of code point offsets, so positions count
 * characters while the cuts are made at bytes. Split and LineReader hand out views into the
 * caller's text, which has to outlive them; the other helpers that produce text return strings of
 * their own.
 */
#include "framework/core/text_utils.h"

#include <algorithm>
#include <stdexcept>

#include "framework/core/general_utils.h"

namespace Quillon {
namespace {

// One pass that builds the result, so that many occurrences do not each shift the rest of the text.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // `from` must not be empty: `copied` would then stop moving forward and the loop would not end.
  std::string result;
  result.reserve(text.size());
  std::size_t copied = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, copied)) {
    result.append(text.substr(copied, at - copied)).append(to);
    copied = at + from.size();
  }
  result.append(text.substr(copied));
  return result;
}

// Byte offsets of every code point, and the text's size at the end.
std::vector<std::size_t> CharacterOffsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) offsets.push_back(i);
  }
  // The extra entry makes offsets[length] valid, so a slice can end at the end of the text.
  offsets.push_back(text.size());
  return offsets;
}

}  // namespace

std::string TextUtils::DecodeWhitespaces(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "\\n", "\n"), "\\t", "\t");
}

// Backslashes are not escaped themselves, so decoding restores the input only if it held no
// backslash directly before an n or a t.
std::string TextUtils::EncodeWhitespaces(std::string_view text) {
  return ReplaceAll(ReplaceAll(text, "\n", "\\n"), "\t", "\\t");
}

std::string TextUtils::ComposeLineItemString(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::vector<std::string_view> TextUtils::Split(std::string_view text, char separator, std::size_t maxParts) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    // Stops searching once one part is left to fill: "a,b,c" with maxParts 2 gives "a" and "b,c".
    // An empty text gives one empty part, as does the end after a final separator.
    const std::size_t at = parts.size() + 1 < maxParts ? text.find(separator, start) : std::string_view::npos;
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

bool LineReader::Next(std::string_view& line) {
  if (m_position >= m_text.size()) return false;
  const std::size_t end = m_text.find_first_of("\r\n", m_position);
  if (end == std::string_view::npos) {
    line = m_text.substr(m_position);
    m_position = m_text.size();
    return true;
  }
  line = m_text.substr(m_position, end - m_position);
  // Steps over "\r\n" as one line end; counting it as two would add an empty line.
  m_position = end + ((m_text[end] == '\r' && end + 1 < m_text.size() && m_text[end + 1] == '\n') ? 2 : 1);
  return true;
}

int TextUtils::CountCharInString(std::string_view text, char c) {
  return static_cast<int>(std::count(text.begin(), text.end(), c));
}

std::string TextUtils::Slice(std::string_view text, int start, int end) {
  const std::vector<std::size_t> offsets = CharacterOffsets(text);
  const int length = static_cast<int>(offsets.size()) - 1;
  if (start < 0) start += length;
  if (end < 0) end += length;
  // Comes before the range check, so an empty range gives "" even when `start` lies outside the
  // text.
  if (end - start <= 0) return "";
  if (start < 0 || start > length) {
    throw std::out_of_range("TextUtils.Slice - start " + std::to_string(start) + " lies outside the text");
  }
  end = std::min(end, length);
  return std::string(text.substr(offsets[start], offsets[end] - offsets[start]));
}

// The end is the text's length, so a `start` past it gives "" and does not throw.
std::string TextUtils::Slice(std::string_view text, int start) {
  return Slice(text, start, static_cast<int>(CharacterOffsets(text).size()) - 1);
}

std::string TextUtils::ConvertFileSize(std::int64_t size) {
  constexpr std::int64_t kKiB = 1024, kMiB = 1048576, kGiB = 1073741824;
  if (size < kKiB) return GeneralUtils::SafeFormat("{0} B", size);
  auto scaled = [&](std::int64_t unit, const char* name) {
    const float value = static_cast<float>(size) / static_cast<float>(unit);
    // Exactly 100 keeps its decimal. The unit was chosen before rounding, so 1048575 bytes read
    // "1024 KB".
    return GeneralUtils::SafeFormat(value > 100 ? "{0:F0} {1}" : "{0:F1} {1}", value, name);
  };
  if (size < kMiB) return scaled(kKiB, "KB");
  if (size < kGiB) return scaled(kMiB, "MB");
  return GeneralUtils::SafeFormat("{0:F1} GB", static_cast<float>(size) / static_cast<float>(kGiB));
}

}  // namespace Quillon
