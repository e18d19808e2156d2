// XML escaping of texts placed in element content or in attribute values.
#pragma once

#include <string>
#include <string_view>

namespace Quillon {

// Element content: "&", "<" and ">" become entity references; everything else stays as it is.
std::string EscapeXmlText(std::string_view text);

// A double-quoted attribute value: as element content, and also "\"" and the whitespace characters TAB,
// line feed and carriage return as character references, so that a reader gets them back unchanged.
std::string EscapeXmlAttribute(std::string_view text);

}  // namespace Quillon
