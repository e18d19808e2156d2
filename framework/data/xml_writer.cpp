/*
 * Turns an XmlElement tree into document text by appending to one string. WriteXmlDocument puts
 * down the declaration and hands the root to WriteElement, which calls itself for the children one
 * level deeper. Values pass through the escape functions on the way out, while names are written
 * as they stand.
 */
#include "framework/data/xml_writer.h"

#include "framework/data/xml_escape.h"

namespace Quillon {

namespace {

// The reader turns a carriage return into a line feed, so one in content is written as a reference.
std::string EscapeContent(std::string_view text) {
  std::string escaped = EscapeXmlText(text);
  std::string out;
  out.reserve(escaped.size());
  // Runs after EscapeXmlText, because escaping afterwards would turn the "&" of "&#xD;" into
  // "&amp;".
  for (const char c : escaped) {
    if (c == '\r') {
      out += "&#xD;";
    } else {
      out += c;
    }
  }
  return out;
}

void WriteElement(const XmlElement& element, std::size_t depth, std::string& out) {
  out.append(depth, '\t');
  out += '<';
  out += element.name;
  for (const XmlAttribute& attribute : element.attributes) {
    out += ' ';
    out += attribute.name;
    out += "=\"";
    out += EscapeXmlAttribute(attribute.value);
    out += '"';
  }
  if (!element.children.empty()) {
    out += ">\n";
    for (const XmlElement& child : element.children) WriteElement(child, depth + 1, out);
    out.append(depth, '\t');
  } else if (!element.text.empty()) {
    // No line break or indentation goes around the text, as it would read back as content.
    out += '>';
    out += EscapeContent(element.text);
  } else {
    out += " />\n";
    return;
  }
  out += "</";
  out += element.name;
  out += ">\n";
}

}  // namespace

std::string WriteXmlDocument(const XmlElement& root) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  WriteElement(root, 0, out);
  return out;
}

}  // namespace Quillon
