/*
 * Both functions share one byte-wise loop; bytes of multi-byte UTF-8 characters match no case and
 * pass through unchanged.
 */
#include "framework/data/xml_escape.h"

namespace Quillon {

namespace {

std::string Escape(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      // Raw whitespace in an attribute value would be read back as a space, so only a character
      // reference preserves it there.
      case '\t':
        out += attribute ? "&#x9;" : "\t";
        break;
      case '\n':
        out += attribute ? "&#xA;" : "\n";
        break;
      case '\r':
        out += attribute ? "&#xD;" : "\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string EscapeXmlText(std::string_view text) { return Escape(text, false); }

std::string EscapeXmlAttribute(std::string_view text) { return Escape(text, true); }

}  // namespace Quillon
