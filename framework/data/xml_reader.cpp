/*
 * Parses XML in two passes. The first checks every byte and normalises line ends into a private
 * copy; the second walks a single cursor over that copy and builds the element tree. Because of
 * the first pass, the second can work on bytes without decoding them and needs to know only one
 * line end. Its reading steps return false after recording an error, and callers pass that up at
 * once, so the first failure ends the reading and no partial tree is returned.
 */
#include "framework/data/xml_reader.h"

#include <cstdint>
#include <utility>

#include "engine/result.h"
#include "framework/core/utf16.h"

namespace Quillon {

// The pointer leads into this element's own list and is invalidated when attributes are added or
// the element is destroyed. The search is linear, which the limit on attributes per element keeps
// short while reading.
const std::string* XmlElement::FindAttribute(std::string_view attributeName) const {
  for (const XmlAttribute& attribute : attributes) {
    if (attribute.name == attributeName) return &attribute.value;
  }
  return nullptr;
}

namespace {

// Serves both the raw input and character references, so a reference cannot bring in a character
// that would be refused when written directly.
bool IsXmlChar(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Decodes one UTF-8 sequence at text[pos]; its length in *length, or 0 when it is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF included).
std::uint32_t DecodeUtf8(std::string_view text, std::size_t pos, std::size_t* length) {
  // The cast matters where char is signed: the masks and comparisons below expect values from 0 to
  // 255.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(pos);
  *length = 0;
  std::size_t count;
  std::uint32_t c;
  if (lead < 0x80) {
    *length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    count = 2;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    count = 3;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    count = 4;
    c = lead & 0x07;
  } else {
    // A continuation byte (0x80 to 0xBF) in lead position ends here, as do 0xF8 and above.
    return 0;
  }
  // Checked before the loop, which would otherwise read past the end on a truncated sequence.
  if (pos + count > text.size()) return 0;
  for (std::size_t i = 1; i < count; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: E2 82 AC starts with 0x2, becomes 0x82 and then
    // 0x20AC.
    c = (c << 6) | (byte(pos + i) & 0x3F);
  }
  // Indexed by sequence length, the smallest value that needs that many bytes. C0 80 decodes to 0
  // in two bytes, is below 0x80 and so is refused as overlong.
  static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[count] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *length = count;
  return c;
}

// Carriage return is absent because normalisation has already replaced it in the text the reader
// walks over.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Any byte from 0x80 up counts as part of a name, so non-ASCII letters are accepted without being
// decoded; this also admits non-ASCII characters that are not letters.
bool IsNameStart(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Expects text that has been through NormaliseInput. The cursor m_pos only moves forward, and on
// success each reading step leaves it just behind what it consumed. An instance is good for one
// Read, which moves the error out and does not reset the cursor.
class Reader {
 public:
  Reader(std::string text, const XmlLimits& limits) : m_text(std::move(text)), m_limits(limits) {}

  XmlReadResult Read() {
    XmlReadResult result;
    XmlElement root;
    if (ReadDocument(root)) {
      result.root = std::move(root);
    } else {
      result.error = std::move(m_error);
    }
    return result;
  }

 private:
  bool ReadDocument(XmlElement& root) {
    if (StartsWith("\xEF\xBB\xBF")) m_pos += 3;
    // The whitespace test keeps a processing instruction such as "<?xml-stylesheet ...?>" from
    // being taken for the declaration.
    if (StartsWith("<?xml") && m_pos + 5 < m_text.size() && IsSpace(m_text[m_pos + 5])) {
      if (!ReadDeclaration()) return false;
    }
    if (!ReadMisc(false)) return false;
    if (AtEnd()) return Fail("no root element");
    if (!ReadElementTree(root)) return false;
    if (!ReadMisc(true)) return false;
    return true;
  }

  // Whitespace, comments and processing instructions before or after the root element.
  bool ReadMisc(bool afterRoot) {
    for (;;) {
      while (!AtEnd() && IsSpace(m_text[m_pos])) ++m_pos;
      if (AtEnd()) return true;
      if (StartsWith("<!--")) {
        if (!SkipComment()) return false;
      } else if (StartsWith("<?")) {
        if (!SkipProcessingInstruction()) return false;
      } else if (StartsWith("<!DOCTYPE")) {
        // Has to be tested before the plain "<" case, which would hand the declaration to the
        // element reader.
        return Fail("document type declarations are not accepted");
      } else if (!afterRoot && m_text[m_pos] == '<') {
        // The cursor stays on the "<", where ReadStartTag expects it.
        return true;
      } else if (m_text[m_pos] == '<') {
        return Fail("a second root element");
      } else {
        return Fail("text outside the root element");
      }
    }
  }

  bool ReadDeclaration() {
    const std::size_t start = m_pos;
    m_pos += 5;
    // The items have attribute syntax, so ReadAttribute reads them; their names and values are
    // judged only after the closing "?>".
    std::vector<XmlAttribute> pseudo;
    for (;;) {
      SkipSpaces();
      if (StartsWith("?>")) {
        m_pos += 2;
        break;
      }
      if (AtEnd()) return Fail("unterminated XML declaration");
      XmlAttribute attribute;
      if (!ReadAttribute(attribute)) return false;
      pseudo.push_back(std::move(attribute));
      if (pseudo.size() > 3) return Fail("malformed XML declaration");
    }
    bool hasVersion = false;
    for (const XmlAttribute& attribute : pseudo) {
      if (attribute.name == "version") {
        hasVersion = true;
      } else if (attribute.name == "encoding") {
        if (!EqualsIgnoringAsciiCase(attribute.value, "UTF-8")) {
          return FailAt(start, "unsupported encoding \"" + attribute.value + "\"");
        }
      } else if (attribute.name != "standalone") {
        return FailAt(start, "unknown XML declaration item \"" + attribute.name + "\"");
      }
    }
    if (!hasVersion) return FailAt(start, "XML declaration without a version");
    return true;
  }

  // Reads the element at m_pos and all its content, without recursion: the open elements are a stack.
  bool ReadElementTree(XmlElement& root) {
    // Holds the path from the root to the innermost open element. An element joins its parent's
    // children when it closes, which keeps document order because a sibling cannot open before
    // then. Using the heap instead of the call stack also keeps nesting from consuming call depth.
    std::vector<XmlElement> open;
    bool selfClosed = false;
    XmlElement first;
    if (!ReadStartTag(first, selfClosed)) return false;
    if (selfClosed) {
      root = std::move(first);
      return true;
    }
    open.push_back(std::move(first));
    while (!open.empty()) {
      if (AtEnd()) return Fail("unexpected end of input inside <" + open.back().name + ">");
      const char c = m_text[m_pos];
      if (c == '&') {
        if (!ReadReference(open.back().text)) return false;
      } else if (c != '<') {
        // Stopping each run at "]" brings the loop back here to make this test. A lone "]" is
        // ordinary text: "a]b" is added as "a" and then "]b", since the search below starts one
        // character further on and so always advances.
        if (StartsWith("]]>")) return Fail("\"]]>\" in character data");
        // The run of plain characters up to the next markup, reference or ']' joins the text at once.
        const std::size_t end = m_text.find_first_of("<&]", m_pos + 1);
        const std::size_t stop = end == std::string::npos ? m_text.size() : end;
        open.back().text.append(m_text, m_pos, stop - m_pos);
        m_pos = stop;
      } else if (StartsWith("</")) {
        const std::size_t start = m_pos;
        m_pos += 2;
        std::string name;
        if (!ReadName(name)) return false;
        SkipSpaces();
        if (!Expect('>')) return false;
        if (name != open.back().name) {
          return FailAt(start, "end tag </" + name + "> does not match <" + open.back().name + ">");
        }
        // Moved out before pop_back destroys the entry, and popped first so that back() is then
        // the parent.
        XmlElement done = std::move(open.back());
        open.pop_back();
        if (open.empty()) {
          root = std::move(done);
        } else {
          open.back().children.push_back(std::move(done));
        }
      } else if (StartsWith("<!--")) {
        if (!SkipComment()) return false;
      } else if (StartsWith("<![CDATA[")) {
        // The content is copied as it stands, so "&" and "<" have no meaning here and the first
        // "]]>" ends the section.
        m_pos += 9;
        const std::size_t end = m_text.find("]]>", m_pos);
        if (end == std::string::npos) return Fail("unterminated CDATA section");
        open.back().text.append(m_text, m_pos, end - m_pos);
        m_pos = end + 3;
      } else if (StartsWith("<?")) {
        if (!SkipProcessingInstruction()) return false;
      } else if (StartsWith("<!")) {
        return Fail("unexpected markup declaration");
      } else {
        // Counts the elements already open, the root included. With a limit of 64, a child is
        // accepted while 63 are open and refused at 64, even if it closes itself.
        if (open.size() >= m_limits.maxDepth) return Fail("elements nested too deeply");
        XmlElement child;
        if (!ReadStartTag(child, selfClosed)) return false;
        if (selfClosed) {
          open.back().children.push_back(std::move(child));
        } else {
          open.push_back(std::move(child));
        }
      }
    }
    return true;
  }

  bool ReadStartTag(XmlElement& element, bool& selfClosed) {
    // Counts every element, self-closed ones and the root too, before anything of it is stored.
    if (++m_elementCount > m_limits.maxElements) return Fail("too many elements");
    ++m_pos;  // '<'
    if (!ReadName(element.name)) return false;
    for (;;) {
      const std::size_t before = m_pos;
      SkipSpaces();
      if (AtEnd()) return Fail("unterminated start tag <" + element.name + ">");
      if (StartsWith("/>")) {
        m_pos += 2;
        selfClosed = true;
        return true;
      }
      if (m_text[m_pos] == '>') {
        ++m_pos;
        selfClosed = false;
        return true;
      }
      // No whitespace was skipped and the tag does not end here, as in a="1"b="2", where the
      // second name follows the quote directly.
      if (m_pos == before) return Fail("expected whitespace before an attribute");
      const std::size_t start = m_pos;
      XmlAttribute attribute;
      if (!ReadAttribute(attribute)) return false;
      // Tested before the attribute is added, or it would find itself.
      if (element.FindAttribute(attribute.name)) {
        return FailAt(start, "duplicate attribute \"" + attribute.name + "\"");
      }
      if (element.attributes.size() >= m_limits.maxAttributesPerElement) {
        return FailAt(start, "too many attributes");
      }
      element.attributes.push_back(std::move(attribute));
    }
  }

  bool ReadAttribute(XmlAttribute& attribute) {
    if (!ReadName(attribute.name)) return false;
    SkipSpaces();
    if (!Expect('=')) return false;
    SkipSpaces();
    if (AtEnd() || (m_text[m_pos] != '"' && m_text[m_pos] != '\'')) return Fail("expected a quoted value");
    const char quote = m_text[m_pos++];
    for (;;) {
      if (AtEnd()) return Fail("unterminated attribute value");
      const char c = m_text[m_pos];
      if (c == quote) {
        ++m_pos;
        return true;
      }
      if (c == '<') return Fail("\"<\" in an attribute value");
      if (c == '&') {
        if (!ReadReference(attribute.value)) return false;
      } else {
        // Only whitespace written directly becomes a space. One given as a reference goes through
        // ReadReference and is kept, so "&#xA;" yields a real line feed.
        attribute.value += IsSpace(c) ? ' ' : c;
        ++m_pos;
      }
    }
  }

  bool ReadName(std::string& name) {
    if (AtEnd() || !IsNameStart(m_text[m_pos])) return Fail("expected a name");
    const std::size_t start = m_pos;
    while (!AtEnd() && IsNameChar(m_text[m_pos])) {
      // Reached only when another name character follows, so a name of exactly the maximum length
      // passes.
      if (m_pos - start >= m_limits.maxNameBytes) return Fail("name too long");
      ++m_pos;
    }
    name.assign(m_text, start, m_pos - start);
    return true;
  }

  bool ReadReference(std::string& out) {
    const std::size_t start = m_pos;
    // A reference is at most 12 bytes before its ';', so the search stops there instead of at the end of
    // the document.
    const std::size_t semicolon = std::string_view(m_text).substr(start, 13).find(';');
    if (semicolon == std::string_view::npos) return Fail("malformed entity reference");
    const std::size_t end = start + semicolon;
    const std::string_view body(m_text.data() + start + 1, end - start - 1);
    // The cursor moves on before the body is checked, so the errors below name the saved start
    // instead.
    m_pos = end + 1;
    if (body == "lt") {
      out += '<';
    } else if (body == "gt") {
      out += '>';
    } else if (body == "amp") {
      out += '&';
    } else if (body == "quot") {
      out += '"';
    } else if (body == "apos") {
      out += '\'';
    } else if (body.size() > 1 && body[0] == '#') {
      const bool hex = body[1] == 'x';
      const std::string_view digits = body.substr(hex ? 2 : 1);
      if (digits.empty()) return FailAt(start, "malformed character reference");
      std::uint32_t code = 0;
      for (const char d : digits) {
        std::uint32_t value;
        if (d >= '0' && d <= '9') {
          value = static_cast<std::uint32_t>(d - '0');
        } else if (hex && d >= 'a' && d <= 'f') {
          value = static_cast<std::uint32_t>(d - 'a' + 10);
        } else if (hex && d >= 'A' && d <= 'F') {
          value = static_cast<std::uint32_t>(d - 'A' + 10);
        } else {
          return FailAt(start, "malformed character reference");
        }
        // "&#x41;" gives 4, then 4 * 16 + 1 = 65, the letter A. Testing the range after every
        // digit keeps the product far below the 32-bit limit, however many digits follow.
        code = code * (hex ? 16 : 10) + value;
        if (code > 0x10FFFF) return FailAt(start, "character reference out of range");
      }
      // Zero, surrogates and most control characters are within the range but still refused.
      if (!IsXmlChar(code)) return FailAt(start, "character reference to a character XML does not allow");
      AppendUtf8(out, static_cast<char32_t>(code));
    } else {
      return FailAt(start, "unknown entity \"&" + std::string(body) + ";\"");
    }
    return true;
  }

  bool SkipComment() {
    // Starts behind the "<!--", so that its own dashes cannot close the comment: "<!-->" is not
    // complete.
    const std::size_t end = m_text.find("--", m_pos + 4);
    if (end == std::string::npos) return Fail("unterminated comment");
    // The first "--" must be the one that ends the comment, so "<!-- a -- b -->" fails at the
    // inner pair.
    if (end + 2 >= m_text.size() || m_text[end + 2] != '>') return FailAt(end, "\"--\" inside a comment");
    m_pos = end + 3;
    return true;
  }

  bool SkipProcessingInstruction() {
    const std::size_t start = m_pos;
    m_pos += 2;
    std::string target;
    if (!ReadName(target)) return false;
    // Reached by a declaration that does not open the document, for instance after a comment or
    // leading whitespace, and by one with no whitespace after "<?xml".
    if (EqualsIgnoringAsciiCase(target, "xml")) return FailAt(start, "misplaced XML declaration");
    const std::size_t end = m_text.find("?>", m_pos);
    if (end == std::string::npos) return FailAt(start, "unterminated processing instruction");
    m_pos = end + 2;
    return true;
  }

  void SkipSpaces() {
    while (!AtEnd() && IsSpace(m_text[m_pos])) ++m_pos;
  }

  bool Expect(char c) {
    if (AtEnd() || m_text[m_pos] != c) return Fail(std::string("expected \"") + c + "\"");
    ++m_pos;
    return true;
  }

  bool StartsWith(std::string_view prefix) const {
    return m_pos + prefix.size() <= m_text.size() && m_text.compare(m_pos, prefix.size(), prefix) == 0;
  }
  bool AtEnd() const { return m_pos >= m_text.size(); }

  bool Fail(const std::string& what) { return FailAt(m_pos, what); }
  // Finds the position by rescanning from the start, a cost paid once because the first error ends
  // the reading. Columns count characters, not bytes: continuation bytes are skipped. The result
  // is always false, so that callers can return it directly.
  bool FailAt(std::size_t offset, const std::string& what) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < m_text.size(); ++i) {
      if (m_text[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(m_text[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    m_error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  }

  std::string m_text;
  // Held by reference, so the limits must outlive the reader.
  const XmlLimits& m_limits;
  std::size_t m_pos = 0;
  std::size_t m_elementCount = 0;
  std::string m_error;
};

// Checks that the bytes are UTF-8 of characters that XML allows, and normalises line ends to "\n".
engine::Result<std::string> NormaliseInput(std::string_view text) {
  std::string out;
  // Enough for the whole result, as normalising can only shorten the text.
  out.reserve(text.size());
  std::size_t line = 1;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length;
    const std::uint32_t c = DecodeUtf8(text, pos, &length);
    if (length == 0 || !IsXmlChar(c)) {
      return engine::Error{
          "line " + std::to_string(line) + ": " +
          (length == 0 ? "bytes that are not UTF-8" : "a control character that XML does not allow")};
    }
    if (c == '\r') {
      out += '\n';
      ++line;
      // A pair counts as one line end and a lone carriage return as another: "a\r\nb\rc" becomes
      // "a\nb\nc".
      pos += (pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
      continue;
    }
    if (c == '\n') ++line;
    out.append(text, pos, length);
    pos += length;
  }
  return out;
}

}  // namespace

XmlReadResult ReadXml(std::string_view text, const XmlLimits& limits) {
  // Comes first, so that an oversized document is refused before it is scanned or copied.
  if (text.size() > limits.maxInputBytes) {
    return XmlReadResult{std::nullopt,
                         "the document is larger than " + std::to_string(limits.maxInputBytes) + " bytes"};
  }
  engine::Result<std::string> normalised = NormaliseInput(text);
  if (!normalised) return XmlReadResult{std::nullopt, normalised.error()};
  // The reader lives only for this expression, within the lifetime of the limits it refers to.
  return Reader(std::move(normalised).value(), limits).Read();
}

}  // namespace Quillon
